/*
 * Sets a button's interactable flag from what the player owns. Start runs EvaluateCondition, which
 * asks IsOwned about each listed product; balls are judged through the ballLevel hook, other kinds
 * through PlayerData. Later changes in ownership show only when EvaluateCondition is called again.
 */
#include "ui/widgets/ButtonDisableCondition.h"

#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "persistence/PlayerData.h"

ENGINE_REGISTRATION {
  using C = ButtonDisableCondition::Condition;
  engine::TypeRegistry::Instance().RegisterEnum<C>(
      "ButtonDisableCondition.Condition", {{"SingleItemOwned", C::SingleItemOwned}, {"AllItemsOwned", C::AllItemsOwned}});
}
ENGINE_REGISTER_TYPE(ButtonDisableCondition, engine::Component);

ButtonDisableCondition::Hooks& ButtonDisableCondition::hooks() {
  static Hooks hooks;
  // The static initialiser registers the reset callback once, on the first call; an engine reset
  // then empties the hooks.
  static const bool reset = (engine::OnEngineReset([] { hooks = Hooks{}; }), true);
  (void)reset;
  return hooks;
}

bool ButtonDisableCondition::IsOwned(int32_t productId) {
  if (PlayerData::ProductIsBall(productId) || PlayerData::ProductIsBallQuantity(productId)) {
    // With no hook set, or an unknown ball, the level counts as 0 and the product as not owned.
    const std::optional<int32_t> level =
        hooks().ballLevel ? hooks().ballLevel(productId, !PlayerData::ProductIsBall(productId)) : std::nullopt;
    return level.value_or(0) > 0;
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
  // This is the result when nothing listed is owned, so an empty list leaves the button on for
  // SingleItemOwned and off for AllItemsOwned. The first owned product flips it.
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
