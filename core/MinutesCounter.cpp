/*
 * Turns a deadline on the game clock into a label of whole minutes. SetTime fixes the deadline;
 * Update then recomputes the count, rewrites the label only when the count changes and raises
 * Driiin when it reaches 0. The cached count doubles as the running flag: below 1, Update does
 * nothing.
 */
#include "core/MinutesCounter.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/TimeManager.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace {
std::string Localized(const std::string& key) {
  const auto& localized = MinutesCounter::hooks().localized;
  return localized ? localized(key) : key;
}
}  // namespace

MinutesCounter::Hooks& MinutesCounter::hooks() {
  static std::unique_ptr<Hooks> storage;
  static const bool hooked = (engine::OnEngineReset([] { storage.reset(); }), true);
  (void)hooked;
  if (!storage) storage = std::make_unique<Hooks>();
  return *storage;
}

int32_t MinutesCounter::GetCurrentMinutes() const {
  const float now = TimeManager::time();
  // The negated test also sends a NaN deadline to 0.
  if (!(finalTime > now)) return 0;
  // Rounds up: 125 s left gives 3, and a final half second still gives 1.
  return static_cast<int32_t>(std::ceil((finalTime - now) / 60.0f));
}

void MinutesCounter::UpdateText() {
  const int32_t count = GetCurrentMinutes();
  if (count == minutes) return;
  const std::string text =
      count == 1 ? "1 " + Localized("minute_word") : std::to_string(count) + " " + Localized("minutes_word");
  if (engine::ui::Text* field = TextField.get()) field->SetText(text);
  minutes = count;
}

void MinutesCounter::SetTime(float secondsToWait) {
  finalTime = TimeManager::time() + secondsToWait;
  UpdateText();
}

void MinutesCounter::Stop() {
  finalTime = -1.0f;
  minutes = 0;
}

void MinutesCounter::Update() {
  if (minutes < 1) return;
  UpdateText();
  if (minutes == 0) {
    // Cleared before the event, so a listener that calls SetTime from it keeps its new deadline.
    finalTime = -1.0f;
    Driiin.Invoke(this);
  }
}

void MinutesCounter::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("TextField", TextField);
}

ENGINE_REGISTER_TYPE(MinutesCounter, engine::Component);
