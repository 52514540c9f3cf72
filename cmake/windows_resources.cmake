# The Windows programs' resources: the icon (made by tools/make_icons) and the version that
# Explorer shows under Properties.
#
# talmo_windows_resources(TARGET DESCRIPTION) gives TARGET both.
function(talmo_windows_resources target description)
  set(TALMO_RC_NAME "${target}")
  set(TALMO_RC_DESCRIPTION "${description}")
  set(rc "${CMAKE_BINARY_DIR}/generated/${target}.rc")
  configure_file("${CMAKE_SOURCE_DIR}/cmake/windows_program.rc.in" "${rc}" @ONLY)
  target_sources(${target} PRIVATE "${rc}")
  set_source_files_properties("${rc}" PROPERTIES OBJECT_DEPENDS "${TALMO_ICO}")
  add_dependencies(${target} talmo_icons)
endfunction()
