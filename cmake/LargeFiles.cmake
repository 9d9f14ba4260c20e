# SPDX-License-Identifier: MIT
# Large files on 32-bit targets: off_t and the file functions of 64 bits (_FILE_OFFSET_BITS=64),
# for every target of the build, the programs, their libraries and the tests alike, so that an
# off_t means the same in each. Without it, open() of a file of 2 GiB or more fails there with
# EOVERFLOW ("Value too large for defined data type"). It changes nothing on 64-bit targets.
# time_t stays as the C library has it (_TIME_BITS is not set): no date is read or written.
#
# A builder's own _FILE_OFFSET_BITS (in CXXFLAGS; debhelper adds CPPFLAGS to them) stands.
if(NOT CMAKE_CXX_FLAGS MATCHES "_FILE_OFFSET_BITS")
  add_compile_definitions(_FILE_OFFSET_BITS=64)
endif()
