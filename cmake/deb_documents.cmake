# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the staged tree of the .deb: adds Debian's copyright
# file and the changelog, compressed as Debian wants, to /usr/share/doc/talmeron.
set(doc "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/talmeron")
file(MAKE_DIRECTORY "${doc}")
file(COPY_FILE "${CPACK_TALMO_DOC_SOURCES}/copyright" "${doc}/copyright")
file(COPY_FILE "${CPACK_TALMO_DOC_SOURCES}/changelog" "${doc}/changelog")
execute_process(COMMAND "${CPACK_TALMO_GZIP}" -9 -n -f "${doc}/changelog" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot compress ${doc}/changelog")
endif()
file(CHMOD "${doc}/copyright" "${doc}/changelog.gz" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
