# Generators: programs that the build runs to make sources (the font table, and the like). A
# native build compiles them and exports them to talmo-host-tools.cmake; a cross build (the web
# build, which cannot run what it compiles) takes a host build's instead: TALMO_HOST_TOOLS names
# that file.
if(CMAKE_CROSSCOMPILING)
  set(TALMO_HOST_TOOLS "" CACHE FILEPATH "talmo-host-tools.cmake of a native build of this tree")
  if(NOT EXISTS "${TALMO_HOST_TOOLS}")
    message(FATAL_ERROR "A cross build needs TALMO_HOST_TOOLS: the talmo-host-tools.cmake of a native build")
  endif()
  include("${TALMO_HOST_TOOLS}")
endif()

# talmo_add_generator(NAME SOURCES...): the generator NAME; sets NAME_COMMAND to what a custom
# command runs (and depends on).
macro(talmo_add_generator name)
  if(CMAKE_CROSSCOMPILING)
    set(${name}_COMMAND host::${name})
  else()
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE talmo_warnings)
    set_property(GLOBAL APPEND PROPERTY TALMO_GENERATORS ${name})
    set(${name}_COMMAND ${name})
  endif()
endmacro()

# Called once at the end of the top-level file, after every generator is known.
function(talmo_export_generators)
  if(NOT CMAKE_CROSSCOMPILING)
    get_property(generators GLOBAL PROPERTY TALMO_GENERATORS)
    export(TARGETS ${generators} NAMESPACE host:: FILE "${CMAKE_BINARY_DIR}/talmo-host-tools.cmake")
    # What a host build for a cross build needs to build: `cmake --build DIR -t talmo_generators`.
    add_custom_target(talmo_generators)
    add_dependencies(talmo_generators ${generators})
  endif()
endfunction()
