#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every member of the given .deb files has a standard mode: directories rwxr-xr-x,
# files rw-r--r-- or rwxr-xr-x, symbolic links as they are; all owned by root.
#
# Usage: packaging/check-modes.sh DEB...
set -euo pipefail
status=0
for deb in "$@"; do
  odd=$(dpkg-deb --contents "$deb" |
    awk '$2 != "root/root" || !($1 ~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x|lrwxrwxrwx)$/)')
  if [ -n "$odd" ]; then
    echo "check-modes: $(basename "$deb") has members of other modes or owners:" >&2
    echo "$odd" >&2
    status=1
  fi
done
exit $status
