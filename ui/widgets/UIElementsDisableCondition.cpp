/*
 * Works out one yes or no from the chosen condition and applies it to a list of buttons and a list
 * of objects. Ownership comes from the button's condition class and store availability from a hook
 * that may be unset. The evaluation runs on Start, on each enable and on a reload.
 */
#include "ui/widgets/UIElementsDisableCondition.h"

#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "ui/widgets/ButtonDisableCondition.h"

ENGINE_REGISTRATION {
  using C = UIElementsDisableCondition::Condition;
  engine::TypeRegistry::Instance().RegisterEnum<C>("UIElementsDisableCondition.Condition",
                                                   {{"SingleItemOwned", C::SingleItemOwned},
                                                    {"AllItemsOwned", C::AllItemsOwned},
                                                    {"PurchaseProductIsAvailable", C::PurchaseProductIsAvailable}});
}
ENGINE_REGISTER_TYPE(UIElementsDisableCondition, engine::Component);

UIElementsDisableCondition::Hooks& UIElementsDisableCondition::hooks() {
  static Hooks hooks;
  // The static makes the reset handler register once, on the first use. The comma expression only
  // supplies a value to initialize it with. After an engine reset the hooks are empty again.
  static const bool reset = (engine::OnEngineReset([] { hooks = Hooks{}; }), true);
  (void)reset;
  return hooks;
}

// The same ownership as the button's condition (it used to answer no for every product).
bool UIElementsDisableCondition::IsItemOwned(int32_t productId) { return ButtonDisableCondition::IsOwned(productId); }

void UIElementsDisableCondition::EvaluateCondition() {
  switch (condition) {
    case Condition::SingleItemOwned:
    case Condition::AllItemsOwned: {
      const bool ownedMeans = condition == Condition::AllItemsOwned;
      // Sets the state for nothing owned first, which is also the result for an empty id list. The
      // first owned id then flips it. With ids 3 and 5 and only 5 owned, SingleItemOwned ends off
      // and AllItemsOwned ends on.
      SetElementsInteractable(!ownedMeans);
      for (int32_t id : itemsId) {
        if (IsItemOwned(id)) {
          SetElementsInteractable(ownedMeans);
          break;
        }
      }
      break;
    }
    case Condition::PurchaseProductIsAvailable: {
      const std::optional<bool> available =
          hooks().productAvailable ? hooks().productAvailable(purchaseProductId) : std::nullopt;
      // With no hook or no answer from the store, the elements keep the state they had.
      if (available) SetElementsInteractable(*available);
      break;
    }
  }
}

void UIElementsDisableCondition::ReloadComponent() {
  EvaluateCondition();
  // Only a reload reports ready; the evaluations on Start and enable leave the flag alone.
  isReady = true;
}

// Buttons stay visible and only change whether they can be used, while objects are shown or
// hidden. Unset entries are skipped.
void UIElementsDisableCondition::SetElementsInteractable(bool interactable) {
  for (const auto& button : buttons) {
    if (button) button->SetInteractable(interactable);
  }
  for (const auto& object : sceneObjects) {
    if (object) object->SetActive(interactable);
  }
}

void UIElementsDisableCondition::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("buttons", buttons);
  v.Field("sceneObjects", sceneObjects);
  v.Field("condition", condition);
  v.Field("itemsId", itemsId);
  v.Field("purchaseProductId", purchaseProductId);
}
