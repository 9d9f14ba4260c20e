#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A distribution's build of the source tarball, tried out: makes the dist tarball of the last
# commit, takes it as the orig tarball, unpacks it, adds the trial Debian packaging
# (packaging/debian, which the tarball does not ship) and builds the source package (3.0 (quilt))
# and the binary package with dpkg-buildpackage. Then checks the result: lintian --pedantic -I
# on both says exactly the tags of OPEN_TAGS below (what only a distribution or a public home can
# give; see packaging/README.md), the installed binary passes hardening-check, every member of
# the package has a standard mode, and the autopkgtest passes (run with the null server, so on
# this machine: the package is installed for it, and removed afterwards unless it was installed
# before).
#
# Needs root (for autopkgtest) and the packages debhelper, devscripts, lintian, autopkgtest and
# the build dependencies in packaging/debian/control.
#
# Usage: packaging/trial-debian-build.sh [DIR]
#        (DIR keeps the tarball, the unpacked sources, the package and the logs; by default a
#        temporary directory, removed at the end)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

if [ $# -gt 0 ]; then
  mkdir -p "$1"
  work=$(cd "$1" && pwd)
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
step() { printf 'trial-debian-build: %s\n' "$*"; }

# The lintian tags that stay: a distribution's packaging, or a public home, would give the watch
# file, the homepage and the upstream metadata.
readonly OPEN_TAGS=(
  "I: density-report source: debian-watch-file-is-missing"
  "P: density-report source: no-homepage-field"
  "X: density-report source: upstream-metadata-file-is-missing"
)

step "the dist tarball as the orig tarball, unpacked, with packaging/debian added"
cmake -S "$repo" -B "$work/dist-build" -G Ninja -DBUILD_TESTING=OFF > "$work/dist.log"
cmake --build "$work/dist-build" --target dist >> "$work/dist.log"
tarball=$(echo "$work"/dist-build/density-report-*.tar.gz)
version=$(basename "$tarball" .tar.gz)
version=${version#density-report-}
cp "$tarball" "$work/density-report_$version.orig.tar.gz"
tar -xzf "$tarball" -C "$work"
source=$work/density-report-$version
cp -r packaging/debian "$source/debian"

step "dpkg-buildpackage -us -uc: source and binary packages (log: build.log)"
(cd "$source" && dpkg-buildpackage -us -uc > "$work/build.log" 2>&1) || {
  tail -n 50 "$work/build.log"
  exit 1
}
changes=$(echo "$work"/density-report_*.changes)
deb=$(echo "$work"/density-report_*.deb)
grep -qx 'Format: 3.0 (quilt)' "$work/density-report_$version-"*.dsc

step "lintian --pedantic -I -E on $(basename "$changes"): the source and the binary package"
# -E: the experimental tags as well.
tags=$(lintian --pedantic -I -E "$changes" 2>&1 | grep -v 'running with root privileges' | sort || true)
expected=$(printf '%s\n' "${OPEN_TAGS[@]}" | sort)
[ "$tags" = "$expected" ] || {
  echo "lintian's tags are not the open ones of packaging/README.md:"
  diff <(echo "$expected") <(echo "$tags") || true
  exit 1
}
printf '  open: %s\n' "${OPEN_TAGS[@]}"
# The number of the fuzzing corpus's files that the long-line override covers, as the README says.
long_lines=$(lintian --pedantic -I -E --show-overrides "$changes" 2>&1 |
  grep -c '^O: .* very-long-line-length-in-source-file' || true)
grep -qF "\`very-long-line-length-in-source-file\` (an experimental tag, $long_lines files)" \
  packaging/README.md || {
  echo "lintian overrides very-long-line-length-in-source-file for $long_lines files:" \
    "packaging/README.md must say so"
  exit 1
}
echo "  overridden: very-long-line-length-in-source-file, $long_lines files"

dpkg-deb --field "$deb" Description | grep -qF density-report-import || {
  echo "the package's description does not name density-report-import"
  exit 1
}

step "modes of the package's members"
packaging/check-modes.sh "$deb"

step "hardening-check on the packaged binaries"
dpkg -x "$deb" "$work/root"
# Control flow integrity cannot be seen here: Debian 12's C start files carry no IBT/SHSTK note,
# so the linker leaves it off every binary, though every function starts with endbr64.
for program in density-report density-report-import; do
  hardening-check --nocfprotection "$work/root/usr/bin/$program"
done

step "autopkgtest (log: autopkgtest.log)"
installed=$(dpkg-query -W -f='${Status}' density-report 2>/dev/null || true)
status=0
# Under the usual umask whatever the build's: apt reads the local repository that autopkgtest
# makes for the package as an unprivileged user.
(umask 022 && autopkgtest --output-dir "$work/autopkgtest" "$deb" "$source" -- null \
  > "$work/autopkgtest.log" 2>&1) || status=$?
if [ "$installed" != "install ok installed" ] &&
  [ "$(dpkg-query -W -f='${Status}' density-report 2>/dev/null || true)" != "" ]; then
  dpkg --purge density-report > /dev/null
fi
grep -E '^report +' "$work/autopkgtest.log" || true
[ "$status" -eq 0 ] || { tail -n 40 "$work/autopkgtest.log"; exit 1; }
step "$(basename "$deb") built and checked"
