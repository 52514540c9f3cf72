// talmo-pilot: TALMERON's pilot files from the shell. Exit status 0 when done, 1 for a pilot or
// value that cannot be used (one line on standard error, nothing written), 2 for a command
// line that is not understood.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/problem.h"
#include "credits/credits.h"
#include "pilot/pilot_backup.h"
#include "start/program_start.h"

namespace {

constexpr const char* kFooter =
    R"(PILOT is a pilot's name, found in the current directory without regard to
case (smith finds SMITH.PLT), or the path of a pilot file (pilots/smith.plt).
NAME.BAK is the pilot's backup: show, json and diff read it.

Examples:
  talmo-pilot show smith
  talmo-pilot json smith > smith.json
  talmo-pilot apply smith.json smith
  talmo-pilot set smith pilot_status=alive pilot_rank=general maze_level[0]=8
  talmo-pilot diff smith pilots/smith.plt
  talmo-pilot diff smith.bak smith         # what the last save changed
  talmo-pilot restore smith

Exit status: 0 done (diff: the pilots are equal), 1 a pilot or a value that cannot
be used, nothing written (diff: the pilots differ), 2 a command line that is not
understood.)";

const std::string kPilotHelp = "a pilot's name, or the path of a pilot file";

}  // namespace

// Declares the command line, parses it, passes on the backup choice and then runs the one command
// that was named. The steps depend on that order, since the variables bound to the options hold
// their values only after the parse. A parse that fails ends the program before any command has
// run.
int main(int argc, char** argv) {
  CLI::App app(
      "Pilot files of the TALMERON editor from the shell: show them, turn them into\n"
      "JSON and back, set fields, compare two pilots, rescue a pilot, take a save back.",
      "talmo-pilot");
  // The credits are NOTICE's, built in, as talmo prints them.
  std::string version = std::string("talmo-pilot ") + TALMO_VERSION + "\n" +
                        std::string(credits::Text());
  while (!version.empty() && version.back() == '\n') version.pop_back();
  // CLI11 ends the version text with a newline itself, so those at the end of the credits have
  // been taken off.
  app.set_version_flag("--version", version);
  app.footer(kFooter);
  // Exactly one command must be named; with none the parse fails and the exit status is 2.
  app.require_subcommand(1);
  // "/..." is a path or a switch of the editor's, on every system.
  app.allow_windows_style_options(false);
  // Options of the program may stand after the command too.
  app.fallthrough();
  bool no_backup = false;
  // The flag belongs to the program and not to a command, yet "set smith pilot_rank=5 --no-backup"
  // works through the fallthrough above.
  app.add_flag("--no-backup", no_backup,
               "keep no NAME.BAK of a pilot file that set, apply or rescue replaces");

  // The commands share these variables. Since one command runs at a time, pilot_a can stand for
  // the PILOT of each of them, and for the first of the two that diff takes.
  std::string pilot_a;
  std::string pilot_b;
  std::string json_file;
  std::vector<std::string> assignments;

  CLI::App* show = app.add_subcommand("show", "every field with its screen label and value");
  // The empty type name keeps CLI11's own word for a string option, TEXT, out of the help. The
  // other positional arguments do the same.
  show->add_option("PILOT", pilot_a, kPilotHelp)->required()->type_name("");
  show->footer(
      "The fields stand grouped as the main screen groups them, their values in the\n"
      "screen's text forms (ALIVE, LIEUTENANT, YES, numbers in decimal).");

  CLI::App* json = app.add_subcommand("json", "the record as one JSON object");
  json->add_option("PILOT", pilot_a, kPilotHelp)->required()->type_name("");
  json->footer(
      "Every field under a snake_case key made from its name; arrays for the per-craft,\n"
      "per-tour and per-mission fields (counted from 0), objects keyed by craft type\n"
      "for kills and captures, enumerations as numbers with their text beside them\n"
      "(pilot_status_text), and the bytes the editor does not show under \"unshown\" in\n"
      "hex, so that json and then apply give the file back byte for byte.");

  CLI::App* apply = app.add_subcommand("apply", "write the record a JSON file describes");
  // Positional arguments are filled in the order in which they are added, so JSON has to be added
  // before PILOT for "apply smith.json smith" to read as it should.
  apply->add_option("JSON", json_file, "the JSON file (- for standard input)")
      ->required()
      ->type_name("");
  apply->add_option("PILOT", pilot_a, kPilotHelp)->required()->type_name("");
  apply->footer(
      "A key left out keeps the pilot's value; an unknown key or a value its field\n"
      "cannot hold is an error, and nothing is written. A pilot that does not exist\n"
      "yet is made from an empty record.");

  CLI::App* set = app.add_subcommand("set", "set fields to values");
  set->add_option("PILOT", pilot_a, kPilotHelp)->required()->type_name("");
  // A vector takes one or more values, so PILOT is added first to claim the first word and leave
  // the rest to the assignments.
  set->add_option("FIELD=VALUE", assignments, "one or more assignments")
      ->type_name("")
      ->required()
      ->check(CLI::Validator(
          [](const std::string& text) {
            // CLI11 takes a returned text as the error and an empty one as success. A word without
            // "=" is thus a command line error with status 2, while an unknown field name passes
            // here and becomes a Problem, with status 1, in AssignField.
            return text.find('=') == std::string::npos ? text + " has no \"=\"" : std::string();
          },
          ""));
  set->footer(
      "FIELD is a JSON key, with [i] for an array's place (from 0) or .name for a kill\n"
      "or capture entry: pilot_rank, maze_level[0], tour_score[2][13], kills.mines.\n"
      "VALUE is a number in decimal or $hex within the editor's limits for the field,\n"
      "or for enumerations and flags their text in any case: alive, general, yes, n.\n"
      "Either every assignment is made or, on the first bad one, none.\n\n"
      "  talmo-pilot set smith pilot_status=alive kalidor_crescent=2 kills.mines=$10");

  CLI::App* diff = app.add_subcommand("diff", "the fields in which two pilots differ");
  diff->add_option("PILOT_A", pilot_a, kPilotHelp)->required()->type_name("");
  diff->add_option("PILOT_B", pilot_b, kPilotHelp)->required()->type_name("");
  diff->footer(
      "One line for each field that differs, with both values:\n"
      "  pilot_rank: LIEUTENANT (2) -> GENERAL (5)\n"
      "Exit status 0 when the records are equal, 1 when they differ.");

  CLI::App* rescue = app.add_subcommand("rescue", "set the pilot's status to alive");
  rescue->add_option("PILOT", pilot_a, kPilotHelp)->required()->type_name("");
  rescue->footer(
      "As the editor's /R switch: only the status changes, everything else of the\n"
      "file stays, bytes after the record included.");

  CLI::App* restore = app.add_subcommand("restore", "swap the pilot file and its backup");
  restore->add_option("PILOT", pilot_a, kPilotHelp)->required()->type_name("");
  restore->footer(
      "Every save that replaces a pilot file keeps the old one beside it as NAME.BAK.\n"
      "restore swaps the two, so that a second restore undoes the first; a pilot\n"
      "file that is gone (deleted in the editor) is brought back from its backup.");

  // The parse has a try block of its own, so that a command line error gives 2 and a failure
  // inside a command gives 1.
  try {
    // CLI11 takes the arguments last first.
    std::vector<std::string> arguments = start::ProgramArguments(argc, argv);
    // Without the reversal "show smith" would be read as "smith show".
    std::reverse(arguments.begin(), arguments.end());
    app.parse(arguments);
  } catch (const CLI::ParseError& e) {
    // CLI11 also reports --help and --version by throwing. For these exit prints the text and
    // returns 0; its various codes for real errors all become 2.
    return app.exit(e) == 0 ? 0 : 2;
  }

  // This has to come after the parse, which fills no_backup, and before the commands, which may
  // save a pilot file.
  pilot::SetBackupsKept(!no_backup);
  try {
    // A subcommand converts to true when the parse has met it. What the command returns becomes
    // the exit status as it is, which is how diff can give 1 without an error message.
    if (*show) return cli::ShowPilot(pilot_a);
    if (*json) return cli::PrintJson(pilot_a);
    if (*apply) return cli::ApplyJsonFile(json_file, pilot_a);
    if (*set) return cli::SetFields(pilot_a, assignments);
    if (*diff) return cli::DiffPilots(pilot_a, pilot_b);
    if (*rescue) return cli::RescuePilotFile(pilot_a);
    if (*restore) return cli::RestorePilotFile(pilot_a);
  } catch (const cli::Problem& problem) {
    // Problem derives from std::runtime_error, so its handler has to stay ahead of the one for
    // std::exception to be reached.
    std::cerr << "talmo-pilot: " << problem.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    // Nothing the commands meet ends the program without a word; nothing is written then.
    std::cerr << "talmo-pilot: " << e.what() << "\n";
    return 1;
  }
  // Reached only by a command that was declared above but has no line in the list of calls, so a
  // new command needs both.
  return 2;
}
