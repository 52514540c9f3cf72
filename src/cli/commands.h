// The commands of talmo-pilot. Each takes its arguments as the command line gave them, writes
// what it shows to standard output and gives the exit status; a pilot or value that cannot be
// used throws a Problem before anything is written.
#pragma once

#include <string>
#include <vector>

namespace cli {

// Every field with its screen label, grouped as the main screen groups them.
int ShowPilot(const std::string& pilot);
// The record as one JSON object.
int PrintJson(const std::string& pilot);
// Writes the record the JSON file ("-": standard input) describes into the pilot; a pilot that
// does not exist yet is made, from an empty record.
int ApplyJsonFile(const std::string& json_file, const std::string& pilot);
// Sets fields, each "FIELD=VALUE", all or none.
int SetFields(const std::string& pilot, const std::vector<std::string>& assignments);
// One line for each slot or unshown run that differs; 1 when any does, 0 when none.
int DiffPilots(const std::string& pilot_a, const std::string& pilot_b);
// The rescue switch's work: status to alive in the file, the rest of it kept.
int RescuePilotFile(const std::string& pilot);
// Swaps the pilot file and its backup; a pilot file that is gone comes back from its backup.
int RestorePilotFile(const std::string& pilot);

}  // namespace cli
