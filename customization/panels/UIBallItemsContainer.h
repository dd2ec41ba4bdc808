#pragma once
// A row of three ball cards: finds each card under its placeholder.

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class UIBallItem;
namespace engine {
class GameObject;
}  // namespace engine

class UIBallItemsContainer : public engine::MonoBehaviour {
 public:
  // ---- template data ----
  engine::Ref<engine::GameObject> ballItem1Placeholder, ballItem2Placeholder, ballItem3Placeholder;

  engine::Ref<UIBallItem> ballItem1, ballItem2, ballItem3;

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;
};
