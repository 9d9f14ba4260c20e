#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package of the last commit twice, from two fresh clones in directories of
# different names and depths, some seconds apart, under the umasks 002 and 077, and checks that
# the two .deb files are byte for byte the same and that every member has a standard mode.
#
# Usage: packaging/check-reproducible.sh        (from anywhere in the repository)
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# build DIR UMASK: clones the repository into DIR and builds its package there under UMASK.
build() {
  (umask "$2" && git clone -q . "$1" && cd "$1" &&
    cmake --workflow --preset package > "$1.log" 2>&1) || {
    cat "$1.log"
    exit 1
  }
}

build "$work/a" 002
sleep 2
build "$work/second/build-tree" 077

deb=build/package/density-report_*_*.deb
first=$(echo "$work"/a/$deb)
second=$(echo "$work"/second/build-tree/$deb)
packaging/check-modes.sh "$first" "$second"
if cmp "$first" "$second"; then
  echo "reproducible: $(basename "$first") is identical in both builds, under umask 002 and 077" \
    "($(sha256sum < "$first" | cut -c1-16))"
else
  echo "not reproducible: the two packages differ" >&2
  diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") >&2 || true
  exit 1
fi
