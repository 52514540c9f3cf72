// The fuzz corpus as an ordinary test: every input decodes to a stop or the end code, the same
// way each time, and the refusals in it stay refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "gif_fixtures.h"
#include "picture/gif_decoder.h"

namespace picture {
namespace {

struct CorpusRun {
  DecodeOutcome outcome = DecodeOutcome::Finished;
  testing::MemorySink sink;
  ui::PaletteType palette{};
};

CorpusRun DecodeFile(const std::filesystem::path& file) {
  CorpusRun run;
  run.outcome = DecodeGif(testing::ReadFileBytes(file.string()), run.palette, run.sink);
  return run;
}

TEST(FuzzCorpus, EveryInputStopsCleanlyAndTheSameWayTwice) {
  const std::filesystem::path corpus = std::filesystem::path(TALMO_SOURCE_DIR) /
                                       "tests/fuzz/corpus";
  ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
  // Inputs whose outcome is part of what the decoder promises.
  const std::map<std::string, DecodeOutcome> promised = {
      {"interlaced.gif", DecodeOutcome::Interlaced},
      {"later_version.gif", DecodeOutcome::NotAGif},
      {"header_only.gif", DecodeOutcome::HeaderEnded},
      {"self_reference.gif", DecodeOutcome::ChainTooLong},
      {"code_above_next.gif", DecodeOutcome::CodeNotInTable},
      {"no_end_code.gif", DecodeOutcome::DataEnded},
      {"plain_4x1.gif", DecodeOutcome::Finished},
      {"noise_16x12.gif", DecodeOutcome::Finished},
      {"plasma_640x480.gif", DecodeOutcome::Finished},
  };
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    const CorpusRun first = DecodeFile(entry.path());
    const CorpusRun second = DecodeFile(entry.path());
    EXPECT_EQ(first.outcome, second.outcome);
    EXPECT_EQ(first.sink.pixels, second.sink.pixels);
    EXPECT_EQ(first.sink.events, second.sink.events);
    EXPECT_LE(first.palette.size, 16);
    if (const auto it = promised.find(name); it != promised.end()) {
      EXPECT_EQ(first.outcome, it->second);
    }
  }
}

}  // namespace
}  // namespace picture
