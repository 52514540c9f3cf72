// Reading the headless script. Every statement is checked before the program starts, so a
// typing error stops the run with its line instead of making it wait for input that never comes.
#include "platform/headless/script.h"

#include <array>
#include <charconv>
#include <sstream>
#include <string_view>

#include "base/ascii.h"
#include "platform/backend.h"

namespace platform {
namespace {

constexpr int kFrameRight = 639;
constexpr int kFrameBottom = 479;

struct NamedKey {
  std::string_view name;
  int code;  // the code itself, or the scan code when `extended`
  bool extended;
};

constexpr std::array<NamedKey, 25> kNamedKeys = {{
    {"Enter", 13, false}, {"Esc", 27, false}, {"Backspace", 8, false}, {"Tab", 9, false},
    {"Home", 71, true},   {"End", 79, true},  {"Left", 75, true},      {"Right", 77, true},
    {"Up", 72, true},     {"Down", 80, true}, {"PgUp", 73, true},      {"PgDn", 81, true},
    {"Ins", 82, true},    {"Del", 83, true},  {"F1", 59, true},        {"F2", 60, true},
    {"F3", 61, true},     {"F4", 62, true},   {"F5", 63, true},        {"F6", 64, true},
    {"F7", 65, true},     {"F8", 66, true},   {"F9", 67, true},        {"F10", 68, true},
    {"Space", 32, false},
}};

bool Printable(char c) { return c >= 32 && c <= 126; }

// Splits at blanks; a word that begins with '#' ends the statement (the rest is a comment).
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream in{std::string(text)};
  std::string word;
  while (in >> word) {
    if (word[0] == '#') break;
    words.push_back(word);
  }
  return words;
}

bool ParseInt(const std::string& word, int low, int high, int& value) {
  int parsed = 0;
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, parsed);
  if (ec != std::errc{} || ptr != end || parsed < low || parsed > high) return false;
  value = parsed;
  return true;
}

bool ParseButton(const std::string& word, unsigned& bit) {
  if (word == "left") bit = 1u;
  else if (word == "right") bit = 2u;
  else if (word == "middle") bit = 4u;
  else return false;
  return true;
}

bool ParsePoint(const std::vector<std::string>& w, Statement& s) {
  return ParseInt(w[1], 0, kFrameRight, s.x_px) && ParseInt(w[2], 0, kFrameBottom, s.y_px);
}

// Each reader below fills `s` from its statement and gives what is wrong, or "" when nothing is.

// The text is the rest of the line after exactly one blank, '#' included.
std::string ReadType(std::string_view text, Statement& s) {
  if (text.size() < 6 || text[4] != ' ') return "type needs a text";
  s.kind = StatementKind::Key;
  for (char c : text.substr(5)) {
    if (!Printable(c)) return "only printable characters can be typed";
    s.keys.push_back(static_cast<unsigned char>(c));
  }
  return "";
}

// A file dropped on the window: the path is the rest of the line after one blank, as `type`.
std::string ReadDrop(std::string_view text, Statement& s) {
  if (text.size() < 6 || text[4] != ' ') return "drop needs a path";
  s.kind = StatementKind::Drop;
  s.file = std::string(text.substr(5));
  return "";
}

// The name is the first word whatever it is ('#' too); only a later word starts a comment.
std::string ReadKeyStatement(std::string_view text, Statement& s) {
  std::istringstream in{std::string(text.substr(3))};
  std::string name;
  std::string extra;
  in >> name;
  const bool more = static_cast<bool>(in >> extra) && extra[0] != '#';
  if (name.empty() || more) return "key needs one key name";
  s.kind = StatementKind::Key;
  return KeyNameCodes(name, s.keys) ? "" : "unknown key name";
}

std::string ReadWait(const std::vector<std::string>& w, Statement& s) {
  s.kind = StatementKind::Wait;
  int ms = 0;
  if (w.size() != 2 || !ParseInt(w[1], 0, 1'000'000'000, ms)) return "wait needs milliseconds";
  s.wait_ms = static_cast<uint32_t>(ms);
  return "";
}

std::string ReadPointStatement(const std::vector<std::string>& w, Statement& s) {
  s.kind = w[0] == "move" ? StatementKind::Move : StatementKind::Click;
  const std::size_t most = s.kind == StatementKind::Click ? 4 : 3;
  if (w.size() < 3 || w.size() > most || !ParsePoint(w, s)) return "needs X 0..639 and Y 0..479";
  if (w.size() == 4 && !ParseButton(w[3], s.button)) return "the button is left, right or middle";
  return "";
}

std::string ReadButtonStatement(const std::vector<std::string>& w, Statement& s) {
  s.kind = w[0] == "press" ? StatementKind::Press : StatementKind::Release;
  if (w.size() > 2 || (w.size() == 2 && !ParseButton(w[1], s.button))) {
    return "the button is left, right or middle";
  }
  return "";
}

std::string ReadWheel(const std::vector<std::string>& w, Statement& s) {
  s.kind = StatementKind::Wheel;
  int notches = 1;
  if (w.size() < 2 || w.size() > 3 || (w[1] != "up" && w[1] != "down") ||
      (w.size() == 3 && !ParseInt(w[2], 1, 10'000, notches))) {
    return "wheel needs up or down and at most 10000 notches";
  }
  s.wheel_notches = w[1] == "up" ? notches : -notches;
  return "";
}

std::string ReadShot(const std::vector<std::string>& w, Statement& s) {
  s.kind = StatementKind::Shot;
  if (w.size() != 2) return "shot needs one file name";
  s.file = w[1];
  return "";
}

std::string ReadClose(const std::vector<std::string>& w, Statement& s) {
  s.kind = StatementKind::Close;
  return w.size() == 1 ? "" : "close takes nothing";
}

// One statement from its line (not blank, not a comment line).
std::string ReadStatement(std::string_view text, Statement& s) {
  text.remove_prefix(text.find_first_not_of(" \t"));
  const std::string_view word = text.substr(0, text.find_first_of(" \t"));
  if (word == "type") return ReadType(text, s);
  if (word == "key") return ReadKeyStatement(text, s);
  if (word == "drop") return ReadDrop(text, s);
  const std::vector<std::string> w = Words(text);
  // Blanks other than space and tab split words too: such a line may hold none.
  if (w.empty()) return "unknown statement";
  if (w[0] == "wait") return ReadWait(w, s);
  if (w[0] == "move" || w[0] == "click") return ReadPointStatement(w, s);
  if (w[0] == "press" || w[0] == "release") return ReadButtonStatement(w, s);
  if (w[0] == "wheel") return ReadWheel(w, s);
  if (w[0] == "shot") return ReadShot(w, s);
  if (w[0] == "close") return ReadClose(w, s);
  return "unknown statement";
}

}  // namespace

bool KeyNameCodes(const std::string& name, std::vector<int>& codes) {
  if (name.size() == 1 && Printable(name[0])) {
    codes.push_back(static_cast<unsigned char>(name[0]));
    return true;
  }
  for (const NamedKey& key : kNamedKeys) {
    if (!base::EqualsIgnoringCase(name, key.name)) continue;
    if (key.extended) codes.push_back(0);
    codes.push_back(key.code);
    return true;
  }
  if (base::EqualsIgnoringCase(name, "Ctrl+Shift+Z")) {
    codes.push_back(0);
    codes.push_back(kScanCtrlShiftZ);
    return true;
  }
  if (name.size() == 6 && base::EqualsIgnoringCase(name.substr(0, 5), "Ctrl+") &&
      base::IsAsciiLetter(name[5])) {
    codes.push_back(base::AsciiUpper(name[5]) - 'A' + 1);
    return true;
  }
  return false;
}

bool ParseScript(const std::string& text, std::vector<Statement>& statements, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    Statement s;
    s.line = number;
    const std::string reason = ReadStatement(line, s);
    if (!reason.empty()) {
      std::string shown = line.substr(start);
      while (!shown.empty() && (shown.back() == ' ' || shown.back() == '\t')) shown.pop_back();
      if (shown.size() > kShownStatementMax) {
        shown = shown.substr(0, kShownStatementMax - 3) + "...";
      }
      error = "line " + std::to_string(number) + ": " + shown + " (" + reason + ")";
      return false;
    }
    statements.push_back(std::move(s));
  }
  return true;
}

}  // namespace platform
