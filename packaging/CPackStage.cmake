# SPDX-License-Identifier: MIT
# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) on the staged tree, before it packs it.
#
# The staged tree is what `cmake --install` puts in. The Debian files that only this package has
# take the place of two upstream ones: the copyright file holds the licence (LICENSE goes), and
# changelog.gz is the release notes in the Debian changelog format (NEWS.md goes). README.md is
# compressed, as Debian does with documentation of more than 4 KiB. Every directory is then made
# rwxr-xr-x: cpack creates the directories with the builder's umask and packs their modes as they
# are, while install() gives every file fixed modes of its own.

set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
set(doc "${root}${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/${CPACK_PACKAGE_NAME}")
if(NOT IS_DIRECTORY "${doc}")
  message(FATAL_ERROR "CPackStage: no ${doc} in the staged tree")
endif()
file(COPY ${CPACK_DENSITY_REPORT_DEBIAN_DOCS} DESTINATION "${doc}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(REMOVE "${doc}/LICENSE" "${doc}/NEWS.md")
execute_process(COMMAND "${CPACK_DENSITY_REPORT_GZIP}" -9n "${doc}/README.md" COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE entries LIST_DIRECTORIES true "${root}/*")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
    file(CHMOD "${entry}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
         GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
