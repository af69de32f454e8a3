# A test that skips or expects to fail is a test that failed: its output is what tells it,
# whatever the source spelt (a macro over QSKIP, a skip in an included file, an exit code
# computed at run time). qb_fail_on_skips(TEST...) makes ctest fail each test whose output holds
# a line of Qt Test's skip, expected failure or blacklisting, GoogleTest's skip or a Python
# test's; tests/arch/no_skips checks that every test of the build carries it and none is told
# to count an exit code or an output as a skip (SKIP_RETURN_CODE: ctest takes no exit code for
# one, 77 fails as any other).
function(qb_fail_on_skips)
    # The patterns live in the function: it is called from other folders (fuzz/) too, where a
    # variable of this folder would be empty and leave the test without the rule.
    set(QB_SKIP_OUTPUT
        "(SKIP   |XFAIL  |XPASS  |BFAIL  |BPASS  |BXFAIL |BXPASS ): [A-Za-z_][A-Za-z_0-9]*::"
        "[1-9][0-9]* (skipped|blacklisted|xfailed|xpassed)"
        "\\[  SKIPPED \\]"
        "OK \\([^)]*(skipped|expected failures)="
    )
    set_tests_properties(${ARGN} PROPERTIES FAIL_REGULAR_EXPRESSION "${QB_SKIP_OUTPUT}")
endfunction()
