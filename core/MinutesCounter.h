#pragma once
// A text that counts down whole minutes of the game clock and rings once
// when the time runs out.

#include <cstdint>
#include <functional>
#include <string>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine::ui {
class Text;
}

class MinutesCounter : public engine::MonoBehaviour {
 public:
  struct Hooks {
    FK_HOOKS_OF("MinutesCounter::Hooks", Quillon::Core::Area::kCore);
    // The player's text for a language key (the localization); unset: the key.
    FK_HOOK(localized, std::string(const std::string& key));
  };
  static Hooks& hooks();

  engine::Event<MinutesCounter*> Driiin;
  engine::Ref<engine::ui::Text> TextField;

  void SetTime(float secondsToWait);
  void Stop();
  int32_t GetCurrentMinutes() const;
  void UpdateText();

  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  float finalTime = -1.0f;
  int32_t minutes = 0;
};
