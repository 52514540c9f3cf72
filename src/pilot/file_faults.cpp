#include <array>
#include <cstddef>

#include "pilot/file_fault_check.h"

namespace pilot {

namespace {
// For each kind, the calls still to go until the armed one (1: the next); 0 while unarmed.
std::array<int, 5> g_calls_to_fault{};
}  // namespace

bool FaultFires(FileFault kind) {
  int& left = g_calls_to_fault[static_cast<std::size_t>(kind)];
  if (left <= 0) return false;
  return --left == 0;
}

void FailNthFileCall(FileFault fault, int nth) {
  if (fault == FileFault::None) {
    g_calls_to_fault.fill(0);
    return;
  }
  g_calls_to_fault[static_cast<std::size_t>(fault)] = nth > 0 ? nth : 0;
}

void FailNextFileCall(FileFault fault) { FailNthFileCall(fault, 1); }

}  // namespace pilot
