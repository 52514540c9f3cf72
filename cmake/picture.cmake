# The title picture built into the program: src/picture/title.gif, the source of truth (made by
# tools/make_title and committed), becomes a generated C++ array.
#
# Included from the root, it sets TALMO_TITLE_PICTURE_CPP to the generated source, remade
# whenever title.gif changes. Run as a script (cmake -DGIF=... -DOUT=... -P picture.cmake), it
# writes that source.

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${GIF}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR byte_count "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Twenty bytes a line keeps the generated file readable.
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){20})" "\\1\n  " bytes "${bytes}")
  file(WRITE "${OUT}.tmp"
    "// Made by cmake/picture.cmake from src/picture/title.gif; do not edit.\n"
    "#include \"picture/title_picture_data.h\"\n\n"
    "namespace picture {\n\n"
    "const uint8_t kTitlePictureData[] = {\n  ${bytes}\n};\n"
    "const std::size_t kTitlePictureSize = ${byte_count};\n\n"
    "}  // namespace picture\n")
  file(RENAME "${OUT}.tmp" "${OUT}")
  return()
endif()

set(TALMO_TITLE_GIF "${CMAKE_SOURCE_DIR}/src/picture/title.gif")
set(TALMO_TITLE_PICTURE_CPP "${CMAKE_BINARY_DIR}/generated/title_picture_data.cpp")
add_custom_command(
  OUTPUT "${TALMO_TITLE_PICTURE_CPP}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/generated"
  COMMAND ${CMAKE_COMMAND} -DGIF=${TALMO_TITLE_GIF} -DOUT=${TALMO_TITLE_PICTURE_CPP}
          -P ${CMAKE_CURRENT_LIST_DIR}/picture.cmake
  DEPENDS "${TALMO_TITLE_GIF}" "${CMAKE_CURRENT_LIST_DIR}/picture.cmake"
  COMMENT "Building the title picture into the program"
  VERBATIM)
set_source_files_properties("${TALMO_TITLE_PICTURE_CPP}" PROPERTIES GENERATED TRUE)
# A target of its own, so that talmo_picture in src/ can wait for the generated source.
add_custom_target(talmo_title_picture DEPENDS "${TALMO_TITLE_PICTURE_CPP}")
