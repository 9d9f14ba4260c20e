#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures what one run of density-report costs as a whole process, against a minimal C++
# program built with the same compiler and flags, and checks the targets:
#   - instructions on a 250-record file: at most 2.0 times the minimal program's;
#   - instructions on a 1 GiB file: at most 1.05 times the 250-record file's;
#   - peak resident memory on the 1 GiB file: within 1 MiB of the 250-record run;
#   - instructions per byte of a 16 MiB word, and of 16 MiB of whitespace, over those of a
#     one-record file: at most 13 each.
# It also prints the median wall-time ratio of the tool to the minimal program over 30
# alternating runs. Instruction counts come from valgrind's callgrind and repeat exactly.
#
# Usage: bench/measure.sh             (from anywhere; needs valgrind, and 1 GiB free in $TMPDIR)
#        bench/measure.sh --per-byte  (only the instructions per byte, in about a minute; CI runs it)
set -euo pipefail
per_byte_only=false
[ "${1-}" = --per-byte ] && per_byte_only=true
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
mkdir "$work/small" "$work/huge" "$work/none" "$work/tiny" "$work/word" "$work/blank"

# 250 records in no particular order of density; the 1 GiB file starts with the same records.
for ((i = 0; i < 250; ++i)); do
  echo "Country$i $(((i * 7919) % 100000 + 1)) $(((i * 104729) % 5000 + 1))"
done > "$work/small/lab1data1.txt"
{
  cat "$work/small/lab1data1.txt"
  yes "Country 5520000 385207" || true
} | head -c $((1024 * 1024 * 1024)) > "$work/huge/lab1data1.txt"

# One record; the same record with a 16 MiB name; 16 MiB of spaces, then the same record.
long_run=$((16 * 1024 * 1024))
printf 'N 10 2\n' > "$work/tiny/lab1data1.txt"
{
  head -c "$long_run" /dev/zero | tr '\0' N
  printf ' 10 2\n'
} > "$work/word/lab1data1.txt"
{
  head -c "$long_run" /dev/zero | tr '\0' ' '
  cat "$work/tiny/lab1data1.txt"
} > "$work/blank/lab1data1.txt"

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

# per_byte DIR: the instructions of the tool in DIR over those in the one-record directory,
# divided by the bytes its data file has over the one-record file's, with two decimals.
per_byte() {
  local bytes
  bytes=$(($(wc -c < "$1/lab1data1.txt") - $(wc -c < "$work/tiny/lab1data1.txt")))
  awk -v a="$(instructions "$1" "$tool")" -v b="$tiny_ir" -v n="$bytes" \
    'BEGIN { printf "%.2f", (a - b) / n }'
}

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

tiny_ir=$(instructions "$work/tiny" "$tool")
word_per_byte=$(per_byte "$work/word")
blank_per_byte=$(per_byte "$work/blank")
if $per_byte_only; then
  check "instructions per byte, a 16 MiB word" "$word_per_byte" 13
  check "instructions per byte, 16 MiB of whitespace" "$blank_per_byte" 13
  exit "$failed"
fi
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
printf '%-58s %12s\n' "instructions, tool on one record" "$tiny_ir"
printf '%-58s %12s\n' "instructions, tool on 250 records" "$small_ir"
printf '%-58s %12s\n' "instructions, tool on 1 GiB of records" "$huge_ir"
printf '%-58s %12s\n' "peak memory KiB, tool on 250 records" "$small_kib"
printf '%-58s %12s\n' "peak memory KiB, tool on 1 GiB of records" "$huge_kib"
check "instructions ratio, 250 records / minimal program" "$(ratio "$small_ir" "$minimal_ir")" 2.0
check "instructions ratio, 1 GiB / 250 records" "$(ratio "$huge_ir" "$small_ir")" 1.05
check "peak memory KiB, 1 GiB minus 250 records" "$((huge_kib - small_kib))" 1024
check "instructions per byte, a 16 MiB word" "$word_per_byte" 13
check "instructions per byte, 16 MiB of whitespace" "$blank_per_byte" 13
printf '%-58s %12s\n' "median wall-time ratio, tool / minimal program (30 runs)" \
  "$(ratio "$tool_us" "$minimal_us")"
exit "$failed"
