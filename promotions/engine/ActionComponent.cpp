/*
 * Ties a button to one action of an offer: a press runs the action, and a text and a slider show
 * its count against its limit. The offer is a plain pointer that the promotion system owns, so
 * LiveOffer checks it before it is used. UpdateSlider redraws on enabling, after SetOffer and
 * after a press, and applies the limit.
 */
#include "promotions/engine/ActionComponent.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "promotions/engine/ActionManager.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoSystem.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(ActionComponent, engine::Behaviour);

void ActionComponent::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("actionId", actionId);
  v.Field("SliderLimit", SliderLimit);
  v.Field("TextLimit", TextLimit);
  v.Field("DisableOnLimit", DisableOnLimit);
  v.Field("DestroyOnLimit", DestroyOnLimit);
  v.Field("separator", separator);
}

const engine::MessageTable& ActionComponent::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(), {
                                                                         engine::Message("ExecuteAction", &ActionComponent::ExecuteAction),
                                                                     });
  return table;
}

void ActionComponent::OnEnable() {
  // Looked up again on each enable, and tested before use, as the object may have no button.
  button = GetComponent<engine::ui::Button>();
  if (LiveOffer() != nullptr) UpdateSlider();
}

Offer* ActionComponent::LiveOffer() {
  if (offer == nullptr) return nullptr;
  if (const PromoSystem* system = PromoSystem::Instance()) {
    // Compares addresses without reading through the pointer, which may already be stale.
    for (const auto& held : system->Offers())
      if (held.get() == offer) return offer;
  }
  // The promotion system started again (a new session): the offer this
  // button was made for went with it, and a copy of the button outlives it.
  offer = nullptr;
  return nullptr;
}

void ActionComponent::SetupData(const ActionConfig& actionConfig) {
  actionId = actionConfig.ActionId;
  // An offer that is already set is kept; just the action id is replaced.
  if (offer == nullptr)
    if (PromoSystem* system = PromoSystem::Instance()) offer = system->GetOffer(actionConfig.OfferName);
}

bool ActionComponent::SetOffer(Offer* value) {
  offer = value;
  if (offer != nullptr) UpdateSlider();
  // Read after UpdateSlider, which clears an offer the system no longer holds, so the result is
  // false for that as well as for null.
  return offer != nullptr;
}

void ActionComponent::ExecuteAction() {
  if (LiveOffer() == nullptr || promotionComponent == nullptr) return;
  const ActionConfig* action = offer->Config().GetAction(actionId);
  if (action == nullptr) {
    engine::Debug::LogError("Action with Action ID " + actionId + " doesn't exist.");
    return;
  }
  // The run may end the offer's session data; keep what the press needs.
  const ActionConfig run = *action;
  ActionManager::ExecuteAction(run, *offer, promotionComponent);
  // The run may have ended the offer, so UpdateSlider looks it up and checks it again.
  UpdateSlider();
}

void ActionComponent::UpdateSlider() {
  if (LiveOffer() == nullptr) return;
  const ActionConfig* action = offer->Config().GetAction(actionId);
  if (action == nullptr) {
    engine::Debug::LogError("Did not find an action with actionId: '" + actionId + "'");
    return;
  }
  const int32_t count = offer->GetActionCount(actionId);
  // With a count of 2, a limit of 5 and "/" as the separator this reads "2/5".
  if (TextLimit) TextLimit->SetText(std::to_string(count) + separator + std::to_string(action->ActionLimit));
  if (SliderLimit) {
    // The range is set before the value so that the count lands in the new range, and no change
    // event is raised for a mere redraw.
    SliderLimit->SetWholeNumbers(true);
    SliderLimit->SetMinValue(0.0f);
    SliderLimit->SetMaxValue(static_cast<float>(action->ActionLimit));
    SliderLimit->SetValueWithoutNotify(static_cast<float>(count));
  }
  // A limit of 0 means unlimited. With a limit of 3, counts up to 2 stop here and the third use
  // goes on.
  if (action->ActionLimit == 0 || count < action->ActionLimit) return;
  if (DisableOnLimit && button) button->SetInteractable(false);
  if (DestroyOnLimit) engine::Destroy(gameObject());
}

}  // namespace Quillon::PromoSystem
