// The chooser's row lookup: the twelve rows shown from an entry near the start and from one
// near the end of a full list cost the same.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "edit/pilot_list.h"

namespace {

const edit::PilotList& FullList() {
  static const edit::PilotList list = [] {
    edit::PilotList l;
    char name[16];
    for (uint32_t i = 0; l.EntryCount() < edit::kPilotListMax; ++i) {
      std::snprintf(name, sizeof name, "P%07u", i);
      l.Insert(name);
    }
    return l;
  }();
  return list;
}

void BM_RowsFrom(benchmark::State& state) {
  const edit::PilotList& list = FullList();
  const auto first = static_cast<uint32_t>(state.range(0));
  list.Entries(first, 12);  // the first lookup after the list is made orders it
  for (auto _ : state) benchmark::DoNotOptimize(list.Entries(first, 12));
}
BENCHMARK(BM_RowsFrom)->Name("rows_from_entry")->Arg(2)->Arg(65500);

}  // namespace

BENCHMARK_MAIN();
