# SPDX-License-Identifier: MIT
# Installation and the Debian package: the command, its manual page, the sample data as an
# example, and the release notes, the README and the licence, installed as they are or packed by
# CPack. The manual page's date is the source date.
include(GNUInstallDirs)
string(TIMESTAMP DENSITY_REPORT_DATE "%Y-%m-%d" UTC)
configure_file(man/density-report.1.in ${CMAKE_CURRENT_BINARY_DIR}/density-report.1 @ONLY)

# Compressed as Debian asks: best compression, no name or time stamp in the header.
find_program(GZIP gzip REQUIRED)
# For the CPack package only: the release notes as a Debian changelog, which is what a native
# package's changelog.gz must be.
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/changelog
  COMMAND ${CMAKE_COMMAND} -DNEWS=${CMAKE_CURRENT_SOURCE_DIR}/NEWS.md
          -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/changelog -DPACKAGE=${PROJECT_NAME}
          -DMAINTAINER=${DENSITY_REPORT_MAINTAINER} -P
          ${CMAKE_CURRENT_SOURCE_DIR}/packaging/DebianChangelog.cmake
  DEPENDS NEWS.md packaging/DebianChangelog.cmake
  VERBATIM)
foreach(name density-report.1 changelog)
  add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz
    COMMAND ${GZIP} -9n -c ${name} > ${name}.gz
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    VERBATIM)
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/density-report.1.gz
                                              ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)

# The compiler's and the C library's version notes (.comment) serve no one at run time.
find_program(OBJCOPY NAMES ${CMAKE_OBJCOPY} objcopy)

# Installs the executable `target` into the bindir, without its .comment section. The directory
# is found as install(TARGETS) finds it: CMAKE_INSTALL_BINDIR when absolute, else below the
# prefix that the install is run with (cmake --install --prefix, CPack's), and both below DESTDIR.
function(density_report_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(
    CODE "set(bindir \"${CMAKE_INSTALL_BINDIR}\")
          cmake_path(ABSOLUTE_PATH bindir BASE_DIRECTORY \"\${CMAKE_INSTALL_PREFIX}\")
          execute_process(COMMAND \"${OBJCOPY}\" --remove-section=.comment
                          \"\$ENV{DESTDIR}\${bindir}/$<TARGET_FILE_NAME:${target}>\"
                          COMMAND_ERROR_IS_FATAL ANY)")
endfunction()

density_report_install_program(density-report)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/density-report.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES sample/lab1data1.txt DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES NEWS.md README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: `cpack --preset deb`, or `cmake --workflow --preset package`.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME density-report)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The description names both programs, as packaging/debian/control does; a build of the tool
# alone (DENSITY_REPORT_IMPORT=OFF) names the tool alone.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "density-report reads country records (name, population, area) from\n"
       "lab1data1.txt in the current directory, orders them by density and prints a\n"
       "table of all countries, the least and the most dense country, and the median,\n"
       "average and total density.")
if(DEFINED DENSITY_REPORT_IMPORT AND NOT DENSITY_REPORT_IMPORT)
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "country population density report")
else()
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "country population density report, and a converter to its data")
  string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
         "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}\n"
         ".\n"
         "density-report-import converts the tables people have (CSV, whitespace text\n"
         "and Markdown tables, in UTF-8, UTF-16 or Windows-1252) to density-report's\n"
         "data file, and says every change it made.")
endif()
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${DENSITY_REPORT_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# cpack runs in an environment of its own: it gets the source date from this file.
configure_file(packaging/CPackProjectConfig.cmake.in
               ${CMAKE_CURRENT_BINARY_DIR}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/CPackProjectConfig.cmake)
# Run on the staged tree before it is packed: the Debian files go in, and the modes are made the
# same for every builder.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/CPackStage.cmake)
set(CPACK_DENSITY_REPORT_DEBIAN_DOCS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/copyright
                                     ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
set(CPACK_DENSITY_REPORT_GZIP ${GZIP})
# Run on the package once made: its ar members get fixed modes too.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/CPackModes.cmake)
include(CPack)
# The one source release is the dist target's. CPack's source package (package_source) would
# pack the whole directory, build trees included, so it is not offered: without its
# configuration file the target is not made.
file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/CPackSourceConfig.cmake)
