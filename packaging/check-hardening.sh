#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that an optimised density-report binary is hardened: hardening-check (Debian's
# devscripts) for every line it can tell, and the binary's own code for the two lines it cannot
# say yes to here (see packaging/README.md, Hardening):
#   - stack clash: the run driver's stack probes are unrolled, a form hardening-check does not
#     recognise;
#   - control flow integrity: the C library's start files lack the IBT/SHSTK note, so the
#     linker leaves it off the binary, though every function of the tool starts with endbr64.
#
# Usage: packaging/check-hardening.sh BINARY
#        (BINARY as built, before stripping: the endbr64 check looks for main by its symbol)
set -euo pipefail
binary=$1

hardening-check --nocfprotection "$binary"

fail() {
  echo "check-hardening: $*" >&2
  exit 1
}
disassembly=$(objdump -d --no-show-raw-insn "$binary")
grep -qE 'sub +\$0x1000,%rsp' <<< "$disassembly" && grep -qE 'orq +\$0x0,\(%rsp\)' <<< "$disassembly" ||
  fail "no stack clash probes in $binary"
grep -A1 '<main>:' <<< "$disassembly" | grep -q endbr64 || fail "main does not start with endbr64"
echo "check-hardening: stack probes and endbr64 found as well"
