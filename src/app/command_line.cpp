// Reading the command line with CLI11, which also writes the options' usage. Every option and
// every parameter is taken in the order given (CLI11's parse order), so that --open and -C run
// between the switches exactly where they stand. CLI11 stops at nothing here: unknown options
// are kept aside as extras, options take at most one value each time they are given, and a bad
// value is ours to judge.
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string_view>

#include "ui/graphics.h"

namespace app {
namespace {

constexpr int kLargestWindowSide_px = 16384;

constexpr const char* kUsageEnd =
    "Options, switches and paths act from left to right. A parameter that names an existing\n"
    "pilot file or folder is taken as --open; an absolute path that begins with /l or /r is\n"
    "read as a switch, so give such paths with --open.\n"
    "\n"
    "Keys: Ctrl+Z undoes the last change on the main screen, Ctrl+Y or Ctrl+Shift+Z redoes\n"
    "it. In the LOAD list, Up, Down, PgUp, PgDn, Home, End and typed names move, Enter loads,\n"
    "Esc cancels. Enter or Space presses Continue.\n";

std::string Complaint(std::string_view text) { return "talmo: " + std::string(text); }

// CLI11's usage, as GNU programs write theirs: "-h, --help", a long name alone indented.
class Usage : public CLI::Formatter {
 public:
  Usage() { column_width(24); }
  std::string make_usage(const CLI::App*, std::string) const override {
    return "Usage: talmo [OPTION]... [SWITCH]... [PILOT FILE OR FOLDER]\n";
  }
  std::string make_positionals(const CLI::App*) const override { return {}; }  // in the usage
  std::string make_option_name(const CLI::Option* option, bool positional) const override {
    if (positional) return CLI::Formatter::make_option_name(option, positional);
    const auto& shorts = option->get_snames();
    return (shorts.empty() ? "   " : "-" + shorts[0] + ",") + " --" + option->get_lnames()[0];
  }
};

// What an option does with one value it was given (a flag's is "true" unless one was attached).
using Take = std::function<void(const std::string& value)>;

struct Declared {
  CLI::App cli{"", "talmo"};
  std::map<const CLI::Option*, Take> takes;
  CLI::Option* parameters = nullptr;
  std::vector<std::string> parameter_values;  // bound, so that each one is kept
};

bool ParsePositive(std::string_view text, int& value) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc{} && end == text.data() + text.size() && value > 0;
}

void TakeScale(const std::string& value, CommandLine& line) {
  if (value == "integer") {
    line.window.scale = ui::ScaleMode::Integer;
  } else if (value == "fit") {
    line.window.scale = ui::ScaleMode::Fit;
  } else {
    line.window.scale = ui::ScaleMode::Default;
    line.complaints.push_back(
        Complaint("--scale takes integer or fit, not \"" + value + "\"; the default is used"));
  }
}

void TakeWindow(const std::string& value, CommandLine& line) {
  if (!ParseWindowSize(value, line.window.width_px, line.window.height_px)) {
    line.window.width_px = 0;
    line.window.height_px = 0;
    line.complaints.push_back(Complaint("--window takes WIDTHxHEIGHT of at least 640x480, not \"" +
                                        value + "\"; the default is used"));
  }
}

void Declare(Declared& d, CommandLine& line) {
  CLI::App& cli = d.cli;
  cli.set_help_flag();  // --help is an ordinary flag: the switches' help follows the usage
  cli.allow_extras();
  // The DOS switches ("/?", "/Rname", "/Lname") are parameters on every system.
  cli.allow_windows_style_options(false);
  cli.allow_windows_style_options(false);  // "/R" and "/L" are switches, not options
  cli.formatter(std::make_shared<Usage>());
  cli.footer(kUsageEnd);
  const auto flag = [&](const std::string& names, bool& target, const std::string& help) {
    CLI::Option* option = cli.add_flag(names)->description(help);
    d.takes[option] = [&line, &target, name = option->get_name()](const std::string& value) {
      if (value == "true") target = true;
      else line.complaints.push_back(Complaint(name + " takes no value"));
    };
  };
  const auto valued = [&](const std::string& names, const std::string& value_name,
                          const std::string& help, Take take) {
    // At most one value each time; none at all is ours to report.
    CLI::Option* option = cli.add_option(names)
                              ->description(help)
                              ->option_text(value_name)
                              ->expected(0, 1)
                              ->allow_extra_args(false)
                              ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    d.takes[option] = std::move(take);
  };
  const auto step = [&line](StepKind kind, const char* missing) {
    return [&line, kind, missing](const std::string& value) {
      if (value.empty()) line.complaints.push_back(Complaint(missing));
      else line.steps.push_back(Step{kind, value, false});
    };
  };

  flag("-h,--help", line.help, "print this help and end");
  flag("--version", line.version, "print the version and the credits and end");
  valued("--open", "PATH",
         "load the pilot file PATH and work in its folder,\nor work in the folder PATH",
         step(StepKind::Open, "--open needs a path"));
  valued("-C,--directory", "DIR", "work in the folder DIR",
         step(StepKind::Directory, "--directory needs a folder"));
  flag("--no-title", line.no_title, "start without the title screen");
  flag("--no-backup", line.no_backup, "keep no NAME.BAK of a pilot file a save replaces");
  valued("--scale", "MODE", "integer (whole factors) or fit (fills the window); F10 switches",
         [&line](const std::string& value) { TakeScale(value, line); });
  flag("--fullscreen", line.window.fullscreen, "start in full screen; F11 or Alt+Enter switches");
  valued("--window", "WxH", "the window's size, at least 640x480",
         [&line](const std::string& value) { TakeWindow(value, line); });
  d.parameters = cli.add_option("parameters", d.parameter_values);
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
  if (width < ui::kScreenWidth || height < ui::kScreenHeight || width > kLargestWindowSide_px ||
      height > kLargestWindowSide_px) {
    return false;
  }
  width_px = width;
  height_px = height;
  return true;
}

CommandLine ParseCommandLine(const std::vector<std::string>& params) {
  CommandLine line;
  Declared d;
  Declare(d, line);
  // CLI11 takes the words last first.
  std::vector<std::string> words(params.rbegin(), params.rend());
  try {
    d.cli.parse(words);
  } catch (const CLI::ParseError& error) {
    // What was read before the error still counts.
    line.complaints.push_back(Complaint(error.what()));
  }

  std::map<const CLI::Option*, std::size_t> taken;  // values used so far, per option
  for (const CLI::Option* option : d.cli.parse_order()) {
    const std::size_t index = taken[option]++;
    if (index >= option->results().size()) continue;
    const std::string& value = option->results()[index];
    if (option == d.parameters) line.steps.push_back(Step{StepKind::Parameter, value, false});
    else d.takes.at(option)(value);
  }
  // A parameter is the last word when nothing came after it.
  const auto& order = d.cli.parse_order();
  if (!order.empty() && order.back() == d.parameters && !line.steps.empty() && !params.empty() &&
      line.steps.back().kind == StepKind::Parameter && line.steps.back().text == params.back()) {
    line.steps.back().last = true;
  }
  for (const std::string& extra : d.cli.remaining()) {
    if (extra == "--" || extra.empty() || extra[0] != '-') continue;
    line.complaints.push_back(Complaint("unknown option " + extra + " (try --help)"));
  }
  return line;
}

std::vector<std::string> OptionUsage() {
  CommandLine unused;
  Declared d;
  Declare(d, unused);
  std::istringstream help(d.cli.help());
  std::vector<std::string> lines;
  for (std::string text; std::getline(help, text);) lines.push_back(text);
  return lines;
}

}  // namespace app
