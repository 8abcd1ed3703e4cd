"""What the command-line tests that count their failed checks share, as tests/script_checks.sh
is for the shell tests: a failed check is said at once and the test goes on, so that one run
names every difference."""
import sys

FAILURES = []


def fail(message):
    FAILURES.append(message)
    print("FAIL: " + message, file=sys.stderr)


def end_checks():
    """Ends the test with status 1 and the count of failed checks, if there were any."""
    if FAILURES:
        print(f"{len(FAILURES)} check(s) failed", file=sys.stderr)
        sys.exit(1)
