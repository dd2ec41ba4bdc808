/*
 * Checks the camera finder against a scene with two cameras: a main one on layer 0 and a UI one on
 * layer 5. MakeCanvas builds a canvas with a configured finder and activates it, which runs the
 * camera search at once, while the sorting layer needs a Step to be applied. Warnings are counted
 * in the log to tell a real match from a fallback, since both can end at the main camera. The last
 * test stands apart and checks the safe area.
 */
#include "core/UICameraFinder.h"

#include "core/SafeArea.h"
#include "engine/Screen.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "testing/EngineFixture.h"

namespace {

using Quillon::Core::UICameraFinder;

// Contains the object's name, so it matches just while MakeCanvas calls its object HudCanvas.
constexpr const char* kFallbackWarning = "Could not find appropriate camera for HudCanvas and using MainCamera";

class UICameraFinderTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    mainCamera = AddCamera("Main", "MainCamera", 0);
    uiCamera = AddCamera("UICamera", "UICamera", 5);
  }
  engine::Camera* AddCamera(const std::string& name, const std::string& tag, int32_t layer) {
    engine::GameObject* object = CreateObject(name);
    object->SetTag(tag);
    object->SetLayer(layer);
    return object->AddComponent<engine::Camera>();
  }
  // The finder acts when the engine creates it: the fields are set first, as a scene would.
  engine::ui::Canvas* MakeCanvas(UICameraFinder::SearchMode mode, const std::string& tag, int32_t mask,
                                 const std::string& sortingLayer = "Default") {
    engine::GameObject* object = CreateObject("HudCanvas");
    // Keeps Awake from running in AddComponent, when the finder still has its default fields.
    object->SetActive(false);
    auto* canvas = object->AddComponent<engine::ui::Canvas>();
    auto* finder = object->AddComponent<UICameraFinder>();
    finder->canvasRenderMode = engine::ui::RenderMode::ScreenSpaceCamera;
    finder->planeDistance = 40.0f;
    finder->sortingLayer = sortingLayer;
    finder->searchMode = mode;
    finder->tagText = tag;
    finder->layer = mask;
    // Awake runs inside this call, so the returned canvas already has its camera; Start waits for
    // the next Step.
    object->SetActive(true);
    return canvas;
  }
  engine::Camera* mainCamera = nullptr;
  engine::Camera* uiCamera = nullptr;
};

TEST_F(UICameraFinderTest, FindsTheCameraBySearchModeAndAppliesTheCanvasSettings) {
  struct Case {
    UICameraFinder::SearchMode mode;
    std::string tag;
    int32_t mask;
    bool wantsUiCamera;
  };
  // Mask 1 << 5 selects layer 5 and mask 1 selects layer 0. The last row carries the UI camera's
  // tag and mask, which MainCamera mode must ignore.
  const Case cases[] = {
      {UICameraFinder::SearchMode::Tag, "UICamera", 0, true},
      {UICameraFinder::SearchMode::Layer, "", 1 << 5, true},
      {UICameraFinder::SearchMode::Layer, "", 1, false},
      {UICameraFinder::SearchMode::MainCamera, "UICamera", 1 << 5, false},
  };
  for (const Case& c : cases) {
    engine::ui::Canvas* canvas = MakeCanvas(c.mode, c.tag, c.mask);
    EXPECT_EQ(canvas->worldCamera(), c.wantsUiCamera ? uiCamera : mainCamera) << static_cast<int32_t>(c.mode);
    EXPECT_EQ(canvas->renderMode(), engine::ui::RenderMode::ScreenSpaceCamera);
    EXPECT_FLOAT_EQ(canvas->planeDistance(), 40.0f);
  }
  // Mask 1 reaches the main camera by a match, so it must not warn either.
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, kFallbackWarning), 0u);
}

TEST_F(UICameraFinderTest, AnUnmatchedSearchFallsBackToTheMainCameraWithOneWarning) {
  engine::ui::Canvas* byTag = MakeCanvas(UICameraFinder::SearchMode::Tag, "NoSuchTag", 0);
  EXPECT_EQ(byTag->worldCamera(), mainCamera);
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, kFallbackWarning), 1u);
  engine::ui::Canvas* byLayer = MakeCanvas(UICameraFinder::SearchMode::Layer, "", 1 << 9);
  EXPECT_EQ(byLayer->worldCamera(), mainCamera);
  // The count runs on through the test: one warning from the tag search and one from the layer
  // search.
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, kFallbackWarning), 2u);
}

TEST_F(UICameraFinderTest, SetsTheSortingLayerBeforeTheFirstFrame) {
  const int32_t hud = engine::SortingLayer::Define("Hud");
  engine::ui::Canvas* canvas = MakeCanvas(UICameraFinder::SearchMode::Tag, "UICamera", 0, "Hud");
  // Awake has run but Start has not, so the sorting layer is still the canvas's default.
  EXPECT_EQ(canvas->sortingLayerName(), "Default");
  Step();
  EXPECT_EQ(canvas->sortingLayerName(), "Hud");
  EXPECT_EQ(canvas->sortingLayerID(), hud);

  // A layer nobody defined leaves the canvas where it was.
  engine::ui::Canvas* unknown = MakeCanvas(UICameraFinder::SearchMode::Tag, "UICamera", 0, "Nowhere");
  Step();
  EXPECT_EQ(unknown->sortingLayerName(), "Default");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no sorting layer 'Nowhere'"));
}

TEST_F(UICameraFinderTest, TheSafeAreaIsThePlatformsOwn) {
  engine::Screen::SetSafeArea(engine::Rect(0, 40, 1080, 1800));
  EXPECT_EQ(Quillon::Core::SafeArea::Rect(), engine::Rect(0, 40, 1080, 1800));
}

}  // namespace
