// Start-up and the ways out. Before graphics start everything is console lines; afterwards a
// fatal condition closes graphics first so that its line is seen.
#include "app/startup.h"

#include <array>
#include <cstddef>
#include <iostream>
#include <new>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/main_loop.h"
#include "app/open_path.h"
#include "app/title_screen.h"
#include "app/window_icon.h"
#include "app/window_title.h"
#include "base/ascii.h"
#include "credits/credits.h"
#include "edit/editor_state.h"
#include "pilot/pilot_backup.h"
#include "pilot/pilot_file.h"
#include "pilot/pilot_record.h"
#include "ui/exit_chain.h"
#include "ui/graphics.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/window.h"

namespace app {
namespace {

constexpr std::size_t kBannerWidth = 75;
constexpr std::size_t kCreditColumn = 58;  // column 59, counted from 0

// The credit text stands from column 59 of each banner line.
constexpr std::array<std::string_view, 4> kBannerLeft = {"TALMERON Editor  Ver. " TALMO_VERSION, "",
                                                         "", ""};
constexpr std::array<std::string_view, 4> kBannerCredit = {"TALMERON team", "Pilot file editor",
                                                           "for the desktop", "Type /? for help."};

constexpr std::array<std::string_view, 16> kHelpText = {
    "Valid command line parameters are as follows.  It is NOT necessary to use",
    "any command line parameters, but, as many as you like may be specified",
    "as fit on the command line.  They are executed from left to right.",
    "",
    " REVIVE/RESCUE (Changes your pilot's status from DEAD or CAPTURED to",
    "       TALMO /Rname",
    "               ^^^^ pilot name.",
    "",
    " LOAD/EDIT (Preloads the pilot you specify into the editor.",
    "       TALMO /Lname",
    "               ^^^^ pilot name.",
    "",
    " HELP (Displays this help screen.",
    "       TALMO /?",
    "",
    "",
};

constexpr std::array<std::string_view, 6> kRankTitles = {
    "Flight Cadet", "Flight Officer", "Lieutenant", "Lieutenant Commander", "Commander", "General"};
// A rank above 5 has no title; the message still names the pilot.
constexpr std::string_view kUntitledRank = "Pilot";

struct Registration {
  bool is_font = false;
  ui::BgiDriver driver = ui::BgiDriver::Cga;
  ui::BgiFont font = ui::BgiFont::Small;
  std::string_view name;
};

constexpr std::array<Registration, 9> kRegistrations = {{
    {false, ui::BgiDriver::Cga, ui::BgiFont::Small, "CGA"},
    {false, ui::BgiDriver::EgaVga, ui::BgiFont::Small, "EGA/VGA"},
    {false, ui::BgiDriver::Herc, ui::BgiFont::Small, "Herc"},
    {false, ui::BgiDriver::Att, ui::BgiFont::Small, "AT&T"},
    {false, ui::BgiDriver::Pc3270, ui::BgiFont::Small, "PC 3270"},
    {true, ui::BgiDriver::Cga, ui::BgiFont::Gothic, "Gothic"},
    {true, ui::BgiDriver::Cga, ui::BgiFont::SansSerif, "SansSerif"},
    {true, ui::BgiDriver::Cga, ui::BgiFont::Small, "Small"},
    {true, ui::BgiDriver::Cga, ui::BgiFont::Triplex, "Triplex"},
}};

// The drivers are built in; nothing is loaded from this directory.
constexpr const char* kDriverPath = "";

void EmptyLines(int count) {
  for (int i = 0; i < count; ++i) ui::ConsoleLine("");
}

std::string BannerLine(std::size_t i) {
  std::string line(kBannerLeft[i]);
  line.resize(kCreditColumn, ' ');
  line += kBannerCredit[i];
  line.resize(kBannerWidth, ' ');
  return line;
}

void PrintBanner() {
  EmptyLines(2);
  for (std::size_t i = 0; i < kBannerLeft.size(); ++i) ui::ConsoleLine(BannerLine(i));
  EmptyLines(1);
}

bool RegisterDriversAndFonts() {
  for (const Registration& r : kRegistrations) {
    const int result = r.is_font ? ui::RegisterBGIfont(r.font) : ui::RegisterBGIdriver(r.driver);
    if (result < 0) {
      ui::ConsoleLine("Graphic registration error: " + std::string(r.name));
      return false;
    }
  }
  return true;
}

void PrintHelp() {
  for (std::string_view line : kHelpText) ui::ConsoleLine(std::string(line));
}

}  // namespace

std::string UpperCaseParameter(std::string text) { return base::AsciiUpper(text); }

std::string DisplayName(const std::string& name) {
  std::string shown = name;
  for (std::size_t i = 1; i < shown.size(); ++i) {
    shown[i] = base::AsciiLower(shown[i]);
  }
  return shown;
}

std::string RankTitle(uint8_t rank) {
  return std::string(rank < kRankTitles.size() ? kRankTitles[rank] : kUntitledRank);
}

namespace {

// "/L": preload; a file that cannot be opened or read is silently not preloaded.
bool Preload(const std::string& name) {
  pilot::PilotName = name;
  if (!pilot::OpenPilotFile(name)) return false;
  const bool read = pilot::ReadPilotRecord();
  pilot::ClosePilotFile();
  return read;
}

// "/R": status to alive, directly in the file.
void Rescue(const std::string& name) {
  pilot::PilotName = name;
  const bool found = pilot::OpenPilotFile(name);
  if (found) pilot::ClosePilotFile();
  EmptyLines(3);
  if (!found) {
    ui::ConsoleLine("Could NOT find " + name + ".");
    ui::ConsoleLine("The pilot\thas NOT been rescued/ressurected!");
  } else if (!pilot::RescuePilot(name)) {
    // The file is there but could not be rewritten; it is left as it was.
    ui::ConsoleLine("Could NOT write " + pilot::PilotFileName(name) + ".");
    ui::ConsoleLine("The pilot\thas NOT been rescued/ressurected!");
  } else {
    ui::ConsoleLine(RankTitle(pilot::Get(pilot::PilotRecord, pilot::kPilotRank)) + " " +
                    DisplayName(name) + " has been rescued/resurrected!");
  }
  EmptyLines(2);
}

enum class SwitchOutcome { GoOn, Stop };

void PrintVersion() {
  ui::ConsoleLine(std::string("talmo ") + TALMO_VERSION);
  // The credits are NOTICE's, built in; they end with a line break of their own.
  std::cout << credits::Text() << std::flush;
}

void PrintUsage() {
  for (const std::string& line : OptionUsage()) ui::ConsoleLine(line);
  PrintHelp();
}

void Complain(const std::string& line) { std::cerr << line << '\n' << std::flush; }

// --open, or a pilot file or folder given bare: a path that cannot be used is reported and
// changes nothing.
void OpenStep(const std::string& path, bool& preloaded) {
  bool loaded = false;
  std::string reason;
  if (!OpenPilotPath(path, loaded, reason)) {
    Complain("talmo: cannot open " + path + ": " + reason);
  } else if (loaded) {
    preloaded = true;
  }
}

void DirectoryStep(const std::string& path) {
  std::string reason;
  if (!WorkInFolder(path, reason)) Complain("talmo: cannot work in " + path + ": " + reason);
}

// One parameter: a switch as the DOS program had it; else a pilot file or folder given bare;
// else nothing.
SwitchOutcome ParameterStep(const Step& step, bool& preloaded) {
  const std::string param = UpperCaseParameter(step.text);
  const std::string head = param.substr(0, 2);
  const std::string name = param.size() > 2 ? param.substr(2) : std::string();
  if (head == "/L") {
    preloaded = Preload(name);
  } else if (head == "/?") {
    PrintHelp();
    return SwitchOutcome::Stop;
  } else if (head == "/R") {
    Rescue(name);
    if (step.last) return SwitchOutcome::Stop;
  } else if (NamesPilotFileOrFolder(step.text)) {
    OpenStep(step.text, preloaded);
  }
  return SwitchOutcome::GoOn;
}

// The switches, --open and -C, from left to right.
SwitchOutcome RunSteps(const std::vector<Step>& steps, bool& preloaded) {
  for (const Step& step : steps) {
    switch (step.kind) {
      case StepKind::Parameter:
        if (ParameterStep(step, preloaded) == SwitchOutcome::Stop) return SwitchOutcome::Stop;
        break;
      case StepKind::Open:
        OpenStep(step.text, preloaded);
        break;
      case StepKind::Directory:
        DirectoryStep(step.text);
        break;
    }
  }
  return SwitchOutcome::GoOn;
}

bool StartGraphics() {
  int driver = ui::kVgaDriver;
  int mode = ui::kVgaHiMode;
  ui::InitGraph(driver, mode, kDriverPath);
  const int result = ui::GraphResult();
  if (result != ui::grOk) {
    ui::ConsoleLine(std::string("Graphics error: ") + ui::GraphErrorMsg(result));
    return false;
  }
  if (const std::string note = ui::TakeWindowNote(); !note.empty()) ui::ConsoleLine(note);
  ui::SetViewPort(0, 0, ui::kScreenWidth - 1, ui::kScreenHeight - 1, true);
  ui::ClearViewPort();
  return true;
}

}  // namespace

void OutOfMemory() {
  std::set_new_handler(nullptr);
  if (ui::GraphOpen()) ui::TextMode(3);
  ui::ConsoleLine("Out of memory!");
  ui::EndProgram();
}

int Main(const std::vector<std::string>& params) {
  std::set_new_handler(&OutOfMemory);
  ui::MouseStartup();
  const CommandLine line = ParseCommandLine(params);
  for (const std::string& complaint : line.complaints) Complain(complaint);
  if (line.help) {
    PrintUsage();
    return 0;
  }
  if (line.version) {
    PrintVersion();
    return 0;
  }
  PrintBanner();
  if (!RegisterDriversAndFonts()) return 0;

  // Before the switches run: "/R" saves too.
  pilot::SetBackupsKept(!line.no_backup);
  bool preloaded = false;
  pilot::PilotName.clear();
  if (RunSteps(line.steps, preloaded) == SwitchOutcome::Stop) return 0;

  edit::StepBackward = true;
  edit::InsertMode = true;
  if (!preloaded) pilot::ClearPilotRecord();

  ui::WindowSettings window = line.window;
  window.icon_rgba = kWindowIconRgba.data();
  window.icon_size_px = kWindowIconSizePx;
  ui::SetWindowSettings(window);
  ShowWindowTitle();
  if (!StartGraphics()) return 0;
  if (!line.no_title) ShowTitleScreen(TitleForm::StartUp);

  if (!ui::MousePresent()) {
    ui::CloseGraph();
    ui::ConsoleLine("Mouse required!");
    return 0;
  }
  ui::MouseReset();

  RunMainLoop();
  ui::MouseShow();
  ui::CloseGraph();
  return 0;
}

}  // namespace app
