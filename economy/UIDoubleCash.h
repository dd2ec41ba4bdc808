#pragma once
// A "2x GOLD" label with the time left of its offer, counted on the device's
// local clock; the timer text goes away once the time is up.

#include <functional>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "platform/DateTime.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class UIDoubleCash : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Text> tfLabel, tfTimer;
  engine::Ref<engine::ui::Button> button;
  platform::TimeSpan countDownTimeSpan;
  platform::DateTime prevTime;
  // The device's local time; tests set it.
  std::function<platform::DateTime()> now;

  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

  void Setup(platform::TimeSpan timeSpan);
  void FillTimer(platform::TimeSpan timeSpan);

 private:
  platform::DateTime Now() const;
};
