#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package of the last commit twice, from two fresh clones in directories of
# different names and depths, some seconds apart, and checks that the two .deb files are byte for
# byte the same. Both builds run under umask 022: CPack takes the modes of the package's members
# and directories from the files it writes, so the umask is part of the build environment.
#
# Usage: packaging/check-reproducible.sh        (from anywhere in the repository)
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# build DIR UMASK: clones the repository into DIR and builds its package there.
build() {
  git clone -q . "$1"
  (cd "$1" && umask "$2" && cmake --workflow --preset package > "$1.log" 2>&1) || {
    cat "$1.log"
    exit 1
  }
}

build "$work/a" 022
sleep 2
build "$work/second/build-tree" 022

deb=build/package/density-report_*_*.deb
first=$(echo "$work"/a/$deb)
second=$(echo "$work"/second/build-tree/$deb)
if cmp "$first" "$second"; then
  echo "reproducible: $(basename "$first") is identical in both builds ($(sha256sum < "$first" | cut -c1-16))"
else
  echo "not reproducible: the two packages differ" >&2
  diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") >&2 || true
  exit 1
fi
