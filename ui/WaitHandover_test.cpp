/*
 * Checks that a wait can be started and ended by name from unrelated places, and that it still
 * ends by itself when nobody ends it. The name doubles as the guard's reason, so the tests find a
 * wait in WaitGuard::Active() and in the log by the name it was started with.
 */
#include "ui/WaitHandover.h"

#include <gtest/gtest.h>

#include "testing/EngineFixture.h"
#include "ui/UIRoot.h"
#include "ui/WaitGuard.h"

namespace {

class WaitHandoverTest : public EngineFixture {};

TEST_F(WaitHandoverTest, TheOpenerStartsAndTheViewEndsOneGuardPerWait) {
  WaitHandover::Start("entry opening", 5.0);
  WaitHandover::Start("entry opening", 5.0);  // a second tap takes the first one's place
  WaitHandover::Start("sign-in", 30.0);
  ASSERT_EQ(WaitGuard::Active().size(), 2u);
  EXPECT_FALSE(UIRoot::InputsEnabled());

  WaitHandover::End("entry opening");
  // Ending a wait that is already gone, or was never started, finds no entry and leaves "sign-in"
  // alone.
  WaitHandover::End("entry opening");
  WaitHandover::End("never started");
  ASSERT_EQ(WaitGuard::Active().size(), 1u);
  EXPECT_EQ(WaitGuard::Active()[0].reason, "sign-in");
  WaitHandover::End("sign-in");
  EXPECT_TRUE(UIRoot::InputsEnabled());
}

TEST_F(WaitHandoverTest, AViewThatNeverShowsFreesTheInputsAtTheDeadline) {
  WaitHandover::Start("entry opening", WaitHandover::kOpeningDeadline);
  // 9.5 s is still inside the 10 s deadline; the next step brings it to 10.5 s.
  StepSeconds(WaitHandover::kOpeningDeadline - 0.5);
  EXPECT_FALSE(UIRoot::InputsEnabled());
  StepSeconds(1.0);
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "entry opening"));
  // A late show changes nothing, and the next opening holds again.
  WaitHandover::End("entry opening");
  WaitHandover::Start("entry opening", 5.0);
  EXPECT_FALSE(UIRoot::InputsEnabled());
  Restart();
  EXPECT_TRUE(UIRoot::InputsEnabled()) << "a restart starts with no wait";
}

}  // namespace
