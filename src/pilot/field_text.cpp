// The text forms of the fields, and what a click or the editor's result does to them.
#include <array>
#include <optional>
#include <string_view>

#include "base/ascii.h"
#include "pilot/field_table.h"

namespace pilot {

namespace {

// The largest magnitude of a decimal without a minus sign.
constexpr uint64_t kDecimalLimit = 0x7FFFFFFF;  // 2^31 - 1
constexpr uint64_t kHexLimit = 0xFFFFFFFF;      // 32 bits

// A letter is refused in a decimal even when it would be a hex digit.
std::optional<int> DigitValue(char c, bool hex) {
  if (c >= '0' && c <= '9') return c - '0';
  if (!hex || base::HexDigitValue(c) < 0) return std::nullopt;
  return base::HexDigitValue(c);
}

constexpr std::array<std::string_view, 3> kStatusTexts = {"ALIVE", "CAPTURED", "DEAD"};
constexpr std::array<std::string_view, 6> kRankTexts = {
    "FLIGHT CADET", "FLIGHT OFFICER", "LIEUTENANT", "LIEUTENANT COMMANDER", "COMMANDER", "GENERAL"};
// Each level adds its honour to those below it; levels above the last read as the last.
constexpr std::array<std::string_view, 6> kDecorationParts = {
    "Crescent",          ", Bronze Cluster", ", Silver Talons",
    ", Silver Scimitar", ", Golden Wings",   ", Diamond Eyes"};

// The record byte can hold any value, so one past the last status still gets a text to show.
std::string StatusText(uint8_t value) {
  if (value < kStatusTexts.size()) return std::string(kStatusTexts[value]);
  return "Unknown <REPORT IT!>";
}

std::string RankText(uint8_t value) {
  if (value < kRankTexts.size()) return std::string(kRankTexts[value]);
  return "";
}

// Level 2 reads "Crescent, Bronze Cluster"; the separators are part of the later honours, so
// joining needs no special case.
std::string DecorationText(uint8_t level) {
  if (level == 0) return "NOTHING";
  std::string text;
  for (std::size_t i = 0; i < kDecorationParts.size() && i < level; ++i) {
    text += kDecorationParts[i];
  }
  return text;
}

uint8_t FieldByte(const FieldEntry& field, const RecordBytes& record) {
  return Get(record, U8Field{field.offset});
}

}  // namespace

// Only leading blanks are skipped; a blank after the digits is refused like any other character
// that is no digit. The sign comes before the "$": "-$10" is -16, while "$-10" is refused.
std::optional<int32_t> ParseNumberText(const std::string& text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return std::nullopt;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  const bool hex = i < text.size() && text[i] == '$';
  if (hex) ++i;
  // Refuses a sign or "$" with no digit after it, which would otherwise read as 0.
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
    // Testing after each digit keeps the magnitude within 32 bits before the next multiplication,
    // so the 64-bit sum cannot overflow however long the text is.
    if (magnitude > limit) return std::nullopt;
  }
  // Hex digits give 32 bits as they stand: $FFFFFFFF is -1, and a sign negates within 32 bits.
  uint32_t bits = static_cast<uint32_t>(magnitude);
  // Unsigned subtraction wraps where negating a signed value could overflow: for "-2147483648" the
  // bits 0x80000000 stay as they are and read as the lowest int32_t.
  if (negative) bits = 0u - bits;
  return static_cast<int32_t>(bits);
}

std::string ValueText(const FieldEntry& field, const RecordBytes& record, const std::string& name) {
  switch (field.kind) {
    case FieldKind::Name:
      return name;
    case FieldKind::Number16:
      return std::to_string(Get(record, U16Field{field.offset}));
    case FieldKind::Number32:
      return std::to_string(Get(record, I32Field{field.offset}));
    case FieldKind::SteppedNumber:
      return std::to_string(FieldByte(field, record));
    case FieldKind::Status:
    case FieldKind::Rank:
    case FieldKind::DecorationLevel:
    case FieldKind::YesNoFlag:
    case FieldKind::YNFlag:
      return "";
  }
  return "";
}

std::string SteppingText(const FieldEntry& field, const RecordBytes& record) {
  // The number and name kinds have no stepping byte, so the record is not read for them.
  if (!IsSteppingField(field)) return "";
  const uint8_t value = FieldByte(field, record);
  switch (field.kind) {
    case FieldKind::Status:
      return StatusText(value);
    case FieldKind::Rank:
      return RankText(value);
    case FieldKind::DecorationLevel:
      return DecorationText(value);
    case FieldKind::YesNoFlag:
      return value != 0 ? "YES" : "NO";
    case FieldKind::YNFlag:
      return value != 0 ? "Y" : "N";
    case FieldKind::SteppedNumber:
      return std::to_string(value);
    case FieldKind::Name:
    case FieldKind::Number16:
    case FieldKind::Number32:
      break;
  }
  return "";
}

// Steps wrap at both ends: with maximum 5, a rank of 5 goes forwards to 0 and a rank of 0 goes
// backwards to 5.
void StepField(const FieldEntry& field, RecordBytes& record, bool backward) {
  if (!IsSteppingField(field)) return;
  const U8Field place{field.offset};
  const uint8_t value = Get(record, place);
  if (field.kind == FieldKind::YesNoFlag || field.kind == FieldKind::YNFlag) {
    // Any nonzero byte counts as set, so a flag holding 7 becomes 0 first and 1 at the next step.
    Set(record, place, value == 0 ? 1 : 0);
  } else if (backward) {
    // A byte above the maximum comes down by one at a time here, while a forward step takes it to
    // 0 at once.
    Set(record, place, value == 0 ? field.maximum : static_cast<uint8_t>(value - 1));
  } else {
    Set(record, place, value >= field.maximum ? 0 : static_cast<uint8_t>(value + 1));
  }
}

void StoreResult(const FieldEntry& field, RecordBytes& record, int32_t result) {
  // 16-bit places take the low 16 bits; the editor hands them 0..65535 anyway.
  const auto low_word = static_cast<uint16_t>(static_cast<uint32_t>(result) & 0xFFFF);
  switch (field.kind) {
    case FieldKind::Number16:
      Set(record, U16Field{field.offset}, low_word);
      return;
    case FieldKind::Number32:
      Set(record, I32Field{field.offset}, result);
      return;
    case FieldKind::Name:
    case FieldKind::Status:
    case FieldKind::Rank:
    case FieldKind::DecorationLevel:
    case FieldKind::YesNoFlag:
    case FieldKind::YNFlag:
    case FieldKind::SteppedNumber:
      // The field's own byte is left alone. The number test keeps kNoField, which is of kind Name,
      // from overwriting the result word.
      if (field.number != 0) Set(record, kEditResultWord, low_word);
      return;
  }
}

}  // namespace pilot
