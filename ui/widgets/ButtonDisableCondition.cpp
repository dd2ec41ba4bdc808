#include "ui/widgets/ButtonDisableCondition.h"

#include "customization/BallsManager.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "persistence/PlayerData.h"

ENGINE_REGISTRATION {
  using C = ButtonDisableCondition::Condition;
  engine::TypeRegistry::Instance().RegisterEnum<C>(
      "ButtonDisableCondition.Condition", {{"SingleItemOwned", C::SingleItemOwned}, {"AllItemsOwned", C::AllItemsOwned}});
}
ENGINE_REGISTER_TYPE(ButtonDisableCondition, engine::Component);

namespace {

bool InRange(int32_t id, int32_t low, int32_t high) { return id >= low && id <= high; }

bool BallOwned(const BallObj* ball) { return ball != nullptr && ball->level > 0; }

}  // namespace

bool ButtonDisableCondition::IsOwned(int32_t productId) {
  if (InRange(productId, 5000, 5999)) {
    BallsManager* balls = BallsManager::Get();
    if (balls == nullptr) return false;
    auto it = balls->balls().find(productId);
    return it != balls->balls().end() && BallOwned(&it->second);
  }
  if (InRange(productId, 6000, 6999)) {
    BallsManager* balls = BallsManager::Get();
    return balls != nullptr && BallOwned(balls->GetBallByQuantityId(productId));
  }
  const bool playerProduct =
      InRange(productId, 0, 2999) || InRange(productId, 30000, 32000) || InRange(productId, 35000, 39999);
  if (!playerProduct) return false;
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr && player->productsOwned.count(productId) > 0;
}

void ButtonDisableCondition::EvaluateCondition() {
  engine::ui::Button* button = bt.get();
  if (button == nullptr) return;
  const bool ownedMeans = condition == Condition::AllItemsOwned;
  button->SetInteractable(!ownedMeans);
  for (int32_t id : itemsId) {
    if (IsOwned(id)) {
      button->SetInteractable(ownedMeans);
      break;
    }
  }
}

void ButtonDisableCondition::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("bt", bt);
  v.Field("condition", condition);
  v.Field("itemsId", itemsId);
}
