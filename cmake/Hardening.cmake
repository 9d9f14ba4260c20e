# SPDX-License-Identifier: MIT
# Hardening of optimised builds, with the flags that dpkg-buildflags gives a Debian package.
#
# density_report_harden(<target>) adds them to one target in the optimised configurations
# (Release, RelWithDebInfo, MinSizeRel); Debug builds, the sanitizer and the fuzz builds go
# without. DENSITY_REPORT_HARDENING (on by default) turns them off altogether.

option(DENSITY_REPORT_HARDENING "Harden optimised builds as a Debian package is" ON)

# An executable is position-independent when linked with -pie as well as compiled with -fPIE.
include(CheckPIESupported)
check_pie_supported()

function(density_report_harden target)
  if(NOT DENSITY_REPORT_HARDENING)
    return()
  endif()
  set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  target_compile_definitions(
    ${target}
    PRIVATE
      # Size checks in the C library's string and memory functions where the compiler knows the
      # buffer's size; it needs optimisation to know it.
      $<${optimised}:_FORTIFY_SOURCE=2>)
  target_compile_options(
    ${target}
    PRIVATE
      # A canary in every function with a local array or address-taken local.
      $<${optimised}:-fstack-protector-strong>
      # Large stack allocations touch each page, so they cannot jump over the guard page.
      $<${optimised}:-fstack-clash-protection>
      # Intel CET: indirect branches land only on marked targets, returns on the shadow stack.
      $<${optimised}:-fcf-protection>
      # printf-style calls with a format that is not a literal are errors.
      $<${optimised}:-Wformat>
      $<${optimised}:-Werror=format-security>)
  target_link_options(
    ${target}
    PRIVATE
      # Relocations read-only after start-up (relro), all symbols bound at start-up (now), so
      # the whole global offset table can be read-only.
      $<${optimised}:LINKER:-z,relro>
      $<${optimised}:LINKER:-z,now>)
  # Position-independent code, so that the executable can be loaded at a random address. The
  # library is compiled as for an executable (-fPIE), not as for a shared object (-fPIC, which
  # CMake would choose): -fPIC lets every function be interposed, which keeps the compiler from
  # inlining mustFollow into the sort.
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  else()
    target_compile_options(${target} PRIVATE $<${optimised}:-fPIE>)
  endif()
endfunction()
