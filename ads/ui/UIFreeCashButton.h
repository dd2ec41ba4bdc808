#pragma once
// The button that opens the free-cash popup from the pages that carry it. It
// shows its collect labels while a bonus waits for the player (the free
// coins are due, or the player is a guest) and bounces now and then: often
// while a bonus waits, rarely otherwise.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class Animation;
}  // namespace engine
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class ButtonStateSwapper;
class UIPlayAnimWithFrequence;

class UIFreeCashButton : public engine::MonoBehaviour {
 public:
  static constexpr float bounceAnimHighFreqFirstTime = 4.0f;
  static constexpr float bounceAnimHighFreq = 10.0f;
  static constexpr float bounceAnimLowFreqFirstTime = 15.0f;
  static constexpr float bounceAnimLowFreq = 25.0f;

  // ---- scene data ----
  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::GameObject> raysRoot;
  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::ui::Text> tfLabel;
  // The panel that holds the button, when it sits on one.
  engine::Ref<engine::GameObject> parentUiElement;

  // What the button reads each frame, gathered in one place.
  struct Status {
    bool connecting = false;
    bool ready = false;            // a bonus waits and the player can take it
    bool freeCoinsOrGuest = false;  // the free coins are due, or a guest plays
    int32_t openPanels = 0;
  };
  static Status ReadStatus();

  // Called by the carrying page when it shows; it keeps nothing.
  void Setup(engine::GameObject* parent);
  void SetupGfx();
  void Signal_onNormal(engine::Object* buttonStateSwapper);
  void Signal_onOver(engine::Object* buttonStateSwapper);
  void Signal_onDisabled(engine::Object* buttonStateSwapper);
  void Signal_OnFreeCoinsRelease();

  // One frame's work on the given status.
  void Refresh(const Status& status);
  bool IsBonusReady() const { return isBonusReady; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void ShowRays(bool shown);

  engine::Ref<engine::ui::Text> tfCollectNormal;
  engine::Ref<engine::ui::Text> tfCollectOver;
  engine::Ref<engine::ui::Text> tfCollectDisabled;
  engine::Ref<UIPlayAnimWithFrequence> playAnimWithFrequence;
  bool isBonusReady = false;
  bool forceUpdateStatus = false;
  int32_t activePanelsCount = 0;
};
