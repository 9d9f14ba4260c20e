#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the release commit, "Release X.Y.Z", of what is staged (NEWS.md's top section dated,
# the Debian changelog's entry), with the sha256 of its own source tarball added to
# packaging/releases.sha256, and prints the line.
#
# The tarball is dated at the commit, so its sum is known only once the commit exists: the
# commit is made, its tarball summed, and the commit amended with the line at the same commit
# time. The record is left out of the tarball, so the amended commit's tarball is the same
# bytes; this is checked before the script ends.
#
# Usage: packaging/record-release.sh
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=packaging/release-lib.sh
. packaging/release-lib.sh

fail() {
  echo "record-release: $*" >&2
  exit 1
}

git diff --quiet || fail "unstaged changes in the tree: stage the release's changes alone"
# An empty commit names the index: what is staged.
version=$(project_version "")
[ -n "$version" ] || fail "no version in project() of the staged CMakeLists.txt"
dates_version "" "$version" ||
  fail "NEWS.md, as staged, does not date $version: date its top section first"
[ -z "$(recorded_sum "$(cat "$RELEASES_FILE" 2> /dev/null)" "$version")" ] ||
  fail "$RELEASES_FILE already records $version"

GIT_COMMITTER_DATE="@$(date +%s) +0000"
export GIT_COMMITTER_DATE
git commit --quiet -m "Release $version"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
write_tarball HEAD "$work/first.tar.gz"
line="$(sha256sum < "$work/first.tar.gz" | cut -d ' ' -f 1)  $DIST_NAME-$version.tar.gz"
echo "$line" >> "$RELEASES_FILE"
git add "$RELEASES_FILE"
git commit --quiet --amend --no-edit
write_tarball HEAD "$work/amended.tar.gz"
cmp -s "$work/first.tar.gz" "$work/amended.tar.gz" ||
  fail "the record changed the tarball: is $RELEASES_FILE export-ignore in .gitattributes?"
echo "$line"
