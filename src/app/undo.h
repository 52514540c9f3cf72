// Undo and redo on the main screen: the editor keeps, for the session, the pilot in the editor
// (record and name) as it was before every change, and Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z)
// walk that history.
//
// Glossary
//   change   whatever one action on the main screen did to the pilot: one step of a field,
//            an entry, a name flow with its answer, NEW, a LOAD (a dropped file too),
//            DELETE's clearing. It is seen when the main screen next waits for a click.
//   seen     the pilot as the main screen showed it when it last waited.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pilot/pilot_record.h"

namespace app {

// The pilot in the editor: its record and its name.
struct PilotSnapshot {
  pilot::RecordBytes record{};
  std::string name;
  bool operator==(const PilotSnapshot&) const = default;
};

// The history itself: the pilots before the changes (newest last), and the ones undone since
// the last change (newest last).
class EditHistory {
 public:
  // The pilot as the main screen waits with it. When it differs from the one seen before, the
  // one seen before is the pilot before a change: it can be undone, and what was undone can no
  // longer be redone. The first call only takes the pilot as the one seen.
  void Settle(const PilotSnapshot& now);
  // The pilot before the last change, which becomes the one seen; the one seen until now can be
  // redone. None when there is nothing to undo (or nothing was seen yet).
  std::optional<PilotSnapshot> Undo();
  // The pilot of the last undo's other side, which becomes the one seen. None when nothing was
  // undone since the last change.
  std::optional<PilotSnapshot> Redo();

  std::size_t UndoSteps() const { return undo_.size(); }
  std::size_t RedoSteps() const { return redo_.size(); }

 private:
  std::optional<PilotSnapshot> seen_;
  std::vector<PilotSnapshot> undo_;
  std::vector<PilotSnapshot> redo_;
};

// The session's history takes the pilot in the editor as the main screen waits with it.
void SettleEditHistory();

// Answers a key read while the main screen waits for a click (an extended key's second code is
// read here): Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo, every other key does nothing. An
// undo or a redo puts the pilot back, draws the fields whose text it changed as a refresh pass
// draws them, and judges the window title's mark against the pilot's file on disk.
void AnswerMainScreenKey(int code);

}  // namespace app
