#pragma once
// A stage's sky colours per weather, handed to the weather when enabled.

#include <vector>

#include "engine/Behaviour.h"
#include "presentation/stage/WeatherManager.h"

class CustomSky : public engine::MonoBehaviour {
 public:
  std::vector<WeatherManager::SkyColorByWeather> weatherSkyColors;

  void OnEnable() override;
  void Fields(engine::FieldVisitor& v) override;
};
