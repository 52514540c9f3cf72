# Tools that draw with the project's own layers; each tools/program_*.cmake adds its own.
file(GLOB TALMO_PROGRAM_CMAKES ${CMAKE_SOURCE_DIR}/tools/program_*.cmake)
foreach(f ${TALMO_PROGRAM_CMAKES})
  include(${f})
endforeach()
