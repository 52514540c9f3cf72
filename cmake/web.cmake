# The program in a page (Emscripten; tools/web.sh drives it): talmo.js and talmo.wasm, with the
# page's own script and, when TALMO_WEB_ZIP_JS names fflate's browser build, its zip writer
# inside talmo.js; beside them the page, its style, its manifest with the emblem's icons, and
# its service worker, so that the page needs nothing beyond its own files.
set(TALMO_WEB_ZIP_JS "" CACHE FILEPATH "fflate's umd/index.js, for the page's Download all")

set(_web_dir ${CMAKE_SOURCE_DIR}/src/platform/web)
# SHELL: keeps CMake from folding the repeated --pre-js into one.
set(_web_pre_js "")
if(TALMO_WEB_ZIP_JS)
  # Wrapped so that it defines talmoZip and nothing else on the page; put in front of the
  # optimised program (--extern-pre-js), so that its licence stays with it.
  file(READ "${TALMO_WEB_ZIP_JS}" _zip_js)
  get_filename_component(_zip_package "${TALMO_WEB_ZIP_JS}" DIRECTORY)
  file(READ "${_zip_package}/../LICENSE" _zip_licence)
  string(REPLACE "*/" "* /" _zip_licence "${_zip_licence}")
  set(_zip_wrapped "${CMAKE_BINARY_DIR}/generated/web_zip.js")
  file(WRITE "${_zip_wrapped}.tmp"
    "/* fflate, built in for the page's Download all.\n${_zip_licence}\n*/\n"
    "var talmoZip = (function() { var module = { exports: {} }; var exports = module.exports;\n"
    "${_zip_js}\nreturn module.exports; })();\n")
  file(RENAME "${_zip_wrapped}.tmp" "${_zip_wrapped}")
  list(APPEND _web_pre_js "SHELL:--extern-pre-js \"${_zip_wrapped}\"")
endif()
list(APPEND _web_pre_js "SHELL:--pre-js \"${_web_dir}/page.js\"" "SHELL:--pre-js \"${_web_dir}/folder.js\"")

add_executable(talmo ${CMAKE_SOURCE_DIR}/src/app/main_web.cpp)
target_link_libraries(talmo PRIVATE talmo_app talmo_platform_web talmo_warnings)
target_link_options(talmo PRIVATE
  -sENVIRONMENT=web
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=['talmo_web_wait','talmo_web_open_folder']"
  -sASYNCIFY_STACK_SIZE=65536
  -sEXIT_RUNTIME=1
  -sALLOW_MEMORY_GROWTH=1
  -lidbfs.js
  "SHELL:--js-library \"${_web_dir}/library.js\""
  ${_web_pre_js})
set_target_properties(talmo PROPERTIES LINK_DEPENDS
  "${_web_dir}/library.js;${_web_dir}/page.js;${_web_dir}/folder.js")
# The page itself, beside the program. The service worker gets its version from tools/web.sh,
# once the program is built.
configure_file(${_web_dir}/index.html ${CMAKE_CURRENT_BINARY_DIR}/index.html COPYONLY)
configure_file(${_web_dir}/page.css ${CMAKE_CURRENT_BINARY_DIR}/page.css COPYONLY)
configure_file(${_web_dir}/manifest.json ${CMAKE_CURRENT_BINARY_DIR}/manifest.webmanifest COPYONLY)
configure_file(${_web_dir}/sw.js ${CMAKE_CURRENT_BINARY_DIR}/sw.js.in COPYONLY)

# The page's icons: the desktop's small ones for the favicon, and the sizes an installed page
# asks for, made by the same generator.
set(_web_icons_dir ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(_web_big_icons ${CMAKE_BINARY_DIR}/generated/web_icons)
add_custom_command(
  OUTPUT ${_web_icons_dir}/16.png ${_web_icons_dir}/32.png ${_web_icons_dir}/192.png ${_web_icons_dir}/512.png
  COMMAND ${make_icons_COMMAND} ${_web_big_icons} ${_web_big_icons}/unused_window_icon.cpp 192 512
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_web_icons_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${TALMO_ICON_DIR}/16x16/apps/talmeron.png ${_web_icons_dir}/16.png
  COMMAND ${CMAKE_COMMAND} -E copy ${TALMO_ICON_DIR}/32x32/apps/talmeron.png ${_web_icons_dir}/32.png
  COMMAND ${CMAKE_COMMAND} -E copy ${_web_big_icons}/192x192/apps/talmeron.png ${_web_icons_dir}/192.png
  COMMAND ${CMAKE_COMMAND} -E copy ${_web_big_icons}/512x512/apps/talmeron.png ${_web_icons_dir}/512.png
  DEPENDS ${make_icons_COMMAND} talmo_icons
  COMMENT "Making the page's icons"
  VERBATIM)
add_custom_target(talmo_web_icons ALL DEPENDS ${_web_icons_dir}/192.png)
