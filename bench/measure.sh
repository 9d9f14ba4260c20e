#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures what one run of density-report costs as a whole process and checks the targets:
#   - instructions on the shipped sample, and on 250 random records with 9- and 10-digit numbers,
#     against a minimal C++ program built with the same compiler and flags: at most 1.6 times;
#   - instructions per byte of a 16 MiB word, of 16 MiB of whitespace, and of 250 names of 1 MiB,
#     over those of the same files without the long runs: at most 1 each;
#   - cpu time on the 250 random records against each script in bench/peers that prints the same
#     report (checked byte for byte first, on both files): at most 0.6 times, the median of
#     pairs of runs, with a limit of 0.66 for the noise of a shared machine; on the sample,
#     where start-up is most of the run, the ratio is printed beside the minimal program's;
#   - instructions on a 1 GiB file: at most 1.05 times the 250-record file's, and its peak
#     resident memory within 1 MiB of the 250-record run's.
# Instruction counts come from valgrind's callgrind and repeat exactly whatever the load; cpu
# time comes from perf stat's task-clock (the time the process ran, user and system).
#
# Usage: bench/measure.sh             every figure (needs 1 GiB free in $TMPDIR)
#        bench/measure.sh --per-byte  only the instructions per byte, in about a minute
#        bench/measure.sh --ratios    only the ratios against the minimal program and the peers
# Each exits 1 when a target it measures is missed. With CPU_RATIOS_ADVISORY=1 in the
# environment the cpu time ratios are printed with their verdict but fail no run: CI sets it,
# since cpu time on a machine it does not own moves with others' load, while instruction counts
# repeat exactly and are always checked.
set -euo pipefail
mode=${1:-all}
case $mode in
  all | --per-byte | --ratios) ;;
  *)
    echo "usage: bench/measure.sh [--per-byte | --ratios]" >&2
    exit 2
    ;;
esac
cd "$(dirname "$0")/.."

needed=(valgrind /usr/bin/time cmake)
[ "$mode" = --per-byte ] || needed+=(perf mawk)
for command in "${needed[@]}"; do
  command -v "$command" > /dev/null || {
    echo "measure.sh needs $command (Debian: apt-get install valgrind time cmake linux-perf mawk)" >&2
    exit 1
  }
done
cmake --preset bench > /dev/null && cmake --build --preset bench > /dev/null
tool=$PWD/build/bench/density-report
minimal=$PWD/build/bench/bench/minimal
peers=$PWD/bench/peers

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work"/{sample,random,small,huge,none,tiny,word,blank,names,shortnames}
cp sample/lab1data1.txt "$work/sample/"

# 250 records of random names and 9- and 10-digit numbers, the same on every run.
seed=20261224
next_random() { seed=$(((seed * 1103515245 + 12345) % 2147483648)); }
letters=abcdefghijklmnopqrstuvwxyz
for ((i = 0; i < 250; ++i)); do
  next_random
  length=$((4 + seed % 9))
  name=${letters:seed % 26:1}
  name=${name^^}
  for ((k = 1; k < length; ++k)); do
    next_random
    name+=${letters:seed % 26:1}
  done
  next_random
  population=$((100000000 + seed % 2047483647))
  next_random
  area=$((100000000 + seed % 2047483647))
  echo "$name $population $area"
done > "$work/random/lab1data1.txt"

# 250 records in no particular order of density; the 1 GiB file, made when it is measured,
# starts with the same records.
for ((i = 0; i < 250; ++i)); do
  echo "Country$i $(((i * 7919) % 100000 + 1)) $(((i * 104729) % 5000 + 1))"
done > "$work/small/lab1data1.txt"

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
# 250 records with names of 1 MiB, and the same with names of 32 bytes, shortened alike.
mebibyte=$(head -c $((1024 * 1024 - 4)) /dev/zero | tr '\0' n)
for ((i = 100; i < 350; ++i)); do
  echo "N$i${mebibyte:0:28} $i 7"
done > "$work/shortnames/lab1data1.txt"
for ((i = 100; i < 350; ++i)); do
  echo "N$i$mebibyte $i 7"
done > "$work/names/lab1data1.txt"

# instructions DIR PROGRAM...: the instructions PROGRAM executes, run in DIR (its exit status, 2
# after a warning, does not matter here).
instructions() {
  local dir=$1
  shift
  (cd "$dir" && { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 > /dev/null ||
    true; } | sed -n 's/.*Collected : //p')
}

# peak DIR PROGRAM: the peak resident memory of PROGRAM in KiB, run in DIR.
peak() {
  (cd "$1" && { /usr/bin/time -f '%M' "$2" 2>&1 > /dev/null || true; } | tail -n 1)
}

# ratio A B: A / B with three decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

# per_byte DIR BASE: the instructions of the tool in DIR over those in BASE, divided by the bytes
# its data file has over BASE's, with two decimals.
per_byte() {
  local bytes
  bytes=$(($(wc -c < "$1/lab1data1.txt") - $(wc -c < "$2/lab1data1.txt")))
  awk -v a="$(instructions "$1" "$tool")" -v b="$(instructions "$2" "$tool")" -v n="$bytes" \
    'BEGIN { printf "%.2f", (a - b) / n }'
}

# cpu_ms COMMAND...: the cpu time in milliseconds of one run of COMMAND.
cpu_ms() {
  perf stat -x, -e task-clock "$@" 2>&1 > /dev/null | awk -F, '$3 ~ /task-clock/ { print $1 }'
}

# cpu_ratio DIR PEER... [--against PROGRAM]: the cpu time of the tool (or PROGRAM) over the
# peer's, in DIR: the median of the ratios of 41 pairs of runs, one of each in turn, so that a
# change of the machine's speed between pairs cancels out.
cpu_ratio() {
  local dir=$1 pair program=$tool peer=()
  shift
  while [ $# -gt 0 ]; do
    if [ "$1" = --against ]; then
      program=$2
      break
    fi
    peer+=("$1")
    shift
  done
  (
    cd "$dir"
    for ((pair = 0; pair < 41; ++pair)); do
      ratio "$(cpu_ms "$program")" "$(cpu_ms "${peer[@]}")"
      echo
    done
  ) | sort -n | sed -n 21p
}

# same_report DIR PEER...: fails when the peer's report differs from the tool's in DIR.
same_report() {
  local dir=$1
  shift
  (cd "$dir" && cmp -s <("$tool") <("$@")) || {
    echo "$* does not print the tool's report on $(basename "$dir")" >&2
    exit 1
  }
}

# check NAME VALUE TARGET [LIMIT]: prints the figure and whether it meets its target; fails the
# run when it is over LIMIT, the target itself unless given (a cpu time ratio gets headroom for
# the noise of a shared machine).
failed=0
cpu_limit=0.66
[ "${CPU_RATIOS_ADVISORY:-0}" = 1 ] && cpu_limit=1000000
check() {
  local verdict=ok limit=${4:-$3}
  if ! awk -v v="$2" -v l="$3" 'BEGIN { exit !(v <= l) }'; then
    verdict="OVER THE TARGET"
  fi
  if ! awk -v v="$2" -v l="$limit" 'BEGIN { exit !(v <= l) }'; then
    verdict="OVER THE TARGET AND THE LIMIT $limit"
    failed=1
  fi
  printf '%-62s %12s   (target <= %s) %s\n' "$1" "$2" "$3" "$verdict"
}
show() { printf '%-62s %12s\n' "$1" "$2"; }

echo "compiler: $(c++ --version | head -n 1)"
if [ "$mode" != --ratios ]; then
  check "instructions per byte, a 16 MiB word" "$(per_byte "$work/word" "$work/tiny")" 1
  check "instructions per byte, 16 MiB of whitespace" "$(per_byte "$work/blank" "$work/tiny")" 1
  check "instructions per byte, 250 names of 1 MiB" \
    "$(per_byte "$work/names" "$work/shortnames")" 1
fi
[ "$mode" = --per-byte ] && exit "$failed"

minimal_ir=$(instructions "$work/none" "$minimal")
sample_ir=$(instructions "$work/sample" "$tool")
random_ir=$(instructions "$work/random" "$tool")
show "instructions, minimal program" "$minimal_ir"
show "instructions, tool on the sample" "$sample_ir"
show "instructions, tool on 250 random records" "$random_ir"
check "instructions ratio, the sample / minimal program" "$(ratio "$sample_ir" "$minimal_ir")" 1.6
check "instructions ratio, 250 random records / minimal program" \
  "$(ratio "$random_ir" "$minimal_ir")" 1.6
# Each peer: the command that runs its report script on the data file. Miller (Debian's miller)
# is measured where it is installed.
peer_commands=("mawk -f $peers/report.awk lab1data1.txt")
if command -v mlr > /dev/null; then
  peer_commands+=("mlr --inidx --ifs space --repifs put -q -f $peers/report.mlr lab1data1.txt")
else
  echo "mlr is not installed (Debian: apt-get install miller): its ratio is not measured" >&2
fi
for command in "${peer_commands[@]}"; do
  read -r -a peer <<< "$command"
  same_report "$work/sample" "${peer[@]}"
  same_report "$work/random" "${peer[@]}"
  show "instructions, ${peer[0]} on 250 random records" \
    "$(instructions "$work/random" "${peer[@]}" || true)"
  check "cpu time ratio, tool / ${peer[0]}, 250 random records" \
    "$(cpu_ratio "$work/random" "${peer[@]}")" 0.6 "$cpu_limit"
  # On the sample the run is mostly process start-up: the minimal program's ratio is the floor.
  show "cpu time ratio, tool / ${peer[0]}, the sample" "$(cpu_ratio "$work/sample" "${peer[@]}")"
  show "cpu time ratio, minimal program / ${peer[0]}, the sample" \
    "$(cpu_ratio "$work/sample" "${peer[@]}" --against "$minimal")"
done
[ "$mode" = --ratios ] && exit "$failed"

{
  cat "$work/small/lab1data1.txt"
  yes "Country 5520000 385207" || true
} | head -c $((1024 * 1024 * 1024)) > "$work/huge/lab1data1.txt"
small_ir=$(instructions "$work/small" "$tool")
huge_ir=$(instructions "$work/huge" "$tool")
small_kib=$(peak "$work/small" "$tool")
huge_kib=$(peak "$work/huge" "$tool")
show "peak memory KiB, tool on 250 records" "$small_kib"
show "peak memory KiB, tool on 1 GiB of records" "$huge_kib"
check "instructions ratio, 1 GiB / 250 records" "$(ratio "$huge_ir" "$small_ir")" 1.05
check "peak memory KiB, 1 GiB minus 250 records" "$((huge_kib - small_kib))" 1024
exit "$failed"
