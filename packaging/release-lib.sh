# shellcheck shell=bash disable=SC2034
# SPDX-License-Identifier: MIT
# Shell functions of the source release, sourced by make-dist.sh, record-release.sh and
# check-version-history.sh: a commit's version, whether it dates a version, and its tarball.

readonly DIST_NAME=density-report
# The record of the releases: one line per release, "SHA256  density-report-X.Y.Z.tar.gz", as
# sha256sum writes it, each added by its release commit. It is left out of the tarball
# (.gitattributes), so that adding a line does not change the bytes that the line sums.
readonly RELEASES_FILE=packaging/releases.sha256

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

# recorded_sum FILE_TEXT VERSION: the sum that the record's text gives VERSION's tarball.
recorded_sum() {
  awk -v name="$DIST_NAME-$2.tar.gz" '$2 == name { print $1; exit }' <<< "$1"
}

# Versions whose tarballs were made with the commit's id in a pax global header, as git archive
# writes it, before the header was left out.
readonly COMMIT_ID_HEADER_VERSIONS=(1.2.0)

# write_tarball COMMIT TARBALL: writes COMMIT's source tarball to the path TARBALL, its members
# below density-report-VERSION/.
#
# Its bytes depend on the commit's tree and time alone. git archive runs in a bare clone made for
# it, which shares the objects but has no info/attributes of its own, with no global or system git
# configuration; the settings it would take from one are given: member modes 0644 and 0755
# (tar.umask), every member's text as committed (no line-end conversion, no attributes but the
# commit's .gitattributes). Members are owned by root and dated at the commit. The pax global
# header that holds the commit's id is left out, so that the release commit can be amended with
# its tarball's sum at the same commit time without changing the tarball. gzip writes no name or
# time into the header (-n), and GZIP in the environment would add options.
write_tarball() {
  local commit version clone status=0
  commit=$(git rev-parse --verify "$1^{commit}") || return 1
  version=$(project_version "$commit")
  clone=$(mktemp -d)
  git clone --quiet --bare --shared "$(git rev-parse --git-common-dir)" "$clone/repo.git" &&
    GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1 git -C "$clone/repo.git" \
      -c tar.umask=0022 -c core.autocrlf=false -c core.eol=lf -c core.attributesFile=/dev/null \
      archive --format=tar --prefix="$DIST_NAME-$version/" --output="$clone/archive.tar" \
      "$commit" || status=$?
  if [ "$status" -eq 0 ]; then
    if ! printf '%s\n' "${COMMIT_ID_HEADER_VERSIONS[@]}" | grep -qxF -- "$version"; then
      without_global_header "$clone/archive.tar"
    fi
    env -u GZIP gzip -9n < "$clone/archive.tar" > "$2" || status=$?
  fi
  rm -rf "$clone"
  return "$status"
}

# without_global_header TAR: removes the pax global header that begins the tar file TAR, if any:
# its 512-byte header block and its data, padded to a whole block.
without_global_header() {
  local size
  [ "$(head -c 17 "$1")" = pax_global_header ] || return 0
  # The data's size: 11 octal digits at offset 124 of the header block.
  size=$((8#$(dd if="$1" bs=1 skip=124 count=11 status=none)))
  tail -c +$((512 + (size + 511) / 512 * 512 + 1)) "$1" > "$1.rest"
  mv "$1.rest" "$1"
}
