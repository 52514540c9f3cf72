// The headless backend: the script drives a virtual clock, the pointer and the key queue.
// Nothing here sleeps; time passes only when the program waits or polls.
#include "platform/headless/backend.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/png_shot.h"

namespace platform {
namespace {

// How long the harness lets the program wait after the script is used up (or is held at a
// click that the program never reads) before it gives up.
constexpr uint64_t kStallLimitMs = 60'000;
// A click's button stays down this long after the program has first seen it.
constexpr uint64_t kClickHoldMs = 50;
constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();
// Exit statuses of the harness itself: it could not go on, or the script gave no more input.
constexpr int kHarnessErrorStatus = 2;
constexpr int kStalledStatus = 3;

class HeadlessBackend final : public Backend {
 public:
  HeadlessBackend(std::vector<Statement> script, bool mouse)
      : script_(std::move(script)), mouse_(mouse) {
    pointer_.x_px = kFrameWidth / 2;
    pointer_.y_px = kFrameHeight / 2;
  }

  bool OpenScreen(Frame* frame, std::string& /*error*/) override {
    frame_ = frame;
    return true;
  }
  void CloseScreen() override { frame_ = nullptr; }
  bool ScreenOpen() const override { return frame_ != nullptr; }

  void Pump() override { RunDue(); }

  PointerState Pointer(bool counts_as_poll) override {
    RunDue();
    const PointerState seen = pointer_;
    NoteButtonsRead();
    if (counts_as_poll) Advance(1);
    return seen;
  }
  bool PointerAvailable() const override { return mouse_; }
  void SetPointerVisible(bool visible) override { pointer_visible_ = visible; }
  void SetPointerPos(int x_px, int y_px) override {
    pointer_.x_px = Clamp(x_px, kFrameWidth - 1);
    pointer_.y_px = Clamp(y_px, kFrameHeight - 1);
  }

  bool PollKey(int& code, bool counts_as_poll) override {
    RunDue();
    const bool found = !keys_.empty();
    if (found) {
      code = keys_.front();
      keys_.pop_front();
    }
    if (counts_as_poll) Advance(1);
    return found;
  }
  void WaitForKey() override {
    RunDue();
    while (keys_.empty()) Advance(1);
  }

  uint64_t NowMs() override { return now_ms_; }
  void Delay(uint32_t ms) override { Advance(ms); }
  // The poll that came before has already cost its millisecond.
  void IdleWait() override {}

  bool DropWaiting() override {
    RunDue();
    return !drops_.empty();
  }
  bool TakeDroppedFile(std::string& path) override {
    if (drops_.empty()) return false;
    path = drops_.front();
    drops_.pop_front();
    return true;
  }

  // A click that the old screen never read was let go on it: it ends now, unseen. One made at
  // this very moment, or a button pressed with `press`, is still down for the new screen.
  void NewScreen() override {
    if (ScriptDone() || !started_) return;
    const Statement& s = script_[next_];
    if (s.kind != StatementKind::Click || phase_ != ClickPhase::Unseen) return;
    if (click_pressed_ms_ >= now_ms_) return;
    pointer_.buttons &= ~s.button;
    Finish();
  }

  int TakeWheelNotches() override {
    RunDue();
    const int notches = wheel_notches_;
    wheel_notches_ = 0;
    return notches;
  }

 private:
  enum class ClickPhase { Unseen, Holding };

  static int Clamp(int v, int high) { return v < 0 ? 0 : (v > high ? high : v); }

  bool ScriptDone() const { return next_ >= script_.size(); }

  // Moves the clock on by `ms`, stopping at every time a statement falls due on the way.
  void Advance(uint64_t ms) {
    const uint64_t target = now_ms_ + ms;
    RunDue();
    for (uint64_t due = NextDueMs(); due <= target; due = NextDueMs()) {
      now_ms_ = due;
      RunDue();
      CheckStall();
    }
    now_ms_ = target;
    RunDue();
    CheckStall();
  }

  // When the statement under way ends by itself; kNever when it waits for the program.
  uint64_t NextDueMs() const {
    if (ScriptDone() || !started_) return kNever;
    const Statement& s = script_[next_];
    if (s.kind == StatementKind::Wait) return wait_until_ms_;
    if (s.kind == StatementKind::Click && phase_ == ClickPhase::Holding) return release_at_ms_;
    return kNever;
  }

  // Runs every statement that is due now, in order.
  void RunDue() {
    while (!ScriptDone() && !ending_ && Step(script_[next_])) Finish();
  }

  // Starts or goes on with one statement; true when it is done.
  bool Step(const Statement& s) {
    const bool first = !started_;
    started_ = true;
    switch (s.kind) {
      case StatementKind::Wait:
        if (first) wait_until_ms_ = now_ms_ + s.wait_ms;
        return now_ms_ >= wait_until_ms_;
      case StatementKind::Move:
        SetPointerPos(s.x_px, s.y_px);
        return true;
      case StatementKind::Press:
        pointer_.buttons |= s.button;
        return true;
      case StatementKind::Release:
        pointer_.buttons &= ~s.button;
        return true;
      case StatementKind::Click:
        return StepClick(s, first);
      case StatementKind::Wheel:
        wheel_notches_ += s.wheel_notches;
        return true;
      case StatementKind::Drop:
        drops_.push_back(s.file);
        return true;
      case StatementKind::Key:
        keys_.insert(keys_.end(), s.keys.begin(), s.keys.end());
        return true;
      case StatementKind::Shot:
        TakeShot(s);
        return true;
      case StatementKind::Close:
        ending_ = true;
        EndProgramWindowClosed();
    }
    return true;
  }

  bool StepClick(const Statement& s, bool first) {
    if (first) {
      SetPointerPos(s.x_px, s.y_px);
      pointer_.buttons |= s.button;
      phase_ = ClickPhase::Unseen;
      click_pressed_ms_ = now_ms_;
      return false;
    }
    if (phase_ != ClickPhase::Holding || now_ms_ < release_at_ms_) return false;
    pointer_.buttons &= ~s.button;
    return true;
  }

  // The program has looked at the buttons: a click under way may now count its hold time.
  void NoteButtonsRead() {
    if (ScriptDone() || !started_) return;
    if (script_[next_].kind != StatementKind::Click || phase_ != ClickPhase::Unseen) return;
    phase_ = ClickPhase::Holding;
    release_at_ms_ = now_ms_ + kClickHoldMs;
  }

  void Finish() {
    ++next_;
    started_ = false;
    stalled_since_ms_ = now_ms_;
  }

  // A shot that cannot be written stops the run as a bad statement does: every test stands
  // on its shots.
  void TakeShot(const Statement& s) {
    if (!WriteIndexedPng(frame_ ? *frame_ : black_, s.file)) {
      Fail("talmo-headless: line " + std::to_string(s.line) + ": shot " + s.file +
               " (the file cannot be written)",
           kHarnessErrorStatus);
    }
  }

  // The harness fails (not the program) when the script can give no more input.
  void CheckStall() {
    if (ending_ || now_ms_ - stalled_since_ms_ < kStallLimitMs) return;
    if (ScriptDone()) {
      Fail("script ended while the program waits for input");
    } else if (script_[next_].kind == StatementKind::Click && phase_ == ClickPhase::Unseen) {
      Fail("line " + std::to_string(script_[next_].line) +
           ": the program never read the click's button while it waits for input");
    }
  }

  [[noreturn]] void Fail(const std::string& message, int status = kStalledStatus) {
    ending_ = true;
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(status);
  }

  std::vector<Statement> script_;
  std::size_t next_ = 0;
  bool started_ = false;  // the statement at next_ has begun
  uint64_t wait_until_ms_ = 0;
  ClickPhase phase_ = ClickPhase::Unseen;
  uint64_t release_at_ms_ = 0;
  uint64_t click_pressed_ms_ = 0;  // when the click under way was pressed
  uint64_t stalled_since_ms_ = 0;  // when the script last moved on
  bool ending_ = false;

  uint64_t now_ms_ = 0;
  bool mouse_ = true;
  PointerState pointer_;
  bool pointer_visible_ = false;
  std::deque<int> keys_;
  int wheel_notches_ = 0;
  std::deque<std::string> drops_;
  Frame* frame_ = nullptr;
  Frame black_;  // what a shot shows while no screen is open
};

}  // namespace

std::unique_ptr<Backend> MakeHeadless(const HeadlessOptions& options, std::string& error) {
  std::vector<Statement> script;
  if (!ParseScript(options.script_text, script, error)) return nullptr;
  return std::make_unique<HeadlessBackend>(std::move(script), options.mouse);
}

}  // namespace platform
