// The title screen: the stored picture, the fly-by, the Continue form, and the picture's stops.
#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/script.h"

namespace e2e {
namespace {

// The EGA values that the title picture's colour table gives, as RGB.
std::array<uint8_t, 3> EgaRgb(int ega) {
  auto level = [ega](int hi_bit, int lo_bit) {
    return static_cast<uint8_t>(((ega >> hi_bit) & 1) * 0xAA + ((ega >> lo_bit) & 1) * 0x55);
  };
  return {level(2, 5), level(1, 4), level(0, 3)};
}

std::vector<std::array<uint8_t, 3>> Palette(const std::array<int, 16>& ega) {
  std::vector<std::array<uint8_t, 3>> out;
  for (int v : ega) out.push_back(EgaRgb(v));
  return out;
}

const auto kDefaultPalette = Palette({0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63});
const auto kPicturePalette = Palette({0, 4, 2, 6, 1, 5, 3, 63, 7, 36, 18, 54, 9, 45, 27, 63});

Bytes TitleGif() {
  std::ifstream in(std::string(TALMO_SOURCE_DIR) + "/src/picture/title.gif", std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TitleTest : public TalmoTest {};

TEST_F(TitleTest, StartUpShowsThePictureAndTheCraftAtItsLastPlace) {
  const RunResult r = Run("wait 6000\nshot title.png\nwait 7000\nshot main.png\nclick " +
                          std::string(kQuit) + "\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  const Shot title = LoadShot("title.png");
  ASSERT_EQ(title.width, 640);
  EXPECT_EQ(title.palette, kPicturePalette);
  // The craft is ORed in at (560, 19); its own block is back in its place.
  int craft_pixels = 0;
  for (int dy = 0; dy < 19; ++dy) {
    for (int dx = 0; dx < 30; ++dx) {
      const uint8_t craft = title.At(557 + dx, 299 + dy);
      EXPECT_EQ(title.At(560 + dx, 19 + dy) & craft, craft) << dx << "," << dy;
      craft_pixels += craft != 0;
    }
  }
  EXPECT_GT(craft_pixels, 30);
  EXPECT_EQ(LoadShot("main.png").palette, kDefaultPalette);
}

TEST_F(TitleTest, TheProductBoxShowsTheTitleUntilContinueIsClicked) {
  const std::string script = "wait 13000\nclick " + std::string(kTitleBox) +
                             "\nwait 4000\nshot continue.png\n"
                             "click 300 300\nclick 470 266\nwait 600\nshot still.png\n"
                             "click 400 246\nwait 1000\nshot back.png\nclick " +
                             kQuit + "\n";
  const RunResult r = Run(script);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  const Shot shown = LoadShot("continue.png");
  EXPECT_EQ(shown.palette, kPicturePalette);
  EXPECT_EQ(shown.At(400, 246), 0);  // the button's frame
  EXPECT_EQ(shown.At(410, 262), 1);  // its face, colour 1
  // Clicks outside the button leave the title up.
  EXPECT_EQ(LoadShot("still.png").pixels, shown.pixels);
  const Shot back = LoadShot("back.png");
  EXPECT_EQ(back.palette, kDefaultPalette);
  EXPECT_EQ(back.At(319, 239), 7);  // the main screen's background
}

// Once the picture is drawn, Enter and Space press the Continue button as a click on it does;
// other keys are passed by. A key typed during the fly-by counts when the button comes up.
TEST_F(TitleTest, EnterOrSpaceContinueOnceThePictureIsDrawn) {
  struct Case {
    const char* what;
    std::string keys;  // typed 4 s after the click, when the button waits
    bool continues;
  };
  const std::vector<Case> cases = {
      {"Enter", "key Enter\n", true},
      {"Space", "key Space\n", true},
      {"Enter after other keys", "type x\nkey Esc\nkey Down\nkey Ctrl+Z\nkey Enter\n", true},
      {"other keys", "type x\nkey Esc\nkey Down\nkey Tab\nkey Ctrl+Z\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult r = Run("wait 13000\nclick " + std::string(kTitleBox) + "\nwait 4000\n" +
                            c.keys + "wait 1000\nshot after.png\n" +
                            (c.continues ? "" : "click 400 246\nwait 1000\n") + "click " + kQuit +
                            "\n");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const Shot after = LoadShot("after.png");
    EXPECT_EQ(after.palette, c.continues ? kDefaultPalette : kPicturePalette);
    EXPECT_EQ(after.At(319, 239) == 7, c.continues) << "the main screen's background";
  }
  // Enter typed while the craft still flies.
  const RunResult r = Run("wait 13000\nclick " + std::string(kTitleBox) +
                          "\nwait 500\nkey Enter\nwait 4000\nshot after.png\nclick " + kQuit +
                          "\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(LoadShot("after.png").palette, kDefaultPalette);
}

// Esc still ends the program while the Continue form draws its picture.
TEST_F(TitleTest, EscWhileTheContinueFormsPictureIsDrawnEndsTheProgram) {
  const RunResult r = Run("wait 13000\nmove " + std::string(kTitleBox) +
                          "\npress\nwait 10\nkey Esc\nrelease\nwait 5000\nshot after.png\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "") << "the program ended by itself";
  EXPECT_FALSE(Exists("after.png"));
}

TEST_F(TitleTest, RefusedPicturesEndWithTheirLine) {
  Bytes later_version = TitleGif();
  ASSERT_GT(later_version.size(), 100u);
  later_version[4] = '9';
  Bytes interlaced = TitleGif();
  interlaced[70] |= 0x40;
  WriteBytes("later.gif", later_version);
  WriteBytes("interlaced.gif", interlaced);
  WriteBytes("text.gif", Bytes{'h', 'e', 'l', 'l', 'o'});

  struct Case {
    const char* file;
    const char* line;
  };
  for (const Case& c : {Case{"later.gif", "Not a GIF file, or header read error. Press enter."},
                        Case{"text.gif", "Not a GIF file, or header read error. Press enter."},
                        Case{"interlaced.gif", "Interlaced GIF pictures not allowed."}}) {
    SCOPED_TRACE(c.file);
    RunOptions options;
    options.headless_options = {"--picture", PathOf(c.file).string()};
    options.stdin_text = '\n';
    const RunResult r = Run("", {}, options);
    EXPECT_EQ(r.exit_code, 0);
    const auto lines = Lines(r.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), c.line);
  }
}

TEST_F(TitleTest, EscWhileThePictureIsDrawnEndsTheProgram) {
  // Without the Esc the run would end with "Mouse required!" after the title. The picture is
  // being drawn 10 ms after the start.
  const RunResult r = Run("wait 10\nkey Esc\n", {}, HeadlessOptions({"--no-mouse"}));
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out.find("Mouse required!"), std::string::npos);
  // Another key is dropped, and the Esc behind it seen at a later check.
  const RunResult r2 = Run("wait 10\ntype x\nkey Esc\n", {}, HeadlessOptions({"--no-mouse"}));
  EXPECT_EQ(r2.exit_code, 0);
  EXPECT_EQ(r2.out.find("Mouse required!"), std::string::npos);
}

// An Esc typed where nothing reads it (on the main screen, a second one after an entry) waits in
// the key buffer; the title that a click on the TALMERON box shows must not take it as its own.
TEST_F(TitleTest, AnEscLeftInTheKeyBufferDoesNotEndTheTitle) {
  struct Case {
    const char* name;
    std::string before;  // on the main screen, before the click on the TALMERON box
  };
  const std::array<Case, 2> cases = {{
      {"an Esc on the main screen", Key("Esc")},
      {"a second Esc after an entry", Click(kAcePoints) + kPause + Key("Esc") + Key("Esc")},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult r = Run(Start() + c.before + kPause + Click(kTitleBox) +
                            "wait 4000\nshot continue.png\nclick 400 246\nwait 1000\n" +
                            Click(kQuit));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(LoadShot("continue.png").At(410, 262), 1) << "the Continue button";
  }
}

// The start-up title never looks at the mouse: a click made on it (to skip it, say) is let go
// long before the main screen asks, and steps nothing there. A button held down until the main
// screen asks is a click on the main screen.
TEST_F(TitleTest, ClicksOnTheStartUpTitleDoNothingOnTheMainScreen) {
  struct Case {
    const char* name;
    std::string during_title;
    uint8_t cross;  // the Correlian Cross flag saved afterwards
  };
  const std::array<Case, 4> cases = {{
      {"a click during the fly-by", "wait 1000\nclick 520 13\n", 0},
      {"a click during the pause", "wait 6000\nclick 520 13\n", 0},
      {"a quick press and release", "wait 6000\nmove 520 13\npress\nwait 20\nrelease\nwait 7000\n",
       0},
      {"a button held into the main screen", "wait 6000\nmove 520 13\npress\nwait 7000\nrelease\n",
       1},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes("ACE.PLT", RecordWith({}));
    const RunResult r = Run(c.during_title + "wait 2000\n" + Save() + Click(kQuit), {"/Lace"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(ReadBytes("ACE.PLT"), RecordWith({{10, c.cross}}));
  }
}

// Where the flying craft is in `shot`: the flight position at which the craft (as `still`, the
// finished title, keeps it in its place) is ORed in and `other`, a shot of another moment,
// differs. -1 unless exactly one position fits.
int CraftX(const Shot& shot, const Shot& other, const Shot& still) {
  int found = -1;
  int count = 0;
  for (int x = 5; x < 563; x += 5) {
    const int y = 299 - x / 2;
    bool ored = true;
    bool differs = false;
    for (int dy = 0; dy < 19; ++dy) {
      for (int dx = 0; dx < 30; ++dx) {
        const uint8_t craft = still.At(557 + dx, 299 + dy);
        ored = ored && (shot.At(x + dx, y + dy) & craft) == craft;
        differs = differs || shot.At(x + dx, y + dy) != other.At(x + dx, y + dy);
      }
    }
    if (ored && differs) {
      found = x;
      ++count;
    }
  }
  return count == 1 ? found : -1;
}

TEST_F(TitleTest, TheCraftStepsEveryTwentyMillisecondsAndThePauseLastsTenSeconds) {
  constexpr int kFirstShotMs = 1000;
  RunResult r =
      Run("wait 1000\nshot a.png\nwait 20\nshot b.png\nwait 100\nshot c.png\n"
          "wait 5000\nshot still.png\n" +
          std::string("wait 8000\n") + Click(kQuit));
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const Shot a = LoadShot("a.png");
  const Shot b = LoadShot("b.png");
  const Shot c = LoadShot("c.png");
  const Shot still = LoadShot("still.png");
  const int xa = CraftX(a, c, still);
  ASSERT_GT(xa, 0) << "the craft is under way at " << kFirstShotMs << " ms";
  // 5 pixels every 20 ms.
  EXPECT_EQ(CraftX(b, a, still), xa + 5);
  EXPECT_EQ(CraftX(c, a, still), xa + 30);
  // The step that put the craft at xa came within the last 20 ms, so the flight (112 steps)
  // ended within 20 ms of this, and the pause of 10 s follows it.
  const int step = xa / 5;
  const int flight_end_ms = kFirstShotMs + (112 - step) * 20;
  const int pause_end_ms = flight_end_ms + 10000;
  r = Run("wait " + std::to_string(pause_end_ms - 20 - 30) + "\nshot before.png\nwait 80\n" +
          "shot after.png\nwait 2000\n" + Click(kQuit));
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(LoadShot("before.png").palette, kPicturePalette) << "the title is still up";
  EXPECT_EQ(LoadShot("after.png").palette, kDefaultPalette) << "the title has gone";
}

}  // namespace
}  // namespace e2e
