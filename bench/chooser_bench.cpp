// How long the chooser takes to list a large directory of pilots before it can open, against
// `ls -1 | sort` over the same directory and against the floor in a process: readdir and a sort
// of the names.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "edit/pilot_list.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 10000;

// Eight random capitals and a running number, so that no two are alike and the directory's
// order says nothing about the sorted one.
std::vector<std::string> MakeNames(int count) {
  std::mt19937 random(1706);
  std::uniform_int_distribution<int> letter('A', 'Z');
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    std::string name;
    for (int c = 0; c < 8; ++c) name += static_cast<char>(letter(random));
    names.push_back(name + std::to_string(i));
  }
  return names;
}

// A temporary directory of kFiles pilot files, made the current directory while it lives.
class PilotDirectory {
 public:
  PilotDirectory() {
    std::string pattern = (fs::temp_directory_path() / "talmo-chooser-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    for (const std::string& name : MakeNames(kFiles)) {
      std::ofstream(dir_ / (name + ".PLT")) << std::string(1706, '\0');
    }
    old_ = fs::current_path();
    fs::current_path(dir_);
  }
  ~PilotDirectory() {
    std::error_code ignored;
    fs::current_path(old_, ignored);
    fs::remove_all(dir_, ignored);
  }
  PilotDirectory(const PilotDirectory&) = delete;
  PilotDirectory& operator=(const PilotDirectory&) = delete;

 private:
  fs::path dir_;
  fs::path old_;
};

// What the chooser does before its loop: the directory search and the sorted insertion.
void BM_ListPilotFiles(benchmark::State& state) {
  const PilotDirectory directory;
  for (auto _ : state) {
    edit::PilotList list = edit::ListPilotFiles();
    benchmark::DoNotOptimize(list);
    if (list.EntryCount() != kFiles + 1) state.SkipWithError("not every file was listed");
  }
}
BENCHMARK(BM_ListPilotFiles)->Name("list_10000")->Unit(benchmark::kMillisecond);

// The floor to measure against: listing and sorting the same folder in the shell.
void BM_LsSort(benchmark::State& state) {
  const PilotDirectory directory;
  for (auto _ : state) {
    if (std::system("ls -1 | sort > /dev/null") != 0) state.SkipWithError("ls | sort failed");
  }
}
BENCHMARK(BM_LsSort)->Name("ls_sort_10000")->UseRealTime()->Unit(benchmark::kMillisecond);

// The floor in a process: every name of the folder read with readdir, then sorted.
void BM_ReaddirSort(benchmark::State& state) {
  const PilotDirectory directory;
  std::vector<std::string> names;
  for (auto _ : state) {
    names.clear();
    DIR* dir = opendir(".");
    if (dir == nullptr) {
      state.SkipWithError("the folder cannot be read");
      break;
    }
    while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
    closedir(dir);
    std::sort(names.begin(), names.end());
    benchmark::DoNotOptimize(names.data());
  }
}
BENCHMARK(BM_ReaddirSort)->Name("readdir_sort_10000")->Unit(benchmark::kMillisecond);

// The insertion alone, names arriving in random order or already in order.
void BM_InsertNames(benchmark::State& state) {
  std::vector<std::string> names = MakeNames(kFiles);
  if (state.range(0) != 0) std::sort(names.begin(), names.end());
  for (auto _ : state) {
    edit::PilotList list;
    for (const std::string& name : names) list.Insert(name);
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(BM_InsertNames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// For comparison: a linked list that finds each insertion point by walking from its first
// entry. Names in order (as the directory search gives them) walk the whole list each time.
struct WalkedEntry {
  std::string name;
  std::unique_ptr<WalkedEntry> next;
};

void BM_WalkFromFirst(benchmark::State& state) {
  std::vector<std::string> names = MakeNames(kFiles);
  if (state.range(0) != 0) std::sort(names.begin(), names.end());
  for (auto _ : state) {
    std::unique_ptr<WalkedEntry> first;
    for (const std::string& name : names) {
      std::unique_ptr<WalkedEntry>* link = &first;
      while (*link && (*link)->name < name) link = &(*link)->next;
      auto entry = std::make_unique<WalkedEntry>();
      entry->name = name;
      entry->next = std::move(*link);
      *link = std::move(entry);
    }
    benchmark::DoNotOptimize(first);
    while (first) first = std::move(first->next);  // no deep recursion on release
  }
}
BENCHMARK(BM_WalkFromFirst)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
