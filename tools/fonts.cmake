# Sets TALMO_FONT_TABLE to the generated font table source and defines target talmo_font_table.
set(TALMO_FONT_TABLE "")
add_custom_target(talmo_font_table)
