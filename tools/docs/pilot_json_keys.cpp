// Writes the JSON key table of docs/pilot-json.md from the field table:
//   build/pilot_json_keys docs/pilot-json.md     (rewrites the table in the file)
//   build/pilot_json_keys                        (prints it)
#include <fstream>
#include <iostream>
#include <sstream>

#include "cli/key_table.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cout << cli::KeyTableMarkdown();
    return 0;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  std::stringstream document;
  document << in.rdbuf();
  const std::string current = cli::WithCurrentKeyTable(document.str());
  if (current == document.str() && current.find(cli::kKeyTableBegin) == std::string::npos) {
    std::cerr << argv[1] << ": has no key table to replace\n";
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << current;
  return out ? 0 : 1;
}
