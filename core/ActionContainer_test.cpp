/*
 * Checks that messages sent by name reach an ActionContainer's stored callback and the hooks of
 * GenericEvents.
 */
#include "core/ActionContainer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GenericEvents.h"
#include "testing/EngineFixture.h"

namespace {

class ActionContainerTest : public EngineFixture {};

TEST_F(ActionContainerTest, InvokesTheStoredActionByNameAndNothingWithoutOne) {
  auto* container = CreateWith<ActionContainer>("Button");
  // Nothing is stored yet; calling an empty std::function would throw, so this passes only because
  // InvokeAction tests it first.
  container->InvokeAction();
  int calls = 0;
  container->SetAction([&] { ++calls; });
  container->gameObject()->SendMessage("InvokeAction");
  container->SetAction([&] { calls += 10; });
  container->InvokeAction();
  // 1 from the first action and 10 from its replacement; had SetAction kept both, the second call
  // would have made it 12.
  EXPECT_EQ(calls, 11);
}

TEST_F(ActionContainerTest, RewardKeyframesReachTheirServices) {
  std::vector<std::string> calls;
  GenericEvents::hooks().playSound = [&](const std::string& s) { calls.push_back("sound:" + s); };
  GenericEvents::hooks().popPopup = [&] { calls.push_back("pop"); };
  GenericEvents::hooks().incrementNumberOfMatches = [&] { calls.push_back("matches"); };
  auto* events = CreateWith<GenericEvents>("Reward");
  events->gameObject()->SendMessage("PlayZipSound");
  events->gameObject()->SendMessage("PushRewardPopup");
  events->gameObject()->SendMessage("EquipTokenEffectReveal");  // no flash hook: nothing
  // PushRewardPopup accounts for two entries, and their order counts: the popup first, then the
  // match count.
  EXPECT_EQ(calls, (std::vector<std::string>{"sound:menu_open_bag_zip", "pop", "matches"}));
}

}  // namespace
