# pilot_json_keys: the JSON key table of docs/pilot-json.md, made from the field table. Run
# `build/pilot_json_keys docs/pilot-json.md` after changing the table; a test checks the file.
add_executable(pilot_json_keys ${CMAKE_CURRENT_LIST_DIR}/pilot_json_keys.cpp)
target_link_libraries(pilot_json_keys PRIVATE talmo_cli)
