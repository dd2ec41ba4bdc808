#pragma once
// The choice of game for an event: players of the test group that lost the
// shooting race see only the free kicks, under a plain "play".

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine
class LocalizedText;

class UISpecialEventGameSelector : public engine::MonoBehaviour {
 public:
  static constexpr const char* kAbTest = "sr_removal";
  static constexpr const char* kNoRaceGroup = "C";

  engine::Ref<engine::GameObject> TitleText, ShootingRace, FreeKicks;
  engine::Ref<LocalizedText> PlayFreeKicksText;

  void Fields(engine::FieldVisitor& visitor) override;
  void OnEnable() override;
};
