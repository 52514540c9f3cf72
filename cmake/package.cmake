# `cpack -G DEB` in a build folder makes talmeron_VERSION_ARCH.deb from the install rules; the
# dependencies come from the programs themselves (dpkg-shlibdeps). tools/make_deb.sh builds one
# from scratch. Included from the root after every install rule.

set(CPACK_PACKAGE_NAME "talmeron")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "the TALMERON authors")
set(CPACK_PACKAGE_CONTACT "the TALMERON authors <maintainers@users.noreply.c-seed-0a2e3e1a.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the pilot files of a space-combat flight simulator")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")

set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
# The editor is a tool for a game, not a game: games would belong in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TALMO_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The long text; CPack puts the summary above it and indents it as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "TALMERON is a full-screen, mouse-driven editor for the pilot files of a
space-combat flight simulator, in a window on the Linux desktop. One pilot
file holds one 1706-byte record; TALMERON shows it as 135 fields on one
640x480, 16-colour screen. Every save is written in full beside the old file
and only then put in its place.

talmo-pilot shows, compares and changes pilot files from the shell, and turns
them into JSON and back; talmo-headless runs the editor from a script.")

# Debian's own documents: the copyright file and the changelog, added to the staged tree
# before it is packed (they belong to the package, not to every install).
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_SOURCE_DIR}/cmake/deb_documents.cmake")
# Handed on to that script through the CPack configuration.
set(CPACK_TALMO_DOC_SOURCES "${CMAKE_SOURCE_DIR}/packaging")
set(CPACK_TALMO_GZIP "${TALMO_GZIP}")

include(CPack)
