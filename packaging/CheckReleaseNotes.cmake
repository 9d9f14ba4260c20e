# SPDX-License-Identifier: MIT
# Checks that the release notes' top section is the version's own: the version that the build
# carries, which lives in project() alone, must head NEWS.md as "## VERSION (YYYY-MM-DD)", below
# at most one section of the next release's notes, "## NEXT (unreleased)".
#
#   cmake -DNEWS=NEWS.md -DVERSION=1.2.3 -P CheckReleaseNotes.cmake

file(STRINGS "${NEWS}" sections REGEX "^## " LIMIT_COUNT 2)
list(GET sections 0 top_section)
if(top_section MATCHES "^## [0-9]+\\.[0-9]+\\.[0-9]+ \\(unreleased\\)$")
  list(GET sections 1 top_section)
endif()
string(REPLACE "." "\\." version_pattern "${VERSION}")
if(NOT top_section MATCHES "^## ${version_pattern} \\([0-9]+-[0-9][0-9]-[0-9][0-9]\\)$")
  message(FATAL_ERROR "NEWS.md's top section is \"${top_section}\", but the build is version "
                      "${VERSION}: head it \"## ${VERSION} (YYYY-MM-DD)\", or change the version "
                      "in CMakeLists.txt")
endif()
message(STATUS "NEWS.md's top section is version ${VERSION}'s: ${top_section}")
