# SPDX-License-Identifier: MIT
# Checks that every mention of the version agrees with the version that the build carries,
# which lives in project() alone:
#   - NEWS.md's top section is "## VERSION (YYYY-MM-DD)" once released, or "## VERSION
#     (unreleased)" while the changes towards it are made;
#   - the top entry of the trial Debian changelog (packaging/debian/changelog, in a git
#     checkout only: the tarball does not ship it) is of the upstream version VERSION;
#   - every file name with a version in the documents' commands (density-report-X.Y.Z.tar.gz,
#     density-report_X.Y.Z_amd64.deb) is VERSION's.
#
#   cmake -DNEWS=NEWS.md -DVERSION=1.2.3 -P CheckReleaseNotes.cmake

get_filename_component(source_dir "${NEWS}" DIRECTORY)
string(REPLACE "." "\\." version_pattern "${VERSION}")
set(mismatches "")

file(STRINGS "${NEWS}" top_section REGEX "^## " LIMIT_COUNT 1)
if(NOT top_section MATCHES "^## ${version_pattern} \\(([0-9]+-[0-9][0-9]-[0-9][0-9]|unreleased)\\)$")
  string(APPEND mismatches "\n  NEWS.md's top section is \"${top_section}\": head it "
         "\"## ${VERSION} (YYYY-MM-DD)\" or \"## ${VERSION} (unreleased)\"")
endif()

set(debian_changelog "${source_dir}/packaging/debian/changelog")
if(EXISTS "${debian_changelog}")
  file(STRINGS "${debian_changelog}" top_entry LIMIT_COUNT 1)
  string(REPLACE "\\;" ";" top_entry "${top_entry}")
  # "name ([EPOCH:]UPSTREAM-REVISION) distribution; urgency=..."
  if(NOT top_entry MATCHES "^[^ ]+ \\(([0-9]+:)?${version_pattern}-[^-) ]+\\) ")
    string(APPEND mismatches "\n  packaging/debian/changelog's top entry is \"${top_entry}\": "
           "make it ${VERSION}-1 (dch -v ${VERSION}-1)")
  endif()
endif()

foreach(document README.md HACKING.md packaging/README.md)
  if(EXISTS "${source_dir}/${document}")
    file(STRINGS "${source_dir}/${document}" lines REGEX "density-report[-_][0-9]+\\.[0-9]+\\.[0-9]+")
    foreach(line IN LISTS lines)
      string(REGEX MATCHALL "density-report[-_][0-9]+\\.[0-9]+\\.[0-9]+" names "${line}")
      foreach(name IN LISTS names)
        if(NOT name MATCHES "${version_pattern}$")
          string(APPEND mismatches "\n  ${document} names ${name}")
        endif()
      endforeach()
    endforeach()
  endif()
endforeach()

if(mismatches)
  message(FATAL_ERROR "The build is version ${VERSION} (project() in CMakeLists.txt), but:"
                      "${mismatches}")
endif()
message(STATUS "NEWS.md's top section, the Debian changelog and the documents agree on "
               "${VERSION}: ${top_section}")
