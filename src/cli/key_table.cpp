/*
 * Builds a Markdown table with one row per slot, then the list of unshown runs, and puts the
 * result in place of an older one in a document. The limits for JSON come from StorageRange and
 * those for set from EditorRange, so the two columns of one row can differ. The marker lines are
 * part of the generated text, which lets WithCurrentKeyTable find and replace its own earlier
 * output.
 */
#include "cli/key_table.h"

#include "cli/field_value.h"
#include "cli/record_layout.h"
#include "pilot/field_table.h"
#include "pilot/pilot_record.h"

namespace cli {

namespace {

using pilot::FieldKind;

std::string KindText(const Slot& slot) {
  if (slot.field == nullptr) return "16-bit number, never shown";
  // There is no default, so a compiler that checks enumerations can report a kind added later. A
  // Name field leaves the switch and gives an empty cell.
  switch (slot.field->kind) {
    case FieldKind::Status:
      return "enumeration (status)";
    case FieldKind::Rank:
      return "enumeration (rank)";
    case FieldKind::DecorationLevel:
      return "enumeration (decoration level)";
    case FieldKind::YesNoFlag:
      return "YES/NO flag";
    case FieldKind::YNFlag:
      return "Y/N flag";
    case FieldKind::SteppedNumber:
      return "stepped number";
    case FieldKind::Number16:
      return "16-bit number";
    case FieldKind::Number32:
      return "32-bit number";
    case FieldKind::Name:
      break;
  }
  return "";
}

std::string RangeWords(ValueRange range) {
  return std::to_string(range.min) + " to " + std::to_string(range.max);
}

std::string LabelText(const Slot& slot) {
  if (slot.field == nullptr) return "none";
  const std::string_view heading = pilot::GroupHeading(slot.field->group);
  // '"' rather than "\"": GCC 12 reports a false -Wrestrict on "literal" + std::string&&.
  const std::string label = '"' + pilot::FieldLabel(*slot.field) + '"';
  return heading.empty() ? label : '"' + std::string(heading) + "\", " + label;
}

std::string SetText(const Slot& slot) {
  std::string text = RangeWords(EditorRange(slot));
  const std::vector<std::string> texts = TextsOf(slot);
  // For a flag this adds, after the range: , or "YES", "NO", "Y", "N".
  for (std::size_t i = 0; i < texts.size(); ++i) {
    text += (i == 0 ? ", or \"" : ", \"") + texts[i] + "\"";
  }
  return text;
}

}  // namespace

std::string KeyTableMarkdown() {
  std::string md = std::string(kKeyTableBegin) + "\n\n";
  md += "| JSON path | field | screen label | kind | bytes at | json and apply | set |\n";
  md += "|---|---|---|---|---|---|---|\n";
  for (const Slot& slot : Slots()) {
    std::string json = RangeWords(StorageRange(slot));
    if (HasText(slot)) json += "; text in `" + slot.key + std::string(kTextSuffix) + "`";
    md += "| `" + slot.path + "` | " +
          (slot.field ? std::to_string(slot.field->number) : std::string("none")) + " | " +
          LabelText(slot) + " | " + KindText(slot) + " | " + std::to_string(slot.offset) + " | " +
          json + " | " + SetText(slot) + " |\n";
  }
  md += "\nThe keys of `" + std::string(kUnshownKey) +
        "`: the first offset of each run of bytes that no field covers, with the run's length "
        "in bytes:\n\n";
  std::string runs;
  for (const UnshownRun& run : UnshownRuns()) {
    if (!runs.empty()) runs += ", ";
    runs += '`' + std::to_string(run.offset) + "` (" + std::to_string(run.size) + ')';
  }
  md += runs + ".\n\n" + std::string(kKeyTableEnd) + "\n";
  return md;
}

std::string WithCurrentKeyTable(const std::string& document) {
  const std::size_t begin = document.find(kKeyTableBegin);
  const std::size_t end = document.find(kKeyTableEnd);
  // A missing marker, or an end before the begin, leaves no part to replace.
  if (begin == std::string::npos || end == std::string::npos || end < begin) return document;
  std::size_t after = end + kKeyTableEnd.size();
  // The new table ends in its own newline, so the old one is taken out with the old table;
  // otherwise each update would add a blank line.
  if (after < document.size() && document[after] == '\n') ++after;
  return document.substr(0, begin) + KeyTableMarkdown() + document.substr(after);
}

}  // namespace cli
