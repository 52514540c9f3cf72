/*
 * Turns the text a user types for a slot into a value for the record, and lists the texts that an
 * enumeration or flag accepts. AssignField splits an assignment, looks up the slot, lets
 * ParseSlotValue check the value against EditorRange, and stores it last. A number is tried first;
 * text is looked up only when the input does not parse as one.
 */
#include "cli/field_value.h"

#include "base/ascii.h"
#include "cli/problem.h"
#include "pilot/field_table.h"

namespace cli {

namespace {

using pilot::FieldKind;

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

bool IsFlag(const Slot& slot) {
  return slot.field != nullptr &&
         (slot.field->kind == FieldKind::YesNoFlag || slot.field->kind == FieldKind::YNFlag);
}

std::string RangeText(ValueRange range) {
  return std::to_string(range.min) + ".." + std::to_string(range.max);
}

}  // namespace

std::vector<std::string> TextsOf(const Slot& slot) {
  if (IsFlag(slot)) return {"YES", "NO", "Y", "N"};
  std::vector<std::string> texts;
  if (!HasText(slot)) return texts;
  pilot::RecordBytes probe{};
  // Each value is written into an empty record and read back as its screen text, so index v of the
  // list is value v. ValueOfText depends on this.
  for (int64_t v = 0; v <= slot.field->maximum; ++v) {
    SetSlotValue(slot, probe, v);
    texts.push_back(pilot::SteppingText(*slot.field, probe));
  }
  return texts;
}

std::optional<int64_t> ValueOfText(const Slot& slot, std::string_view text) {
  const std::string wanted = base::AsciiUpper(Trimmed(text));
  // Flags are settled before the lookup because their list is not in value order: YES stands at
  // index 0 but means 1.
  if (IsFlag(slot)) {
    if (wanted == "YES" || wanted == "Y") return 1;
    if (wanted == "NO" || wanted == "N") return 0;
    return std::nullopt;
  }
  const std::vector<std::string> texts = TextsOf(slot);
  for (std::size_t v = 0; v < texts.size(); ++v) {
    if (!wanted.empty() && base::EqualsIgnoringCase(texts[v], wanted))
      return static_cast<int64_t>(v);
  }
  return std::nullopt;
}

int64_t ParseSlotValue(const Slot& slot, const std::string& text) {
  const ValueRange range = EditorRange(slot);
  if (const auto number = pilot::ParseNumberText(Trimmed(text))) {
    // A 16-bit or byte field reads $FFFFFFFF as the 32 bits it is, not as -1.
    int64_t value = *number;
    // The cast turns -1 into 4294967295, and the range check below sees that number.
    if (slot.storage != Storage::Long && text.find('$') != std::string::npos) {
      value = static_cast<uint32_t>(*number);
    }
    if (value < range.min || value > range.max) {
      throw Problem(slot.path + ": " + Trimmed(text) + " is out of range " + RangeText(range));
    }
    return value;
  }
  if (IsFlag(slot) || HasText(slot)) {
    if (const auto value = ValueOfText(slot, text)) return *value;
    std::string choices;
    for (const std::string& t : TextsOf(slot)) choices += (choices.empty() ? "" : ", ") + t;
    throw Problem(slot.path + ": \"" + text + "\" is neither a number nor one of " + choices);
  }
  throw Problem(slot.path + ": \"" + text + "\" is not a number (decimal, or $ and hex digits)");
}

const Slot* FindSlotByName(std::string_view name) {
  std::string path;
  // Blanks go wherever they stand, so "Maze_Level [0]" is looked up as "maze_level[0]".
  for (const char c : name) {
    if (c == ' ' || c == '\t') continue;
    path += base::AsciiLower(c);
  }
  return FindSlot(path);
}

void AssignField(pilot::RecordBytes& record, const std::string& assignment) {
  // The first "=" splits, so "a=b=c" gives the name "a" and the value "b=c".
  const std::size_t equals = assignment.find('=');
  if (equals == std::string::npos) throw Problem(assignment + ": expected FIELD=VALUE");
  const std::string name = assignment.substr(0, equals);
  const Slot* slot = FindSlotByName(name);
  if (slot == nullptr) throw Problem(Trimmed(name) + ": no such field (see talmo-pilot json)");
  SetSlotValue(*slot, record, ParseSlotValue(*slot, assignment.substr(equals + 1)));
}

}  // namespace cli
