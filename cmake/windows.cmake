# The zip for Windows players, `cpack -G ZIP` (tools/windows.sh zip): the two programs, SDL2.dll
# (everything else is linked in) and the texts, all in the zip's top folder, so that it can be
# unpacked into the game folder as well as anywhere else.
install(TARGETS talmo talmo-pilot RUNTIME DESTINATION .)
install(FILES $<TARGET_FILE:SDL2::SDL2> DESTINATION .)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/windows/README.txt" DESTINATION .)
install(FILES "${CMAKE_SOURCE_DIR}/LICENSE" DESTINATION . RENAME LICENSE.txt)
install(FILES "${CMAKE_SOURCE_DIR}/NOTICE" DESTINATION . RENAME NOTICE.txt)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME talmeron)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_FILE_NAME "talmeron-${PROJECT_VERSION}-windows-x64")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)
