# SPDX-License-Identifier: MIT
# `cmake --build <dir> --target dist` writes the source tarball of the last commit,
# density-report-VERSION.tar.gz, into <dir>: the one source release (CPack's package_source is
# not offered). Made in a git checkout only.
#
# Its bytes depend on the commit alone, not on the maker's git configuration: the settings that
# git archive would take from it are given here, and gzip is run directly (-n: no name or time
# in the header). Members are 0644, or 0755 where executable, owned by root, dated at the
# commit. What .gitattributes marks export-ignore, which works only in a git checkout or with
# packaging/debian/, is left out.

if(NOT DENSITY_REPORT_GIT_CHECKOUT)
  return()
endif()
find_program(GZIP gzip REQUIRED)

set(dist_name ${PROJECT_NAME}-${PROJECT_VERSION})
set(dist_git_settings
    # Member modes 0644 and 0755, whatever the maker's umask setting (git's default is 0002).
    -c tar.umask=0022
    # The text of every member as committed: no line-end conversion, no attributes but the
    # commit's own .gitattributes.
    -c core.autocrlf=false -c core.eol=lf -c core.attributesFile=/dev/null)
add_custom_target(
  dist
  COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} ${dist_git_settings} archive --format=tar
          --prefix=${dist_name}/ --output=${CMAKE_CURRENT_BINARY_DIR}/${dist_name}.tar HEAD
  # GZIP in the environment would add options; -f replaces an earlier tarball.
  COMMAND ${CMAKE_COMMAND} -E env --unset=GZIP ${GZIP} -9nf ${CMAKE_CURRENT_BINARY_DIR}/${dist_name}.tar
  COMMENT "Writing ${dist_name}.tar.gz"
  VERBATIM)
