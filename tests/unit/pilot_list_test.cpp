// The chooser's list: listed names, their order, and its limit.
#include "edit/pilot_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace edit {
namespace {

std::vector<std::string> AllEntries(const PilotList& list) {
  std::vector<std::string> out;
  for (std::string_view name : list.Entries(1, list.EntryCount())) out.emplace_back(name);
  return out;
}

PilotList ListOf(const std::vector<std::string>& names) {
  PilotList list;
  for (const std::string& name : names) EXPECT_TRUE(list.Insert(name));
  return list;
}

TEST(ListedName, DropsTheExtensionAndCutsTo13) {
  struct Case {
    std::string file;
    std::string listed;
  };
  const std::vector<Case> cases = {
      {"SMITH.PLT", "SMITH"},
      {"smith.plt", "smith"},
      {"A.PLT", "A"},
      {".PLT", ""},
      {"PLT", ""},
      {"", ""},
      {"ABCDEFGHIJKLM.PLT", "ABCDEFGHIJKLM"},
      {"ABCDEFGHIJKLMNOPQ.PLT", "ABCDEFGHIJKLM"},
      {"\xC3\xA9T\xC3\xA9.PLT", "\xC3\xA9T\xC3\xA9"},
  };
  for (const Case& c : cases) EXPECT_EQ(ListedName(c.file), c.listed) << c.file;
}

TEST(PilotList, NewPilotComesFirstThenNamesInByteOrder) {
  struct Case {
    const char* what;
    std::vector<std::string> inserted;
    std::vector<std::string> listed;  // after "< NEW PILOT >"
  };
  const std::vector<Case> cases = {
      {"empty", {}, {}},
      {"a prefix goes first", {"ALPHA", "BETA", "A"}, {"A", "ALPHA", "BETA"}},
      {"upper case before lower", {"beta", "BETA", "Beta"}, {"BETA", "Beta", "beta"}},
      {"digits and signs by code", {"Z", "0", "<", "_", "~"}, {"0", "<", "Z", "_", "~"}},
      {"bytes above 127 are unsigned", {"\xC3\xA9", "z", "\x7F"}, {"z", "\x7F", "\xC3\xA9"}},
      {"equal names are both kept", {"ACE", "BOB", "ACE"}, {"ACE", "ACE", "BOB"}},
      {"empty name goes first", {"A", ""}, {"", "A"}},
      {"names sorting before the new-pilot text stay after it",
       {"< A", "!", "< NEW PILOT >"},
       {"!", "< A", "< NEW PILOT >"}},
      {"cut names compare cut",
       {"ABCDEFGHIJKLMZZ", "ABCDEFGHIJKLMAA", "ABCDEFGHIJKLL"},
       {"ABCDEFGHIJKLL", "ABCDEFGHIJKLM", "ABCDEFGHIJKLM"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> expected = {std::string(kNewPilotEntry)};
    expected.insert(expected.end(), c.listed.begin(), c.listed.end());
    EXPECT_EQ(AllEntries(ListOf(c.inserted)), expected);
  }
}

TEST(PilotList, EntriesByNumber) {
  const PilotList list = ListOf({"C", "A", "B"});
  EXPECT_EQ(list.EntryName(1), kNewPilotEntry);
  EXPECT_EQ(list.EntryName(2), "A");
  EXPECT_EQ(list.EntryName(4), "C");
  EXPECT_EQ(list.EntryName(0), "");
  EXPECT_EQ(list.EntryName(5), "");

  EXPECT_EQ(list.Entries(3, 12), (std::vector<std::string_view>{"B", "C"}));
  EXPECT_EQ(list.Entries(1, 2), (std::vector<std::string_view>{kNewPilotEntry, "A"}));
  EXPECT_TRUE(list.Entries(1, 0).empty());
  EXPECT_TRUE(list.Entries(5, 12).empty());
  EXPECT_TRUE(list.Entries(0, 12).empty());

  // A name inserted after a lookup takes its place in the numbering.
  PilotList grown = ListOf({"C", "A"});
  EXPECT_EQ(grown.EntryName(3), "C");
  ASSERT_TRUE(grown.Insert("B"));
  EXPECT_EQ(grown.EntryName(3), "B");
  EXPECT_EQ(grown.Entries(2, 12), (std::vector<std::string_view>{"A", "B", "C"}));
}

// A row shows 13 characters; its entry keeps the whole name, so that a click loads that file.
TEST(PilotList, EntriesKeepTheirWholeNames) {
  const PilotList list = ListOf({"LONGNAMEPILOTA", "LONGNAMEPILOT", "SHORT", "LONGNAMEPILOTBB"});
  // Equal listed names keep their order of arrival, each new one before the ones there.
  EXPECT_EQ(list.Entries(2, 4), (std::vector<std::string_view>{"LONGNAMEPILOT", "LONGNAMEPILOT",
                                                               "LONGNAMEPILOT", "SHORT"}));
  EXPECT_EQ(list.EntryName(2), "LONGNAMEPILOTBB");
  EXPECT_EQ(list.EntryName(3), "LONGNAMEPILOT");
  EXPECT_EQ(list.EntryName(4), "LONGNAMEPILOTA");
  EXPECT_EQ(list.EntryName(5), "SHORT");
  EXPECT_EQ(PilotNameOf("LONGNAMEPILOTA.PLT"), "LONGNAMEPILOTA");
  EXPECT_EQ(PilotNameOf(".PLT"), "");
}

// The first name in the list's order that starts with a text, without regard to case, read
// from the whole name (a row shows only 13 characters of it).
TEST(PilotList, FirstNameStartingWithAText) {
  const PilotList list = ListOf({"smith", "SMALL", "LONGNAMEPILOTA", "LONGNAMEPILOTB", "<X"});
  // Entries: 2 <X, 3 LONGNAMEPILOTB, 4 LONGNAMEPILOTA (equal listed names: newest first),
  // 5 SMALL, 6 smith.
  struct Case {
    const char* start;
    uint16_t entry;
  };
  const Case cases[] = {
      {"s", 5}, {"SMI", 6},   {"sma", 5}, {"LONGNAMEPILOTA", 4}, {"longnamepilot", 3},
      {"<", 2}, {"< NEW", 0}, {"x", 0},   {"smithy", 0},         {"", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(list.FirstStartingWith(c.start), c.entry) << c.start;
  EXPECT_EQ(ListOf({}).FirstStartingWith(""), 0);
}

// The entry count is 16-bit: a list that is full refuses more names instead of wrapping.
TEST(PilotList, AFullListRefusesMoreNames) {
  PilotList list;
  for (uint32_t i = 1; i < kPilotListMax; ++i) ASSERT_TRUE(list.Insert(std::to_string(i)));
  EXPECT_EQ(list.EntryCount(), kPilotListMax);
  EXPECT_FALSE(list.Insert("0"));
  EXPECT_EQ(list.EntryName(2), "1");  // "0" would have come first
  EXPECT_EQ(list.EntryName(kPilotListMax), "9999");
}

}  // namespace
}  // namespace edit
