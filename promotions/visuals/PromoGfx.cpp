/*
 * Ties one offer to the visual that shows it. SetOffer stores the offer, and RefreshContents then
 * passes its id, price and remaining time to the child views, so the offer has to be set first.
 * Update checks the offer against its end and raises isExpired, which the action click handlers
 * read before they run anything. OnShow and OnHide bracket the time the visual is registered with
 * the store for price changes; listening_ records that registration, so repeated shows and hides
 * stay balanced.
 */
#include "promotions/visuals/PromoGfx.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/GameUtils.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Selectable.h"
#include "promotions/engine/ActionComponent.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/ProductTextComponent.h"
#include "promotions/visuals/UIPromoButtonHandler.h"
#include "promotions/visuals/UIPromoGfx.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIDisableFxForPanelOrPopup.h"
#include "ui/shell/UIElement.h"
#include "ui/widgets/UIElementsDisableCondition.h"

ENGINE_REGISTER_TYPE(PromoGfx, engine::Behaviour);

void PromoGfx::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("fxParticles", fxParticles);
  v.Field("additionalGfxForPopup", additionalGfxForPopup);
  v.Field("customGfx", customGfx);
  v.Field("promoProductTexts", promoProductTexts);
  v.Field("uiElementsDisableConditions", uiElementsDisableConditions);
  v.Field("closeButton", closeButton);
}

const engine::MessageTable& PromoGfx::Messages() const {
  // Built once on first use and shared by later calls; the base class's messages come first, then
  // the click handlers that scene buttons reach by name.
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnButtonCloseClicked", &PromoGfx::Signal_OnButtonCloseClicked),
       engine::Message("Signal_OnButtonActionClicked", &PromoGfx::Signal_OnButtonActionClicked),
       engine::Message("Signal_OnButtonActionPathClicked", &PromoGfx::Signal_OnButtonActionPathClicked)});
  return table;
}

// Keeps a plain pointer that nothing here deletes, so the offer has to stay alive while this
// visual holds it. Null is accepted: RefreshContents and Update then skip their offer work.
bool PromoGfx::SetOffer(Offer* value) {
  offer_ = value;
  return true;
}

void PromoGfx::RefreshContents() {
  SetupCustomGfx();
  // The purchase buttons need the offer, which the visual has by now.
  if (offer_ == nullptr) return;
  for (UIPromoButtonHandler* buttons : GetComponentsInChildren<UIPromoButtonHandler>(true))
    buttons->SetupButtons(offer_->Config().offerId, this);
  // An earlier-flow part of the visual shows the offer's price and time left.
  for (UIPromoGfx* earlier : GetComponentsInChildren<UIPromoGfx>(true)) {
    earlier->SetPromotionId(offer_->Config().offerId);
    earlier->RefreshContents();
    const auto& actions = offer_->Config().actionConfigs;
    const auto purchase = std::find_if(actions.begin(), actions.end(), [](const auto& a) {
      return std::equal(a.MethodName.begin(), a.MethodName.end(), std::string_view("purchase").begin(),
                        std::string_view("purchase").end(),
                        [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == y; });
    });
    // Without a purchase action the earlier-flow part gets no prices, but its timer is still set
    // below.
    if (purchase != actions.end()) earlier->SetupPrices(purchase->Parameter);
    // A negative end timestamp marks an offer without an end, so the timer gets kNoEndSeconds in
    // place of a remaining time.
    earlier->SetupTimer(offer_->GetEndTimestamp() >= 0 ? offer_->GetRemainingActiveTime().TotalSeconds()
                                                       : UIPromoGfx::kNoEndSeconds);
  }
}

void PromoGfx::SetupCustomGfx() {
  if (customGfx) customGfx->SetupCustomGfx();
}

// Raises the flag before calling out, so a callback that asks IsExpired already gets true. Update
// calls this on each pass while the offer is over, so the callback has to bear repeated calls.
void PromoGfx::PromoExpired() {
  isExpired = true;
  if (onPromoExpired) onPromoExpired(offer_);
}

void PromoGfx::SetupAdditionalGfx(bool forPopup) {
  for (const auto& part : additionalGfxForPopup)
    if (part) part->SetActive(forPopup);
}

void PromoGfx::OnShow() {
  if (fxParticles) {
    // The effect plays only while nothing covers the promotion popup.
    if (auto* disable = fxParticles->GetComponent<UIDisableFxForPanelOrPopup>()) {
      const UIRoot* root = UIRoot::Instance();
      if (root != nullptr && root->PromoPopupPanel) disable->siblingIdx = root->PromoPopupPanel->transform()->GetSiblingIndex();
    }
    // The effect follows the visual as its host moves it (a sliding popup, a scrolling carousel).
    for (engine::ParticleSystem* particles :
         GameUtils::GetAllComponentsRecursive<engine::ParticleSystem>(fxParticles->transform()))
      particles->SetSimulationSpace(engine::ParticleSystemSimulationSpace::Local);
  }
  gameObject()->SetActive(true);
  // The flag is set only once a store has been given the listener; if there is no store yet, a
  // later OnShow tries again.
  if (ZeviveDoVari* store = ZeviveDoVari::Instance(); store != nullptr && !listening_) {
    store->AddListener(this);
    listening_ = true;
  }
  exiting = false;
}

void PromoGfx::OnHide() {
  gameObject()->SetActive(false);
  StopListeningToPrices();
}

void PromoGfx::OnDestroy() { StopListeningToPrices(); }

// Reached from both OnHide and OnDestroy; after a hide, the flag makes the second call return at
// once. The store is looked up again, as it may already be gone.
void PromoGfx::StopListeningToPrices() {
  if (!listening_) return;
  listening_ = false;
  if (ZeviveDoVari* store = ZeviveDoVari::Instance()) store->RemoveListener(this);
}

void PromoGfx::SetOnCloseCallback(std::function<void()> callback) {
  closeCallback = std::move(callback);
  if (closeButton) closeButton->gameObject()->SetActive(static_cast<bool>(closeCallback));
}

void PromoGfx::Signal_OnButtonCloseClicked() {
  // A copy: the close may take this visual away.
  if (std::function<void()> close = closeCallback) close();
}

void PromoGfx::Signal_OnButtonActionClicked(Quillon::PromoSystem::ActionComponent* actionComponent) {
  if (isExpired || actionComponent == nullptr) return;
  // A refused click returns above, so it stays silent as well as doing nothing.
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound("click", false);
  actionComponent->ExecuteAction();
}

// A part with no PromoGfx above it counts as not expired.
bool PromoGfx::ExpiredFor(const engine::Component& part) {
  const PromoGfx* visual = part.GetComponentInParent<PromoGfx>(true);
  return visual != nullptr && visual->isExpired;
}

// A path that finds no object, or one without an ActionComponent, ends as null, which
// Signal_OnButtonActionClicked ignores.
void PromoGfx::Signal_OnButtonActionPathClicked(std::string actionButtonPath) {
  engine::Transform* button = transform()->Find(actionButtonPath);
  auto* action = button != nullptr ? button->GetComponent<Quillon::PromoSystem::ActionComponent>() : nullptr;
  Signal_OnButtonActionClicked(action);
}

void PromoGfx::RefreshPrices() {
  for (const auto& text : promoProductTexts)
    if (text) text->ReloadComponent();
  if (uiElementsDisableConditions) uiElementsDisableConditions->EvaluateCondition();
}

void PromoGfx::Update() {
  if (offer_ == nullptr) return;
  // An offer without an end runs while it is active; one that left the active state is over.
  const bool hasEnd = offer_->GetEndTimestamp() >= 0;
  // No time left already counts as over: an offer that ends at 1200 expires at 1200, not one step
  // later.
  const bool over = hasEnd ? offer_->GetRemainingActiveTime().TotalMilliseconds() <= 0
                           : offer_->State() != Quillon::PromoSystem::OfferState::Active;
  if (over) PromoExpired();
}
