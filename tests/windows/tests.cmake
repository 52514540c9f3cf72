# The unit tests that need no giflib, the pilot file tests among them (against the Windows file
# layer), in one program that tools/windows.sh runs under wine; tests/windows/window_test.sh
# drives the window.
add_library(talmo_test_support STATIC support/indexed_png.cpp)
target_include_directories(talmo_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(talmo_test_support PUBLIC PNG::PNG PRIVATE talmo_warnings)

add_executable(talmo_unit_tests
  unit/ascii_test.cpp
  unit/button_latch_test.cpp
  unit/choose_pilot_test.cpp
  unit/command_line_test.cpp
  unit/desktop_assets_test.cpp
  unit/dos_search_test.cpp
  unit/edit_field_test.cpp
  unit/edit_history_test.cpp
  unit/entry_line_test.cpp
  unit/exit_chain_test.cpp
  unit/field_table_test.cpp
  unit/fonts_test.cpp
  unit/frame_changes_test.cpp
  unit/frame_scaler_test.cpp
  unit/graphics_test.cpp
  unit/headless_test.cpp
  unit/keyboard_test.cpp
  unit/main_screen_test.cpp
  unit/mouse_test.cpp
  unit/pilot_backup_test.cpp
  unit/pilot_file_test.cpp
  unit/pilot_list_test.cpp
  unit/pilot_record_test.cpp
  unit/record_layout_test.cpp
  unit/save_command_test.cpp
  unit/startup_test.cpp
  unit/text_to_number_test.cpp
  unit/web_input_test.cpp
  unit/window_settings_test.cpp
)
target_include_directories(talmo_unit_tests PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(talmo_unit_tests PRIVATE talmo_app talmo_cli talmo_platform_headless
                      talmo_web_input talmo_test_support GTest::gtest_main talmo_warnings)
target_compile_definitions(talmo_unit_tests PRIVATE TALMO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
