// The headless script: one statement a line, read into a list before the program runs.
//
//   wait MS | move X Y | press [BUTTON] | release [BUTTON] | click X Y [BUTTON]
//   wheel up|down [N] | drop PATH | key NAME | type TEXT | shot FILE | close
//
// BUTTON is left (the default), right or middle. '#' starts a comment; blank lines are passed
// by. `type` and `drop` take the rest of their line after one blank, verbatim.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The statements as talmo-headless --help lists them.
inline constexpr const char* kStatementHelp =
    "  wait MS             MS ms of virtual time pass before the next statement\n"
    "  move X Y            the pointer moves to (X, Y), X 0..639, Y 0..479\n"
    "  press [BUTTON]      BUTTON is left (the default), right or middle\n"
    "  release [BUTTON]\n"
    "  click X Y [BUTTON]  move and press; the button is released 50 ms after the program\n"
    "                      has first read it (a click no screen read ends unseen when a\n"
    "                      new screen is drawn)\n"
    "  wheel up|down [N]   N notches of the mouse wheel (1 when no N is given)\n"
    "  drop PATH           a file dropped on the window (the rest of the line is the path)\n"
    "  key NAME            one key: a printable character, Space, Enter, Esc, Backspace, Tab,\n"
    "                      Home, End, Left, Right, Up, Down, PgUp, PgDn, Ins, Del, F1..F10,\n"
    "                      Ctrl+A..Ctrl+Z, Ctrl+Shift+Z\n"
    "  type TEXT           the rest of the line (after one blank) as printable keys\n"
    "  shot FILE           the screen as an 8-bit indexed PNG (pixels are colour indices)\n"
    "  close               the window is closed: the program ends as its window's close does\n";

// A statement that is not understood is shown in its error cut to this many characters.
inline constexpr std::size_t kShownStatementMax = 80;

enum class StatementKind { Wait, Move, Press, Release, Click, Wheel, Drop, Key, Shot, Close };

struct Statement {
  StatementKind kind = StatementKind::Wait;
  int line = 0;          // 1-based line of the script
  uint32_t wait_ms = 0;  // Wait
  int x_px = 0;          // Move, Click
  int y_px = 0;
  unsigned button = 1;    // Press, Release, Click: the button's bit
  int wheel_notches = 0;  // Wheel: positive up (away from the user), negative down
  std::vector<int> keys;  // Key and type: the key codes to queue, in order
  std::string file;       // Shot, Drop
};

// Reads the whole script. False with `error` = "line N: STATEMENT (reason)" for the first
// statement it does not understand (a long one cut to kShownStatementMax characters, the last
// three of them "..."); `statements` is then incomplete.
bool ParseScript(const std::string& text, std::vector<Statement>& statements, std::string& error);

// The key codes of one key name (a printable character, Enter, Esc, F1, Ctrl+A, ...): one code,
// or 0 and the scan code for an extended key. False for a name it does not know.
bool KeyNameCodes(const std::string& name, std::vector<int>& codes);

}  // namespace platform
