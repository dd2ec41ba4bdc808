/*
 * Turns the target about z in each Update, either to an angle worked out from the game time or by
 * a step from where it stands.
 */
#include "ui/widgets/UIRotator.h"

#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIRotator, engine::Component);

void UIRotator::Update() {
  engine::ui::RectTransform* target = transToRotate.get();
  if (target == nullptr) return;
  if (absoluteTimeRotation) {
    const engine::Vector3 e = target->eulerAngles();
    // At 15 degrees a second, z is -150 after 10 seconds. Whatever else turned z is overwritten,
    // while x and y are kept.
    target->SetEulerAngles(engine::Vector3{e.x, e.y, -engine::Time::time() * rotationSpeed});
  } else {
    // Adds to the present angle, so a rotation set from outside is carried on from there.
    target->Rotate(engine::Vector3{0.0f, 0.0f, -1.0f}, rotationSpeed * engine::Time::deltaTime());
  }
}

void UIRotator::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("transToRotate", transToRotate);
  v.Field("rotationSpeed", rotationSpeed);
  v.Field("absoluteTimeRotation", absoluteTimeRotation);
}
