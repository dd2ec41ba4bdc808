/*
 * Connects an offer's purchase actions to buttons on screen and leads clicks back to those
 * actions. SetOffer has to come before SetupButtons, which assigns nothing without an offer.
 * SetupButtons finds each action's product, picks the button's form by how the product is paid,
 * and gives the button the handler and the action. A click passes through OnButtonClicked, which
 * runs the action or asks the confirmation hook first; the answer arrives in
 * OnConfirmationPopupClosed, which runs the action kept in waitingForAcceptanceAction.
 */
#include "promotions/visuals/UIPromoButtonHandler.h"

#include <algorithm>
#include <cctype>

#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "economy/ZeviveDoVari.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "promotions/engine/ActionComponent.h"
#include "promotions/engine/ActionManager.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/visuals/PromoGfx.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"

ENGINE_REGISTER_TYPE(UIPromoButton, engine::Behaviour);
ENGINE_REGISTER_TYPE(UIPromoButtonHandler, engine::Behaviour);

namespace {

using Quillon::PromoSystem::ActionComponent;
using Quillon::PromoSystem::ActionConfig;

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

// Ignores case, so a campaign may write "Purchase" or "purchase".
bool IsPurchase(const std::string& methodName) {
  std::string lower = methodName;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "purchase";
}

// Gives null without a configuration, so callers need only one check for a missing manager and a
// missing product.
std::shared_ptr<ProductData> Product(const std::string& id) {
  const ConfigurationManager* configuration = ConfigurationManager::Get();
  return configuration != nullptr ? configuration->GetProductInfo(id) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- UIPromoButton

void UIPromoButton::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("inAppVersion", inAppVersion);
  v.Field("gameCurrencyVersion", gameCurrencyVersion);
  v.Field("tfIAUpper", tfIAUpper);
  v.Field("tfIALower", tfIALower);
  v.Field("inAppBt", inAppBt);
  v.Field("tfGCCost", tfGCCost);
  v.Field("currencyIcon", currencyIcon);
  v.Field("gameCurrencyBt", gameCurrencyBt);
  v.Field("promoButtonHandlerRef", promoButtonHandlerRef);
  v.Field("actionComponent", actionComponent);
}

// Adds the two click methods, by name, to the base class's messages. The table is static: it is
// built on the first call and shared by all buttons.
const engine::MessageTable& UIPromoButton::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("OnInAppClick", &UIPromoButton::OnInAppClick),
                                           engine::Message("OnGameCurrencyClick", &UIPromoButton::OnGameCurrencyClick)});
  return table;
}

// Shows the store half and hides the other, so a button can change its form from one setup to the
// next. The name goes to the clickable object inside, not to this component's own object.
void UIPromoButton::SetupAsInApp(const std::string& textUpper, const std::string& textLower,
                                 UIPromoButtonHandler* handler, const std::string& name, bool isInteractable,
                                 ActionComponent* action) {
  Show(inAppVersion, true);
  Show(gameCurrencyVersion, false);
  if (inAppBt) inAppBt->gameObject()->SetName(name);
  if (tfIAUpper) tfIAUpper->SetText(textUpper);
  if (tfIALower) tfIALower->SetText(textLower);
  promoButtonHandlerRef = handler;
  actionComponent = action;
  // A click without a handler does nothing, so such a button is disabled even when its action
  // could still be bought.
  SetButtonInteractable(isInteractable && handler != nullptr);
}

void UIPromoButton::SetupAsGameCurrency(int32_t price, bool hardCurrency, UIPromoButtonHandler* handler,
                                        const std::string& name, bool isInteractable, ActionComponent* action) {
  Show(inAppVersion, false);
  Show(gameCurrencyVersion, true);
  if (gameCurrencyBt) gameCurrencyBt->gameObject()->SetName(name);
  if (currencyIcon) {
    // Without UIData the icon keeps the sprite it had, while price and click still get set up.
    if (const UIData* data = UIData::Get())
      currencyIcon->SetSprite(hardCurrency ? data->hardCurrencyBaseIcon : data->softCurrencyBaseIcon);
  }
  if (tfGCCost) tfGCCost->SetText(std::to_string(price));
  promoButtonHandlerRef = handler;
  actionComponent = action;
  SetButtonInteractable(isInteractable && handler != nullptr);
}

// Sets both halves, so the hidden one never keeps a state from an earlier setup.
void UIPromoButton::SetButtonInteractable(bool interactable) {
  if (inAppBt) inAppBt->SetInteractable(interactable);
  if (gameCurrencyBt) gameCurrencyBt->SetInteractable(interactable);
}

// The flag tells the handler which way to go: true runs the action at once, false asks the player
// first.
void UIPromoButton::OnInAppClick() {
  if (promoButtonHandlerRef) promoButtonHandlerRef->OnButtonClicked(actionComponent.get(), true);
}

void UIPromoButton::OnGameCurrencyClick() {
  if (promoButtonHandlerRef) promoButtonHandlerRef->OnButtonClicked(actionComponent.get(), false);
}

// ---------------------------------------------------------------- UIPromoButtonHandler

UIPromoButtonHandler::Hooks& UIPromoButtonHandler::hooks() {
  static Hooks h;
  // The static initializer registers the callback just once, however often hooks() is called. An
  // engine reset then replaces the hooks with an unbound set, so no binding is carried over it.
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

void UIPromoButtonHandler::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("promoButtons", promoButtons);
  v.Field("textWithInAppId", textWithInAppId);
  v.Field("promoTitleId", promoTitleId);
  v.Field("promoActions", promoActions);
}

// Keeps a plain pointer without owning the offer. Null is accepted: SetupButtons then assigns no
// action, and an action with a limit counts as not interactable.
bool UIPromoButtonHandler::SetOffer(Quillon::PromoSystem::Offer* value) {
  offer = value;
  return true;
}

std::string UIPromoButtonHandler::GenerateBtName(const std::string& type, const std::string& price,
                                                 std::map<std::string, int32_t>& names) {
  // Without a space find returns npos and substr takes the whole price. "0,99 EUR" gives "0,99";
  // an empty price leaves the name ending in "_".
  const std::string name = "bt_" + type + "_" + price.substr(0, price.find(' '));
  // A new key starts at 0, so numbers begin at 1: two packs for 500 coins become "bt_coins_500_1"
  // and "bt_coins_500_2".
  const int32_t n = ++names[name];
  return name + "_" + std::to_string(n);
}

bool UIPromoButtonHandler::IsButtonInteractable(const ActionConfig* action) const {
  if (action == nullptr) return false;
  // A limit of 0 means no limit. With a limit of 2 the button works at counts 0 and 1 and is
  // disabled at 2.
  if (action->ActionLimit == 0) return true;
  return offer != nullptr && offer->GetActionCount(action->ActionId) < action->ActionLimit;
}

// Walks promoActions in order and hands out buttons in order. Actions that are not purchases use
// up no button, and purchases beyond the last button are left out.
void UIPromoButtonHandler::SetupButtons(const std::string& id, PromoGfx* gfx) {
  promoId = id;
  promoGfxRef = gfx;
  // Lives for this call only, so a repeated setup gives the buttons the same numbers again.
  std::map<std::string, int32_t> names;
  size_t next = 0;
  for (const auto& component : promoActions) {
    if (next >= promoButtons.size()) break;
    if (!component || offer == nullptr) continue;
    const ActionConfig* action = offer->Config().GetAction(component->ActionID());
    if (action == nullptr || !IsPurchase(action->MethodName)) continue;
    UIPromoButton* button = promoButtons[next++].get();
    std::shared_ptr<ProductData> product = Product(action->Parameter);
    if (button == nullptr || product == nullptr) continue;
    const bool interactable = IsButtonInteractable(action);
    // Asked before the type string is looked at, so a product paid in game may have any
    // purchaseType; only the others must be "inapp_purchase".
    if (product->PaidInGame()) {
      const bool cash = product->currency == "cash";
      button->SetupAsGameCurrency(product->price, cash, this, GenerateBtName(product->currency, std::to_string(product->price), names),
                                  interactable, component.get());
    } else if (product->purchaseType == "inapp_purchase") {
      const ZeviveDoVari* store = ZeviveDoVari::Instance();
      // Without a store the price is an empty text, and the button is still set up.
      const std::string price = store != nullptr ? store->GetPriceString(product->id) : std::string();
      button->SetupAsInApp(price, UIDynamic::LocalizedText(textWithInAppId), this,
                           GenerateBtName("inapp_purchase", price, names), interactable, component.get());
    }
  }
  // Buttons that got no action are hidden.
  for (size_t i = next; i < promoButtons.size(); ++i)
    if (promoButtons[i]) promoButtons[i]->gameObject()->SetActive(false);
}

void UIPromoButtonHandler::OnButtonClicked(ActionComponent* component, bool isInApp) {
  // A display may keep an offer on screen after it ended: nothing is bought from it.
  if (component == nullptr || PromoGfx::ExpiredFor(*this)) return;
  if (isInApp) {
    component->ExecuteAction();
    return;
  }
  // Offer, action and product are looked up anew at the click, not remembered from the setup. If
  // one of them is missing, or no popup is bound, the click ends without a purchase.
  const ActionConfig* action = offer != nullptr ? offer->Config().GetAction(component->ActionID()) : nullptr;
  std::shared_ptr<ProductData> product = action != nullptr ? Product(action->Parameter) : nullptr;
  if (product == nullptr || !hooks().showConfirmation) return;
  // Stored before the hook is called, because a hook may answer at once and the answer reads this
  // field.
  waitingForAcceptanceAction = component;
  // The answer can also come long after this call, so the callback holds a Ref and tests it, where
  // a raw pointer could dangle.
  engine::Ref<UIPromoButtonHandler> self(this);
  hooks().showConfirmation(product->id, product->price, product->currency == "cash",
                           UIDynamic::LocalizedText(action->ActionId), [self](bool bought) {
                             if (self) self->OnConfirmationPopupClosed(bought);
                           });
}

void UIPromoButtonHandler::OnConfirmationPopupClosed(bool bought) {
  if (!bought || !waitingForAcceptanceAction) return;
  // Taken before the action runs, since only the growth of the list tells a pending purchase from
  // a settled one: 0 then 1 shows the panel, 0 then 0 does not.
  const size_t waitingBefore = Quillon::PromoSystem::ActionManager::WaitingActions().size();
  waitingForAcceptanceAction->ExecuteAction();
  // The waiting panel belongs to a purchase that now waits for its answer, whose end hides it;
  // an action refused or settled at once would leave it up with nobody to hide it.
  if (Quillon::PromoSystem::ActionManager::WaitingActions().size() <= waitingBefore) return;
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (UIWaitingPanel* panel = dynamic != nullptr ? dynamic->Show<UIWaitingPanel>() : nullptr)
    panel->Setup(UIDynamic::LocalizedText("feedback_please_wait"), true, 0.0f);
}
