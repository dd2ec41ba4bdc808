#pragma once
// One main-page button that stands for the free coins bonus while no bag
// waits in a slot and for the timed bags otherwise. The button sets itself
// up when it is shown and when the slots change, and counts down each frame.

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class UIPlayAnimWithFrequence;

class UITimedBagButton : public engine::MonoBehaviour {
 public:
  // The other main-page buttons ignore presses while it is set; the main page clears it when it hides.
  static inline bool pressed = false;

  engine::Ref<engine::GameObject> button;
  engine::Ref<engine::ui::Image> bg, bagIcon, currencyIconBig, currencyIconSmall;
  engine::Ref<engine::ui::Text> tfLabel;
  bool isBonusReady = false;
  bool thereAreBags = false;
  bool thereAreBagsReady = false;
  engine::Ref<UIPlayAnimWithFrequence> playAnimWithFrequence;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void Setup();
  void UpdateText();
  void Signal_onNormal();
  void Signal_onOver();
  void Signal_onDisabled();
  void Signal_OnTimedBagsRelease();
};
