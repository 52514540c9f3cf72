// Unit tests that drive ui/ through a scripted headless backend.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/backend.h"
#include "platform/headless/backend.h"

namespace unit {

// Installs a headless backend with `script` for the test and removes it afterwards. A script
// must not leave the code under test waiting for input it never gets: the harness would end
// the test program.
class HeadlessTest : public ::testing::Test {
 protected:
  void UseScript(const std::string& script, bool mouse = true) {
    platform::HeadlessOptions options;
    options.script_text = script;
    options.mouse = mouse;
    std::string error;
    auto backend = platform::MakeHeadless(options, error);
    ASSERT_NE(backend, nullptr) << error;
    platform::Install(std::move(backend));
  }
  void TearDown() override { platform::Install(nullptr); }

  static uint64_t Now() { return platform::Current().NowMs(); }
};

}  // namespace unit
