# Install and packages. On Linux: bin/vek, its manual (compressed), and
# share/doc/vek with the copyright file, the changelog, the manual as HTML
# (with VEK_HTML_MANUAL) and the example with a README, and a Debian
# package of them (cpack -G DEB). For Windows: a zip of one folder with
# vek.exe, README.txt and LICENSE.txt (CR LF line ends), the manual as
# HTML and the example (cpack -G ZIP). scripts/package.sh builds both.
include(GNUInstallDirs)

# The maintainer, in the one place the package, its copyright file and
# its changelog take it from.
set(VEK_MAINTAINER "The VEK developers <vek-developers@example.org>")
# The copyright notice is the one of LICENSE.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE VEK_COPYRIGHT REGEX "^Copyright \\(c\\) ")
string(REGEX REPLACE "^Copyright \\(c\\) " "" VEK_COPYRIGHT "${VEK_COPYRIGHT}")

set(CPACK_PACKAGE_NAME vek)
set(CPACK_PACKAGE_VENDOR "The VEK developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "batch editor for the binary scenery files of a flight simulator")
set(CPACK_PACKAGE_DESCRIPTION
    "vek runs DOS-era command files of scenery edits unchanged: it loads a
source scenery file, lists its elements in a report, recolours, converts
and adds elements, and writes the result as a new scenery file, with the
same bytes, reports and console lines as the DOS program.")
set(CPACK_STRIP_FILES ON)

# `text` with its line feeds made CR LF, written to `file`.
function(vek_write_crlf file text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${file}" "${text}")
endfunction()

if(WIN32)
  file(READ ${PROJECT_SOURCE_DIR}/packaging/README-windows.txt readme)
  string(CONFIGURE "${readme}" readme @ONLY)
  vek_write_crlf(${PROJECT_BINARY_DIR}/README.txt "${readme}")
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
  vek_write_crlf(${PROJECT_BINARY_DIR}/LICENSE.txt "${licence}")
  install(TARGETS vek RUNTIME DESTINATION .)
  install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION .)
  install(FILES examples/DEMO.DAT DESTINATION example)
  set(VEK_EXAMPLE_DIR "" CACHE PATH
      "Folder with the example scenery (EXAMPLE.BGL, TOWER.OBJ) that vek_make_example of a native build wrote; the zip takes them from there")
  if(VEK_EXAMPLE_DIR)
    install(FILES ${VEK_EXAMPLE_DIR}/EXAMPLE.BGL ${VEK_EXAMPLE_DIR}/TOWER.OBJ
            DESTINATION example)
  endif()
  set(VEK_MANUAL_HTML "" CACHE FILEPATH
      "The manual as HTML (vek.html of a native build with VEK_HTML_MANUAL); the zip takes it from there")
  if(VEK_MANUAL_HTML)
    install(FILES ${VEK_MANUAL_HTML} DESTINATION . RENAME vek.html)
  endif()
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
else()
  # The copyright file holds the licence of LICENSE, each line indented,
  # an empty line as " .".
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE VEK_LICENSE_TEXT)
  string(STRIP "${VEK_LICENSE_TEXT}" VEK_LICENSE_TEXT)
  string(REPLACE "\n" "\n " VEK_LICENSE_TEXT " ${VEK_LICENSE_TEXT}")
  string(REPLACE "\n \n" "\n .\n" VEK_LICENSE_TEXT "${VEK_LICENSE_TEXT}")
  configure_file(packaging/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)
  configure_file(packaging/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)

  # The manual and the changelog compressed as Debian wants them: the most,
  # and without a name or time stamp in them.
  find_program(VEK_GZIP gzip REQUIRED)
  add_custom_command(OUTPUT vek.1.gz changelog.gz
                     COMMAND ${VEK_GZIP} -9nkf vek.1 changelog
                     DEPENDS ${PROJECT_BINARY_DIR}/vek.1 ${PROJECT_BINARY_DIR}/changelog
                     WORKING_DIRECTORY ${PROJECT_BINARY_DIR} VERBATIM)
  add_custom_target(vek_compressed_docs ALL DEPENDS vek.1.gz changelog.gz)

  install(TARGETS vek RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_BINARY_DIR}/vek.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_BINARY_DIR}/copyright ${PROJECT_BINARY_DIR}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
  if(VEK_HTML_MANUAL)
    install(FILES ${PROJECT_BINARY_DIR}/vek.html DESTINATION ${CMAKE_INSTALL_DOCDIR})
  endif()
  install(FILES examples/DEMO.DAT ${VEK_EXAMPLE_FILES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
  install(FILES packaging/README-example.txt DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
          RENAME README)
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VEK_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the libraries vek links, read by dpkg-shlibdeps
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()
include(CPack)
