// The backend in use, the palette's colours, and what every backend shares.
#include "platform/backend.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>

namespace platform {
namespace {

// Constant-initialised, so it is destroyed only after the exit handlers that std::atexit
// registers later have run: they may still talk to the backend.
std::unique_ptr<Backend> g_backend;

// One colour gun: the two-thirds bit adds 0xAA, the one-third bit 0x55.
uint32_t Gun(uint8_t ega, int strong_bit, int weak_bit) {
  const uint32_t strong = (ega >> strong_bit) & 1u;
  const uint32_t weak = (ega >> weak_bit) & 1u;
  return strong * 0xAAu + weak * 0x55u;
}

}  // namespace

uint32_t EgaToRgb(uint8_t ega) {
  const uint32_t red = Gun(ega, 2, 5);
  const uint32_t green = Gun(ega, 1, 4);
  const uint32_t blue = Gun(ega, 0, 3);
  return (red << 16) | (green << 8) | blue;
}

bool Backend::PollKeyRepeatedly(uint32_t polls, uint32_t& made, int& code) {
  for (made = 1; made <= polls; ++made) {
    if (PollKey(code, true)) return true;
  }
  made = polls;
  return false;
}

void Backend::ReadConsoleLine() {
  std::string line;
  std::getline(std::cin, line);
}

void Install(std::unique_ptr<Backend> backend) { g_backend = std::move(backend); }

Backend& Current() {
  if (!g_backend) {
    std::cerr << "no platform backend installed\n";
    std::abort();
  }
  return *g_backend;
}

bool Installed() { return g_backend != nullptr; }

void EndProgramWindowClosed() { std::exit(0); }

}  // namespace platform
