#include <cstdint>
#include <optional>
#include <string>

#include "edit/edit_field.h"

namespace edit {

namespace {

constexpr uint64_t kDecimalLimit = 0x7FFFFFFF;  // 2^31 - 1
constexpr uint64_t kHexLimit = 0xFFFFFFFF;      // 32 bits

std::optional<int> DigitValue(char c, bool hex) {
  if (c >= '0' && c <= '9') return c - '0';
  if (!hex) return std::nullopt;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// The signed 32-bit value of the text, or nothing when it is not a number.
std::optional<int32_t> ParseNumber(const std::string& text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return std::nullopt;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  const bool hex = i < text.size() && text[i] == '$';
  if (hex) ++i;
  if (i == text.size()) return std::nullopt;
  // -2147483648 is the one decimal whose magnitude passes 2^31 - 1: it is let through so
  // that a 32-bit field holding it keeps it when its own text is read back.
  const uint64_t limit = hex ? kHexLimit : kDecimalLimit + (negative ? 1 : 0);
  const uint64_t base = hex ? 16 : 10;
  uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const auto digit = DigitValue(text[i], hex);
    if (!digit) return std::nullopt;
    magnitude = magnitude * base + static_cast<uint64_t>(*digit);
    if (magnitude > limit) return std::nullopt;
  }
  // Hex digits give 32 bits as they stand: $FFFFFFFF is -1, and a sign negates within 32 bits.
  uint32_t bits = static_cast<uint32_t>(magnitude);
  if (negative) bits = 0u - bits;
  return static_cast<int32_t>(bits);
}

}  // namespace

// A narrow field holds 0..65535. A number outside that (a negative one included) cannot be
// stored there, so it is taken like a text that is not a number: 0.
int32_t TextToNumber(const std::string& text, bool wide) {
  const std::optional<int32_t> value = ParseNumber(text);
  if (!value) return 0;
  if (wide) return *value;
  return (*value >= 0 && *value <= 0xFFFF) ? *value : 0;
}

}  // namespace edit
