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

bool ButtonDisableCondition::IsOwned(int32_t productId) {
  if (PlayerData::ProductIsBall(productId) || PlayerData::ProductIsBallQuantity(productId)) {
    BallsManager* balls = BallsManager::Get();
    if (balls == nullptr) return false;
    const BallObj* ball = PlayerData::ProductIsBall(productId) ? balls->GetBallForDataAccess(productId)
                                                               : balls->GetBallByQuantityIdForDataAccess(productId);
    return ball != nullptr && ball->level > 0;
  }
  if (!PlayerData::ProductIsCustomizationItem(productId) && !PlayerData::ProductIsBallCustomization(productId) &&
      !PlayerData::ProductIsEmote(productId)) {
    return false;
  }
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr && player->OwnProduct(productId);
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
