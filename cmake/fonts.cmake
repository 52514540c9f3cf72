# The stroked fonts: tools/generators/font_table_gen turns the installed Hershey .jhf files into
# a C++ table at build time. Sets TALMO_FONT_TABLE to the generated source and defines the
# target talmo_font_table that talmo_ui waits for.
set(TALMO_FONT_FILES
  kSmallStrokes=futural.jhf
  kTriplexStrokes=rowmant.jhf
  kSansSerifStrokes=futuram.jhf
  kGothicStrokes=gothiceng.jhf)

set(_talmo_font_args "")
set(_talmo_font_inputs "")
foreach(entry ${TALMO_FONT_FILES})
  string(REPLACE "=" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 file)
  if(NOT EXISTS "${TALMO_HERSHEY_DIR}/${file}")
    message(FATAL_ERROR "Hershey font ${file} not found in ${TALMO_HERSHEY_DIR} (install hershey-fonts-data)")
  endif()
  list(APPEND _talmo_font_args "${name}=${TALMO_HERSHEY_DIR}/${file}")
  list(APPEND _talmo_font_inputs "${TALMO_HERSHEY_DIR}/${file}")
endforeach()

talmo_add_generator(talmo_font_table_gen ${CMAKE_SOURCE_DIR}/tools/generators/font_table_gen.cpp)

set(TALMO_FONT_TABLE "${CMAKE_BINARY_DIR}/generated/font_table.cpp")
add_custom_command(
  OUTPUT "${TALMO_FONT_TABLE}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/generated"
  COMMAND ${talmo_font_table_gen_COMMAND} "${TALMO_FONT_TABLE}" ${_talmo_font_args}
  DEPENDS ${talmo_font_table_gen_COMMAND} ${_talmo_font_inputs}
  COMMENT "Making the stroked font table from the Hershey glyphs"
  VERBATIM)
add_custom_target(talmo_font_table DEPENDS "${TALMO_FONT_TABLE}")
set_source_files_properties("${TALMO_FONT_TABLE}" PROPERTIES GENERATED TRUE)

# The glyphs of the styles the screens draw (ui/baked_glyphs.h), baked by a generator built from
# ui/'s own glyph sources and the font table. Sets TALMO_GLYPH_TABLE and the target
# talmo_glyph_table.
talmo_add_generator(talmo_glyph_table_gen
  ${CMAKE_SOURCE_DIR}/tools/generators/glyph_table_gen.cpp
  ${CMAKE_SOURCE_DIR}/src/ui/glyph_shapes.cpp
  ${CMAKE_SOURCE_DIR}/src/ui/raster.cpp
  ${CMAKE_SOURCE_DIR}/src/ui/text_glyphs.cpp
  ${TALMO_FONT_TABLE})
if(NOT CMAKE_CROSSCOMPILING)
  target_include_directories(talmo_glyph_table_gen PRIVATE ${CMAKE_SOURCE_DIR}/src)
  add_dependencies(talmo_glyph_table_gen talmo_font_table)
  # Its sources are the library's too; batched with them they would be built twice as one.
  set_target_properties(talmo_glyph_table_gen PROPERTIES UNITY_BUILD OFF)
endif()

set(TALMO_GLYPH_TABLE "${CMAKE_BINARY_DIR}/generated/glyph_table.cpp")
add_custom_command(
  OUTPUT "${TALMO_GLYPH_TABLE}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/generated"
  COMMAND ${talmo_glyph_table_gen_COMMAND} "${TALMO_GLYPH_TABLE}"
  DEPENDS ${talmo_glyph_table_gen_COMMAND}
  COMMENT "Baking the glyphs of the styles the screens draw"
  VERBATIM)
add_custom_target(talmo_glyph_table DEPENDS "${TALMO_GLYPH_TABLE}")
set_source_files_properties("${TALMO_GLYPH_TABLE}" PROPERTIES GENERATED TRUE)
