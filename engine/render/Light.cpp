/*
 * Lights register themselves in one shared list on construction and leave it on destruction, and
 * GetLights filters that list by type and by whether the light is live. Fields runs the base class
 * first, then passes each setting to the visitor under a fixed name.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_ENUM(engine::LightType, Spot, Directional, Point, Area);
ENGINE_REGISTER_ENUM(engine::LightShadows, None, Hard, Soft);
ENGINE_REGISTER_TYPE(engine::Light, engine::Component);

namespace engine {

namespace {
// Built on first use, so it exists whenever the first constructor runs. The pointers own nothing.
std::vector<Light*>& All() {
  static std::vector<Light*> lights;
  return lights;
}
}  // namespace

Light::Light() {
  SetReceivesFrameHooks(false);
  All().push_back(this);
}

Light::~Light() { std::erase(All(), this); }

std::vector<Light*> Light::GetLights(LightType type) {
  std::vector<Light*> out;
  for (Light* l : All())
    if (l->type_ == type && l->isActiveAndEnabled() && !l->IsDestroyPending()) out.push_back(l);
  return out;
}

void Light::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v.Field("type", type_);
  v.Field("color", color_);
  v.Field("intensity", intensity_);
  v.Field("range", range_);
  v.Field("spotAngle", spotAngle_);
  v.Field("shadows", shadows_);
  v.Field("shadowStrength", shadowStrength_);
  v.Field("cullingMask", cullingMask_);
}

}  // namespace engine
