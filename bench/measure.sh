#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures what one run of density-report costs as a whole process, against a minimal C++
# program built with the same compiler and flags, and checks the targets:
#   - instructions on a 250-record file: at most 2.0 times the minimal program's;
#   - instructions on a 1 GiB file: at most 1.05 times the 250-record file's;
#   - peak resident memory on the 1 GiB file: within 1 MiB of the 250-record run.
# It also prints the median wall-time ratio of the tool to the minimal program over 30
# alternating runs. Instruction counts come from valgrind's callgrind and repeat exactly.
#
# Usage: bench/measure.sh        (from anywhere; needs valgrind, and 1 GiB free in $TMPDIR)
set -euo pipefail
cd "$(dirname "$0")/.."

for command in valgrind /usr/bin/time cmake; do
  command -v "$command" > /dev/null || {
    echo "measure.sh needs $command (Debian: apt-get install valgrind time cmake)" >&2
    exit 1
  }
done
cmake --preset bench > /dev/null && cmake --build --preset bench > /dev/null
tool=$PWD/build/bench/density-report
minimal=$PWD/build/bench/bench/minimal

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/small" "$work/huge" "$work/none"

# 250 records in no particular order of density; the 1 GiB file starts with the same records.
for ((i = 0; i < 250; ++i)); do
  echo "Country$i $(((i * 7919) % 100000 + 1)) $(((i * 104729) % 5000 + 1))"
done > "$work/small/lab1data1.txt"
{
  cat "$work/small/lab1data1.txt"
  yes "Country 5520000 385207" || true
} | head -c $((1024 * 1024 * 1024)) > "$work/huge/lab1data1.txt"

# instructions DIR PROGRAM: the instructions PROGRAM executes, run in DIR (its exit status, 2
# after a warning, does not matter here).
instructions() {
  (cd "$1" && { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$2" 2>&1 > /dev/null ||
    true; } | sed -n 's/.*Collected : //p')
}

# peak DIR PROGRAM: the peak resident memory of PROGRAM in KiB, run in DIR.
peak() {
  (cd "$1" && { /usr/bin/time -f '%M' "$2" 2>&1 > /dev/null || true; } | tail -n 1)
}

# ratio A B: A / B with three decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

# check NAME VALUE LIMIT: prints the figure and whether it meets its target.
failed=0
check() {
  local verdict=ok
  if ! awk -v v="$2" -v l="$3" 'BEGIN { exit !(v <= l) }'; then
    verdict="OVER THE TARGET"
    failed=1
  fi
  printf '%-58s %12s   (target <= %s) %s\n' "$1" "$2" "$3" "$verdict"
}

small_ir=$(instructions "$work/small" "$tool")
huge_ir=$(instructions "$work/huge" "$tool")
minimal_ir=$(instructions "$work/none" "$minimal")
small_kib=$(peak "$work/small" "$tool")
huge_kib=$(peak "$work/huge" "$tool")

# Wall time: 30 runs of each, alternating, timed without starting another process.
tool_times=()
minimal_times=()
cd "$work/small"
for ((i = 0; i < 30; ++i)); do
  start=$EPOCHREALTIME
  "$tool" > /dev/null
  middle=$EPOCHREALTIME
  "$minimal" > /dev/null
  end=$EPOCHREALTIME
  tool_times+=("$(awk -v a="$start" -v b="$middle" 'BEGIN { printf "%.0f", (b - a) * 1e6 }')")
  minimal_times+=("$(awk -v a="$middle" -v b="$end" 'BEGIN { printf "%.0f", (b - a) * 1e6 }')")
done
cd - > /dev/null
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
tool_us=$(median "${tool_times[@]}")
minimal_us=$(median "${minimal_times[@]}")

echo "compiler: $(c++ --version | head -n 1)"
printf '%-58s %12s\n' "instructions, minimal program" "$minimal_ir"
printf '%-58s %12s\n' "instructions, tool on 250 records" "$small_ir"
printf '%-58s %12s\n' "instructions, tool on 1 GiB of records" "$huge_ir"
printf '%-58s %12s\n' "peak memory KiB, tool on 250 records" "$small_kib"
printf '%-58s %12s\n' "peak memory KiB, tool on 1 GiB of records" "$huge_kib"
check "instructions ratio, 250 records / minimal program" "$(ratio "$small_ir" "$minimal_ir")" 2.0
check "instructions ratio, 1 GiB / 250 records" "$(ratio "$huge_ir" "$small_ir")" 1.05
check "peak memory KiB, 1 GiB minus 250 records" "$((huge_kib - small_kib))" 1024
printf '%-58s %12s\n' "median wall-time ratio, tool / minimal program (30 runs)" \
  "$(ratio "$tool_us" "$minimal_us")"
exit "$failed"
