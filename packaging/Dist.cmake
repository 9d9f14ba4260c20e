# SPDX-License-Identifier: MIT
# `cmake --build <dir> --target dist` writes the source tarball of the last commit,
# density-report-VERSION.tar.gz, into <dir>: the one source release (CPack's package_source is
# not offered). Made in a git checkout only, by packaging/make-dist.sh, which the history check
# runs too.
#
# Its bytes depend on the commit alone, not on the maker's git configuration or the checkout's
# .git/info/attributes. Members are 0644, or 0755 where executable, owned by root, dated at the
# commit; the gzip header holds no name or time. What .gitattributes marks export-ignore, which
# works only in a git checkout or with packaging/debian/, is left out. It refuses a tree with
# uncommitted changes, and a tarball of a released version other than the recorded one.

if(NOT DENSITY_REPORT_GIT_CHECKOUT)
  return()
endif()
find_program(BASH bash REQUIRED)

add_custom_target(
  dist
  COMMAND ${BASH} ${PROJECT_SOURCE_DIR}/packaging/make-dist.sh ${CMAKE_CURRENT_BINARY_DIR}
  COMMENT "Writing ${PROJECT_NAME}-${PROJECT_VERSION}.tar.gz"
  VERBATIM)
