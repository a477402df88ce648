#!/usr/bin/env bash
# Fails when a test program's output stays open after the program has ended while another program goes on
# using the desktop: whoever reads the output, as ctest does, would wait for that program too.
#   output-closes-at-exit.sh PROGRAM
set -euo pipefail
readonly longest_wait=5

# Another program, for as long as this script runs.
exec {other}> >(exec "$WINELOADER" cmd /c "set /p =" >/dev/null 2>&1)

exec {output}> >(exec cat >/dev/null 2>&1 {other}>&-)
reader=$!
"$WINELOADER" "$1" --gtest_list_tests >&"$output" 2>&1 {other}>&-
exec {output}>&-
for ((tenths = 0; tenths < longest_wait * 10; ++tenths)); do
  kill -0 "$reader" 2>/dev/null || exit 0
  sleep 0.1
done
kill "$reader"
echo "the output of $1 was still open $longest_wait s after it ended" >&2
exit 1
