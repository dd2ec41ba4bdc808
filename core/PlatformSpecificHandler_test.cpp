#include "core/PlatformSpecificHandler.h"

#include <gtest/gtest.h>

#include "testing/EngineFixture.h"

namespace {

class PlatformSpecificHandlerTest : public EngineFixture {};

TEST_F(PlatformSpecificHandlerTest, AppliesOnlyTheAndroidSet) {
  auto* on = CreateObject("AndroidOnly");
  on->SetActive(false);
  auto* off = CreateObject("NotOnAndroid");
  auto* editorOff = CreateObject("EditorOff");
  auto* holder = CreateObject("Handler");
  holder->SetActive(false);  // fields are set before it wakes, as the scene loader does
  auto* handler = holder->AddComponent<PlatformSpecificHandler>();
  handler->AndroidActions.TurnOn = {on, nullptr};  // an absent entry is skipped
  handler->AndroidActions.TurnOff = {off};
  handler->EditorActions.TurnOff = {editorOff};
  holder->SetActive(true);
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  EXPECT_TRUE(editorOff->activeSelf());
}

}  // namespace
