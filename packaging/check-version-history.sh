#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks, from the git history alone (tags are not needed), that each released version has one
# source tarball, the one recorded in packaging/releases.sha256, made at its release commit.
#
# The release commit of a version V is the one whose NEWS.md first dates V ("## V (YYYY-MM-DD)")
# while project() in CMakeLists.txt says V. From FIRST_CHECKED_VERSION on:
#
# - the record at REVISION has a line for V, and the release commit's tarball (as the dist
#   target writes it, packaging/make-dist.sh) has that sum; the release commit adds the line
#   itself (packaging/record-release.sh makes it), but for the versions of RECORDED_LATER;
# - every later commit that still says V (a child of a commit that dates V; for a merge, of any
#   such parent) must give that same tarball. What the tarball ships is what git archive packs:
#   tests/, fuzz/, bench/ and the documents too, and the commit's time, which dates every member
#   and packaging/source-date-epoch; so in practice the next commit after a release must set the
#   next version in project(), with a top section "## NEXT (unreleased)";
# - no line of the record names a version that no commit released.
#
# Releases before FIRST_CHECKED_VERSION predate the rule: the commits that came after them still
# saying their version are counted and reported as exempt, as are those of KNOWN_EXEMPT.
#
# Annotated tags vX.Y.Z, where the clone has them, must point at the release commit of X.Y.Z.
#
# Usage: packaging/check-version-history.sh [REVISION]   (default HEAD; needs the full history)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=packaging/release-lib.sh
. packaging/release-lib.sh

readonly FIRST_CHECKED_VERSION=1.2.0
# Released before the record existed: their lines were added by a later commit.
readonly RECORDED_LATER=(1.2.0)
# Commits after a release that still said its version, made before the rule covered them.
readonly KNOWN_EXEMPT=(
  # "CI: an install with absolute binary and manual directories into a throwaway root": it
  # changed .ci/ alone, but dist at it dates the tarball of 1.2.0 anew. The record holds the
  # tarball of "Release 1.2.0" (b015041).
  be8d6bc17d1463b56470d8f400d36b2128272c67
)

faults=0
fault() {
  echo "check-version-history: $1" >&2
  shift
  [ $# -eq 0 ] || echo "  $*" >&2
  faults=$((faults + 1))
}
fail() {
  echo "check-version-history: $*" >&2
  exit 1
}
say() { echo "check-version-history: $*"; }

# checked VERSION: true when the rule applies to VERSION.
checked() {
  [ "$(printf '%s\n' "$FIRST_CHECKED_VERSION" "$1" | sort -V | head -n 1)" = "$FIRST_CHECKED_VERSION" ]
}
# in_list WORD WORD...: true when the first word is among the others.
in_list() {
  local word=$1
  shift
  printf '%s\n' "$@" | grep -qxF -- "$word"
}

require_full_history() {
  git rev-parse --git-dir > /dev/null 2>&1 || fail "not in a git repository: the check needs one"
  if [ "$(git rev-parse --is-shallow-repository)" = true ]; then
    fail "this clone is shallow: the check needs the whole history (git fetch --unshallow)"
  fi
}

# tarball_sum COMMIT: the sha256 of COMMIT's source tarball.
tarball_sum() {
  local file status=0
  file=$(mktemp)
  write_tarball "$1" "$file" || status=$?
  [ "$status" -ne 0 ] || sha256sum < "$file" | cut -d ' ' -f 1
  rm -f "$file"
  return "$status"
}

describe() { git log -1 --format='%h %s' "$1"; }

# check_release COMMIT VERSION RECORDED: COMMIT is VERSION's release commit.
check_release() {
  local own
  if [ -z "$3" ]; then
    fault "$(describe "$1")" "releases $2, but $RELEASES_FILE records no sha256 of" \
      "$DIST_NAME-$2.tar.gz (packaging/record-release.sh makes the release commit with it)"
    return
  fi
  own=$(recorded_sum "$(git show "$1:$RELEASES_FILE" 2> /dev/null)" "$2")
  if [ "$own" != "$3" ] && ! in_list "$2" "${RECORDED_LATER[@]}"; then
    fault "$(describe "$1")" "releases $2 without recording its tarball's sha256 in" \
      "$RELEASES_FILE itself (packaging/record-release.sh makes the release commit with it)"
  fi
  [ "$(tarball_sum "$1")" = "$3" ] ||
    fault "$(describe "$1")" "releases $2, but its tarball is not the one recorded (sha256 $3)"
}

# check_later COMMIT VERSION RECORDED: COMMIT came after VERSION's release, still saying it.
check_later() {
  if in_list "$(git rev-parse "$1")" "${KNOWN_EXEMPT[@]}"; then
    exempt[$2]=$((${exempt[$2]:-0} + 1))
  elif [ -n "$3" ] && [ "$(tarball_sum "$1")" != "$3" ]; then
    fault "$(describe "$1")" "makes another tarball of $2 than the recorded one (sha256 $3):" \
      "it came after $2 was dated; set the next version in project() with a top section" \
      "\"## NEXT (unreleased)\" in NEWS.md"
  fi
}

# check_commits REVISION RECORD: every commit of REVISION's history against the record's text;
# sets release_of[VERSION] to each version's release commit.
check_commits() {
  local commit parents parent version recorded after
  while read -r commit parents; do
    version=$(project_version "$commit")
    [ -n "$version" ] || continue # before CMakeLists.txt had a version
    after=false
    for parent in $parents; do
      if dates_version "$parent" "$version"; then
        after=true
        break
      fi
    done
    if ! $after && ! dates_version "$commit" "$version"; then
      continue
    fi
    if ! checked "$version"; then
      $after && exempt[$version]=$((${exempt[$version]:-0} + 1))
      continue
    fi
    recorded=$(recorded_sum "$2" "$version")
    if $after; then
      check_later "$commit" "$version" "$recorded"
    else
      release_of[$version]=$commit
      check_release "$commit" "$version" "$recorded"
    fi
  done < <(git rev-list --parents "$1")
}

# check_record RECORD: every version that the record's text names was released.
check_record() {
  local name version
  while read -r _ name; do
    [ -n "$name" ] || continue
    version=${name#"$DIST_NAME"-}
    version=${version%.tar.gz}
    [ -n "${release_of[$version]:-}" ] ||
      fault "$RELEASES_FILE records $name, but no commit dates $version while saying it"
  done <<< "$1"
}

check_tags() {
  local tag version commit tags
  tags=$(git tag --list 'v[0-9]*')
  if [ -z "$tags" ]; then
    say "no release tags in this clone: tags not checked"
    return
  fi
  for tag in $tags; do
    version=${tag#v}
    commit=$(git rev-list -n 1 "$tag")
    if [ "$(git cat-file -t "$tag")" != tag ]; then
      fault "$tag is not an annotated tag"
    elif [ "$(project_version "$commit")" != "$version" ]; then
      fault "$tag: project() at $(git rev-parse --short "$commit") does not say $version"
    elif ! dates_version "$commit" "$version"; then
      fault "$tag: NEWS.md at $(git rev-parse --short "$commit") has no section of $version dated"
    elif [ -n "${release_of[$version]:-}" ] && [ "${release_of[$version]}" != "$commit" ]; then
      fault "$tag: on $(git rev-parse --short "$commit"), not on the release commit of $version," \
        "$(describe "${release_of[$version]}")"
    fi
  done
  say "tags checked: ${tags//$'\n'/ }"
}

main() {
  require_full_history
  local revision=${1:-HEAD} record version
  git rev-parse --verify --quiet "$revision^{commit}" > /dev/null || fail "no commit $revision"
  record=$(git show "$revision:$RELEASES_FILE" 2> /dev/null | grep -v '^$' || true)
  declare -A exempt=() release_of=()
  check_commits "$revision" "$record"
  check_record "$record"
  check_tags
  for version in "${!exempt[@]}"; do
    say "exempt: ${exempt[$version]} commits came after $version was dated, still saying" \
      "$version (before the rule, or known)"
  done
  [ "$faults" -eq 0 ] || fail "$faults faults: a released version has another source tree"
  say "each version from $FIRST_CHECKED_VERSION on has one tarball, its recorded one"
}

main "$@"
