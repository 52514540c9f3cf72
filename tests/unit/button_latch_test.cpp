// The window's button latch: no press is lost between two polls, and nothing is seen twice.
#include <gtest/gtest.h>

#include "platform/button_latch.h"

namespace {

using platform::ButtonLatch;

// Buttons are bits of a mask, and 1 is the left one. At the poll nothing is held any more, yet the
// answer is 1, because a press is latched until a poll has reported it. Peek then repeats that
// poll's answer until the next Poll.
TEST(ButtonLatchTest, APressReleasedBeforeThePollIsSeenOnceByPollAndTheReadsAfterIt) {
  ButtonLatch latch;
  latch.Press(1);
  latch.Release(1);
  EXPECT_EQ(latch.Peek(), 1u) << "before any poll";
  EXPECT_EQ(latch.Poll(), 1u);
  EXPECT_EQ(latch.Peek(), 1u) << "MouseLeftDown right after the poll agrees with it";
  EXPECT_EQ(latch.Peek(), 1u);
  EXPECT_EQ(latch.Poll(), 0u) << "the next poll gives the real state";
  EXPECT_EQ(latch.Peek(), 0u);
}

// Button 2 has been reported by three polls, so its release shows at the next one: mask 3 becomes
// 1. The fresh press of 1 shows in Peek before a poll.
TEST(ButtonLatchTest, HeldButtonsRepeatAndReleasesAreSeen) {
  ButtonLatch latch;
  latch.Press(2);
  for (int poll = 0; poll < 3; ++poll) EXPECT_EQ(latch.Poll(), 2u);
  latch.Press(1);
  EXPECT_EQ(latch.Peek(), 3u);
  latch.Release(2);
  EXPECT_EQ(latch.Poll(), 1u);
  latch.Release(1);
  EXPECT_EQ(latch.Poll(), 0u);
  EXPECT_EQ(latch.Peek(), 0u);
}

// Latched presses are joined bit by bit: 4 | 2 = 6.
TEST(ButtonLatchTest, TapsOfDifferentButtonsBetweenPollsAreSeenTogether) {
  ButtonLatch latch;
  EXPECT_EQ(latch.Poll(), 0u);
  latch.Press(4);
  latch.Release(4);
  latch.Press(2);
  latch.Release(2);
  EXPECT_EQ(latch.Poll(), 6u);
  EXPECT_EQ(latch.Peek() & 1u, 0u) << "the left button was never pressed";
  EXPECT_EQ(latch.Poll(), 0u);
}

// Button 1 was already polled, so ReleaseAll drops it at once. Button 2 was not, so one more poll
// reports it.
TEST(ButtonLatchTest, ALostFocusReleasesWhatIsHeldButKeepsAnUnseenPress) {
  ButtonLatch latch;
  latch.Press(1);
  EXPECT_EQ(latch.Poll(), 1u);
  latch.Press(2);
  latch.ReleaseAll();
  EXPECT_EQ(latch.Poll(), 2u);
  EXPECT_EQ(latch.Poll(), 0u);
}

// Button 1 lives in the latch alone and is dropped, while 2 is still held and stays.
TEST(ButtonLatchTest, ForgottenPressesAreNotSeenButAHeldButtonStillIs) {
  ButtonLatch latch;
  latch.Press(1);
  latch.Release(1);
  latch.Press(2);
  latch.ForgetPresses();
  EXPECT_EQ(latch.Peek(), 2u);
  EXPECT_EQ(latch.Poll(), 2u) << "the right button is still down";
  latch.Release(2);
  EXPECT_EQ(latch.Poll(), 0u);
  // A press made after the forgetting is latched as always.
  latch.Press(1);
  latch.Release(1);
  EXPECT_EQ(latch.Poll(), 1u);
}

}  // namespace
