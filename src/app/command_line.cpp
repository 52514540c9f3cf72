// Reading the command line with CLI11. Every option and every parameter is taken in the
// order given (CLI11's parse order), so that --open and -C run between the switches exactly
// where they stand. CLI11 stops at nothing here: unknown options are kept aside as extras,
// options take at most one value each time they are given, and a bad value is ours to judge.
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <map>
#include <string_view>

#include "platform/backend.h"

namespace app {
namespace {

enum class OptionId { Help, Version, Open, Directory, NoTitle, NoBackup, Scale, Fullscreen, Window };

struct OptionEntry {
  OptionId id;
  std::string_view names;  // CLI11's form: "-h,--help"
  std::string_view value;  // the value's name in the usage; empty for a flag
  std::string_view help;   // '\n' starts a further line of the usage
};

constexpr std::array<OptionEntry, 9> kOptions = {{
    {OptionId::Help, "-h,--help", "", "print this help and end"},
    {OptionId::Version, "--version", "", "print the version and the credits and end"},
    {OptionId::Open, "--open", "PATH",
     "load the pilot file PATH and work in its folder,\nor work in the folder PATH"},
    {OptionId::Directory, "-C,--directory", "DIR", "work in the folder DIR"},
    {OptionId::NoTitle, "--no-title", "", "start without the title screen"},
    {OptionId::NoBackup, "--no-backup", "", "keep no NAME.BAK of a pilot file a save replaces"},
    {OptionId::Scale, "--scale", "MODE",
     "integer (whole factors) or fit (fills the window); F10 switches"},
    {OptionId::Fullscreen, "--fullscreen", "", "start in full screen; F11 or Alt+Enter switches"},
    {OptionId::Window, "--window", "WxH", "the window's size, at least 640x480"},
}};

constexpr std::size_t kUsageColumn = 24;
constexpr int kLargestWindowSide_px = 16384;

std::string Complaint(std::string_view text) { return "talmo: " + std::string(text); }

// "-h,--help" as the usage shows it: "-h, --help"; a long name alone is indented to line up.
std::string UsageNames(std::string_view names) {
  std::string shown;
  if (names.rfind("--", 0) == 0) shown = "    ";
  for (char c : names) {
    if (c == ',') shown += ", ";
    else shown += c;
  }
  return shown;
}

// The long name of an option, for messages.
std::string LongName(std::string_view names) {
  return std::string(names.substr(names.rfind("--")));
}

bool ParsePositive(std::string_view text, int& value) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc{} && end == text.data() + text.size() && value > 0;
}

bool ParseScale(const std::string& text, ui::ScaleMode& mode) {
  if (text == "integer") mode = ui::ScaleMode::Integer;
  else if (text == "fit") mode = ui::ScaleMode::Fit;
  else return false;
  return true;
}

struct Parsed {
  CLI::App cli{"talmo"};
  std::map<OptionId, CLI::Option*> options;
  CLI::Option* parameters = nullptr;
  std::vector<std::string> parameter_values;  // bound, so that each one is kept
};

void Declare(Parsed& p) {
  p.cli.set_help_flag();
  p.cli.allow_extras();
  // The DOS switches ("/?", "/Rname", "/Lname") are parameters on every system.
  p.cli.allow_windows_style_options(false);
  for (const OptionEntry& entry : kOptions) {
    const std::string names(entry.names);
    CLI::Option* option = nullptr;
    if (entry.value.empty()) {
      option = p.cli.add_flag(names);
    } else {
      // At most one value each time; none at all is ours to report.
      option = p.cli.add_option(names)
                   ->expected(0, 1)
                   ->allow_extra_args(false)
                   ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    }
    p.options[entry.id] = option;
  }
  p.parameters = p.cli.add_option("parameters", p.parameter_values);
}

const OptionEntry& EntryOf(OptionId id) {
  for (const OptionEntry& entry : kOptions) {
    if (entry.id == id) return entry;
  }
  return kOptions[0];
}

// What a flag sets; null for an option with a value.
bool* FlagOf(OptionId id, CommandLine& line) {
  switch (id) {
    case OptionId::Help:
      return &line.help;
    case OptionId::Version:
      return &line.version;
    case OptionId::NoTitle:
      return &line.no_title;
    case OptionId::NoBackup:
      return &line.no_backup;
    case OptionId::Fullscreen:
      return &line.window.fullscreen;
    default:
      return nullptr;
  }
}

// One option given once, with its value (a flag's value is "true" unless one was attached).
void TakeOption(OptionId id, const std::string& value, CommandLine& line) {
  const std::string name = LongName(EntryOf(id).names);
  if (bool* flag = FlagOf(id, line); flag != nullptr) {
    if (value == "true") *flag = true;
    else line.complaints.push_back(Complaint(name + " takes no value"));
    return;
  }
  switch (id) {
    case OptionId::Open:
    case OptionId::Directory:
      if (value.empty()) {
        line.complaints.push_back(
            Complaint(name + (id == OptionId::Open ? " needs a path" : " needs a folder")));
      } else {
        line.steps.push_back(
            Step{id == OptionId::Open ? StepKind::Open : StepKind::Directory, value, false});
      }
      break;
    case OptionId::Scale:
      if (!ParseScale(value, line.window.scale)) {
        line.window.scale = ui::ScaleMode::Default;
        line.complaints.push_back(Complaint("--scale takes integer or fit, not \"" + value +
                                            "\"; the default is used"));
      }
      break;
    case OptionId::Window:
      if (!ParseWindowSize(value, line.window.width_px, line.window.height_px)) {
        line.window.width_px = 0;
        line.window.height_px = 0;
        line.complaints.push_back(Complaint("--window takes WIDTHxHEIGHT of at least 640x480, not \"" +
                                            value + "\"; the default is used"));
      }
      break;
    default:
      break;
  }
}

}  // namespace

bool ParseWindowSize(const std::string& text, int& width_px, int& height_px) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  int width = 0;
  int height = 0;
  const std::string_view view(text);
  if (!ParsePositive(view.substr(0, x), width) || !ParsePositive(view.substr(x + 1), height)) {
    return false;
  }
  if (width < platform::kFrameWidth || height < platform::kFrameHeight ||
      width > kLargestWindowSide_px || height > kLargestWindowSide_px) {
    return false;
  }
  width_px = width;
  height_px = height;
  return true;
}

CommandLine ParseCommandLine(const std::vector<std::string>& params) {
  CommandLine line;
  Parsed p;
  Declare(p);
  // CLI11 takes the words last first.
  std::vector<std::string> words(params.rbegin(), params.rend());
  try {
    p.cli.parse(words);
  } catch (const CLI::ParseError& error) {
    // What was read before the error still counts.
    line.complaints.push_back(Complaint(error.what()));
  }

  std::map<const CLI::Option*, std::size_t> taken;  // values used so far, per option
  for (const CLI::Option* option : p.cli.parse_order()) {
    const std::size_t index = taken[option]++;
    if (index >= option->results().size()) continue;
    const std::string& value = option->results()[index];
    if (option == p.parameters) {
      line.steps.push_back(Step{StepKind::Parameter, value, false});
      continue;
    }
    for (const auto& [id, declared] : p.options) {
      if (declared == option) TakeOption(id, value, line);
    }
  }
  // A parameter is the last word when nothing came after it.
  const CLI::Option* final_read = p.cli.parse_order().empty() ? nullptr : p.cli.parse_order().back();
  if (final_read == p.parameters && !line.steps.empty() && !params.empty() &&
      line.steps.back().kind == StepKind::Parameter && line.steps.back().text == params.back()) {
    line.steps.back().last = true;
  }
  for (const std::string& extra : p.cli.remaining()) {
    if (extra == "--" || extra.empty() || extra[0] != '-') continue;
    line.complaints.push_back(Complaint("unknown option " + extra + " (try --help)"));
  }
  return line;
}

std::vector<std::string> OptionUsage() {
  std::vector<std::string> lines = {
      "Usage: talmo [OPTION]... [SWITCH]... [PILOT FILE OR FOLDER]",
      "",
      "Options:",
  };
  for (const OptionEntry& entry : kOptions) {
    std::string text = "  " + UsageNames(entry.names);
    if (!entry.value.empty()) text += " " + std::string(entry.value);
    std::string_view help = entry.help;
    for (std::size_t end = help.find('\n');; end = help.find('\n')) {
      text.resize(std::max(text.size() + 2, kUsageColumn), ' ');
      lines.push_back(text + std::string(help.substr(0, end)));
      if (end == std::string_view::npos) break;
      help.remove_prefix(end + 1);
      text.clear();
    }
  }
  lines.insert(lines.end(), {
      "",
      "Options, switches and paths act from left to right. A parameter that names an existing",
      "pilot file or folder is taken as --open; an absolute path that begins with /l or /r is",
      "read as a switch, so give such paths with --open.",
      "",
  });
  return lines;
}

}  // namespace app
