#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks, from the git history alone (tags are not needed), that no two source trees carry one
# version: once a commit has dated a version's section in NEWS.md ("## X.Y.Z (YYYY-MM-DD)"), no
# later commit may change what is built while project() in CMakeLists.txt still says X.Y.Z.
# The commit after a release moves project() to the next version, with a top section
# "## NEXT (unreleased)".
#
# A commit C is at fault when project() at C says V, V is FIRST_CHECKED_VERSION or later, and
# C differs in a built path from a parent whose NEWS.md dates V (for a merge, from any such
# parent: the merge brings in the other side's changes). The release commit itself (the one
# that dates V) may change anything.
#
# What is built (BUILT_PATHS below): the program's sources, its manual page and sample, the
# CMake files of the build, install and package, the documents installed with it, the files
# of packaging/ that go into the package or the tarball, and .gitattributes (what the tarball
# holds). Not built: tests/, fuzz/, bench/, .ci/, HACKING.md, the checks in packaging/ and the
# trial Debian packaging (packaging/debian/, which is a distribution's part).
#
# Releases before FIRST_CHECKED_VERSION predate the rule: commits that changed what is built
# after 1.1.0 was dated, while still saying 1.1.0, are counted and reported as exempt, not failed.
#
# Annotated tags vX.Y.Z, where the clone has them, must point at the commit whose project()
# and dated top section say X.Y.Z.
#
# Usage: packaging/check-version-history.sh [REVISION]   (default HEAD; needs the full history)
set -euo pipefail

readonly FIRST_CHECKED_VERSION=1.2.0
readonly BUILT_PATHS=(
  src/ man/ sample/ cmake/ CMakeLists.txt CMakePresets.json
  NEWS.md README.md LICENSE .gitattributes
  packaging/
  ':(exclude)packaging/debian/'
  ':(exclude,glob)packaging/*.sh'
  ':(exclude)packaging/README.md'
  ':(exclude,glob)packaging/Check*.cmake'
)

fail() {
  echo "check-version-history: $*" >&2
  exit 1
}
say() { echo "check-version-history: $*"; }

# project_version COMMIT: the VERSION in the project() call of COMMIT's CMakeLists.txt.
project_version() {
  git show "$1:CMakeLists.txt" 2> /dev/null |
    awk '/^project\(/ { in_project = 1 }
         in_project && match($0, /VERSION +[0-9][0-9.]*/) {
           print substr($0, RSTART + 8, RLENGTH - 8); exit
         }
         in_project && /\)/ { exit }' | tr -d ' '
}

# dates_version COMMIT VERSION: true when COMMIT's NEWS.md has a dated section for VERSION.
dates_version() {
  git show "$1:NEWS.md" 2> /dev/null |
    grep -qE "^## ${2//./\\.} \([0-9]{4}-[0-9]{2}-[0-9]{2}\)$"
}

# checked VERSION: true when the rule applies to VERSION.
checked() {
  [ "$(printf '%s\n' "$FIRST_CHECKED_VERSION" "$1" | sort -V | head -n 1)" = "$FIRST_CHECKED_VERSION" ]
}

# changes_built COMMIT PARENT: true when the two differ in a built path.
changes_built() {
  ! git diff --quiet "$2" "$1" -- "${BUILT_PATHS[@]}"
}

require_full_history() {
  git rev-parse --git-dir > /dev/null 2>&1 || fail "not in a git repository: the check needs one"
  if [ "$(git rev-parse --is-shallow-repository)" = true ]; then
    fail "this clone is shallow: the check needs the whole history (git fetch --unshallow)"
  fi
}

check_commits() {
  local revision=$1 faults=0 commit parents parent version
  declare -A exempt=()
  while read -r commit parents; do
    [ -n "$parents" ] || continue  # the first commit comes after nothing
    version=$(project_version "$commit")
    [ -n "$version" ] || continue  # before CMakeLists.txt had a version
    for parent in $parents; do
      if ! dates_version "$parent" "$version" || ! changes_built "$commit" "$parent"; then
        continue
      fi
      if checked "$version"; then
        echo "check-version-history: $(git log -1 --format='%h %s' "$commit")" >&2
        echo "  changes what is built, but $version was dated before it; set the next version" \
          "in project() with a top section \"## NEXT (unreleased)\" in NEWS.md" >&2
        faults=$((faults + 1))
      else
        exempt[$version]=$((${exempt[$version]:-0} + 1))
      fi
      break
    done
  done < <(git rev-list --parents "$revision")
  for version in "${!exempt[@]}"; do
    say "exempt: ${exempt[$version]} commits changed what is built after $version was dated," \
      "still saying $version (the rule holds from $FIRST_CHECKED_VERSION on)"
  done
  [ "$faults" -eq 0 ] || fail "$faults commits change what is built under a released version"
}

check_tags() {
  local tag version commit top tags
  tags=$(git tag --list 'v[0-9]*')
  if [ -z "$tags" ]; then
    say "no release tags in this clone: tags not checked"
    return
  fi
  for tag in $tags; do
    version=${tag#v}
    [ "$(git cat-file -t "$tag")" = tag ] || fail "$tag is not an annotated tag"
    commit=$(git rev-list -n 1 "$tag")
    [ "$(project_version "$commit")" = "$version" ] ||
      fail "$tag: project() at $(git rev-parse --short "$commit") does not say $version"
    top=$(git show "$commit:NEWS.md" | grep -m 1 '^## ')
    [[ $top =~ ^##\ ${version//./\\.}\ \([0-9]{4}-[0-9]{2}-[0-9]{2}\)$ ]] ||
      fail "$tag: NEWS.md's top section at the tag is \"$top\", not $version dated"
  done
  say "tags checked: ${tags//$'\n'/ }"
}

main() {
  cd "$(dirname "$0")/.."
  require_full_history
  local revision=${1:-HEAD}
  git rev-parse --verify --quiet "$revision^{commit}" > /dev/null || fail "no commit $revision"
  check_commits "$revision"
  check_tags
  say "no version carries two source trees (from $FIRST_CHECKED_VERSION on)"
}

main "$@"
