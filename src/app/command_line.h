// The command line of talmo: the DOS switches, unchanged, and the GNU-style options a desktop
// user expects. It is read here, in one place, before anything runs; the steps that act on
// files and folders then run from left to right (startup.cpp).
//
// Glossary
//   parameter  one word of the command line that is no option: a DOS switch ("/L", "/?", "/R"
//              after upper-casing), a pilot file or folder given bare, or a word the switches
//              ignore.
//   step       a parameter, an --open or a -C, in the order they were given.
#pragma once

#include <string>
#include <vector>

#include "ui/window.h"

namespace app {

enum class StepKind { Parameter, Open, Directory };

struct Step {
  StepKind kind = StepKind::Parameter;
  std::string text;   // the parameter as given, or the option's value (may be empty)
  bool last = false;  // a parameter that is the last word of the command line
};

struct CommandLine {
  bool help = false;       // --help or -h
  bool version = false;    // --version
  bool no_title = false;   // --no-title
  bool no_backup = false;  // --no-backup
  ui::WindowSettings window;
  std::vector<Step> steps;
  // Lines for standard error, one for each option that was not understood or had a bad value.
  std::vector<std::string> complaints;
};

// Reads the program's parameters (without the program name). Never fails: what it does not
// understand becomes a complaint and is otherwise passed by.
CommandLine ParseCommandLine(const std::vector<std::string>& params);

// The usage of the options, printed by --help before the help text of the switches.
std::vector<std::string> OptionUsage();

// "WIDTHxHEIGHT" with both at least the frame's 640x480; false for anything else.
bool ParseWindowSize(const std::string& text, int& width_px, int& height_px);

}  // namespace app
