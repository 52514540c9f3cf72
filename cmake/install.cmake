# What `cmake --install` puts beside the programs: man pages (made from the scdoc sources in
# docs/man/), the desktop entry, the MIME type of pilot files, the AppStream metainfo and the
# documents. The icons are installed by cmake/icons.cmake. Included from the root after src/.

set(TALMO_HOMEPAGE_URL "https://talmeron.example" CACHE STRING
    "The project's web address; the AppStream metainfo names it and its screenshot under it")

find_program(TALMO_SCDOC scdoc)
find_program(TALMO_GZIP gzip)
if(NOT TALMO_SCDOC OR NOT TALMO_GZIP)
  message(FATAL_ERROR "The man pages need scdoc and gzip (apt-get install scdoc gzip)")
endif()

set(TALMO_MAN_PAGES talmo talmo-headless)
if(TARGET talmo-pilot)
  install(TARGETS talmo-pilot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  list(APPEND TALMO_MAN_PAGES talmo-pilot)
endif()

# scdoc writes roff; gzip -n keeps the pages the same from build to build.
set(_talmo_man_files "")
foreach(page ${TALMO_MAN_PAGES})
  set(source "${CMAKE_SOURCE_DIR}/docs/man/${page}.1.scd")
  set(roff "${CMAKE_BINARY_DIR}/man/${page}.1")
  add_custom_command(
    OUTPUT "${roff}.gz"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/man"
    COMMAND sh -c "\"$0\" < \"$1\" > \"$2\"" "${TALMO_SCDOC}" "${source}" "${roff}"
    COMMAND "${TALMO_GZIP}" -9 -n -f "${roff}"
    DEPENDS "${source}"
    COMMENT "Making the man page ${page}.1"
    VERBATIM)
  list(APPEND _talmo_man_files "${roff}.gz")
endforeach()
add_custom_target(talmo_man_pages ALL DEPENDS ${_talmo_man_files})
install(FILES ${_talmo_man_files} DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

configure_file("${CMAKE_SOURCE_DIR}/desktop/org.talmeron.talmeron.metainfo.xml.in"
               "${CMAKE_BINARY_DIR}/generated/org.talmeron.talmeron.metainfo.xml" @ONLY)
install(FILES "${CMAKE_SOURCE_DIR}/desktop/talmeron.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/desktop/talmeron.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages")
install(FILES "${CMAKE_BINARY_DIR}/generated/org.talmeron.talmeron.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${CMAKE_SOURCE_DIR}/README.md" "${CMAKE_SOURCE_DIR}/LICENSE" "${CMAKE_SOURCE_DIR}/NOTICE"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/talmeron")
