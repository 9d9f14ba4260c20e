#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs check-version-history.sh on small made-up histories, each built in a repository of its
# own, and checks that it passes or fails as the release rule says; and make-dist.sh, the dist
# target's recipe, on the trees and settings that it must refuse or ignore.
#
# Usage: packaging/test-check-version-history.sh
set -euo pipefail
packaging=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@example.invalid
export GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@example.invalid
failures=0

# staged VERSION TOP [FILE]: staged, a tree whose project() says VERSION, whose NEWS.md's top
# section is TOP, and whose FILE (src/main.cpp by default) has changed as well.
staged() {
  mkdir -p src tests man
  printf 'cmake_minimum_required(VERSION 3.25)\nproject(\n  x\n  VERSION %s\n  LANGUAGES CXX)\n' \
    "$1" > CMakeLists.txt
  printf '# Release notes\n\n## %s\n\n- A change.\n' "$2" > NEWS.md
  mkdir -p "$(dirname "${3:-src/main.cpp}")"
  echo "$RANDOM" >> "${3:-src/main.cpp}"
  git add -A .
}

# at VERSION TOP [FILE]: a commit of that tree, a second later than the last (the tarball is
# dated at the commit, to the second).
ticks=0
at() {
  ticks=$((ticks + 1))
  staged "$@" && GIT_COMMITTER_DATE="@$(($(date +%s) + ticks)) +0000" git commit -q -m "at $1"
}

# release VERSION: the release commit of VERSION, its tarball's sum recorded, as a release is made.
release() { staged "$1" "$1 (2027-01-05)" && packaging/record-release.sh > /dev/null; }

# new_repository NAME: an empty repository holding the release scripts and the attributes that
# leave them and the record out of the tarball, entered.
new_repository() {
  mkdir -p "$work/$1/packaging" && cd "$work/$1" && git init -q
  cp "$packaging"/{check-version-history,make-dist,record-release,release-lib}.sh packaging/
  cp "$packaging/../.gitattributes" .
}

# expect pass|fail NAME [TEXT [COMMAND...]]: runs COMMAND (the checker by default) in NAME's
# repository; TEXT must be in its output.
expect() {
  local output status=0 command=("${@:4}")
  [ ${#command[@]} -gt 0 ] || command=(packaging/check-version-history.sh)
  output=$(cd "$work/$2" && "${command[@]}" 2>&1) || status=$?
  if { [ "$1" = pass ] && [ "$status" -ne 0 ]; } || { [ "$1" = fail ] && [ "$status" -eq 0 ]; } ||
    ! grep -qF -- "${3:-}" <<< "$output"; then
    echo "FAIL $2: expected $1${3:+ with \"$3\"}; got status $status:"
    sed 's/^/  /' <<< "$output"
    failures=$((failures + 1))
  else
    echo "ok   $2"
  fi
}

# release_then_bump: released with its record, tagged, then the next version.
(new_repository release_then_bump
  at 1.3.0 '1.3.0 (unreleased)' && release 1.3.0
  git tag -a v1.3.0 -m 'density-report 1.3.0'
  at 1.4.0 '1.4.0 (unreleased)' && at 1.4.0 '1.4.0 (unreleased)')
expect pass release_then_bump 'tags checked: v1.3.0'

# After a release, still saying its version: whatever the commit changes, its tarball differs.
(new_repository change_after_release
  release 1.3.0 && at 1.3.0 '1.3.0 (2027-01-05)')
expect fail change_after_release 'makes another tarball of 1.3.0 than the recorded one'

(new_repository manual_after_release
  release 1.3.0 && at 1.3.0 '1.3.0 (2027-01-05)' man/x.1)
expect fail manual_after_release 'makes another tarball of 1.3.0'

(new_repository tests_after_release
  release 1.3.0 && at 1.3.0 '1.3.0 (2027-01-05)' tests/t.cpp)
expect fail tests_after_release 'makes another tarball of 1.3.0'

(new_repository left_out_after_release
  release 1.3.0 && at 1.3.0 '1.3.0 (2027-01-05)' .ci/run)
expect fail left_out_after_release 'makes another tarball of 1.3.0'

(new_repository before_the_rule
  at 1.1.0 '1.1.0 (2026-12-22)' && at 1.1.0 '1.1.0 (2026-12-22)')
expect pass before_the_rule 'exempt: 1 commits came after 1.1.0 was dated'

# A branch that forked before the release, merged after it without a new version.
(new_repository merge_after_release
  at 1.3.0 '1.3.0 (unreleased)'
  git checkout -q -b topic && at 1.3.0 '1.3.0 (unreleased)' src/other.cpp
  git checkout -q - && release 1.3.0 && git merge -q --no-edit topic)
expect fail merge_after_release 'makes another tarball of 1.3.0'

# The record: made by the release commit itself, of that commit's tarball, naming releases only.
(new_repository release_without_record
  at 1.3.0 '1.3.0 (2027-01-05)')
expect fail release_without_record 'records no sha256 of density-report-1.3.0.tar.gz'

(new_repository recorded_afterwards
  at 1.4.0 '1.4.0 (2027-01-05)'
  packaging/make-dist.sh . > /dev/null
  echo "$(sha256sum < density-report-1.4.0.tar.gz | cut -d ' ' -f 1)  density-report-1.4.0.tar.gz" \
    > packaging/releases.sha256 && rm density-report-1.4.0.tar.gz
  at 1.5.0 '1.5.0 (unreleased)')
expect fail recorded_afterwards 'releases 1.4.0 without recording its tarball'

(new_repository wrong_sum
  at 1.3.0 '1.3.0 (unreleased)'
  printf '%064d  density-report-1.3.0.tar.gz\n' 0 > packaging/releases.sha256
  at 1.3.0 '1.3.0 (2027-01-05)')
expect fail wrong_sum 'its tarball is not the one recorded'

(new_repository record_of_no_release
  printf '%064d  density-report-1.3.0.tar.gz\n' 0 > packaging/releases.sha256
  at 1.3.0 '1.3.0 (unreleased)')
expect fail record_of_no_release 'records density-report-1.3.0.tar.gz, but no commit dates 1.3.0'

# Tags, where a clone has them: annotated, on the release commit.
(new_repository lightweight_tag
  release 1.3.0 && git tag v1.3.0)
expect fail lightweight_tag 'v1.3.0 is not an annotated tag'

(new_repository tag_on_unreleased
  at 1.3.0 '1.3.0 (unreleased)' && git tag -a v1.3.0 -m 'density-report 1.3.0')
expect fail tag_on_unreleased 'has no section of 1.3.0 dated'

(new_repository tag_after_release
  release 1.3.0 && at 1.3.0 '1.3.0 (2027-01-05)' .ci/run
  git tag -a v1.3.0 -m 'density-report 1.3.0')
expect fail tag_after_release 'not on the release commit of 1.3.0'

git clone -q --depth 1 "file://$work/release_then_bump" "$work/shallow"
expect fail shallow 'this clone is shallow'

# The dist recipe: a tree with uncommitted changes refused, a released version's second tarball
# refused, the checkout's own attributes and the maker's git settings of no effect.
(new_repository uncommitted
  at 1.4.0 '1.4.0 (unreleased)' && echo changed >> src/main.cpp)
expect fail uncommitted 'uncommitted changes in the tree' packaging/make-dist.sh .

(new_repository second_tarball
  release 1.3.0 && at 1.3.0 '1.3.0 (2027-01-05)' .ci/run)
expect fail second_tarball 'is not its release commit' packaging/make-dist.sh .

(new_repository settings
  at 1.4.0 '1.4.0 (unreleased)' && packaging/make-dist.sh . > /dev/null
  mv density-report-1.4.0.tar.gz "$work/plain.tar.gz"
  printf 'src/main.cpp export-ignore\n* -text\n' > .git/info/attributes
  printf '[tar]\n\tumask = 0002\n[core]\n\tautocrlf = true\n\tattributesFile = %s\n' \
    "$work/settings/.git/info/attributes" > "$work/gitconfig"
  GIT_CONFIG_GLOBAL=$work/gitconfig GZIP=-1 packaging/make-dist.sh . > /dev/null)
expect pass settings '' cmp "$work/plain.tar.gz" density-report-1.4.0.tar.gz

[ "$failures" -eq 0 ] || { echo "$failures cases failed" >&2; exit 1; }
