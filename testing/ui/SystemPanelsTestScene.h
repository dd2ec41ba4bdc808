#pragma once
// The packaged interface scene with a page driver, for the tests of the
// system panels: they open, answer and close as the shipped client has them.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "testing/EngineFixture.h"
#include "testing/PageDriver.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIElement.h"
#include "ui/shell/UIManager.h"

class SystemPanelsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_TRUE(engine::SceneManager::LoadScene("interface", engine::LoadSceneMode::Additive));
    Step(0.0);
    UIDynamic::UIElement::playSound = [this](const std::string& name, bool) { sounds.push_back(name); };
    driver = std::make_unique<PageDriver>(harness());
    UIManager::GoToPage("MainPage");
    Step();
  }

  void TearDown() override {
    // The sound hook outlives the engine; it points at this test.
    UIDynamic::UIElement::playSound = {};
    EngineFixture::TearDown();
  }

  static UIDynamic::UIDynamicManager* Dynamic() { return UIDynamic::UIDynamicManager::Instance(); }

  // Shown to the player: its canvas on and its object active.
  static bool Up(const UIDynamic::UIElement* element) {
    return element != nullptr && element->gameObject()->activeInHierarchy() && element->canvas &&
           element->canvas->enabled();
  }
  void StepUntilGone(const UIDynamic::UIElement* element, int32_t maxFrames = 120) {
    for (int32_t i = 0; i < maxFrames && Up(element); ++i) Step();
  }
  bool Tap(const std::string& path) {
    const bool tapped = driver->Tap(path);
    EXPECT_TRUE(tapped) << path << ": " << driver->lastError();
    return tapped;
  }

  std::unique_ptr<PageDriver> driver;
  std::vector<std::string> sounds;
};
