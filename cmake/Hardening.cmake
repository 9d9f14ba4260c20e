# SPDX-License-Identifier: MIT
# Hardening, with the flags that dpkg-buildflags gives a Debian package and two more (stack clash
# protection and CET).
#
# density_report_harden(<target>) adds them to one target with every build type, None and none at
# all included, so that they survive a distribution's build: the stack protector, stack clash
# protection, CET, format checks, full RELRO and PIE; _FORTIFY_SOURCE=2 only where the build
# optimises, since the C library's checks need the optimiser (and warn without it, which -Werror
# would make fatal).
#
# Each code generation and linker flag is added only where the compiler or the linker takes it
# for the target, as a check at configure time finds: CET exists on x86 alone, and stack clash
# protection is missing from some compilers on some processors (clang 14 on arm64), where either
# would stop the build or warn at every file.
#
# The builder's own flags come first and win: a hardening flag of a kind that CMAKE_CXX_FLAGS or
# CMAKE_EXE_LINKER_FLAGS (filled from CXXFLAGS and LDFLAGS; debhelper adds CPPFLAGS to CXXFLAGS)
# already has, for this build type too, is not added again, so -D_FORTIFY_SOURCE=3,
# -fstack-protector-all or -fcf-protection=none stand as given and nothing is defined twice.
# DENSITY_REPORT_HARDENING=OFF adds none, for a distribution that brings all of its own.

include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

# An executable is position-independent when linked with -pie as well as compiled with -fPIE.
include(CheckPIESupported)
check_pie_supported()

string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
set(density_report_given_compile "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
set(density_report_given_link "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${build_type}}")

# Whether the build optimises: the last -O option of the build type's flags decides. A generator
# with several configurations decides by the configuration's name.
get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
if(multi_config)
  set(density_report_optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
else()
  string(REGEX MATCHALL "(^| )-O[^ ]*" levels "${density_report_given_compile}")
  list(POP_BACK levels level)
  if(level MATCHES "-O" AND NOT level MATCHES "-O0$")
    set(density_report_optimised 1)
  else()
    set(density_report_optimised 0)
  endif()
endif()
unset(build_type)
unset(multi_config)
unset(levels)
unset(level)

# Appends to the list `out` the flag `flag` unless `given` already has a flag matching `kind` or
# the compiler (`check` COMPILE) or the linker (`check` LINK; `flag` then as LINKER:...) refuses it.
function(density_report_unless_given out given kind check flag)
  if(given MATCHES "${kind}")
    return()
  endif()
  string(MAKE_C_IDENTIFIER "DENSITY_REPORT_TAKES_${flag}" takes)
  # clang takes a flag that does nothing for the target with a warning alone, which -Werror would
  # make fatal at every file: such a flag is refused too.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(CMAKE_REQUIRED_FLAGS -Werror=unused-command-line-argument)
  endif()
  if(check STREQUAL "COMPILE")
    check_cxx_compiler_flag("${flag}" ${takes})
  else()
    check_linker_flag(CXX "${flag}" ${takes})
  endif()
  if(${takes})
    set(${out} ${${out}} ${flag} PARENT_SCOPE)
  endif()
endfunction()

function(density_report_harden target)
  if(NOT DENSITY_REPORT_HARDENING)
    return()
  endif()
  set(compile "")
  set(link "")
  set(given "${density_report_given_compile}")
  # Size checks in the C library's string and memory functions where the compiler knows the
  # buffer's size. -U first, so that a compiler that defines it itself does not see it twice.
  if(NOT given MATCHES "_FORTIFY_SOURCE")
    list(APPEND compile "$<${density_report_optimised}:-U_FORTIFY_SOURCE>"
         "$<${density_report_optimised}:-D_FORTIFY_SOURCE=2>")
  endif()
  # A canary in every function with a local array or address-taken local.
  density_report_unless_given(compile "${given}" "-f(no-)?stack-protector" COMPILE
                              -fstack-protector-strong)
  # Large stack allocations touch each page, so they cannot jump over the guard page. clang 14
  # cannot give it on arm64 (it ignores the flag there, with a warning), so the arm64 cross build
  # (cmake/Arm64ClangToolchain.cmake) has none; g++ on arm64 has it.
  density_report_unless_given(compile "${given}" "-f(no-)?stack-clash-protection" COMPILE
                              -fstack-clash-protection)
  # Intel CET: indirect branches land only on marked targets, returns on the shadow stack.
  density_report_unless_given(compile "${given}" "-f(no-)?cf-protection" COMPILE -fcf-protection)
  # printf-style calls with a format that is not a literal are errors.
  list(APPEND compile -Wformat -Werror=format-security)
  # Relocations read-only after start-up (relro), all symbols bound at start-up (now), so the
  # whole global offset table can be read-only.
  set(given "${density_report_given_link}")
  density_report_unless_given(link "${given}" "-z,?(no)?relro" LINK LINKER:-z,relro)
  density_report_unless_given(link "${given}" "-z,?(now|lazy)" LINK LINKER:-z,now)
  target_compile_options(${target} PRIVATE ${compile})
  target_link_options(${target} PRIVATE ${link})
  # Position-independent code, so that the executable can be loaded at a random address. The
  # library is compiled as for an executable (-fPIE), not as for a shared object (-fPIC, which
  # CMake would choose): -fPIC lets every function be interposed, which keeps the compiler from
  # inlining mustFollow into the sort.
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "EXECUTABLE")
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  else()
    target_compile_options(${target} PRIVATE -fPIE)
  endif()
endfunction()
