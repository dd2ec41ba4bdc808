#pragma once
// The normal or the boosted season bar, by whether the season boost runs;
// the normal one comes back when the boost ends.

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}
class CorvellSeasonBundleData;
class CountdownShower;
class UISeasonBar;

class UISeasonBarSwitcher : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> barRoot;
  engine::Ref<UISeasonBar> seasonBar;
  engine::Ref<engine::GameObject> boosterBarRoot;
  engine::Ref<UISeasonBar> boostedSeasonBar;
  engine::Ref<CountdownShower> boosterCountDown;
  std::shared_ptr<CorvellSeasonBundleData> cachedData;

  void InitActiveBar(std::shared_ptr<CorvellSeasonBundleData> seasonBundleData);
  void SetupBoosterCountdown();
  // type: a BoostsHandler::Boosts.
  void BoosterCountDownOnOnCountdownEnded(int32_t type);

  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  engine::EventToken boostEnds_ = 0;
  bool listening_ = false;
};
