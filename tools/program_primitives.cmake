# draw_primitives: every graphics primitive and the stroked fonts in one picture, for people to
# look at. The build never runs it; run `draw_primitives docs/primitives.png` from the source
# folder after changing the graphics layer, and commit the picture.
add_executable(draw_primitives ${CMAKE_CURRENT_LIST_DIR}/draw_primitives.cpp)
target_include_directories(draw_primitives PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(draw_primitives PRIVATE talmo_ui talmo_platform)
