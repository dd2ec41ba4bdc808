#pragma once
// What the shop's two free cells share: the sold-out panel over the cell, the
// collected mark in place of the button, the sparkle, the waiting overlay and
// the entrance of the daily offers.

#include <string>

#include "economy/shop/UIShopPurchaseItem.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"

namespace engine {
class Animation;
class ParticleSystem;
namespace ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class UIShopFreeCell : public UIShopPurchaseItem {
 public:
  static constexpr const char* kEntranceClip = "DailyDeals@Enter";
  static constexpr float kWaitingFadeInSeconds = 0.2f;

  // ---- scene data ----
  engine::Ref<engine::ui::Text> tfName, tfValue, tfBtLabel;
  engine::Ref<engine::GameObject> soldOutPanel;
  engine::Ref<engine::ui::Text> tfComebackIn, tfTimer;
  engine::Color enabledColor = engine::Color::white();
  engine::Color disabledColor = engine::Color::white();
  engine::Ref<engine::Animation> soldOutPanelAnim;
  // The sold-out panel's exit clip, by name.
  std::string exitAnimClip;
  engine::Ref<engine::ParticleSystem> collectFxParticleSystem;
  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::ui::CanvasGroup> waitingCanvasGroup;
  engine::Ref<engine::GameObject> waitingGO;
  engine::Ref<engine::ParticleSystem> starParticle;
  engine::Ref<engine::ui::Text> collectedText;
  engine::Ref<engine::GameObject> buttonGo;

  void ShowCollectedFeedback(bool value);
  void OnShowSoldOutPanel();
  void SetActiveSoldOutPanel(bool status);
  void StopStarParticle();

  void GetReadyForAnimation() override;
  void AssertNoAnimation() override;
  void AnimateEntrance(float delay) override;

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  static void Sound(const char* name);
  static void SetShown(engine::GameObject* go, bool shown);
  static void SetText(engine::ui::Text* text, const std::string& value);
  void SetValueColor(const engine::Color& color);
  bool SoldOutShown() const;
  // The length of the sold-out panel's exit clip; it plays from its start.
  float PlaySoldOutExit();
  // The overlay's alpha from 0 to 1 in a quadratic ease over 0.2 s.
  engine::Routine FadeInWaiting();

  engine::Ref<engine::ui::RectTransform> animRectTransform;

 private:
  engine::Routine Entrance(float delay);
};
