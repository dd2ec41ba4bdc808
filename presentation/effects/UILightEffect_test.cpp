/*
 * Checks the band of light that sweeps across a masked icon, by stepping engine time and reading
 * the band's position, the mask and the effect's state. The fixture builds an icon holding the
 * mask and the effect, with the band as its child, and keeps pointers to the mask and band for the
 * tests. One test follows a single sweep to its end; the other fires one-shots into a repeating
 * sweep and expects it to carry on undisturbed.
 */
#include "presentation/effects/UILightEffect.h"

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace {

namespace ts = engine::ui::testsupport;

// An icon mask with a band of light inside it.
class UILightEffectTest : public EngineFixture {
 protected:
  // The icon stays inactive while it is put together, so the effect first becomes active with its
  // references and settings in place. With repeating set, that activation alone starts a sweep.
  UILightEffect* Make(bool repeating) {
    auto canvas = ts::MakeCanvas(800, 600, false);
    engine::GameObject* icon = ts::MakeRect("Icon", canvas.go)->gameObject();
    icon->SetActive(false);
    icon->AddComponent<engine::ui::Image>();
    mask_ = icon->AddComponent<engine::ui::Mask>();
    band_ = ts::MakeRect("Band", icon, ts::RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-100, 0}, {20, 100}});
    band_->gameObject()->AddComponent<engine::ui::Image>();
    auto* group = band_->gameObject()->AddComponent<engine::ui::CanvasGroup>();
    auto* light = icon->AddComponent<UILightEffect>();
    light->iconMask = engine::Ref<engine::ui::Mask>(mask_);
    light->lightEffectContainer = engine::Ref<engine::ui::RectTransform>(band_);
    light->lightCanvasGroup = engine::Ref<engine::ui::CanvasGroup>(group);
    // The band starts at x -100, so a full sweep ends at x 100.
    light->endPositionOffset = 200.0f;
    light->autoRepeating = repeating;
    icon->SetActive(true);
    return light;
  }
  engine::ui::Mask* mask_ = nullptr;
  engine::ui::RectTransform* band_ = nullptr;
};

TEST_F(UILightEffectTest, ASweepTravelsItsOffsetInItsDurationMostlyEarly) {
  UILightEffect* light = Make(false);
  light->PlayOneShotLightAnimation();
  EXPECT_TRUE(light->animatingLight());
  EXPECT_TRUE(mask_->enabled());
  // A cubic ease-out has covered 1 - (2/3)^3, about 0.70, of the way after a third of its time.
  // That puts the band near x 41, above the limit of 20 checked here.
  StepSeconds(0.1);
  // A third of the time, cubic ease-out: already most of the way.
  EXPECT_GT(band_->anchoredPosition().x, -100.0f + 200.0f * 0.6f);
  // Now 0.4 s in, past the end of the sweep: the band rests exactly on its end point and the mask
  // and the light are off again.
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(band_->anchoredPosition().x, 100.0f);
  EXPECT_FALSE(light->animatingLight());
  EXPECT_FALSE(mask_->enabled());
  EXPECT_FLOAT_EQ(light->lightCanvasGroup->alpha(), 0.0f);
}

TEST_F(UILightEffectTest, AOneShotDuringTheRepeatingSweepDoesNothing) {
  // Called directly, or through the delayed call with no delay or a short one.
  const std::vector<std::pair<const char*, std::function<void(UILightEffect*)>>> shots = {
      {"direct", [](UILightEffect* l) { l->PlayOneShotLightAnimation(); }},
      {"no delay", [](UILightEffect* l) { l->PlayOneShotLightAnimation(0.0f); }},
      {"short delay", [](UILightEffect* l) { l->PlayOneShotLightAnimation(0.05f); }},
  };
  // Each pass builds a new icon, and Make points mask_ and band_ at it.
  for (const auto& [name, shoot] : shots) {
    SCOPED_TRACE(name);
    UILightEffect* light = Make(true);
    // No call started this sweep; a one-shot fired now meets one already in flight.
    ASSERT_TRUE(light->animatingLight());
    StepSeconds(0.1);
    const float x = band_->anchoredPosition().x;
    // The short delay of 0.05 s runs out about 0.15 s into the sweep, so that shot also lands
    // while the band is moving.
    shoot(light);
    StepSeconds(0.1);
    EXPECT_GE(band_->anchoredPosition().x, x);  // not sent back to the start
    // Repeats after its wait.
    StepSeconds(0.2 + 2.5);
    EXPECT_TRUE(light->animatingLight());
    EXPECT_TRUE(mask_->enabled());
    // Deactivating the icon must end the sweep at once, which also keeps this pass's light from
    // running on into the next.
    light->gameObject()->SetActive(false);
    EXPECT_FALSE(light->animatingLight());
  }
}

}  // namespace
