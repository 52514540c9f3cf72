/*
 * Carries out one command per call on pilot files: shows, edits, compares, rescues or restores a
 * pilot. Commands that only look go through ReadForShowing, which gives them their own copy of the
 * record. Commands that edit pass a function to ChangePilot, which opens, writes and closes around
 * it. Failures travel as a thrown Problem, so a returned number means the work was done, and 1 is
 * returned only when two pilots differ. Edits pass through the shared PilotRecord and a close that
 * takes no handle, so one must not run inside another.
 */
#include "cli/commands.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>

#include "cli/field_value.h"
#include "cli/pilot_arg.h"
#include "cli/problem.h"
#include "cli/record_json.h"
#include "cli/record_layout.h"
#include "pilot/field_table.h"
#include "pilot/pilot_backup.h"
#include "pilot/pilot_file.h"
#include "pilot/pilot_file_state.h"
#include "pilot/pilot_record.h"

namespace cli {

namespace {

using pilot::PilotFileState;
using pilot::RecordBytes;

std::string WhyNotUsable(const pilot::PilotFileCheck& check, const std::string& name) {
  switch (check.state) {
    case PilotFileState::Pilot:
      return "";
    case PilotFileState::InvalidName:
      return "\"" + name + "\" names no pilot file";
    case PilotFileState::Missing:
      return "no such pilot file";
    case PilotFileState::TooShort:
      return std::to_string(check.size_bytes) + " bytes, shorter than a pilot record (" +
             std::to_string(pilot::kRecordSize) + " bytes): not a pilot file, left alone";
    case PilotFileState::ReadOnly:
      return "read-only (no write permission): left as it is";
  }
  // Reached only by a state outside the cases above; without a default, the compiler can warn when
  // a new state is added.
  return "";
}

struct ReadPilot {
  std::string file_name;  // as the folder spells it
  std::string shown;      // as messages name it
  RecordBytes record{};
};

// Reads a pilot for showing: a read-only pilot may be read.
ReadPilot ReadForShowing(const std::string& text) {
  const PilotArg arg = ParsePilotArg(text);
  const InPilotFolder folder(arg);
  // The same copy must go to both the check and the read, or one file would be judged and the
  // other shown.
  const auto copy = arg.backup ? pilot::PilotCopy::Backup : pilot::PilotCopy::File;
  const pilot::PilotFileCheck check = pilot::CheckPilotFile(arg.name, copy);
  ReadPilot read;
  read.file_name = check.file_name;
  read.shown = ShownPath(arg, check.file_name);
  if (check.state != PilotFileState::Pilot && check.state != PilotFileState::ReadOnly) {
    throw Problem(read.shown + ": " + WhyNotUsable(check, arg.name));
  }
  if (!pilot::PeekPilotRecord(arg.name, read.record, copy)) {
    throw Problem(read.shown + ": cannot be read");
  }
  return read;
}

// Closes the pilot file sequence however the block is left; nothing unwritten reaches the file.
struct CloseOnExit {
  // Also runs after ChangePilot's own close has succeeded, so closing a second time has to stay
  // harmless.
  ~CloseOnExit() { pilot::ClosePilotFile(); }
};

using Change = std::function<void(RecordBytes&)>;

// Opens the pilot, changes its record and writes it back, keeping the file's bytes after the
// record; or, when `may_create`, makes a new pilot of an empty record. The change runs before
// anything is written; a Problem it throws names the pilot file. Gives the file as messages
// name it.
std::string ChangePilot(const std::string& text, const Change& change, bool may_create) {
  const PilotArg arg = ParsePilotArg(text);
  const InPilotFolder folder(arg);
  if (arg.backup) {
    throw Problem(ShownPath(arg, pilot::BackupFileName(pilot::PilotFileName(arg.name))) +
                  ": a backup is only read; talmo-pilot restore puts it back");
  }
  const pilot::PilotFileCheck check = pilot::CheckPilotFile(arg.name);
  // Only a missing file may be created; one that is too short or read-only is refused below even
  // when may_create is true.
  const bool create = check.state == PilotFileState::Missing && may_create;
  // A pilot still to be made has no spelling in the folder yet, so its name comes from
  // NewPilotFileName.
  const std::string shown =
      ShownPath(arg, create ? pilot::NewPilotFileName(arg.name) : check.file_name);
  if (check.state != PilotFileState::Pilot && !create) {
    throw Problem(shown + ": " + WhyNotUsable(check, arg.name));
  }
  // Asked only of new pilots, so an existing file whose name breaks these limits can still be
  // changed.
  if (create && !pilot::NameFitsNewFile(arg.name)) {
    throw Problem(shown +
                  ": a new pilot needs a name of at most 8 characters, none of them "
                  "a blank or one of , ; = + < > | \" * ? : [ ] .");
  }
  // Stands before the open so that a failed open or read, or a throwing change, is closed as well.
  CloseOnExit close_on_exit;
  RecordBytes record{};
  if (!create) {
    if (!pilot::OpenPilotFile(arg.name) || !pilot::ReadPilotRecord()) {
      throw Problem(shown + ": cannot be opened for reading and writing");
    }
    // The change works on this local copy; the shared PilotRecord takes the result only once the
    // change has succeeded.
    record = pilot::PilotRecord;
  }
  try {
    change(record);
  } catch (const Problem& problem) {
    throw InFile(shown, problem);
  }
  // Made only after the change has run, so a bad value leaves no new file behind.
  if (create && !pilot::CreatePilotFile(arg.name)) throw Problem(shown + ": cannot be made");
  pilot::PilotRecord = record;
  // A failed write skips this close, and close_on_exit then does it. Both results count, because a
  // close can fail after a good write.
  const bool written = pilot::WritePilotRecord() && pilot::ClosePilotFile();
  // Here the new contents are already in place although the close reported failure, so the message
  // must not claim that the file is as it was.
  if (!written && pilot::LastCloseReplacedFile()) {
    throw Problem(shown +
                  ": written, but the disk did not confirm it (the folder could not be "
                  "synced)");
  }
  if (!written) {
    throw Problem(shown + (create ? ": could not be written; no file was made"
                                  : ": could not be written; the file is as it was"));
  }
  return shown;
}

nlohmann::json ReadJsonFile(const std::string& json_file) {
  const std::string shown = json_file == "-" ? "standard input" : json_file;
  // Stays unopened when the name is "-", since the input is then std::cin.
  std::ifstream file;
  if (json_file != "-") {
    file.open(json_file, std::ios::binary);
    if (!file) throw Problem(shown + ": " + std::strerror(errno));
  }
  std::istream& in = json_file == "-" ? std::cin : file;
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    // A syntax error, or a number too large for a double (1e400). The library's message
    // starts with its own tag in brackets.
    std::string what = e.what();
    // Cuts through the first "] ", so "[tag] text" becomes "text"; a message without that mark is
    // kept whole.
    const std::size_t tag_end = what.find("] ");
    if (tag_end != std::string::npos) what.erase(0, tag_end + 2);
    throw Problem(shown + ": not JSON: " + what);
  }
}

// Standard output that could not take what was written is a failure, not a success.
int Flushed() {
  // Output is buffered, so a full disk or closed pipe may show only at the flush; commands that
  // print must end here before reporting success.
  std::cout.flush();
  if (!std::cout) throw Problem(std::string("standard output: ") + std::strerror(errno));
  return 0;
}

// The fields area by area, each area in field order, except that a statistics column reads
// from the top: the kill column's Total and Surface (fields 134, 135) stand above its rows.
std::vector<const pilot::FieldEntry*> FieldsInScreenOrder() {
  std::vector<const pilot::FieldEntry*> fields;
  for (uint16_t n = 1; n <= pilot::kFieldCount; ++n) fields.push_back(&pilot::FieldAt(n));
  // The list starts in number order and the sort is stable, so fields of a statistics group at the
  // same height keep that order.
  std::stable_sort(fields.begin(), fields.end(), [](const auto* a, const auto* b) {
    if (a->group != b->group) return a->group < b->group;
    const bool column = a->group >= pilot::FieldGroup::KillStatistics;
    return column ? a->y_px < b->y_px : a->number < b->number;
  });
  return fields;
}

// Values stand in one column, after the longest label and its indent.
constexpr std::size_t kValueColumn = 28;

std::string ShownValue(const pilot::FieldEntry& field, const RecordBytes& record,
                       const std::string& name) {
  if (pilot::IsSteppingField(field)) return pilot::SteppingText(field, record);
  return pilot::ValueText(field, record, name);
}

}  // namespace

int ShowPilot(const std::string& pilot) {
  const ReadPilot read = ReadForShowing(pilot);
  const std::string name = read.file_name.substr(0, read.file_name.size() - 4);
  bool first = true;
  pilot::FieldGroup group = pilot::FieldGroup::PilotStrip;
  for (const pilot::FieldEntry* field : FieldsInScreenOrder()) {
    // The first flag makes the opening group print its heading, if it has one, without a blank
    // line before it.
    if (first || field->group != group) {
      group = field->group;
      const std::string_view heading = pilot::GroupHeading(group);
      if (!first) std::cout << "\n";
      if (!heading.empty()) std::cout << heading << "\n";
      first = false;
    }
    // The pilot strip has no heading; the areas below stand indented under theirs.
    std::string line = group == pilot::FieldGroup::PilotStrip ? "" : "  ";
    line += pilot::FieldLabel(*field);
    // Pads to column 28, but keeps at least one blank: a 12-character line grows to 28, while one
    // of 30 grows to 31.
    line.resize(std::max(kValueColumn, line.size() + 1), ' ');
    std::cout << line << ShownValue(*field, read.record, name) << "\n";
  }
  return Flushed();
}

int PrintJson(const std::string& pilot) {
  const ReadPilot read = ReadForShowing(pilot);
  std::cout << RecordToJson(read.record).dump(2) << "\n";
  return Flushed();
}

int ApplyJsonFile(const std::string& json_file, const std::string& pilot) {
  const nlohmann::json json = ReadJsonFile(json_file);
  // Every value is judged before the pilot is touched, so that a bad one names the JSON file.
  RecordBytes probe{};
  // This trial run on an empty record is thrown away. Without it, a bad value would surface inside
  // ChangePilot and be blamed on the pilot file.
  try {
    ApplyJson(json, probe);
  } catch (const Problem& problem) {
    throw InFile(json_file == "-" ? "standard input" : json_file, problem);
  }
  // Applies the JSON again, now to the pilot's own record, or to an empty one when the pilot is
  // missing and gets created.
  ChangePilot(
      pilot, [&](RecordBytes& record) { ApplyJson(json, record); }, true);
  return 0;
}

int SetFields(const std::string& pilot, const std::vector<std::string>& assignments) {
  ChangePilot(
      pilot,
      [&](RecordBytes& record) {
        // Assignments run in order on a copy, each seeing the results of those before it; if one
        // throws, the record passed in is unchanged.
        RecordBytes changed = record;
        for (const std::string& assignment : assignments) AssignField(changed, assignment);
        record = changed;
      },
      false);
  return 0;
}

// Reads both pilots before printing, so an unreadable second one gives an error and no partial
// list. Returns 0 when they are equal and 1 when they differ.
int DiffPilots(const std::string& pilot_a, const std::string& pilot_b) {
  const ReadPilot a = ReadForShowing(pilot_a);
  const ReadPilot b = ReadForShowing(pilot_b);
  bool differ = false;
  for (const Slot& slot : Slots()) {
    if (SlotValue(slot, a.record) == SlotValue(slot, b.record)) continue;
    differ = true;
    std::cout << slot.path << ": " << SlotText(slot, a.record) << " -> " << SlotText(slot, b.record)
              << "\n";
  }
  // Bytes that no slot shows are compared too, run by run, so records that differ only there still
  // count as different. A run at offset 40 prints its key as kUnshownKey, a dot and 40.
  for (const UnshownRun& run : UnshownRuns()) {
    const auto begin_a = a.record.begin() + static_cast<std::ptrdiff_t>(run.offset);
    const auto begin_b = b.record.begin() + static_cast<std::ptrdiff_t>(run.offset);
    if (std::equal(begin_a, begin_a + static_cast<std::ptrdiff_t>(run.size), begin_b)) continue;
    differ = true;
    std::cout << kUnshownKey << "." << run.offset << ": " << UnshownHex(a.record, run) << " -> "
              << UnshownHex(b.record, run) << "\n";
  }
  // Its 0 is dropped because the result here says whether the pilots differ; a failed output still
  // throws.
  Flushed();
  return differ ? 1 : 0;
}

int RescuePilotFile(const std::string& pilot) {
  const Slot& status = *FindSlot(SnakeCase("PilotStatus"));
  std::string before;
  std::string after;
  // The function fills before and after while the record is in hand, but they are printed only
  // once the file is written. A pilot whose status is already 0 is written again and shows the
  // same text twice.
  const std::string shown = ChangePilot(
      pilot,
      [&](RecordBytes& record) {
        before = SlotText(status, record);
        pilot::Set(record, pilot::kPilotStatus, 0);
        after = SlotText(status, record);
      },
      false);
  std::cout << shown << ": rescued, status " << before << " -> " << after << "\n";
  return Flushed();
}

int RestorePilotFile(const std::string& pilot) {
  const PilotArg arg = ParsePilotArg(pilot);
  const InPilotFolder folder(arg);
  // Goes around ChangePilot, since whole files change places here and no record is edited; the
  // outcome alone decides between a message and a Problem.
  const pilot::RestoreResult r = pilot::RestorePilotBackup(arg.name);
  const std::string shown = ShownPath(arg, r.pilot_file);
  switch (r.outcome) {
    case pilot::RestoreOutcome::Swapped:
      std::cout << shown << ": swapped with its backup " << r.backup_file << "\n";
      return Flushed();
    case pilot::RestoreOutcome::BroughtBack:
      std::cout << shown << ": brought back from " << r.backup_file << "\n";
      return Flushed();
    case pilot::RestoreOutcome::NoBackup:
      throw Problem(shown + ": no backup " + r.backup_file + " to restore from");
    case pilot::RestoreOutcome::InvalidName:
      throw Problem(shown + ": \"" + arg.name + "\" names no pilot file");
    case pilot::RestoreOutcome::ReadOnly:
      throw Problem(shown + ": read-only (no write permission): left as it is");
    case pilot::RestoreOutcome::NotAPilot:
      throw Problem(ShownPath(arg, r.backup_file) +
                    ": shorter than a pilot record: not a "
                    "backup to restore");
    // The swap has taken place, yet it is thrown as a Problem because it may not survive a power
    // loss; the wording has to say both.
    case pilot::RestoreOutcome::SwappedUnsynced:
      throw Problem(shown + ": swapped with its backup " + r.backup_file +
                    ", but the disk did not confirm it (the folder could not be synced)");
    case pilot::RestoreOutcome::BroughtBackUnsynced:
      throw Problem(shown + ": brought back from " + r.backup_file +
                    ", but the disk did not confirm it (the folder could not be synced)");
    case pilot::RestoreOutcome::Failed:
      // Leaves the switch for the throw below, which also catches an outcome that has no case
      // here.
      break;
  }
  throw Problem(shown + ": could not be swapped with " + r.backup_file + "; both are as they were");
}

}  // namespace cli
