/*
 * Finds the three cards of a row once, at Awake, each as the "BallItem" child of its own
 * placeholder, and keeps references to them.
 */
#include "customization/panels/UIBallItemsContainer.h"

#include "customization/panels/UIBallItem.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIBallItemsContainer, engine::Component);

namespace {

// Gives null when the placeholder or its "BallItem" child is missing, so a row can end up with
// empty references and their readers have to test them.
UIBallItem* CardUnder(engine::GameObject* placeholder) {
  if (placeholder == nullptr) return nullptr;
  engine::Transform* card = placeholder->transform()->Find("BallItem");
  return card != nullptr ? card->gameObject()->GetComponent<UIBallItem>() : nullptr;
}

}  // namespace

void UIBallItemsContainer::Awake() {
  ballItem1 = engine::Ref<UIBallItem>(CardUnder(ballItem1Placeholder.get()));
  ballItem2 = engine::Ref<UIBallItem>(CardUnder(ballItem2Placeholder.get()));
  ballItem3 = engine::Ref<UIBallItem>(CardUnder(ballItem3Placeholder.get()));
}

void UIBallItemsContainer::Fields(engine::FieldVisitor& v) {
  v.Field("ballItem1Placeholder", ballItem1Placeholder);
  v.Field("ballItem2Placeholder", ballItem2Placeholder);
  v.Field("ballItem3Placeholder", ballItem3Placeholder);
}
