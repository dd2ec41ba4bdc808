#pragma once
// The time left until a moment, as localized text refreshed twice a second
// of game time, and the end reported once it has run out. The time left
// runs on the device's real clock, so a paused game holds the text still
// while the time keeps going down.

#include <cstdint>
#include <functional>
#include <string>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "platform/DateTime.h"

class CountdownShower : public engine::MonoBehaviour {
 public:
  struct Hooks {
    FK_HOOKS_OF("CountdownShower::Hooks", Quillon::Core::Area::kCore);
    // The game controller's time text (GameManager::GetLimitedTimeString);
    // without it the time shows as no text.
    FK_HOOK(limitedTimeString, std::string(platform::TimeSpan timeSpan, int32_t limitAmount, bool showWeeks, bool useClockFormatIfOnlyDaytime, bool useSingleCharacterMinute, bool useSingleCharacterSecond));
  };
  static Hooks& hooks();

  engine::Event<CountdownShower*> OnCountdownEnded;
  bool useActiveText = false;
  std::string activeTextId;
  std::string targetToReplace;
  bool useFinishedText = false;
  std::string finishedTextId;
  bool useNotSetText = false;
  std::string notSetTextId;
  bool UseClockFormatIfOnlyDaytime = false;
  int32_t limitAmount = 2;
  bool useSingleCharacterForMinute = false;
  bool useSingleCharacterForSecond = false;

  // `activeString`, when not empty, replaces the active text.
  void SetRemainigTime(float time, const std::string& activeString);
  void Reset();
  // The active text again in the current language.
  void Refresh();

  bool IsRunning() const { return shouldUpdate; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  bool TimeSet() const { return remainingTimeAtSetup != -1.0f; }
  void ShowNotSetOrNothing();
  void UpdateText();

  engine::Ref<engine::ui::Text> textUi;
  float remainingTimeAtSetup = -1.0f;
  double timeAtSetup = 0.0;
  float lastUpdateTime = 0.0f;
  bool shouldUpdate = false;
  bool forceUpdate = false;
  std::string activeText;
  std::string notSetText;
  std::string finishedText;
};
