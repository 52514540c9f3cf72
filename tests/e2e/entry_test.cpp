// What typing shows: the entry line and the value boxes keep inside their frames whatever is
// typed, and a box shows what its entry stored.
#include <string>
#include <vector>

#include "e2e/script.h"

namespace e2e {
namespace {

// Inclusive rectangles of the screen.
struct Area {
  int x1, y1, x2, y2;
  bool Holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

constexpr Area kPanelInside{374, 376, 632, 439};
constexpr Area kNameBox{49, 9, 101, 19};  // field 1's outer frame and what it holds

class EntryTest : public EditorRun {
 protected:
  // Pixels of `shot` that differ from `reference` outside the given areas.
  int DifferencesOutside(const Shot& shot, const Shot& reference,
                         const std::vector<Area>& except) const {
    int differences = 0;
    for (int y = 0; y < shot.height; ++y) {
      for (int x = 0; x < shot.width; ++x) {
        bool excepted = false;
        for (const Area& a : except) excepted = excepted || a.Holds(x, y);
        if (!excepted && shot.At(x, y) != reference.At(x, y)) ++differences;
      }
    }
    return differences;
  }
};

TEST_F(EntryTest, NothingTypedCrossesThePanelOrTheBoxAndWipesTheScreen) {
  const std::string long_name(36, 'W');
  const std::string long_number(60, '7');
  RunEditor(Enter(kName, "A") + Key("K") + kPause + "shot reference.png\n" + Click(kName) +
            "wait 50\nshot reference_entry.png\n" + Key("Esc"));
  RunEditor(Click(kName) + Type(long_name) + "wait 50\nshot typing.png\n" + Key("Enter") + kPause +
            Key("K") + kPause + "shot named.png\n" + Click(kName) + "wait 50\nshot current.png\n" +
            Key("End") + Type(long_number) + "wait 50\nshot more.png\n" + Key("Esc"));
  const Shot reference = LoadShot("reference.png");
  const Shot reference_entry = LoadShot("reference_entry.png");
  // While typing, and with a long "Current Value is:" line, only the inside of the panel and
  // the name box differ from the short name's screen: the panel's border stands.
  for (const char* name : {"typing.png", "current.png", "more.png"}) {
    SCOPED_TRACE(name);
    const Shot shot = LoadShot(name);
    EXPECT_EQ(DifferencesOutside(shot, reference_entry, {kPanelInside, kNameBox}), 0);
    for (int y = 375; y <= 440; ++y) EXPECT_EQ(shot.At(633, y), 10) << y;
    // The text is there, in light red, up to the border.
    int red_near_border = 0;
    for (int x = 600; x < 633; ++x) red_near_border += shot.At(x, 400) == 12 ? 1 : 0;
    EXPECT_GT(red_near_border, 0);
  }
  // Once the name is taken the screen is whole: only the name box differs, and its text stays
  // inside its frame.
  const Shot named = LoadShot("named.png");
  EXPECT_EQ(DifferencesOutside(named, reference, {kNameBox}), 0);
  for (int y = 9; y <= 19; ++y) EXPECT_EQ(named.At(101, y), 3) << "the cyan frame, row " << y;
  EXPECT_EQ(named.At(319, 239), 7) << "the main screen's background";
}

TEST_F(EntryTest, PanelLinesWithALongNameStayInsideThePanel) {
  const std::string name(40, 'N');
  WriteBytes(name + ".PLT", RecordWith({{3, 1}}));
  RunEditor("shot before.png\n" + Click(kSave) + "shot saved.png\n" + Click("300 300") +
                Enter(kName, name) + "shot asked.png\n" + Key("n") + kPause + "shot after.png\n",
            {"/L" + name});
  const Shot before = LoadShot("before.png");
  for (const char* file : {"saved.png", "asked.png"}) {
    SCOPED_TRACE(file);
    const Shot shot = LoadShot(file);
    for (int y = 375; y <= 440; ++y) EXPECT_EQ(shot.At(633, y), 10) << y;
    // The name box is framed in light red while its question is up.
    EXPECT_EQ(DifferencesOutside(shot, before, {kPanelInside, kNameBox}), 0);
  }
  EXPECT_EQ(DifferencesOutside(LoadShot("after.png"), before, {}), 0);
  EXPECT_EQ(ReadBytes(name + ".PLT")[3], 1);
}

TEST_F(EntryTest, ABoxShowsTheValueThatWasStored) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {{"abc", "0"}, {"70000", "0"}, {"$1F", "31"}, {" 12", "12"}, {"-5", "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    RunEditor(Enter(kAcePoints, c.typed) + "shot typed.png\n");
    RunEditor(Enter(kAcePoints, c.stored) + "shot stored.png\n");
    EXPECT_EQ(DifferencesOutside(LoadShot("typed.png"), LoadShot("stored.png"), {}), 0);
  }
}

}  // namespace
}  // namespace e2e
