#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures what one run of density-report and of density-report-import costs as a whole process
# and checks the targets. Instruction counts come from valgrind's callgrind and repeat exactly
# whatever the load, so they decide; cpu time (perf stat's task-clock, user and system) moves
# with the load of a shared machine, so its ratios are printed with their verdict and decide
# nothing. The figures:
#   - instructions per byte of a 16 MiB word, of 16 MiB of whitespace, and of 250 names of
#     1 MiB, over those of the same files without the long runs: at most 1 each;
#   - instructions per byte that the look after a stop reads (up to the 1 MiB it looks at): at
#     most 10; the converter's per byte of quoted CSV, and the converter's over Python's csv
#     module doing the same work (bench/peers/import.py): at most 60 and 0.3;
#   - instructions on the shipped sample, on the 239 real records of the tests' fixture and on
#     250 random records with 9- and 10-digit numbers: at most 1.6 times a minimal C++ program
#     built with the same compiler and flags, and 0.3 times the mawk peer; at most 1.2 times the
#     same-bytes floor (bench/floor.cpp writing the tool's own output);
#   - cpu time against each peer in bench/peers that prints the same report (checked byte for
#     byte first): printed, the median of pairs of runs;
#   - instructions on a 1 GiB file: at most 1.05 times the 250-record file's, and its peak
#     resident memory within 1 MiB of the 250-record run's.
# Every figure with a bound is a target: a run that misses one exits 1.
#
# Usage: bench/measure.sh             every figure (needs 1 GiB free in $TMPDIR)
#        bench/measure.sh --per-byte  only the instructions per byte, in about a minute
#        bench/measure.sh --ratios    only the ratios against the programs and the peers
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

needed=(valgrind /usr/bin/time cmake python3)
[ "$mode" = --per-byte ] || needed+=(perf mawk)
for command in "${needed[@]}"; do
  command -v "$command" > /dev/null || {
    echo "measure.sh needs $command (Debian: apt-get install valgrind time cmake python3" \
      "linux-perf mawk)" >&2
    exit 1
  }
done
cmake --preset bench > /dev/null && cmake --build --preset bench > /dev/null
tool=$PWD/build/bench/density-report
converter=$PWD/build/bench/density-report-import
minimal=$PWD/build/bench/bench/minimal
floor=$PWD/build/bench/bench/floor
peers=$PWD/bench/peers
# The interpreter itself, not a wrapper script that runs it, which callgrind would measure.
python=$(python3 -c 'import sys; print(sys.executable)')

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work"/{sample,real,random,small,huge,none,tiny,word,blank,names,shortnames,stop,look,csv}
cp sample/lab1data1.txt "$work/sample/"
cp tests/fixtures/real_names/lab1data1.txt "$work/real/"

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
# A record, then one whose population is a word, where reading stops; the same followed by
# 2 MiB of records, of which the look after the stop reads its 1 MiB.
look_bytes=$((1024 * 1024))
printf 'N 10 2\nM ten 2\n' > "$work/stop/lab1data1.txt"
{
  cat "$work/stop/lab1data1.txt"
  yes "Country 5520000 385207" | head -c $((2 * look_bytes)) || true
} > "$work/look/lab1data1.txt"
# Quoted CSV with a header and names with spaces: a header and one row, and the same with rows
# up to 256 KiB.
csv_header='"Country","Population","Area"'
printf '%s\n"New Name 0",1000000,1000\n' "$csv_header" > "$work/csv/one.csv"
{
  echo "$csv_header"
  for ((i = 0; i < 9000; ++i)); do
    echo "\"New Name $i\",$((1000000 + i * 7919)),$((1000 + i * 13))"
  done | head -c $((256 * 1024)) | sed '$d' || true
} > "$work/csv/table.csv"

# instructions DIR PROGRAM...: the instructions PROGRAM executes, all of its threads, run in
# DIR (its exit status, 2 after a warning, does not matter here). Go's runtime preempts its
# threads with signals, on which callgrind stops: GODEBUG=asyncpreemptoff=1 turns that off.
instructions() {
  local dir=$1
  shift
  (cd "$dir" && { GODEBUG=asyncpreemptoff=1 valgrind --tool=callgrind \
    --callgrind-out-file=/dev/null "$@" 2>&1 > /dev/null || true; } | sed -n 's/.*Collected : //p')
}

# peak DIR PROGRAM: the peak resident memory of PROGRAM in KiB, run in DIR.
peak() {
  (cd "$1" && { /usr/bin/time -f '%M' "$2" 2>&1 > /dev/null || true; } | tail -n 1)
}

# ratio A B: A / B with three decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

# per_byte A B BYTES: (A - B) / BYTES with two decimals.
per_byte() { awk -v a="$1" -v b="$2" -v n="$3" 'BEGIN { printf "%.2f", (a - b) / n }'; }

# file_per_byte DIR BASE: the instructions of the tool in DIR over those in BASE, divided by the
# bytes its data file has over BASE's.
file_per_byte() {
  local bytes
  bytes=$(($(wc -c < "$1/lab1data1.txt") - $(wc -c < "$2/lab1data1.txt")))
  per_byte "$(instructions "$1" "$tool")" "$(instructions "$2" "$tool")" "$bytes"
}

# csv_per_byte PROGRAM...: the instructions of PROGRAM on the large CSV file over those on the
# one-row file, divided by the bytes it has over it.
csv_per_byte() {
  local bytes
  bytes=$(($(wc -c < "$work/csv/table.csv") - $(wc -c < "$work/csv/one.csv")))
  per_byte "$(instructions "$work/csv" "$@" table.csv)" \
    "$(instructions "$work/csv" "$@" one.csv)" "$bytes"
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

# floor_instructions DIR: the instructions of the same-bytes floor writing what the tool writes
# on both streams in DIR.
floor_instructions() {
  (cd "$1" && { "$tool" > "$work/floor.out" 2> "$work/floor.err" || true; })
  instructions "$1" "$floor" "$work/floor.out" "$work/floor.err"
}

# check NAME VALUE TARGET: prints the figure and whether it meets its target; a missed target
# fails the run. advisory NAME VALUE TARGET: the same for a cpu time ratio, which fails
# nothing.
failed=0
verdict() {
  if awk -v v="$2" -v l="$3" 'BEGIN { exit !(v <= l) }'; then
    echo ok
  else
    echo "$1"
  fi
}
check() {
  local said
  said=$(verdict "OVER THE TARGET" "$2" "$3")
  [ "$said" = ok ] || failed=1
  printf '%-64s %12s   (target <= %s) %s\n' "$1" "$2" "$3" "$said"
}
advisory() {
  printf '%-64s %12s   (target <= %s, cpu time) %s\n' "$1" "$2" "$3" \
    "$(verdict "over, on this machine's load" "$2" "$3")"
}
show() { printf '%-64s %12s\n' "$1" "$2"; }

echo "compiler: $(c++ --version | head -n 1)"
if [ "$mode" != --ratios ]; then
  check "instructions per byte, a 16 MiB word" "$(file_per_byte "$work/word" "$work/tiny")" 1
  check "instructions per byte, 16 MiB of whitespace" \
    "$(file_per_byte "$work/blank" "$work/tiny")" 1
  check "instructions per byte, 250 names of 1 MiB" \
    "$(file_per_byte "$work/names" "$work/shortnames")" 1
  check "instructions per byte looked at after a stop (1 MiB of 2 MiB)" \
    "$(per_byte "$(instructions "$work/look" "$tool")" "$(instructions "$work/stop" "$tool")" \
      "$look_bytes")" 10
  if [ -x "$converter" ]; then
    check "instructions per byte, the converter on 256 KiB of quoted CSV" \
      "$(csv_per_byte "$converter")" 60
  else
    echo "the converter is not built (Debian: apt-get install libcsv-dev): not measured" >&2
  fi
fi
[ "$mode" = --per-byte ] && exit "$failed"

minimal_ir=$(instructions "$work/none" "$minimal")
show "instructions, minimal program" "$minimal_ir"
for data in sample real random; do
  tool_ir=$(instructions "$work/$data" "$tool")
  floor_ir=$(floor_instructions "$work/$data")
  show "instructions, tool on the $data records" "$tool_ir"
  show "instructions, same-bytes floor on the $data records" "$floor_ir"
  printf -v "${data}_ir" '%s' "$tool_ir"
  if [ "$data" != real ]; then
    check "instructions ratio, tool / minimal program, $data" "$(ratio "$tool_ir" "$minimal_ir")" 1.6
  fi
  check "instructions ratio, tool / same-bytes floor, $data" "$(ratio "$tool_ir" "$floor_ir")" 1.2
done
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
  for data in sample real random; do
    same_report "$work/$data" "${peer[@]}"
  done
  for data in real random; do
    peer_ir=$(instructions "$work/$data" "${peer[@]}")
    show "instructions, ${peer[0]} on the $data records" "$peer_ir"
    tool_ir=${data}_ir
    if [ "${peer[0]}" = mawk ]; then
      check "instructions ratio, tool / mawk, $data" "$(ratio "${!tool_ir}" "$peer_ir")" 0.3
    else
      show "instructions ratio, tool / ${peer[0]}, $data" "$(ratio "${!tool_ir}" "$peer_ir")"
    fi
  done
  advisory "cpu time ratio, tool / ${peer[0]}, random" \
    "$(cpu_ratio "$work/random" "${peer[@]}")" 0.6
  # On the sample the run is mostly process start-up: the minimal program's ratio is the floor.
  show "cpu time ratio, tool / ${peer[0]}, sample" "$(cpu_ratio "$work/sample" "${peer[@]}")"
  show "cpu time ratio, minimal program / ${peer[0]}, sample" \
    "$(cpu_ratio "$work/sample" "${peer[@]}" --against "$minimal")"
done
if [ -x "$converter" ]; then
  cmp -s <(cd "$work/csv" && { "$converter" table.csv 2> /dev/null || true; }) \
    <("$python" "$peers/import.py" "$work/csv/table.csv") || {
    echo "bench/peers/import.py does not write the converter's data file" >&2
    exit 1
  }
  converter_byte=$(csv_per_byte "$converter")
  python_byte=$(csv_per_byte "$python" "$peers/import.py")
  show "instructions per byte, Python's csv module on the same CSV" "$python_byte"
  check "instructions ratio, converter / Python's csv module, per byte" \
    "$(ratio "$converter_byte" "$python_byte")" 0.3
fi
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
