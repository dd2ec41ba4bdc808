/*
 * Passes a stage's sky colours to the weather manager whenever the component is enabled, and does
 * nothing if no manager exists.
 */
#include "presentation/stage/CustomSky.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(CustomSky, engine::Component);

void CustomSky::OnEnable() {
  if (WeatherManager* weather = WeatherManager::Instance()) weather->SetupSkyColors(weatherSkyColors);
}

void CustomSky::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("weatherSkyColors", weatherSkyColors);
}
