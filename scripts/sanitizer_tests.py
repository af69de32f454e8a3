#!/usr/bin/env python3
"""Chooses the end-to-end tests the sanitizer build leaves to the test build.

Every test runs in the test build (test.sh). The sanitizer build (scripts/sanitize.sh) runs them
too, save the end-to-end tests named in tests/sanitizer_leaves_out.txt: under the sanitizers an
end-to-end scenario costs several times its processor time, and most of them run the same lines
of the program as others do, with other values.

This script measures it. It builds the program's sources with gcov's line counts in a build
folder of its own (QB_COVERAGE), runs every test there, each writing its counts apart, and
then keeps, cheapest first, the end-to-end tests the sanitizer build must run so that the
tests it runs reach every line of src/ that the whole suite reaches; the others go into the
list, with the processor time each took. Every other test (the unit tests, fed bad input on
purpose, and the fuzz harnesses) always runs under the sanitizers.

    scripts/sanitizer_tests.py [build folder, default build-coverage]

It takes about ten minutes on eight processors, most of it the build.

Run it again when end-to-end tests are added or the program grows: a test added later is run
by the sanitizer build until it is listed, so a stale list costs time, never a check.
"""
import concurrent.futures
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent.parent
LIST = HERE / "tests" / "sanitizer_leaves_out.txt"
# The scenarios the list may leave out: those that drive the whole window against the
# simulated radio.
END_TO_END = re.compile(r"_end_to_end$|_paced$")


def build(folder):
    subprocess.run(["bash", "-c", '. scripts/deps.sh && qb_build "$1" RelWithDebInfo -DQB_COVERAGE=ON',
                    "build", str(folder.relative_to(HERE))], cwd=HERE, check=True)


def tests_of(folder):
    shown = subprocess.run(["ctest", "--show-only=json-v1"], cwd=folder, check=True,
                           capture_output=True, text=True).stdout
    found = []
    for test in json.loads(shown)["tests"]:
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        found.append({"name": test["name"], "command": test["command"],
                      "environment": properties.get("ENVIRONMENT", []),
                      "directory": properties.get("WORKING_DIRECTORY", str(folder)),
                      "timeout": float(properties.get("TIMEOUT", 1500))})
    return found


def run(test, counts):
    """Runs one test with its line counts written below counts; returns (passed, CPU s)."""
    environment = dict(os.environ)
    for setting in test["environment"]:
        key, _, value = setting.partition("=")
        environment[key] = value
    environment["GCOV_PREFIX"] = str(counts)
    with tempfile.NamedTemporaryFile("r") as record:
        try:
            passed = subprocess.run(["/usr/bin/time", "-o", record.name, "-f", "%U %S"]
                                    + test["command"], cwd=test["directory"], env=environment,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                    timeout=test["timeout"] * 3).returncode == 0
        except subprocess.TimeoutExpired:
            passed = False
        times = record.read().split()
    # The test's own processor time and that of the programs it started and waited for.
    cpu = float(times[-2]) + float(times[-1]) if len(times) >= 2 else 0.0
    return passed, cpu


def lines_reached(counts, folder):
    """The (source, line) pairs of src/ run at least once, from the counts below counts."""
    reached = set()
    source_root = str(HERE / "src") + "/"
    data_files = []
    for data in pathlib.Path(counts).rglob("*.gcda"):
        notes = pathlib.Path("/" + str(data.relative_to(counts))).with_suffix(".gcno")
        if notes.exists():
            (data.parent / notes.name).unlink(missing_ok=True)
            (data.parent / notes.name).symlink_to(notes)
            data_files.append(str(data))
    for first in range(0, len(data_files), 200):
        shown = subprocess.run(["gcov", "--json-format", "--stdout"]
                               + data_files[first:first + 200], cwd=counts, capture_output=True,
                               text=True)
        for document in shown.stdout.splitlines():
            if not document.startswith("{"):
                continue
            for source in json.loads(document).get("files", []):
                path = os.path.normpath(os.path.join(folder, source["file"]))
                if not path.startswith(source_root):
                    continue
                below = path[len(str(HERE)) + 1:]
                reached.update((below, line["line_number"]) for line in source["lines"]
                               if line["count"] > 0)
    return reached


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else HERE / "build-coverage").resolve()
    # A folder elsewhere is taken as built already.
    if folder.is_relative_to(HERE):
        build(folder)
    tests = tests_of(folder)
    workspace = pathlib.Path(tempfile.mkdtemp(prefix="qb-coverage-"))
    jobs = max(os.cpu_count() or 1, 8)
    results = {}

    def measure(test):
        counts = workspace / re.sub(r"[^A-Za-z0-9_]", "_", test["name"])
        passed, cpu = run(test, counts)
        return test["name"], passed, cpu, lines_reached(counts, folder)

    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for done, (name, passed, cpu, reached) in enumerate(pool.map(measure, tests), 1):
            results[name] = (passed, cpu, reached)
            print(f"[{done}/{len(tests)}, {time.monotonic() - started:.0f} s] {name}: "
                  f"{'passed' if passed else 'FAILED'}, {cpu:.1f} CPU s, {len(reached)} lines",
                  flush=True)
    shutil.rmtree(workspace, ignore_errors=True)
    # A scenario that failed may have stopped short of lines it reaches: the choice cannot be
    # made. Any other test runs under the sanitizers whatever it reaches.
    failed = [name for name, (passed, _, _) in results.items() if not passed]
    if any(END_TO_END.search(name) for name in failed):
        sys.exit("These tests failed in the coverage build, so their lines are not known: "
                 + ", ".join(failed))
    if failed:
        print("Failed in the coverage build (they run under the sanitizers all the same): "
              + ", ".join(failed))

    whole = set().union(*(reached for _, _, reached in results.values()))
    kept = set()
    for name, (_, _, reached) in results.items():
        if not END_TO_END.search(name):
            kept |= reached
    scenarios = sorted((name for name in results if END_TO_END.search(name)),
                       key=lambda name: results[name][1])
    chosen = []
    # Greedy: the scenario that adds the most lines a processor second, until none adds any.
    while True:
        best, best_gain = None, 0.0
        for name in scenarios:
            if name in chosen:
                continue
            added = len(results[name][2] - kept)
            if added and added / max(results[name][1], 0.1) > best_gain:
                best, best_gain = name, added / max(results[name][1], 0.1)
        if best is None:
            break
        chosen.append(best)
        kept |= results[best][2]
    assert kept == whole
    left = [name for name in scenarios if name not in chosen]
    with open(LIST, "w", encoding="utf-8") as out:
        out.write("# End-to-end tests the sanitizer build does not run (scripts/sanitizer_tests.py\n"
                  "# wrote this list): the tests it runs reach every line of src/ that the whole\n"
                  f"# suite reaches ({len(whole)} lines). Each runs in the test build; the number is\n"
                  "# its processor time in the coverage build, in seconds.\n")
        for name in left:
            out.write(f"{name} {results[name][1]:.0f}\n")
    print(f"{len(whole)} lines reached; the sanitizer build runs {len(chosen)} of "
          f"{len(scenarios)} end-to-end tests and leaves out {len(left)} "
          f"({sum(results[n][1] for n in left):.0f} of "
          f"{sum(results[n][1] for n in scenarios):.0f} CPU s): {LIST.relative_to(HERE)}")


if __name__ == "__main__":
    main()
