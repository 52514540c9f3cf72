#include <cstdint>
#include <optional>
#include <string>

#include "edit/edit_field.h"
#include "pilot/field_table.h"

namespace edit {

// A narrow field holds 0..65535. A number outside that (a negative one included) cannot be
// stored there, so it is taken like a text that is not a number: 0.
int32_t TextToNumber(const std::string& text, bool wide) {
  const std::optional<int32_t> value = pilot::ParseNumberText(text);
  if (!value) return 0;
  if (wide) return *value;
  return (*value >= 0 && *value <= 0xFFFF) ? *value : 0;
}

}  // namespace edit
