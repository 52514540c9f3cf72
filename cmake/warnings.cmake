# The warning flags of every target built from this tree: each links talmo_warnings PRIVATE, so
# that the flags sit on our own targets and reach nothing else. TALMO_WERROR makes them errors.
add_library(talmo_warnings INTERFACE)
target_compile_options(talmo_warnings INTERFACE -Wall -Wextra -Wpedantic $<$<BOOL:${TALMO_WERROR}>:-Werror>)
