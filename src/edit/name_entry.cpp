// The name flow: a typed name either names a pilot file that exists (load it or only take the
// name) or starts a new pilot (keep the data in memory or erase it).
#include <string>

#include "base/ascii.h"
#include "edit/editor_state.h"
#include "edit/entry_dialog.h"
#include "edit/message_panel.h"
#include "pilot/pilot_file.h"
#include "pilot/pilot_record.h"
#include "ui/graphics.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"

namespace edit {
namespace {

constexpr int kMessageX = 385;

// Waits for one of two upper-case letters; a to z count as upper case, an extended key (its
// scan code included) and every other key are passed by. Keys typed before the question was
// up do not count.
int ReadAnswer(int first, int second) {
  ui::FlushKeys();
  for (;;) {
    const EntryKey key = ReadEntryKey();
    if (key.code == 0) continue;
    int letter = key.code;
    if (letter >= 0 && letter < 128) letter = base::AsciiUpper(static_cast<char>(letter));
    if (letter == first || letter == second) {
      ui::MouseForgetClicks();
      return letter;
    }
  }
}

void MessageLine(int colour, int y, const std::string& text) {
  ui::SetColor(colour);
  ui::OutTextXY(kMessageX, y, text);
}

void AskKeepOrErase() {
  ClearMessagePanel();
  MessageLine(12, 377, "PILOT NAME NOT FOUND!!!");
  MessageLine(12, 392, "Starting a new pilot...");
  MessageLine(14, 407, "<K>eep existing data");
  MessageLine(14, 422, "<E>rase current data");
  if (ReadAnswer('K', 'E') == 'E') pilot::ClearPilotRecord();
}

void AskLoadExisting(const std::string& name) {
  ClearMessagePanel();
  MessageLine(12, 392, "PILOT NAME EXISTS ON DISK!!!");
  ui::SetColor(14);
  ui::OutTextXY(kMessageX, 407, PanelLine(kMessageX, "Edit ", name, "(Y/N)?"));
  // A file that opens but cannot be read as one whole record leaves PilotRecord as it was
  // (ReadPilotRecord touches it only on success); it is closed all the same.
  if (ReadAnswer('Y', 'N') == 'Y') pilot::ReadPilotRecord();
  pilot::ClosePilotFile();
}

}  // namespace

void OfferExistingPilot(const std::string& name) {
  if (!pilot::OpenPilotFile(name)) return;
  AskLoadExisting(name);
  ClearMessagePanel();
}

void RunNameEntry(const std::string& name) {
  pilot::PilotName = name.substr(0, pilot::kMaxTextLength);
  if (pilot::OpenPilotFile(pilot::PilotName)) {
    AskLoadExisting(pilot::PilotName);
  } else {
    AskKeepOrErase();
  }
  RefreshPass = true;
}

}  // namespace edit
