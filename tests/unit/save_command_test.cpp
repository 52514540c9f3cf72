// SAVE says what happened: a save that fails after the file was created never reads "Saved."
// and leaves the file on disk as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/main_screen.h"
#include "headless_fixture.h"
#include "pilot/pilot_backup.h"
#include "pilot/pilot_file_faults.h"
#include "pilot/pilot_record.h"
#include "support/indexed_png.h"
#include "support/scratch_dir.h"
#include "ui/graphics.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The panel as a user should see it: the main screen with these lines in light red, and the
// yellow prompt.
std::vector<uint8_t> ExpectedPanel(const std::vector<std::string>& lines) {
  ui::InitOffscreen();
  app::DrawMainScreen();
  ui::SetColor(12);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ui::OutTextXY(385, 377 + 15 * static_cast<int>(i), lines[i]);
  }
  ui::SetColor(14);
  ui::OutTextXY(385, 425, "Click any button to continue...");
  std::vector<uint8_t> panel;
  for (int y = 375; y <= 440; ++y) {
    for (int x = 373; x <= 633; ++x) panel.push_back(static_cast<uint8_t>(ui::GetPixel(x, y)));
  }
  return panel;
}

std::vector<uint8_t> PanelOf(const testsupport::Shot& shot) {
  std::vector<uint8_t> panel;
  for (int y = 375; y <= 440; ++y) {
    for (int x = 373; x <= 633; ++x) panel.push_back(shot.At(x, y));
  }
  return panel;
}

class SaveCommandTest : public unit::HeadlessTest {
 protected:
  // What the panel says; the backup a save keeps is tested with the file operations.
  void SetUp() override {
    unit::HeadlessTest::SetUp();
    pilot::SetBackupsKept(false);
  }
  void TearDown() override {
    pilot::FailNextFileCall(pilot::FileFault::None);
    pilot::SetBackupsKept(true);
    unit::HeadlessTest::TearDown();
  }
  const testsupport::ScratchDir scratch_{"talmo-save", testsupport::ScratchDir::Enter::Yes};
  const fs::path dir_ = scratch_.path();
};

TEST_F(SaveCommandTest, ThePanelTellsWhetherTheFileWasWritten) {
  const std::vector<std::string> failed = {"SAVE FAILED!!!", "The pilot file could not be written.",
                                           "The file on disk is unchanged."};
  // A pilot that had no file yet still has none.
  const std::vector<std::string> failed_new = {
      "SAVE FAILED!!!", "The pilot file could not be written.", "No file was written."};
  // Only the folder's sync after the rename failed: the new file is there, unconfirmed.
  const std::vector<std::string> unconfirmed = {
      "SAVE NOT CONFIRMED!!!", "The disk did not confirm it.", "Save again to be sure."};
  struct Case {
    pilot::FileFault fault;
    bool had_file;
    std::vector<std::string> lines;
    bool written;
    int nth = 1;
  };
  const Case cases[] = {
      {pilot::FileFault::None, true, {"Pilot ACE Saved."}, true},
      {pilot::FileFault::Write, true, failed, false},
      {pilot::FileFault::Fsync, true, failed, false},
      {pilot::FileFault::Rename, true, failed, false},
      {pilot::FileFault::None, false, {"Pilot ACE Saved."}, true},
      {pilot::FileFault::Write, false, failed_new, false},
      {pilot::FileFault::Fsync, false, failed_new, false},
      {pilot::FileFault::Rename, false, failed_new, false},
#ifndef _WIN32
      // Windows moves the file with write-through: no folder is synced after it.
      {pilot::FileFault::Fsync, true, unconfirmed, true, 2},
      {pilot::FileFault::Fsync, false, unconfirmed, true, 2},
#endif
  };
  const Bytes old_file(1706, 0x11);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fault) * 2 + c.had_file + 10 * c.nth);
    fs::remove(dir_ / "ACE.PLT");
    if (c.had_file) {
      std::ofstream(dir_ / "ACE.PLT", std::ios::binary)
          .write(reinterpret_cast<const char*>(old_file.data()), 1706);
    }
    const std::vector<uint8_t> expected = ExpectedPanel(c.lines);

    const std::string shot = (dir_ / "panel.png").string();
    UseScript("wait 20\nshot " + shot + "\nclick 300 300\n");
    int driver = ui::kVgaDriver;
    int mode = ui::kVgaHiMode;
    ui::InitGraph(driver, mode, "");
    app::DrawMainScreen();
    pilot::PilotName = "ACE";
    pilot::PilotRecord.fill(0x22);
    pilot::FailNthFileCall(c.fault, c.nth);
    app::CmdSave();
    ui::CloseGraph();

    testsupport::Shot panel;
    std::string error;
    ASSERT_TRUE(testsupport::ReadIndexedPng(shot, panel, error)) << error;
    EXPECT_EQ(PanelOf(panel), expected);
    // After the click the panel is black again.
    for (int x = 380; x < 630; x += 7) EXPECT_EQ(ui::GetPixel(x, 380), 0);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    if (c.written || c.had_file) {
      EXPECT_EQ(ReadAll(dir_ / "ACE.PLT"), c.written ? Bytes(1706, 0x22) : old_file);
      EXPECT_EQ(names, (std::vector<std::string>{"ACE.PLT", "panel.png"}));
    } else {
      EXPECT_EQ(names, std::vector<std::string>{"panel.png"});
    }
  }
}

}  // namespace
