// Script statements for the editor tests, and the places a user clicks on the main screen.
#pragma once

#include <string>

#include "e2e/harness.h"

namespace e2e {

// Inside each value box or button of the main screen.
inline constexpr const char* kName = "60 13";
inline constexpr const char* kStatus = "60 28";
inline constexpr const char* kRank = "60 43";
inline constexpr const char* kTourPoints = "330 13";
inline constexpr const char* kAcePoints = "330 28";
inline constexpr const char* kCross = "520 13";
inline constexpr const char* kMazeScoreX = "60 103";
inline constexpr const char* kMazeLevelX = "133 103";
inline constexpr const char* kTour3Done = "50 197";
inline constexpr const char* kPatchX1 = "470 103";
inline constexpr const char* kLasersFired = "390 264";
inline constexpr const char* kQuit = "610 458";
inline constexpr const char* kNew = "565 458";
inline constexpr const char* kSave = "520 458";
inline constexpr const char* kLoad = "475 458";
inline constexpr const char* kDelete = "427 458";
inline constexpr const char* kTitleBox = "500 355";

// Until the main screen waits for its first click.
inline std::string Start() { return "wait " + std::to_string(kMainScreenReadyMs) + "\n"; }
// A click, and a moment after it as a user's hand would leave.
inline std::string Click(const std::string& place, const char* button = "") {
  return "click " + place + (*button ? " " : "") + button + "\nwait 30\n";
}
inline std::string Type(const std::string& text) { return "type " + text + "\n"; }
inline std::string Key(const std::string& name) { return "key " + name + "\n"; }
// SAVE, then the click that its message waits for.
inline std::string Save() { return Click(kSave) + Click("300 300"); }
// A user's pause: what the program asks next is on screen before the next key is typed (keys
// typed before a question comes up do not answer it).
inline constexpr const char* kPause = "wait 100\n";
// Types a value into a typed field, and reads what comes up after it.
inline std::string Enter(const std::string& place, const std::string& text) {
  return Click(place) + Type(text) + Key("Enter") + kPause;
}
inline std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A test that runs the editor from its first click to QUIT.
class EditorRun : public TalmoTest {
 protected:
  RunResult RunEditor(const std::string& actions, const std::vector<std::string>& args = {}) {
    RunResult r = Run(Start() + actions + Click(kQuit), args);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return r;
  }
};

}  // namespace e2e
