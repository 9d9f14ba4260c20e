# SPDX-License-Identifier: MIT
# Cross-compiling for 64-bit Arm Linux with clang, beside the host's own compilers, and running
# what is built under user-mode qemu. On Debian: clang, libstdc++-12-dev-arm64-cross,
# libc6-dev-arm64-cross, binutils-aarch64-linux-gnu (clang's assembler and linker for the
# target) and qemu-user, and the converter's libraries for the target by multiarch
# (dpkg --add-architecture arm64; libcsv-dev:arm64). The target's gcc is not needed.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(triple aarch64-linux-gnu)
# clang finds the target's C library and libstdc++ below /usr/${triple} and the cross gcc's
# support directory by the triple alone, with no sysroot.
set(CMAKE_C_COMPILER clang)
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET ${triple})

# Libraries and headers of the target only; programs (gzip, git, objcopy) of the host. The
# target's C library and libstdc++ are below /usr/${triple}; the libraries that Debian's multiarch
# packages install for it (libcsv-dev:arm64) below /usr/lib/${triple}, which the root / and the
# library architecture give, while the host's own directory, /usr/lib/x86_64-linux-gnu, is
# searched for no root.
set(CMAKE_FIND_ROOT_PATH /usr/${triple} /)
set(CMAKE_LIBRARY_ARCHITECTURE ${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest runs the tests, and the tests run the programs, under qemu, which finds the target's
# dynamic loader below -L. The C library must be the loader's own, the cross one below
# /usr/${triple}/lib, and not the multiarch libc6:arm64 that the multiarch libraries bring into
# /lib/${triple}, which the loader would find first and with which a fork hangs; the multiarch
# libraries come after it.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/${triple} -E
                                  LD_LIBRARY_PATH=/usr/${triple}/lib:/usr/lib/${triple})
unset(triple)
