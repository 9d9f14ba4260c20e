#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs check-version-history.sh on small made-up histories, each built in a repository of its
# own, and checks that it passes or fails as the release rule says.
#
# Usage: packaging/test-check-version-history.sh
set -euo pipefail
checker=$(cd "$(dirname "$0")" && pwd)/check-version-history.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@example.invalid
export GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@example.invalid
failures=0

# at VERSION TOP [FILE]: a commit whose project() says VERSION, whose NEWS.md's top section is
# TOP, and which changes FILE (src/main.cpp by default) as well.
at() {
  mkdir -p src tests man
  printf 'cmake_minimum_required(VERSION 3.25)\nproject(\n  x\n  VERSION %s\n  LANGUAGES CXX)\n' \
    "$1" > CMakeLists.txt
  printf '# Release notes\n\n## %s\n\n- A change.\n' "$2" > NEWS.md
  echo "$RANDOM" >> "${3:-src/main.cpp}"
  git add -A . && git commit -q -m "at $1"
}

# new_repository NAME: an empty repository holding the checker, entered.
new_repository() {
  mkdir -p "$work/$1/packaging" && cd "$work/$1" && git init -q
  cp "$checker" packaging/
}

# expect pass|fail NAME [TEXT]: runs the checker in NAME's repository; TEXT must be in its output.
expect() {
  local output status=0
  output=$(cd "$work/$2" && packaging/check-version-history.sh 2>&1) || status=$?
  if { [ "$1" = pass ] && [ "$status" -ne 0 ]; } || { [ "$1" = fail ] && [ "$status" -eq 0 ]; } ||
    ! grep -qF -- "${3:-}" <<< "$output"; then
    echo "FAIL $2: expected $1${3:+ with \"$3\"}; got status $status:"
    sed 's/^/  /' <<< "$output"
    failures=$((failures + 1))
  else
    echo "ok   $2"
  fi
}

# release_then_bump: dated, tagged, then the next version with an unreleased section.
(new_repository release_then_bump
  at 1.2.0 '1.2.0 (unreleased)' && at 1.2.0 '1.2.0 (2027-01-05)'
  git tag -a v1.2.0 -m 'density-report 1.2.0'
  at 1.3.0 '1.3.0 (unreleased)' && at 1.3.0 '1.3.0 (unreleased)')
expect pass release_then_bump 'tags checked: v1.2.0'

(new_repository change_after_release
  at 1.2.0 '1.2.0 (unreleased)' && at 1.2.0 '1.2.0 (2027-01-05)' && at 1.2.0 '1.2.0 (2027-01-05)')
expect fail change_after_release 'changes what is built, but 1.2.0 was dated before it'

(new_repository manual_after_release
  at 1.2.0 '1.2.0 (2027-01-05)' && at 1.2.0 '1.2.0 (2027-01-05)' man/x.1)
expect fail manual_after_release 'changes what is built'

(new_repository tests_after_release
  at 1.2.0 '1.2.0 (2027-01-05)' && at 1.2.0 '1.2.0 (2027-01-05)' tests/t.cpp)
expect pass tests_after_release

(new_repository before_the_rule
  at 1.1.0 '1.1.0 (2026-12-22)' && at 1.1.0 '1.1.0 (2026-12-22)')
expect pass before_the_rule 'exempt: 1 commits changed what is built after 1.1.0 was dated'

# A branch that forked before the release, merged after it without a new version.
(new_repository merge_after_release
  at 1.2.0 '1.2.0 (unreleased)'
  git checkout -q -b topic && at 1.2.0 '1.2.0 (unreleased)' src/other.cpp
  git checkout -q - && at 1.2.0 '1.2.0 (2027-01-05)' && git merge -q --no-edit topic)
expect fail merge_after_release 'changes what is built'

(new_repository lightweight_tag
  at 1.2.0 '1.2.0 (2027-01-05)' && git tag v1.2.0)
expect fail lightweight_tag 'v1.2.0 is not an annotated tag'

(new_repository tag_on_unreleased
  at 1.2.0 '1.2.0 (unreleased)' && git tag -a v1.2.0 -m 'density-report 1.2.0')
expect fail tag_on_unreleased 'not 1.2.0 dated'

git clone -q --depth 1 "file://$work/release_then_bump" "$work/shallow"
expect fail shallow 'this clone is shallow'

[ "$failures" -eq 0 ] || { echo "$failures cases failed" >&2; exit 1; }
