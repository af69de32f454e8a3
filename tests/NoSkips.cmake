# A test that skips or expects to fail is a test that failed: its output is what tells it,
# whatever the source spelt (a macro over QSKIP, a skip in an included file, an exit code
# computed at run time). qb_fail_on_skips(TEST...) sets each test's FAIL_REGULAR_EXPRESSION, so
# that ctest fails it when its output (on the output and error streams ctest reads) holds exactly
# one of these, and nothing else:
# - a line of Qt Test's plain-text log for a skip, an expected failure or pass or a blacklisted
#   result ("SKIP   : Class::", "XFAIL  : ", "XPASS  : ", "BFAIL  : ", "BPASS  : ", "BXFAIL : ",
#   "BXPASS : ");
# - a number above zero, a blank and "skipped", "blacklisted", "xfailed" or "xpassed", anywhere
#   (Qt Test's totals line: "1 skipped");
# - GoogleTest's "[  SKIPPED ]";
# - "OK (" and then, before a ")", "skipped=" or "expected failures=" (Python unittest's result).
# Any other way of saying it passes: a script printing "SKIP:" and exiting 0, Qt Test's log sent
# to a file (-o), written in another format (-tap, -xml...) or cut to failures (-silent, which
# drops the XFAIL lines). tests/arch/no_skips checks, from ctest's own list of the tests, that
# every test carries these rules, that none passes an option not known to keep Qt Test's
# plain-text log whole, and that none is told to count an exit code or an output as a skip
# (SKIP_RETURN_CODE: ctest takes no exit code for one, 77 fails as any other).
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
