# The desktop icons and the window icon, made at build time from the main screen's emblem by
# tools/generators/make_icons (which draws it with the program's own graphics layer). Included
# from src/CMakeLists.txt once talmo_ui exists; sets TALMO_WINDOW_ICON_CPP for talmo_app and
# installs the hicolor PNGs.
set(TALMO_ICON_SIZES 16 32 48 64 128 256)
set(TALMO_ICON_DIR "${CMAKE_BINARY_DIR}/generated/icons")
set(TALMO_WINDOW_ICON_CPP "${CMAKE_BINARY_DIR}/generated/window_icon.cpp")
# The same pictures in one icon file, for the Windows programs' resources.
set(TALMO_ICO "${TALMO_ICON_DIR}/talmeron.ico")

talmo_add_generator(make_icons ${CMAKE_SOURCE_DIR}/tools/generators/make_icons.cpp
                    ${CMAKE_SOURCE_DIR}/src/app/emblem.cpp)
if(NOT CMAKE_CROSSCOMPILING)
  target_include_directories(make_icons PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(make_icons PRIVATE talmo_ui talmo_platform PNG::PNG)
endif()

set(_talmo_icon_pngs "")
foreach(size ${TALMO_ICON_SIZES})
  list(APPEND _talmo_icon_pngs "${TALMO_ICON_DIR}/${size}x${size}/apps/talmeron.png")
endforeach()
add_custom_command(
  OUTPUT ${_talmo_icon_pngs} "${TALMO_WINDOW_ICON_CPP}" "${TALMO_ICO}"
  COMMAND ${make_icons_COMMAND} "${TALMO_ICON_DIR}" "${TALMO_WINDOW_ICON_CPP}" ${TALMO_ICON_SIZES}
  DEPENDS ${make_icons_COMMAND}
  COMMENT "Making the icons from the emblem"
  VERBATIM)
add_custom_target(talmo_icons ALL DEPENDS ${_talmo_icon_pngs} "${TALMO_WINDOW_ICON_CPP}" "${TALMO_ICO}")
set_source_files_properties("${TALMO_WINDOW_ICON_CPP}" PROPERTIES GENERATED TRUE)

# Windows programs carry their icon inside (cmake/windows.cmake).
foreach(size ${TALMO_ICON_SIZES})
  if(WIN32)
    break()
  endif()
  install(FILES "${TALMO_ICON_DIR}/${size}x${size}/apps/talmeron.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
