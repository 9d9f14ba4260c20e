# SPDX-License-Identifier: MIT
# Run by cpack (CPACK_POST_BUILD_SCRIPTS) on the packages it has made.
#
# A .deb is an ar archive of three members: debian-binary, control.tar.gz and data.tar.gz. cpack
# gives each member the mode of the file it wrote it from, which the builder's umask decides
# (0600 under umask 077). Each member's header is given mode 100644 here, as dpkg-deb writes it,
# so that the package's bytes are the same under every umask.

set(mode_file "${CPACK_TOPLEVEL_DIRECTORY}/ar-member-mode")
file(WRITE "${mode_file}" "100644  ")  # the header's mode field: 8 bytes, octal, space-padded
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  file(READ "${deb}" magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "CPackModes: ${deb} is not an ar archive")
  endif()
  file(SIZE "${deb}" size)
  set(at 8)
  # Each member: a 60-byte header (the mode at byte 40, the size at byte 48), then its data,
  # padded to an even length.
  while(at LESS size)
    file(READ "${deb}" header OFFSET ${at} LIMIT 60)
    string(SUBSTRING "${header}" 48 10 length)
    string(STRIP "${length}" length)
    math(EXPR mode_at "${at} + 40")
    execute_process(COMMAND dd "of=${deb}" bs=1 seek=${mode_at} conv=notrunc status=none
                    INPUT_FILE "${mode_file}" COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR at "${at} + 60 + ${length} + ${length} % 2")
  endwhile()
endforeach()
file(REMOVE "${mode_file}")
