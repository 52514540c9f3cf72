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
  EXPECT_EQ(shown.At(400, 246), 0);   // the button's frame
  EXPECT_EQ(shown.At(410, 262), 1);   // its face, colour 1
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
  // Without the Esc the run would end with "Mouse required!" after the title.
  const RunResult r = Run("key Esc\n", {}, HeadlessOptions({"--no-mouse"}));
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out.find("Mouse required!"), std::string::npos);
  // Another key is dropped, and the Esc behind it seen at a later check.
  const RunResult r2 = Run("type x\nkey Esc\n", {}, HeadlessOptions({"--no-mouse"}));
  EXPECT_EQ(r2.exit_code, 0);
  EXPECT_EQ(r2.out.find("Mouse required!"), std::string::npos);
}

}  // namespace
}  // namespace e2e
