#pragma once
// The lobby's ranking button: live only while the game server is reachable
// and the player is online, with the count-down to the competition's end.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class UIWeeklyCompetition : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Text> tfLabel, tfTimer;
  engine::Ref<engine::ui::Button> button;
  bool isOn = true;
  bool competitionEnded = false;
  engine::Vector3 labelPos;
  engine::Vector3 labelDisabledPos{0.0f, 4.0f, 0.0f};
  float updateTimer = -1.0f;

  void Setup();
  // What the button opens comes from its binding in the page's template.
  void Signal_OnRelease() {}

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void UpdateTimer();
};
