#!/bin/sh
# Runs a test program, and passes it only when it ended well and GoogleTest's own summary says that it ran
# tests and that none failed. A program that Wine never started, or whose tests were never registered, can
# end well having run nothing; only a GTEST_FILTER of the caller's leaves a share of a program's tests empty.
# With $TEST_COUNTS naming a file, as ./dev test does, the number of tests run is added to it under
# $TEST_ENTRY, so that a run in which no test ran at all fails.
#   ran-tests.sh COMMAND...
output=$(mktemp) && ended=$(mktemp) && lines=$(mktemp) || exit 1
trap 'rm -f "$output" "$ended" "$lines"' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
{ "$@"; echo $? >"$ended"; } | tee "$output"
status=$(cat "$ended")
[ "$status" = 0 ] || exit "$status"

fail() {
  echo "ran-tests.sh: $*" >&2
  exit 1
}
# "[==========] 12 tests from 3 test suites ran. (40 ms total)" and "[  PASSED  ] 12 tests."
tr -d '\r' <"$output" >"$lines"
ran=$(sed -n 's/.*\[==========\] \([0-9]*\) tests\{0,1\} from .* ran\..*/\1/p' "$lines" | tail -n 1)
[ -n "$ran" ] || fail "no summary of GoogleTest's in the output"
! grep -q '\[  FAILED  \]' "$lines" || fail "tests failed, yet the program ended well"
grep -q "\[  PASSED  \] [0-9]* tests\{0,1\}\." "$lines" || fail "no test passed"
[ -z "${TEST_COUNTS:-}" ] || echo "${TEST_ENTRY:-$*} $ran" >>"$TEST_COUNTS"
case ${GTEST_FILTER:-*} in
  \*) [ "$ran" -gt 0 ] || fail "no test ran" ;;
esac
