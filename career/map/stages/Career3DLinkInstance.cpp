#include "career/map/stages/Career3DLinkInstance.h"

#include "engine/FieldVisitor.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(LinkPrizeItem, engine::Component);
ENGINE_REGISTER_TYPE(Career3DLinkInstance, engine::Component);

void LinkPrizeItem::Setup(const std::string& id, const std::string& amount, bool left, engine::GameObject*, float startTime) {
  prizeId = id;
  prizeAmount = amount;
  isLeft = left;
  startNormalizedTime = startTime;
  transform()->SetLocalScale({desiredScale, desiredScale, desiredScale});
}

void Career3DLinkInstance::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("onLink", onLink);
  visitor.Field("offLink", offLink);
  visitor.Field("particlePlaceholder", particlePlaceholder);
  visitor.Field("otherItemsPlaceholder", otherItemsPlaceholder);
}

void Career3DLinkInstance::Setup(bool active, float lengthScale) {
  lit = active;
  scaleBase = lengthScale;
  engine::Vector3 scale = transform()->localScale();
  scale.z = lengthScale;
  transform()->SetLocalScale(scale);
}

void Career3DLinkInstance::AnimateTo(bool active, float, engine::GameObject*) { lit = active; }
