# SPDX-License-Identifier: MIT
# How doubles are computed: on 32-bit x86 in SSE registers when DENSITY_REPORT_X86_SSE2 is on (see
# cmake/ProjectOptions.cmake for what that changes), for every target, GoogleTest's too.
if(DENSITY_REPORT_X86_SSE2
   AND CMAKE_SIZEOF_VOID_P EQUAL 4
   AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86|x86_64|AMD64)$")
  add_compile_options(-msse2 -mfpmath=sse)
endif()
