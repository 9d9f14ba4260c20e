#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that 32-bit binaries were built with 64-bit file offsets (cmake/LargeFiles.cmake): none
# may call a C library function whose off_t, ino_t or struct stat is of 32 bits where a 64-bit
# twin exists (open, not open64; readdir, not readdir64), as a distribution's lint looks for.
# Such a binary fails to open a file of 2 GiB or more. 64-bit binaries pass as they are.
#
# Usage: packaging/check-large-files.sh BINARY...
set -euo pipefail

# The functions that _FILE_OFFSET_BITS=64 turns into their ...64 twins.
readonly SMALL_OFFSET_FUNCTIONS=(
  open openat creat fopen freopen tmpfile fseeko ftello fgetpos fsetpos lseek pread pwrite
  preadv pwritev truncate ftruncate stat fstat lstat fstatat __xstat __fxstat __lxstat
  __fxstatat statfs fstatfs statvfs fstatvfs readdir readdir_r scandir alphasort versionsort
  glob globfree ftw nftw mmap getrlimit setrlimit prlimit posix_fadvise posix_fallocate lockf
  sendfile fcntl mkstemp mkostemp getdirentries
)

failed=0
for binary in "$@"; do
  # The class of the ELF file: byte 4 is 1 for 32 bits.
  [ "$(od -A n -t u1 -j 4 -N 1 "$binary" | tr -d ' ')" = 1 ] || continue
  found=$(nm -D --undefined-only "$binary" | awk '{ sub(/@.*/, "", $2); print $2 }' |
    grep -xF -f <(printf '%s\n' "${SMALL_OFFSET_FUNCTIONS[@]}") || true)
  if [ -n "$found" ]; then
    echo "check-large-files: $binary calls the 32-bit offset functions ${found//$'\n'/ }" \
      "(build with -D_FILE_OFFSET_BITS=64)" >&2
    failed=1
  fi
done
exit "$failed"
