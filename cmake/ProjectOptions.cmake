# SPDX-License-Identifier: MIT
# Every option of the build, with its default; the modules and directories that act on them only
# read them. Included after project(), which fills CMAKE_CXX_FLAGS from CXXFLAGS.

# What is built.
option(BUILD_TESTING "Build the tests" ON)
# Huge data files, made at test time (a 1 GiB file among them): off, so that a plain `ctest` runs
# the quick tests alone.
option(DENSITY_REPORT_SLOW_TESTS "Build and register the slow tests on huge files" OFF)
option(DENSITY_REPORT_FUZZ "Build the libFuzzer target (clang only)" OFF)
# The converter needs libcsv (Debian: libcsv-dev); off builds the report tool alone.
option(DENSITY_REPORT_IMPORT "Build density-report-import, the converter (needs libcsv)" ON)
option(DENSITY_REPORT_BENCH "Build the benchmarks and the measurement baseline" OFF)
# Empty: the installed GoogleTest. A GoogleTest built for another standard library or word size
# cannot be linked with the tests; its sources (Debian: /usr/src/googletest) are then built here.
set(DENSITY_REPORT_GTEST_SOURCE "" CACHE PATH "GoogleTest sources to build the tests with")
# The Unicode data that the table of hidden characters is checked against (Debian: unicode-data);
# the check is skipped where it is not installed.
set(DENSITY_REPORT_UNICODE_DATA /usr/share/unicode
    CACHE PATH "Directory of UnicodeData.txt and DerivedCoreProperties.txt")

# How it is built.
option(DENSITY_REPORT_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
option(DENSITY_REPORT_HARDENING "Harden the build as a Debian package is" ON)

# On 32-bit x86, doubles computed in SSE registers (-msse2 -mfpmath=sse), so that each density is
# the IEEE double quotient, rounded once, as on every other target. Without them the x87 unit
# computes in extended precision and rounds twice, so a density or a sum of densities can differ
# from other targets in the last bit, and so in the last digit printed or in the order of two
# nearly equal densities, on rare inputs. Equal quotients (1/3 and 2/6) give equal densities
# either way: the rounding depends on the quotient alone. SSE2 needs a Pentium 4 or later: a
# distribution whose baseline is older turns this off. Off by default where the builder chose the
# processor or the unit (-march, -mfpmath in CMAKE_CXX_FLAGS). No effect on other targets.
if(CMAKE_CXX_FLAGS MATCHES "(^| )-m(arch|fpmath)=")
  set(sse2_default OFF)
else()
  set(sse2_default ON)
endif()
option(DENSITY_REPORT_X86_SSE2 "On 32-bit x86, compute doubles with SSE2, not the x87 unit"
       ${sse2_default})
unset(sse2_default)

# Packaging.
set(DENSITY_REPORT_MAINTAINER
    "density-report maintainers <maintainers@density-report.invalid>"
    CACHE STRING "Maintainer of the Debian package and of its changelog")
