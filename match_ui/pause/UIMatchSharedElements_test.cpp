/*
 * Checks on a hand-built frame and label that visibility follows the flag and that the text
 * outlives a hide and an empty name.
 */
#include "match_ui/pause/UIMatchSharedElements.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "testing/EngineFixture.h"

namespace {

class MatchSharedElementsTest : public EngineFixture {};

TEST_F(MatchSharedElementsTest, TheStageNameShowsInItsFrameAndAnEmptyNameKeepsTheLastOne) {
  engine::GameObject* frame = engine::GameObject::Create("Frame");
  engine::GameObject* label = engine::GameObject::Create("Name");
  // The parent link is what makes this object the frame; SetupEventStageName finds it only that
  // way.
  label->transform()->SetParent(frame->transform(), false);
  auto* text = label->AddComponent<engine::ui::Text>();
  auto* shared = CreateWith<UIMatchSharedElements>("Shared");
  shared->tfEventStageName = text;

  shared->SetupEventStageName(true, "Quarter final");
  EXPECT_TRUE(frame->activeSelf());
  EXPECT_EQ(text->text(), "Quarter final");
  shared->SetupEventStageName(false, "");
  EXPECT_FALSE(frame->activeSelf());
  // Showing again with no name must bring back the text set by the first call.
  shared->SetupEventStageName(true, "");
  EXPECT_TRUE(frame->activeSelf());
  EXPECT_EQ(text->text(), "Quarter final");
}

}  // namespace
