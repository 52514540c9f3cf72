// The main loop: a full screen, a refresh pass over the 135 fields, then clicks. Releases are
// not awaited; the 500 ms pause before each wait is what separates one click from the next.
#include "app/main_loop.h"

#include <filesystem>
#include <string>

#include "app/main_screen.h"
#include "app/open_path.h"
#include "app/title_screen.h"
#include "app/undo.h"
#include "app/window_title.h"
#include "base/ascii.h"
#include "edit/choose_pilot.h"
#include "edit/edit_field.h"
#include "edit/editor_state.h"
#include "edit/entry_dialog.h"
#include "edit/message_panel.h"
#include "pilot/field_table.h"
#include "pilot/pilot_file.h"
#include "pilot/pilot_record.h"
#include "ui/graphics.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/window.h"

namespace app {
namespace {

using edit::CurrentField;
using edit::RedrawScreen;
using edit::RefreshPass;
using edit::StepBackward;

constexpr uint32_t kClickPauseMs = 500;
// Set while a freshly drawn screen has not yet waited for its first click.
bool g_new_screen = false;
constexpr int kMessageX = 385;
constexpr int kMessageRight = 630;  // inside the panel's green border
constexpr const char* kUnnamedPilot = "Un-Named";
// A name with a space becomes this, which no file can have.
constexpr const char* kNoFileName = ",,,,,,,,";

void MessageLine(int colour, int y, const std::string& text) {
  ui::SetColor(colour);
  ui::OutTextXY(kMessageX, y, text);
}

void DispatchField(uint16_t number) {
  const pilot::FieldEntry& field = pilot::FieldAt(number);
  const std::string text = pilot::ValueText(field, pilot::PilotRecord, pilot::PilotName);
  const int32_t result =
      edit::EditField(field.x_px, field.y_px, field.width_cells, text, StepBackward);
  pilot::StoreResult(field, pilot::PilotRecord, result);
}

// The longest head of `text` that is at most `width_px` wide in the current style.
std::string FittingText(std::string text, int width_px) {
  while (!text.empty() && ui::TextWidth(text) > width_px) text.pop_back();
  return text;
}

std::string PathFileName(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  return name.empty() ? path : name;
}

void AwaitAcknowledge() {
  MessageLine(ui::kYellow, 425, "Click any button to continue...");
  // The click on SAVE is usually still held here; the message waits for a click of its own.
  while (ui::MouseButtons() != 0) {
  }
  ui::WaitClick();
  // Keys typed while the message waited were for it, not for the main screen.
  ui::FlushKeys();
  ClearMessagePanel();
}

// A file dropped on the window, as --open would take it: the editor moves to its folder and
// shows the pilot. One that cannot be opened changes nothing and is named in the panel.
void OpenDroppedFile(const std::string& path) {
  bool loaded = false;
  std::string reason;
  if (OpenPilotPath(path, loaded, reason)) {
    RedrawScreen = true;
    return;
  }
  // A pilot file that is there but cannot be opened (read-only, no permission) says why.
  const bool no_pilot = reason.rfind("not a pilot file", 0) == 0 || reason.rfind("no such", 0) == 0;
  const int width_px = kMessageRight - kMessageX;
  MessageLine(ui::kLightRed, 377, no_pilot ? "NOT A PILOT FILE:" : "CANNOT OPEN THE PILOT FILE:");
  MessageLine(ui::kLightRed, 392, FittingText(PathFileName(path), width_px));
  if (!no_pilot) MessageLine(ui::kLightRed, 407, FittingText(reason, width_px));
  AwaitAcknowledge();
}

// Waits for a click, or for a file dropped on the window (CurrentField is then 0). Keys are
// answered meanwhile (undo and redo); the pilot as it is now is the history's latest.
void WaitForClick() {
  SettleEditHistory();
  ShowWindowTitle();
  ui::Delay(kClickPauseMs);
  ui::MouseShow();
  // A click belongs to the screen it was made on: one made on the title, or the second click of
  // a double-click on a chooser row, is let go by now and acts on nothing here. A button still
  // held counts, and on this screen every click counts.
  if (g_new_screen) ui::MouseForgetClicks();
  g_new_screen = false;
  while (ui::MouseButtons() == 0 && !ui::FileDropWaiting()) {
    if (ui::KeyPressed()) AnswerMainScreenKey(ui::ReadKey());
  }
  const bool dropped = ui::FileDropWaiting();
  StepBackward = !ui::MouseLeftDown();
  CurrentField = dropped ? 0 : ui::HitTestRegions();
  ui::MouseHide();
  if (dropped) OpenDroppedFile(ui::TakeDroppedFile());
}

// Writes the record; false when any step after the create failed (the old file then stays).
bool WriteRecord() {
  const bool written = pilot::WritePilotRecord();
  const bool closed = pilot::ClosePilotFile();
  return written && closed;
}

// The new-pilot prompt of LOAD: a name typed there names the new pilot.
void StartNewPilot() {
  pilot::PilotName = kUnnamedPilot;
  const pilot::FieldEntry& name_field = pilot::FieldAt(1);
  const int32_t result = edit::EditField(name_field.x_px, name_field.y_px, name_field.width_cells,
                                         pilot::PilotName, StepBackward);
  pilot::Set(pilot::PilotRecord, pilot::kEditResultWord, static_cast<uint16_t>(result));
  if (!edit::LastShownText().empty()) pilot::PilotName = edit::LastShownText();
  pilot::ClearPilotRecord();
  // An empty record saved under the name of an existing pilot would replace it unasked.
  edit::OfferExistingPilot(pilot::PilotName);
}

void CmdLoad() {
  ui::MouseShow();
  pilot::PilotName = edit::ChoosePilot();
  ui::MouseHide();
  if (pilot::PilotName == edit::kNewPilotEntry) {
    StartNewPilot();
  } else if (!pilot::PilotName.empty()) {
    if (!pilot::OpenPilotFile(pilot::PilotName)) {
      pilot::PilotName.clear();
    } else {
      // A record that cannot be read in full leaves the one in memory, as a failed open does.
      if (!pilot::ReadPilotRecord()) pilot::PilotName.clear();
      pilot::ClosePilotFile();
    }
  }
}

void CmdDelete() {
  MessageLine(ui::kLightRed, 377, "DELETE THIS PILOT FROM DISK?");
  MessageLine(ui::kLightRed, 392, "ARE YOU SURE???");
  MessageLine(ui::kYellow, 407, "Press 'Y' to delete");
  MessageLine(ui::kYellow, 422, "or any other key to abort...");
  // Only a key typed while the question is up answers it.
  ui::FlushKeys();
  int key = ui::ReadKey();
  if (key == 0) {
    ui::ReadKey();  // an extended key's scan code is no answer either
  }
  ui::MouseForgetClicks();
  if (key >= 0 && key < 128) key = base::AsciiUpper(static_cast<char>(key));
  if (key == 'Y') pilot::ErasePilotFile(pilot::PilotName);
  ClearMessagePanel();
  pilot::ClearPilotRecord();
  pilot::PilotName.clear();
  RefreshPass = true;
  CurrentField = 1;
}

void RunCommand() {
  switch (CurrentField) {
    case edit::kCmdNew:
      pilot::ClearPilotRecord();
      pilot::PilotName.clear();
      CurrentField = 1;
      RefreshPass = true;
      RedrawScreen = true;
      break;
    case edit::kCmdSave:
      CmdSave();
      break;
    case edit::kCmdLoad:
      CmdLoad();
      break;
    case edit::kCmdDelete:
      CmdDelete();
      break;
    case edit::kCmdTitle:
      ShowTitleScreen(TitleForm::Continue);
      RedrawScreen = true;
      break;
    default:
      break;
  }
}

void InnerStep() {
  ui::SetColor(ui::kBlack);
  if (CurrentField >= 1 && CurrentField <= pilot::kFieldCount) DispatchField(CurrentField);
  CurrentField = RefreshPass ? static_cast<uint16_t>(CurrentField + 1) : 0;
  if (CurrentField > pilot::kFieldCount) {
    CurrentField = 0;
    RefreshPass = false;
  }
  if (!RefreshPass) WaitForClick();
  RunCommand();
}

}  // namespace

void CmdSave() {
  if (pilot::PilotName.find(' ') != std::string::npos) pilot::PilotName = kNoFileName;
  const bool had_file = pilot::PilotFileExists(pilot::PilotName);
  if (!pilot::CreatePilotFile(pilot::PilotName)) {
    MessageLine(ui::kLightRed, 377, "INVALID PILOT NAME!!!");
    MessageLine(ui::kLightRed, 392, "Please click on the name box");
    MessageLine(ui::kLightRed, 407, "and re-enter a name...");
  } else if (const bool saved = WriteRecord(); !saved && pilot::LastCloseReplacedFile()) {
    // Only the last step, the folder's sync after the rename, failed.
    MessageLine(ui::kLightRed, 377, "SAVE NOT CONFIRMED!!!");
    MessageLine(ui::kLightRed, 392, "The disk did not confirm it.");
    MessageLine(ui::kLightRed, 407, "Save again to be sure.");
  } else if (!saved) {
    MessageLine(ui::kLightRed, 377, "SAVE FAILED!!!");
    MessageLine(ui::kLightRed, 392, "The pilot file could not be written.");
    MessageLine(ui::kLightRed, 407,
                had_file ? "The file on disk is unchanged." : "No file was written.");
  } else {
    MessageLine(ui::kLightRed, 377,
                edit::PanelLine(kMessageX, "Pilot ", pilot::PilotName, " Saved."));
  }
  AwaitAcknowledge();
}

void RunMainLoop() {
  while (CurrentField != edit::kCmdQuit) {
    RedrawScreen = false;
    ui::MouseNewScreen();
    g_new_screen = true;
    DrawMainScreen();
    ui::MouseShow();
    CurrentField = 1;
    RefreshPass = true;
    while (!RedrawScreen && CurrentField != edit::kCmdQuit) InnerStep();
  }
}

}  // namespace app
