// The editor's history: what counts as a change, and how undo and redo walk it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/undo.h"

namespace unit {
namespace {

using app::EditHistory;
using app::PilotSnapshot;

PilotSnapshot Pilot(const std::string& name, uint8_t mark = 0) {
  PilotSnapshot pilot;
  pilot.name = name;
  pilot.record[100] = mark;
  return pilot;
}

TEST(EditHistory, OnlyADifferenceFromThePilotSeenIsAChange) {
  EditHistory history;
  EXPECT_FALSE(history.Undo()) << "nothing seen yet";
  history.Settle(Pilot("ACE"));
  EXPECT_EQ(history.UndoSteps(), 0u) << "the first pilot seen is no change";
  history.Settle(Pilot("ACE"));
  EXPECT_EQ(history.UndoSteps(), 0u) << "waiting again with the same pilot";
  history.Settle(Pilot("ACE", 1));  // a byte of the record
  history.Settle(Pilot("BOB", 1));  // the name alone
  EXPECT_EQ(history.UndoSteps(), 2u);
  EXPECT_EQ(history.Undo(), Pilot("ACE", 1));
  EXPECT_EQ(history.Undo(), Pilot("ACE"));
  EXPECT_FALSE(history.Undo());
  EXPECT_EQ(history.RedoSteps(), 2u);
}

TEST(EditHistory, UndoAndRedoWalkBothWaysUntilANewChange) {
  EditHistory history;
  for (uint8_t mark = 0; mark <= 3; ++mark) history.Settle(Pilot("ACE", mark));
  EXPECT_EQ(history.Undo(), Pilot("ACE", 2));
  EXPECT_EQ(history.Undo(), Pilot("ACE", 1));
  EXPECT_EQ(history.Redo(), Pilot("ACE", 2));
  // Waiting with the pilot that the redo gave back is no change: the redo side stays.
  history.Settle(Pilot("ACE", 2));
  EXPECT_EQ(history.Redo(), Pilot("ACE", 3));
  EXPECT_FALSE(history.Redo());
  EXPECT_EQ(history.Undo(), Pilot("ACE", 2));
  // A new change forgets what was undone.
  history.Settle(Pilot("NEW", 9));
  EXPECT_FALSE(history.Redo());
  EXPECT_EQ(history.Undo(), Pilot("ACE", 2));
  EXPECT_EQ(history.Undo(), Pilot("ACE", 1));
  EXPECT_EQ(history.Undo(), Pilot("ACE", 0));
  EXPECT_FALSE(history.Undo());
}

}  // namespace
}  // namespace unit
