/*
 * Counts an offer's remaining time down and writes it into a text. Setup stores the span and the
 * current time; each Update takes off the clock time passed since the last one, so the result
 * doesn't depend on frame lengths. FillTimer formats the span or turns the text off.
 */
#include "economy/UIDoubleCash.h"

#include <string>

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_TYPE(UIDoubleCash, engine::Component);

namespace {

std::string TwoDigits(int32_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

void UIDoubleCash::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("tfLabel", tfLabel);
  v.Field("tfTimer", tfTimer);
  v.Field("button", button);
}

platform::DateTime UIDoubleCash::Now() const { return now ? now() : platform::DateTime::Now(); }

void UIDoubleCash::Setup(platform::TimeSpan timeSpan) {
  if (engine::ui::Text* label = tfLabel.get()) label->SetText("2x GOLD");
  countDownTimeSpan = timeSpan;
  prevTime = Now();
  FillTimer(countDownTimeSpan);
}

void UIDoubleCash::Update() {
  // Once the seconds have gone negative the text is already off, so there is nothing left to
  // count.
  if (countDownTimeSpan.Seconds() < 0) return;
  const platform::DateTime current = Now();
  countDownTimeSpan -= current - prevTime;
  prevTime = current;
  FillTimer(countDownTimeSpan);
}

void UIDoubleCash::FillTimer(platform::TimeSpan timeSpan) {
  engine::ui::Text* timer = tfTimer.get();
  if (timer == nullptr) return;
  const int32_t h = timeSpan.Hours();
  const int32_t m = timeSpan.Minutes();
  const int32_t s = timeSpan.Seconds();
  if (h <= 0 && m <= 0 && s <= 0) {
    timer->SetEnabled(false);
    return;
  }
  timer->SetEnabled(true);
  std::string text;
  if (h >= 1) text += std::to_string(h) + "h ";
  // Minutes stay whenever hours show, even at zero: "1h 00m 05s", but "45s".
  if (h >= 1 || m >= 1) text += TwoDigits(m) + "m ";
  text += TwoDigits(s) + "s";
  timer->SetText(text);
}
