# make_title: draws the title picture with the program's own graphics layer and encodes it with
# giflib. The build never runs it; the committed src/picture/title.gif is what the program holds.
pkg_check_modules(TITLE_GIFLIB IMPORTED_TARGET libgif)
file(GLOB TITLE_ART_SRC CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/title_*.cpp)
add_executable(make_title ${CMAKE_CURRENT_LIST_DIR}/make_title.cpp ${TITLE_ART_SRC})
target_include_directories(make_title PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(make_title PRIVATE talmo_ui talmo_platform)
if(TITLE_GIFLIB_FOUND)
  target_link_libraries(make_title PRIVATE PkgConfig::TITLE_GIFLIB)
else()
  target_link_libraries(make_title PRIVATE gif)
endif()
