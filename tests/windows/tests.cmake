# The unit tests that need no giflib, the pilot file tests among them (against the Windows file
# layer), in one program that tools/windows.sh runs under wine; tests/windows/window_test.sh
# drives the window.
add_executable(talmo_unit_tests ${TALMO_UNIT_TEST_SOURCES})
target_include_directories(talmo_unit_tests PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(talmo_unit_tests PRIVATE talmo_app talmo_cli talmo_platform_headless
                      talmo_web_input talmo_test_support GTest::gtest_main talmo_warnings)
target_compile_definitions(talmo_unit_tests PRIVATE TALMO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_compile_options(talmo_unit_tests PRIVATE ${TALMO_TEST_CODE_OPTIONS})
