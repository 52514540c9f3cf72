# The credits that `talmo --version` prints: the part of NOTICE before its "== Licences" line,
# built into the program so that NOTICE stays their one source.
#
# Included from src/credits/CMakeLists.txt, it sets TALMO_CREDITS_CPP to the generated source,
# remade whenever NOTICE changes. Run as a script (cmake -DNOTICE=... -DOUT=... -P credits.cmake),
# it writes that source.

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${NOTICE}" text)
  string(FIND "${text}" "\n== Licences" end)
  if(end LESS 0)
    message(FATAL_ERROR "${NOTICE} has no \"== Licences\" line")
  endif()
  string(SUBSTRING "${text}" 0 ${end} credits)
  string(REGEX REPLACE "\n+$" "" credits "${credits}")
  string(FIND "${credits}" ")notice\"" clash)
  if(NOT clash LESS 0)
    message(FATAL_ERROR "${NOTICE} holds the raw string's end marker")
  endif()
  file(WRITE "${OUT}.tmp"
    "// Made by cmake/credits.cmake from NOTICE; do not edit.\n"
    "#include \"credits/credits.h\"\n\n"
    "namespace credits {\n\n"
    "std::string_view Text() {\n"
    "  return R\"notice(${credits}\n)notice\";\n"
    "}\n\n"
    "}  // namespace credits\n")
  file(RENAME "${OUT}.tmp" "${OUT}")
  return()
endif()

set(TALMO_NOTICE "${CMAKE_SOURCE_DIR}/NOTICE")
set(TALMO_CREDITS_CPP "${CMAKE_BINARY_DIR}/generated/credits.cpp")
add_custom_command(
  OUTPUT "${TALMO_CREDITS_CPP}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/generated"
  COMMAND ${CMAKE_COMMAND} -DNOTICE=${TALMO_NOTICE} -DOUT=${TALMO_CREDITS_CPP}
          -P ${CMAKE_CURRENT_LIST_FILE}
  DEPENDS "${TALMO_NOTICE}" "${CMAKE_CURRENT_LIST_FILE}"
  COMMENT "Building the credits from NOTICE into the program"
  VERBATIM)
set_source_files_properties("${TALMO_CREDITS_CPP}" PROPERTIES GENERATED TRUE)
