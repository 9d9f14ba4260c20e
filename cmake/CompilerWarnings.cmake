# SPDX-License-Identifier: MIT
# Warnings shared by every target of the project.
#
# density_report_set_warnings(<target>) turns on the set below for one target.
# DENSITY_REPORT_WARNINGS_AS_ERRORS (cmake/ProjectOptions.cmake; on in CI) makes them fatal.

function(density_report_set_warnings target)
  set(warnings
      -Wall
      -Wextra
      -Wpedantic
      -Wshadow
      # Implicit narrowing between integer and floating types, and between
      # signed and unsigned: the record counts and field widths are int.
      -Wconversion
      -Wsign-conversion
      # C casts hide which conversion is meant; every cast is spelled out.
      -Wold-style-cast
      # Paths the optimiser proves to dereference a null pointer.
      -Wnull-dereference
      -Wformat=2
      -Wimplicit-fallthrough)
  if(DENSITY_REPORT_WARNINGS_AS_ERRORS)
    list(APPEND warnings -Werror)
  endif()
  target_compile_options(${target} PRIVATE ${warnings})
endfunction()
