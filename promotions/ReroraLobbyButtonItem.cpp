/*
 * Binds a button view to the lobby display's offer named by LobbyButtonId and runs the view's
 * first action when a press is accepted. Awake does the binding, so the id has to be set by then,
 * or SetupForOffer called again afterwards. Presses arrive by name through the message table.
 */
#include "promotions/ReroraLobbyButtonItem.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "promotions/LobbyButtonDisplayComponent.h"
#include "promotions/ReroraLayoutDelegate.h"
#include "promotions/engine/ActionComponent.h"
#include "promotions/visuals/PromoInstantiationUtil.h"
#include "ui/UIRoot.h"

ENGINE_REGISTER_TYPE(ReroraLobbyButtonItem, engine::Behaviour);

using Quillon::PromoSystem::ActionComponent;

void ReroraLobbyButtonItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("LobbyButtonId", LobbyButtonId);
  v.Field("ClickCooldown", ClickCooldown);
}

const engine::MessageTable& ReroraLobbyButtonItem::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Signal_OnClick", &ReroraLobbyButtonItem::Signal_OnClick)});
  return table;
}

void ReroraLobbyButtonItem::Awake() { SetupForOffer(); }

void ReroraLobbyButtonItem::SetupForOffer() {
  const auto actions = gameObject()->GetComponentsInChildren<ActionComponent>(true);
  // Kept before the offer is looked up, so a view whose id finds no offer still has its action to
  // run.
  actionComponent = actions.empty() ? nullptr : actions.front();
  LobbyButtonDisplayComponent* display = LobbyButtonDisplayComponent::Lobby().get();
  Quillon::PromoSystem::Offer* offer = display != nullptr && !LobbyButtonId.empty() ? display->GetOffer(LobbyButtonId) : nullptr;
  if (offer == nullptr) return;
  // A copy made by a side-badge column carries none of the links to the offer:
  // bind it as the lobby display binds its own view (its sets, actions and parts).
  for (ActionComponent* action : actions) action->SetPromotionComponent(display);
  Vel_PromotionSystem::PromoInstantiationUtil::SetupComponents(
      gameObject(), offer, display, static_cast<int32_t>(ReroraLayoutDelegate::DisplayTypes::StartPageLobbyButton));
}

void ReroraLobbyButtonItem::Signal_OnClick() {
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid()) return;
  const float now = engine::Time::time();
  // The gap has to exceed the cooldown: at 0.6, a press 0.6 s after the last is refused and one
  // 0.61 s after runs. A refused press leaves clickTime alone, so repeated tapping does not
  // lengthen the wait.
  if (now - clickTime <= ClickCooldown) return;
  if (ActionComponent* action = actionComponent.get()) action->ExecuteAction();
  // Stamped without an action too, so the cooldown applies either way.
  clickTime = now;
}
