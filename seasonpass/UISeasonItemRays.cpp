/*
 * Colours a set of ray images and turns their shared container a little in each frame. Setup sets
 * the look, and Update does the turning without needing Setup first.
 */
#include "seasonpass/UISeasonItemRays.h"

#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_TYPE(UISeasonItemRays, engine::MonoBehaviour);

void UISeasonItemRays::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("rayContainerRect", rayContainerRect);
  v.Field("rays", rays);
  v.Field("animationSpeed", animationSpeed);
}

void UISeasonItemRays::Setup(engine::Color color, float speed) {
  for (const engine::Ref<engine::ui::Image>& ray : rays)
    if (ray) ray->SetColor(color);
  animSpeed = speed;
}

void UISeasonItemRays::Setup(engine::Color color, float speed, float width, float height) {
  Setup(color, speed);
  if (engine::ui::RectTransform* rect = rayContainerRect.get()) rect->SetSizeDelta({width, height});
}

// The configured speed turns the rays; the speed given to Setup only records
// what the caller asked for (0 once disabled).
void UISeasonItemRays::Update() {
  engine::ui::RectTransform* rect = rayContainerRect.get();
  if (rect == nullptr) return;
  // Scaled by the frame time, so the turn does not depend on the frame rate: at speed 10 a frame
  // of 0.02 s gives -0.2 degrees, which the next line adds to the current rotation.
  const float degrees = -animationSpeed * engine::Time::deltaTime();
  rect->SetLocalRotation(rect->localRotation() * engine::Quaternion::Euler(0.0f, 0.0f, degrees));
}
