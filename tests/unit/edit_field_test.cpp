// EditField over the offscreen frame, with keys from a headless script: the value box and the
// click region of a refresh pass, one step of a stepping field, the entry line in the message
// panel, LOAD's new-pilot prompt, and the name flow against pilot files in a directory of its
// own.
#include "edit/edit_field.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "edit/editor_state.h"
#include "pilot/field_table.h"
#include "pilot/pilot_file.h"
#include "pilot/pilot_record.h"
#include "platform/backend.h"
#include "platform/headless/backend.h"
#include "ui/graphics.h"
#include "ui/mouse.h"

namespace edit {
namespace {

// A user types once the entry line or the question is up: keys typed before it do not count.
const std::string kUp = "wait 20\n";

using Pixels = std::array<uint8_t, ui::kScreenWidth * ui::kScreenHeight>;

// The headless backend, with a copy of the frame taken at one keyboard poll: what the entry
// line shows while it waits for a key.
class SnapshotBackend final : public platform::Backend {
 public:
  SnapshotBackend(std::unique_ptr<platform::Backend> inner, int snapshot_poll)
      : inner_(std::move(inner)), snapshot_poll_(snapshot_poll) {}

  bool OpenScreen(platform::Frame* frame, std::string& error) override {
    return inner_->OpenScreen(frame, error);
  }
  void CloseScreen() override { inner_->CloseScreen(); }
  bool ScreenOpen() const override { return inner_->ScreenOpen(); }
  void Pump() override { inner_->Pump(); }
  platform::PointerState Pointer(bool counts_as_poll) override {
    return inner_->Pointer(counts_as_poll);
  }
  bool PointerAvailable() const override { return inner_->PointerAvailable(); }
  void SetPointerVisible(bool visible) override { inner_->SetPointerVisible(visible); }
  void SetPointerPos(int x_px, int y_px) override { inner_->SetPointerPos(x_px, y_px); }
  bool PollKey(int& code, bool counts_as_poll) override {
    if (counts_as_poll && ++polls_ == snapshot_poll_) snapshot = ui::FramePixels();
    return inner_->PollKey(code, counts_as_poll);
  }
  void WaitForKey() override { inner_->WaitForKey(); }
  uint64_t NowMs() override { return inner_->NowMs(); }
  void Delay(uint32_t ms) override { inner_->Delay(ms); }
  void IdleWait() override { inner_->IdleWait(); }

  Pixels snapshot{};

 private:
  std::unique_ptr<platform::Backend> inner_;
  int snapshot_poll_ = 0;
  int polls_ = 0;
};

struct Rect {
  int x1;
  int y1;
  int x2;
  int y2;
};

class EditFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseScript("");
    ui::InitOffscreen();
    ui::SetTextStyle(ui::kSmallFont, ui::kHorizDir, 4);
    cell_w_ = ui::TextWidth("m");
    cell_h_ = ui::TextHeight("m");
    ui::ClearClickRegions();
    pilot::ClearPilotRecord();
    pilot::PilotName = "WEDGE";
    InsertMode = true;
    RefreshPass = false;
  }

  void TearDown() override {
    ui::ClearClickRegions();
    pilot::ClearPilotRecord();
    pilot::PilotName.clear();
    CurrentField = 0;
    RefreshPass = false;
    InsertMode = true;
    snapshot_backend_ = nullptr;
    platform::Install(nullptr);
  }

  // Installs a headless backend with `script`; with `snapshot_poll`, the frame is copied at
  // that keyboard poll.
  void UseScript(const std::string& script, int snapshot_poll = 0) {
    platform::HeadlessOptions options;
    options.script_text = script;
    std::string error;
    auto backend = platform::MakeHeadless(options, error);
    ASSERT_NE(backend, nullptr) << error;
    auto snapshot = std::make_unique<SnapshotBackend>(std::move(backend), snapshot_poll);
    snapshot_backend_ = snapshot.get();
    platform::Install(std::move(snapshot));
  }

  // Calls EditField for field `number` as the main loop does, with the table's place.
  int32_t Edit(uint16_t number, const std::string& text, bool backward = false) {
    CurrentField = number;
    const pilot::FieldEntry& field = pilot::FieldAt(number);
    return EditField(field.x_px, field.y_px, field.width_cells, text, backward);
  }

  Rect OuterFrame(const pilot::FieldEntry& f) const {
    return {f.x_px - 1, f.y_px - 1, f.x_px + f.width_cells * cell_w_ + 3, f.y_px + cell_h_ + 1};
  }

  static bool ColourIn(int colour, const Rect& r) {
    for (int y = r.y1; y <= r.y2; ++y) {
      for (int x = r.x1; x <= r.x2; ++x) {
        if (ui::GetPixel(x, y) == colour) return true;
      }
    }
    return false;
  }

  static bool ColourIn(const Pixels& pixels, int colour, const Rect& r) {
    for (int y = r.y1; y <= r.y2; ++y) {
      for (int x = r.x1; x <= r.x2; ++x) {
        if (pixels[static_cast<std::size_t>(y * ui::kScreenWidth + x)] == colour) return true;
      }
    }
    return false;
  }

  static uint16_t HitAt(int x_px, int y_px) {
    ui::MouseSetPos(x_px, y_px);
    return ui::HitTestRegions();
  }

  // The value box as it ends every call: cyan frame, blue inside, no light red left.
  void ExpectValueBox(const pilot::FieldEntry& f) const {
    const Rect outer = OuterFrame(f);
    EXPECT_EQ(ui::GetPixel(outer.x1, outer.y1), 3);
    EXPECT_EQ(ui::GetPixel(outer.x2, outer.y2), 3);
    EXPECT_EQ(ui::GetPixel(outer.x1, outer.y2), 3);
    EXPECT_EQ(ui::GetPixel(f.x_px, f.y_px + cell_h_), 1);  // the inner frame's place
    EXPECT_EQ(ui::GetPixel(f.x_px, f.y_px), 1);
    EXPECT_EQ(ui::GetPixel(outer.x1 - 1, f.y_px), 0) << "the fill leaked";
    EXPECT_FALSE(ColourIn(12, outer)) << "the highlight is left";
  }

  // Draws the message panel's border, with something written inside.
  static void DrawPanel() {
    ui::SetColor(10);
    ui::Rectangle(373, 375, 633, 440);
    ui::SetColor(9);
    ui::Line(374, 376, 632, 439);
  }

  int cell_w_ = 0;
  int cell_h_ = 0;
  SnapshotBackend* snapshot_backend_ = nullptr;
};

TEST_F(EditFieldTest, ARefreshPassShowsTheBoxAndRegistersTheField) {
  struct Case {
    uint16_t field;
    std::string text;
    int32_t result;
    std::string shown;
    int click_x1;  // -1: the inner frame's own extent
    int click_x2;
  };
  pilot::Set(pilot::PilotRecord, pilot::kPilotStatus, 1);
  pilot::Set(pilot::PilotRecord, pilot::TourCompleted(1), 7);
  const std::vector<Case> cases = {
      {5, "1234", 1234, "1234", -1, -1},
      {4, "-7", -7, "-7", -1, -1},
      {2, "", 0, "CAPTURED", -1, -1},
      {52, "7", 7, "7", -1, -1},
      {1, "WEDGE", 0, "WEDGE", -1, -1},
      {134, "12", 12, "12", 10, 184},
      {93, "3", 3, "3", 10, 184},
      {110, "4", 4, "4", 196, 367},
      {127, "100000", 100000, "100000", 377, 634},
      {133, "65535", 65535, "65535", 377, 634},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    ui::ClearViewPort();
    ui::ClearClickRegions();
    ui::SetColor(5);
    const int counter = ui::MousePointerCounter();
    RefreshPass = true;
    const pilot::FieldEntry& f = pilot::FieldAt(c.field);

    EXPECT_EQ(Edit(c.field, c.text), c.result);
    EXPECT_EQ(LastShownText(), c.shown);
    EXPECT_TRUE(RefreshPass);
    EXPECT_EQ(ui::GetColor(), 5);
    EXPECT_EQ(ui::MousePointerCounter(), counter);
    ExpectValueBox(f);
    EXPECT_TRUE(ColourIn(7, OuterFrame(f))) << "the text";

    const int x1 = c.click_x1 >= 0 ? c.click_x1 : f.x_px;
    const int x2 = c.click_x2 >= 0 ? c.click_x2 : f.x_px + f.width_cells * cell_w_ + 2;
    const int y2 = f.y_px + cell_h_;
    EXPECT_EQ(HitAt(x1, f.y_px), c.field);
    EXPECT_EQ(HitAt(x2, y2), c.field);
    EXPECT_EQ(HitAt(x1 - 1, f.y_px), 0);
    EXPECT_EQ(HitAt(x2 + 1, f.y_px), 0);
    EXPECT_EQ(HitAt(x1, f.y_px - 1), 0);
    EXPECT_EQ(HitAt(x1, y2 + 1), 0);
  }
}

// The box shows its whole text, cut at its frame pixel by pixel: a character that fits only in
// part shows that part, so 199 and 10 in a one-cell box look different. Nothing outside the
// box changes and the frame stays whole (a later fill stops at it).
TEST_F(EditFieldTest, AValueBoxShowsItsWholeTextCutAtItsFrame) {
  struct Case {
    std::size_t offset;  // the record field the box shows
    uint8_t long_value;  // for a byte field, the values; for LasersFired, the texts
    uint8_t short_value;
    const char* long_text;
    const char* short_text;
  };
  const std::array<Case, 4> cases = {{
      {pilot::MazeLevel(0).offset, 199, 10, "", ""},
      {pilot::MazeLevel(0).offset, 10, 1, "", ""},
      {pilot::TourCompleted(1).offset, 200, 20, "", ""},
      {pilot::kLasersFired.offset, 0, 0, "-2147483648", "-214748364"},
  }};
  const auto field_of = [](std::size_t offset) {
    for (uint16_t n = 2; n <= pilot::kFieldCount; ++n) {
      if (pilot::FieldAt(n).offset == offset) return n;
    }
    return uint16_t{0};
  };
  for (const Case& c : cases) {
    const uint16_t number = field_of(c.offset);
    SCOPED_TRACE(number);
    ASSERT_NE(number, 0);
    const pilot::FieldEntry& f = pilot::FieldAt(number);
    const Rect outer = OuterFrame(f);
    const auto show = [&](uint8_t value, const char* text) {
      ui::SetFillStyle(ui::kSolidFill, 5);
      ui::Bar(0, 0, ui::kScreenWidth - 1, ui::kScreenHeight - 1);
      pilot::PilotRecord[c.offset] = value;
      RefreshPass = true;
      Edit(number, text);
      return ui::FramePixels();
    };
    const Pixels long_box = show(c.long_value, c.long_text);
    ui::ViewPortType view;
    ui::GetViewSettings(view);
    EXPECT_EQ(view.x1, 0);
    EXPECT_EQ(view.y2, ui::kScreenHeight - 1);
    const Pixels short_box = show(c.short_value, c.short_text);
    bool differ = false;
    for (int y = 0; y < ui::kScreenHeight; ++y) {
      for (int x = 0; x < ui::kScreenWidth; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * ui::kScreenWidth + x);
        const bool inside = x > outer.x1 && x < outer.x2 && y > outer.y1 && y < outer.y2;
        const bool frame = !inside && x >= outer.x1 && x <= outer.x2 && y >= outer.y1 &&
                           y <= outer.y2;
        if (inside) {
          differ = differ || long_box[i] != short_box[i];
        } else if (frame) {
          ASSERT_EQ(long_box[i], 3) << x << "," << y;
        } else {
          ASSERT_EQ(long_box[i], 5) << "outside the box at " << x << "," << y;
        }
      }
    }
    EXPECT_TRUE(differ) << "the two values look alike";
    EXPECT_TRUE(ColourIn(long_box, 7, outer)) << "the text";
  }
}

TEST_F(EditFieldTest, AClickStepsAStepField) {
  struct Case {
    uint16_t field;
    uint8_t before;
    bool backward;
    uint8_t after;
    int32_t result;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {3, 0, true, 5, 0, "GENERAL"},   {3, 5, false, 0, 0, "FLIGHT CADET"},
      {2, 2, false, 0, 0, "ALIVE"},    {2, 7, true, 6, 0, "Unknown <REPORT IT!>"},
      {9, 0, false, 1, 0, "Crescent"}, {13, 8, false, 0, 0, "0"},
      {14, 3, true, 2, 2, "2"},        {54, 0, true, 14, 14, "14"},
      {52, 12, false, 0, 0, "0"},      {6, 5, true, 0, 0, "NO"},
      {34, 0, false, 1, 0, "Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    ui::ClearViewPort();
    const pilot::FieldEntry& f = pilot::FieldAt(c.field);
    pilot::PilotRecord[f.offset] = c.before;
    const std::string text = pilot::ValueText(f, pilot::PilotRecord, pilot::PilotName);

    EXPECT_EQ(Edit(c.field, text, c.backward), c.result);
    EXPECT_EQ(pilot::PilotRecord[f.offset], c.after);
    EXPECT_EQ(LastShownText(), c.shown);
    EXPECT_FALSE(RefreshPass);
    ExpectValueBox(f);
    EXPECT_EQ(HitAt(f.x_px + 1, f.y_px + 1), 0) << "an edit adds no region";
  }
}

TEST_F(EditFieldTest, TheEntryLineTakesTypedTextOrKeepsTheOld) {
  struct Case {
    const char* name;
    uint16_t field;
    std::string script;
    int32_t result;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"Enter takes the typed number", 5, kUp + "type 42\nkey Enter\n", 42, "42"},
      {"Esc keeps the old text", 5, kUp + "type 99\nkey Esc\n", 7, "7"},
      {"End then a digit appends", 5, kUp + "key End\ntype 5\nkey Enter\n", 75, "75"},
      // After Enter the box shows what was stored, as the next refresh pass will.
      {"an empty line gives 0", 5, kUp + "key Ctrl+Y\nkey Enter\n", 0, "0"},
      {"a text that is no number gives 0", 16, kUp + "type abc\nkey Enter\n", 0, "0"},
      {"a 32-bit field takes a negative number", 4, kUp + "type -7\nkey Enter\n", -7, "-7"},
      {"a 16-bit field refuses one", 5, kUp + "type -7\nkey Enter\n", 0, "0"},
      {"hex and blanks show as the decimal stored", 5, kUp + "type  $1F\nkey Enter\n", 31, "31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseScript(c.script);
    ui::ClearViewPort();
    DrawPanel();
    ui::SetColor(5);
    const int counter = ui::MousePointerCounter();
    const pilot::FieldEntry& f = pilot::FieldAt(c.field);

    EXPECT_EQ(Edit(c.field, "7"), c.result);
    EXPECT_EQ(LastShownText(), c.shown);
    EXPECT_EQ(pilot::PilotName, "WEDGE");
    EXPECT_FALSE(RefreshPass);
    EXPECT_EQ(ui::GetColor(), 5);
    EXPECT_EQ(ui::MousePointerCounter(), counter);
    ExpectValueBox(f);
    EXPECT_EQ(ui::GetPixel(373, 400), 10);
    for (int colour = 1; colour < 16; ++colour) {
      EXPECT_FALSE(ColourIn(colour, {374, 376, 632, 439})) << "the panel keeps colour " << colour;
    }
  }
}

// While it waits for a key, the panel shows the prompt, the entry in light red and the cursor
// under its first character.
TEST_F(EditFieldTest, TheEntryLineShowsItsPromptAndCursor) {
  UseScript("wait 100\nkey Esc\n", 50);
  DrawPanel();
  Edit(5, "7");
  const Pixels& seen = snapshot_backend_->snapshot;
  EXPECT_TRUE(ColourIn(seen, 14, {380, 380, 632, 394})) << "Current Value is:";
  EXPECT_TRUE(ColourIn(seen, 14, {420, 395, 482, 405})) << "New Value:";
  EXPECT_TRUE(ColourIn(seen, 12, {483, 395, 500, 406})) << "the entry";
  EXPECT_TRUE(ColourIn(seen, 7, {380, 425, 632, 439})) << "the hint";
  ui::SetTextStyle(ui::kSmallFont, ui::kHorizDir, 4);
  const int c = ui::TextWidth("7");
  const int y = 397 + ui::TextHeight("7");
  for (int x = 477 + c; x <= 481 + c; ++x) {
    EXPECT_EQ(seen[static_cast<std::size_t>(y * ui::kScreenWidth + x)], 15) << x;
  }
}

// LOAD's new-pilot prompt runs with CurrentField at CmdLoad: an entry like any typed field,
// an unsigned 16-bit result, no name flow.
TEST_F(EditFieldTest, LoadsNewPilotPromptIsAPlainEntry) {
  struct Case {
    std::string typed;
    int32_t result;
  };
  for (const Case& c : std::vector<Case>{{"65535", 65535}, {"70000", 0}, {"-5", 0}, {"ACE", 0}}) {
    SCOPED_TRACE(c.typed);
    UseScript(kUp + "type " + c.typed + "\nkey Enter\n");
    CurrentField = kCmdLoad;
    EXPECT_EQ(EditField(50, 10, 8, "Un-Named", false), c.result);
    EXPECT_EQ(LastShownText(), c.typed);
    EXPECT_EQ(pilot::PilotName, "WEDGE");
    EXPECT_FALSE(RefreshPass);
  }
}

TEST_F(EditFieldTest, ALongTextIsCutTo255Characters) {
  UseScript(kUp + "key Esc\n");
  Edit(1, std::string(300, 'A'));
  EXPECT_EQ(LastShownText(), std::string(255, 'A'));
}

class NameFlowTest : public EditFieldTest {
 protected:
  void SetUp() override {
    EditFieldTest::SetUp();
    old_dir_ = std::filesystem::current_path();
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("name_flow_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_dir_);
    std::filesystem::remove_all(dir_);
    EditFieldTest::TearDown();
  }

  static void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  std::filesystem::path old_dir_;
  std::filesystem::path dir_;
};

TEST_F(NameFlowTest, ANameLoadsRenamesKeepsOrErases) {
  pilot::RecordBytes mine{};
  mine.fill(0x11);
  std::vector<uint8_t> on_disk(pilot::kRecordSize);
  for (std::size_t i = 0; i < on_disk.size(); ++i) on_disk[i] = static_cast<uint8_t>(i * 7);
  pilot::RecordBytes theirs{};
  std::copy(on_disk.begin(), on_disk.end(), theirs.begin());
  const pilot::RecordBytes zero{};

  struct Case {
    const char* name;
    std::string file;  // written before the entry; empty: none
    std::size_t file_size;
    std::string keys;
    std::string pilot_name;
    const pilot::RecordBytes* record;
    int32_t result;
  };
  const std::vector<Case> cases = {
      {"existing, Y loads it", "ZED.PLT", pilot::kRecordSize,
       kUp + "type zed\nkey Enter\n" + kUp + "key y\n", "zed", &theirs, 0},
      {"existing, other keys wait for Y or N", "ZED.PLT", pilot::kRecordSize,
       kUp + "type ZED\nkey Enter\n" + kUp + "key x\nkey Down\nkey Y\n", "ZED", &theirs, 0},
      {"existing, N only renames", "ZED.PLT", pilot::kRecordSize,
       kUp + "type ZED\nkey Enter\n" + kUp + "key n\n", "ZED", &mine, 0},
      {"missing, K keeps the data", "", 0, kUp + "type NEWBIE\nkey Enter\n" + kUp + "key k\n",
       "NEWBIE", &mine, 0},
      {"missing, E erases it", "", 0, kUp + "type NEWBIE\nkey Enter\n" + kUp + "key E\n", "NEWBIE",
       &zero, 0},
      // Left's scan code is 75, the code of "K": it must not count as the answer.
      {"missing, an extended key is no answer", "", 0,
       kUp + "type NEWBIE\nkey Enter\n" + kUp + "key Left\nkey e\n", "NEWBIE", &zero, 0},
      {"a short file is no pilot", "ZED.PLT", 100, kUp + "type ZED\nkey Enter\n" + kUp + "key K\n",
       "ZED", &mine, 0},
      {"a number as name", "", 0, kUp + "type 123\nkey Enter\n" + kUp + "key k\n", "123", &mine,
       123},
      // Keys typed before the entry came up, and before its question, answer neither.
      {"keys typed ahead of the entry and the question", "ZED.PLT", pilot::kRecordSize,
       "type 999\nkey Enter\n" + kUp + "type ZED\nkey Enter\nkey y\n" + kUp + "key n\n", "ZED",
       &mine, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("ZED.PLT");
    if (!c.file.empty()) {
      WriteFile(c.file, std::vector<uint8_t>(on_disk.begin(), on_disk.begin() + c.file_size));
    }
    UseScript(c.keys);
    ui::ClearViewPort();
    DrawPanel();
    pilot::PilotRecord = mine;
    RefreshPass = false;

    EXPECT_EQ(Edit(1, "WEDGE"), c.result);
    EXPECT_EQ(pilot::PilotName, c.pilot_name);
    EXPECT_EQ(LastShownText(), c.pilot_name);
    EXPECT_TRUE(pilot::PilotRecord == *c.record);
    EXPECT_TRUE(RefreshPass);
    // The prompt is gone once it is answered.
    EXPECT_EQ(ui::GetPixel(373, 400), 10);
    for (int colour = 1; colour < 16; ++colour) {
      EXPECT_FALSE(ColourIn(colour, {374, 376, 632, 439})) << "the panel keeps colour " << colour;
    }
  }
}

// Esc at the name leaves the name and the record alone and starts no refresh pass.
TEST_F(NameFlowTest, EscAtTheNameChangesNothing) {
  UseScript(kUp + "type OTHER\nkey Esc\n");
  pilot::PilotRecord.fill(0x22);
  EXPECT_EQ(Edit(1, "WEDGE"), 0);
  EXPECT_EQ(pilot::PilotName, "WEDGE");
  EXPECT_EQ(pilot::PilotRecord[100], 0x22);
  EXPECT_FALSE(RefreshPass);
}

}  // namespace
}  // namespace edit
