// What the editor does to the files in a user's pilot folder: short files are never written
// over, links are written through, a killed save leaves the old or the new record and nothing
// that a later save does not clear away.
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "e2e/script.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// A pilot of the pattern `seed`, with `status` at byte 2 and `size` bytes in all.
Bytes StatusPattern(uint8_t seed, uint8_t status, std::size_t size = 1706) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 13);
  bytes[2] = status;
  return bytes;
}

// SAVE, a screenshot of what it says, and the click that the message waits for.
std::string SaveWithShot(const std::string& shot) {
  return Click(kSave) + "shot " + shot + "\n" + Click("300 300");
}

// The message panel of a screenshot, row by row.
std::vector<uint8_t> PanelOf(const Shot& shot) {
  std::vector<uint8_t> panel;
  for (int y = 375; y <= 440; ++y) {
    for (int x = 373; x <= 633; ++x) panel.push_back(shot.At(x, y));
  }
  return panel;
}

class FilesTest : public EditorRun {
 protected:
  // The panel that the invalid-name lines make, from a name with a blank.
  std::vector<uint8_t> InvalidNamePanel() {
    RunEditor(Enter(kName, "A B") + Key("K") + SaveWithShot("invalid.png"));
    const auto panel = PanelOf(LoadShot("invalid.png"));
    fs::remove(PathOf("invalid.png"));
    return panel;
  }
  mode_t ModeOf(const std::string& name) const {
    struct stat info {};
    EXPECT_EQ(::stat(PathOf(name).c_str(), &info), 0) << name;
    return info.st_mode & 07777;
  }
};

TEST_F(FilesTest, AFileShorterThanAPilotIsNeverWrittenOver) {
  const auto invalid = InvalidNamePanel();
  const Bytes shorter = StatusPattern(5, 1, 1000);
  const struct {
    const char* what;
    std::string actions;
    std::vector<std::string> args;
  } cases[] = {
      {"after a preload that failed", "", {"/Lshort"}},
      {"after PILOT NAME NOT FOUND", Enter(kName, "Short") + Key("K"), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes("SHORT.PLT", shorter);
    RunEditor(c.actions + Click(kRank) + SaveWithShot("panel.png"), c.args);
    EXPECT_EQ(ReadBytes("SHORT.PLT"), shorter);
    EXPECT_EQ(Files(), (std::vector<std::string>{"SHORT.PLT", "panel.png"}));
    EXPECT_EQ(PanelOf(LoadShot("panel.png")), invalid) << "the invalid-name lines";
    fs::remove(PathOf("panel.png"));
  }
}

TEST_F(FilesTest, ALinkStaysAndTheFileItPointsToIsWritten) {
  fs::create_directory(PathOf("store"));
  Bytes dead = StatusPattern(9, 2, 1706 + 40);
  dead[3] = 1;  // rank: one step up is 2
  WriteBytes("store/smith.dat", dead);
  fs::permissions(PathOf("store/smith.dat"), fs::perms(0640));
  fs::create_symlink("store/smith.dat", PathOf("SMITH.PLT"));

  const RunResult rescued = Run("", {"/Rsmith"});
  EXPECT_EQ(rescued.exit_code, 0) << rescued.err;
  Bytes alive = dead;
  alive[2] = 0;
  EXPECT_EQ(ReadBytes("store/smith.dat"), alive);

  RunEditor(Click(kRank) + Save(), {"/Lsmith"});
  Bytes ranked(alive.begin(), alive.begin() + 1706);
  ranked[3] = 2;
  ranked[13] = 0;  // the result word of the rank's click
  ranked[14] = 0;
  EXPECT_EQ(ReadBytes("store/smith.dat"), ranked);

  EXPECT_TRUE(fs::is_symlink(PathOf("SMITH.PLT")));
  EXPECT_EQ(fs::read_symlink(PathOf("SMITH.PLT")), "store/smith.dat");
  EXPECT_EQ(ModeOf("store/smith.dat"), 0640u);
  EXPECT_EQ(Files(), (std::vector<std::string>{"SMITH.PLT", "store"}));
  // The backup stands beside the file that was replaced.
  EXPECT_EQ(std::distance(fs::directory_iterator(PathOf("store")), fs::directory_iterator()), 2);
  EXPECT_EQ(ReadBytes("store/smith.dat.BAK"), alive);
}

TEST_F(FilesTest, ALinkThatLeadsNowhereIsNotReplaced) {
  fs::create_symlink("gone.dat", PathOf("GONE.PLT"));
  RunEditor(Enter(kName, "GONE") + Key("K") + Save());
  EXPECT_TRUE(fs::is_symlink(PathOf("GONE.PLT")));
  EXPECT_FALSE(fs::exists(PathOf("gone.dat")));
  EXPECT_EQ(Files(), std::vector<std::string>{"GONE.PLT"});
}

TEST_F(FilesTest, KilledSavesLeaveTheOldOrTheNewRecordAndOneMoreSaveLeavesNothing) {
  const Bytes original = StatusPattern(3, 2, 1706);
  const Bytes big = StatusPattern(4, 2, 1706 + 1024 * 1024);
  Bytes big_rescued = big;
  big_rescued[2] = 0;
  const std::string saves = Start() + Repeat(Click(kStatus) + Save(), 30) + Click(kQuit);
  // Any record that one of the saves can leave: the status stepped, the result word of a pass.
  const auto is_saved_record = [&](const Bytes& now) {
    if (now.size() != original.size() || now[2] > 2) return false;
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (i != 2 && i != 13 && i != 14 && now[i] != original[i]) return false;
    }
    return true;
  };
  struct Case {
    const char* what;
    const Bytes* before;
    std::string script;
    std::vector<std::string> args;
    std::function<bool(const Bytes&)> complete;
  };
  const Case cases[] = {
      {"SAVE after SAVE", &original, saves, {"/Lsmith"}, is_saved_record},
      {"the rescue of a large file",
       &big,
       "",
       {"/Rsmith"},
       [&](const Bytes& now) { return now == big || now == big_rescued; }},
  };
  std::mt19937 random(std::random_device{}());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& f : Files()) fs::remove(PathOf(f));
    WriteBytes("SMITH.PLT", *c.before);
    // One whole run tells how long the kills have to spread over.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Run(c.script, c.args).exit_code, 0);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    std::uniform_int_distribution<long long> moment(0, whole.count());
    for (int kill = 0; kill < 25; ++kill) {
      RunOptions options;
      options.kill_after = std::chrono::microseconds(moment(random));
      SCOPED_TRACE(options.kill_after->count());
      Run(c.script, c.args, options);
      ASSERT_TRUE(c.complete(ReadBytes("SMITH.PLT"))) << "a record neither old nor new";
      if (Exists("SMITH.BAK")) {
        ASSERT_TRUE(c.complete(ReadBytes("SMITH.BAK"))) << "a broken backup";
      }
    }
    // Leftovers of this file go with the next save; another file's stay.
    WriteBytes(".SMITH.PLT.tmp-PLANT1", StatusPattern(1, 1));
    WriteBytes(".JONES.PLT.tmp-PLANT1", StatusPattern(1, 1));
    ASSERT_EQ(Run(c.script, c.args).exit_code, 0);
    EXPECT_TRUE(c.complete(ReadBytes("SMITH.PLT")));
    EXPECT_EQ(Files(),
              (std::vector<std::string>{".JONES.PLT.tmp-PLANT1", "SMITH.BAK", "SMITH.PLT"}));
  }
}

TEST_F(FilesTest, SavesOfOnePilotFromTwoProgramsAtOnceTakeTurnsAndAllSucceed) {
  const Bytes original = StatusPattern(5, 1, 1706);
  WriteBytes("SMITH.PLT", original);
  RunEditor(Click(kStatus) + SaveWithShot("quiet.png"), {"/Lsmith"});
  const auto saved_panel = PanelOf(LoadShot("quiet.png"));
  constexpr int kEditorSaves = 8;
  std::string saves;
  for (int i = 0; i < kEditorSaves; ++i) {
    saves += Click(kStatus) + SaveWithShot("save" + std::to_string(i) + ".png");
  }
  // What either program may leave: the editor's status and result word, talmo-pilot's ace
  // points; every other byte as it was.
  const auto is_saved_record = [&](const Bytes& now) {
    if (now.size() != original.size() || now[2] > 2) return false;
    for (std::size_t i = 0; i < now.size(); ++i) {
      const bool changed_by_a_save = i == 2 || i == 8 || i == 9 || i == 13 || i == 14;
      if (!changed_by_a_save && now[i] != original[i]) return false;
    }
    return true;
  };
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    WriteBytes("SMITH.PLT", original);
    std::atomic<bool> editor_done{false};
    RunResult editor;
    std::thread editor_thread([&] {
      RunOptions options;
      options.tag = "editor";
      editor = Run(Start() + saves + Click(kQuit), {"/Lsmith"}, options);
      editor_done = true;
    });
    // talmo-pilot writes the same pilot again and again for as long as the editor runs.
    std::vector<RunResult> sets;
    for (int k = 1; sets.empty() || !editor_done; ++k) {
      RunOptions options;
      options.program = TALMO_PILOT;
      options.tag = "pilot";
      sets.push_back(Run("", {"set", "smith", "ace_points=" + std::to_string(k)}, options));
    }
    editor_thread.join();
    EXPECT_EQ(editor.exit_code, 0) << editor.err;
    for (const RunResult& set : sets) ASSERT_EQ(set.exit_code, 0) << set.err;
    for (int i = 0; i < kEditorSaves; ++i) {
      const std::string shot = "save" + std::to_string(i) + ".png";
      EXPECT_EQ(PanelOf(LoadShot(shot)), saved_panel) << shot << ": not \"Saved.\"";
      fs::remove(PathOf(shot));
    }
    EXPECT_TRUE(is_saved_record(ReadBytes("SMITH.PLT")));
    EXPECT_TRUE(is_saved_record(ReadBytes("SMITH.BAK")));
    // No temporary and no lock stays behind.
    EXPECT_EQ(Files(), (std::vector<std::string>{"SMITH.BAK", "SMITH.PLT", "quiet.png"}));
  }
}

}  // namespace
}  // namespace e2e
