#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes the source tarball of the last commit, density-report-VERSION.tar.gz, into OUT_DIR and
# prints its path: what the dist target runs. Made in a git checkout only.
#
# It refuses, and writes nothing, when a tracked file has uncommitted changes (the tarball is
# the commit's, so its name and contents would disagree), and when packaging/releases.sha256
# records another sum for the tarball's name: a commit after a release that still says the
# released version would make a second tarball of that version.
#
# Usage: packaging/make-dist.sh OUT_DIR
set -euo pipefail
out_dir=$(cd "$1" && pwd)
cd "$(dirname "$0")/.."
# shellcheck source=packaging/release-lib.sh
. packaging/release-lib.sh

fail() {
  echo "dist: $*" >&2
  exit 1
}

changed=$(git status --porcelain --untracked-files=no)
[ -z "$changed" ] || fail "uncommitted changes in the tree; commit or stash them first," \
  "as the tarball holds the last commit alone:"$'\n'"$changed"

version=$(project_version HEAD)
[ -n "$version" ] || fail "no version in project() of the last commit's CMakeLists.txt"
tarball=$out_dir/$DIST_NAME-$version.tar.gz
partial=$(mktemp "$out_dir/.dist.XXXXXX")
trap 'rm -f "$partial"' EXIT
write_tarball HEAD "$partial"

recorded=$(recorded_sum "$(cat "$RELEASES_FILE" 2> /dev/null)" "$version")
sum=$(sha256sum < "$partial" | cut -d ' ' -f 1)
if [ -n "$recorded" ] && [ "$sum" != "$recorded" ]; then
  fail "$version was released as another tarball (sha256 $recorded, $RELEASES_FILE);" \
    "this commit, $(git rev-parse --short HEAD), is not its release commit: make the" \
    "release's tarball at that commit, or set the next version in project()"
fi
chmod 0644 "$partial"
mv -f "$partial" "$tarball"
echo "$tarball"
