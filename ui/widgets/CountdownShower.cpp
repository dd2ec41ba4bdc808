/*
 * Turns a remaining time into label text. SetRemainigTime stores the time with a reading of the
 * native clock, and UpdateText subtracts the time elapsed since then on each refresh, so no error
 * builds up from frame to frame. shouldUpdate keeps the refreshes going, and forceUpdate lets one
 * pass skip the half-second wait. Awake must have found the Text, or UpdateText does nothing.
 */
#include "ui/widgets/CountdownShower.h"

#include <cmath>

#include "core/TimeManager.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "persistence/LocalizationManager.h"
#include "services/PluginsUtils.h"

ENGINE_REGISTER_TYPE(CountdownShower, engine::Component);

CountdownShower::Hooks& CountdownShower::hooks() {
  static Hooks hooks;
  // The static initialiser registers the reset a single time, on the first call, so the hooks are
  // emptied when the engine resets.
  static const bool reset = (engine::OnEngineReset([] { hooks = Hooks{}; }), true);
  (void)reset;
  return hooks;
}

void CountdownShower::Awake() { textUi = GetComponent<engine::ui::Text>(); }

void CountdownShower::ShowNotSetOrNothing() {
  if (engine::ui::Text* text = textUi.get()) text->SetText(useNotSetText && !notSetText.empty() ? notSetText : std::string());
}

void CountdownShower::OnEnable() {
  const LocalizationManager* texts = LocalizationManager::Instance();
  if (texts == nullptr) return;
  activeText = texts->GetLocaleString(activeTextId);
  notSetText = texts->GetLocaleString(notSetTextId);
  finishedText = texts->GetLocaleString(finishedTextId);
  if (TimeSet()) {
    if (engine::ui::Text* text = textUi.get()) text->SetText(std::string());
  } else {
    ShowNotSetOrNothing();
  }
  // Makes the next UpdateText fill the label at once if a time is set.
  forceUpdate = true;
}

void CountdownShower::SetRemainigTime(float time, const std::string& activeString) {
  remainingTimeAtSetup = time;
  timeAtSetup = PluginsUtils::GetNativeRealtimeSinceStartup();
  shouldUpdate = true;
  forceUpdate = true;
  if (!activeString.empty()) activeText = activeString;
  UpdateText();
}

void CountdownShower::Reset() {
  lastUpdateTime = 0.0f;
  // -1 is the marker by which TimeSet tells that there is no time.
  remainingTimeAtSetup = -1.0f;
  shouldUpdate = false;
  ShowNotSetOrNothing();
}

void CountdownShower::Refresh() {
  if (const LocalizationManager* texts = LocalizationManager::Instance()) activeText = texts->GetLocaleString(activeTextId);
}

void CountdownShower::Update() { UpdateText(); }

void CountdownShower::UpdateText() {
  engine::ui::Text* text = textUi.get();
  const bool forcedWithTime = forceUpdate && TimeSet();
  if (text == nullptr || (!shouldUpdate && !forcedWithTime)) return;
  const float now = TimeManager::time();
  if (now - lastUpdateTime <= 0.5f && !forcedWithTime) {
    forceUpdate = false;
    return;
  }
  const double elapsed = PluginsUtils::GetNativeRealtimeSinceStartup() - timeAtSetup;
  const double left = static_cast<double>(remainingTimeAtSetup) - elapsed;
  // Without useFinishedText the countdown stays in this branch past its end, counts as zero and
  // does not raise OnCountdownEnded.
  if (left >= 0.0 || !useFinishedText) {
    lastUpdateTime = now;
    // Cut to whole seconds: 9.8 left counts as 9, and a negative rest is held at 0.
    const auto wholeSeconds = static_cast<int64_t>(std::max(0.0, std::trunc(left)));
    std::string shown =
        hooks().limitedTimeString
            ? hooks().limitedTimeString(platform::TimeSpan(wholeSeconds * platform::TimeSpan::TicksPerSecond),
                                        limitAmount, false, UseClockFormatIfOnlyDaytime,
                                        useSingleCharacterForMinute, useSingleCharacterForSecond)
            : std::string();
    if (useActiveText) {
      std::string composed = activeText;
      if (!targetToReplace.empty()) {
        // The search goes on after the inserted text, so a time text that held the placeholder
        // would not be replaced again without end.
        for (size_t at = composed.find(targetToReplace); at != std::string::npos;
             at = composed.find(targetToReplace, at + shown.size())) {
          composed.replace(at, targetToReplace.size(), shown);
        }
      }
      shown = std::move(composed);
    }
    text->SetText(shown);
  } else {
    // Cleared before the event, so a listener that sets a new time keeps its countdown running.
    shouldUpdate = false;
    text->SetText(finishedText);
    OnCountdownEnded.Invoke(this);
  }
  forceUpdate = false;
}

void CountdownShower::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("useActiveText", useActiveText);
  v.Field("activeTextId", activeTextId);
  v.Field("targetToReplace", targetToReplace);
  v.Field("useFinishedText", useFinishedText);
  v.Field("finishedTextId", finishedTextId);
  v.Field("useNotSetText", useNotSetText);
  v.Field("notSetTextId", notSetTextId);
  v.Field("UseClockFormatIfOnlyDaytime", UseClockFormatIfOnlyDaytime);
  v.Field("limitAmount", limitAmount);
  v.Field("useSingleCharacterForMinute", useSingleCharacterForMinute);
  v.Field("useSingleCharacterForSecond", useSingleCharacterForSecond);
}
