# SPDX-License-Identifier: MIT
# Reproducible builds: the same sources give the same bytes, wherever and whenever they are built.
#
# DENSITY_REPORT_SOURCE_DATE_EPOCH is the time that every date in the build comes from (the manual
# page's date, the package's file times): the environment's SOURCE_DATE_EPOCH when set, else the
# last commit's time, else the time git archive wrote into packaging/source-date-epoch of a source
# tarball. It is exported to the environment, which string(TIMESTAMP) and CPack read.

# DENSITY_REPORT_GIT_CHECKOUT is true when the sources are a git checkout that git can read.
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${PROJECT_SOURCE_DIR}/.git")
  set(DENSITY_REPORT_GIT_CHECKOUT TRUE)
else()
  set(DENSITY_REPORT_GIT_CHECKOUT FALSE)
endif()

set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(epoch STREQUAL "")
  if(DENSITY_REPORT_GIT_CHECKOUT)
    execute_process(
      COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct
      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
      OUTPUT_VARIABLE epoch
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  file(STRINGS "${PROJECT_SOURCE_DIR}/packaging/source-date-epoch" epoch LIMIT_COUNT 1)
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  string(TIMESTAMP epoch "%s" UTC)
  message(WARNING "No SOURCE_DATE_EPOCH, commit or tarball time: dates are today's")
endif()
set(DENSITY_REPORT_SOURCE_DATE_EPOCH "${epoch}")
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")

# Paths of the source and build trees are written as relative ones into the objects (file names
# in debug information and in __FILE__), so the directory built in does not show.
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=" "-ffile-prefix-map=${PROJECT_BINARY_DIR}/=")
