/*
 * Shows how many purchases of an offer's action remain. Awake loads the three sentences, SetOffer
 * supplies the offer, and Edit subtracts the count from the limit, picks a sentence and switches
 * the text on or off. Edit runs on enabling and again after each purchase reported while
 * subscribed.
 */
#include "promotions/visuals/UIPromoLimitText.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "promotions/engine/ActionComponent.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/OfferConfig.h"

ENGINE_REGISTER_TYPE(UIPromoLimitText, engine::Behaviour);

void UIPromoLimitText::LocalizationIDs::Fields(engine::FieldVisitor& v) {
  v.Field("multiplePurchaseId", multiplePurchaseId);
  v.Field("singlePurchaseId", singlePurchaseId);
  v.Field("noAvailablePurchaseId", noAvailablePurchaseId);
}

void UIPromoLimitText::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("myText", myText);
  v.Field("localizationData", localizationData);
  v.Field("promoID", promoID);
  v.Field("actionComponent", actionComponent);
  v.Field("actionIndex", actionIndex);
  v.Field("textMultiple", textMultiple);
  v.Field("textSingle", textSingle);
  v.Field("textNoAvailable", textNoAvailable);
}

void UIPromoLimitText::TryParseLocaleString(const std::string& id, std::string& target) {
  // A sentence already present wins over its key, so running Initialize again does not replace
  // loaded texts.
  if (!target.empty()) return;
  const LocalizationManager* texts = LocalizationManager::Instance();
  std::string text;
  if (texts != nullptr && !id.empty() && texts->TryGetLocaleString(id, text)) target = text;
}

void UIPromoLimitText::Initialize() {
  TryParseLocaleString(localizationData.multiplePurchaseId, textMultiple);
  TryParseLocaleString(localizationData.singlePurchaseId, textSingle);
  TryParseLocaleString(localizationData.noAvailablePurchaseId, textNoAvailable);
}

bool UIPromoLimitText::SetOffer(Quillon::PromoSystem::Offer* value) {
  // Only the pointer is kept, so the offer must outlive its use here. The text does not change
  // until the next Edit.
  offer = value;
  return true;
}

void UIPromoLimitText::OnEnable() {
  Edit();
  // Without a manager at this moment no subscription is made; the next enabling tries again.
  if (ReroraPromoManager* promotions = ReroraPromoManager::Get(); promotions != nullptr && !subscribed_) {
    promotions->SubscribeToPromoPurchase(this);
    subscribed_ = true;
  }
}

void UIPromoLimitText::OnDisable() {
  if (!subscribed_) return;
  // Cleared even if the manager is gone, so a later enabling can subscribe anew.
  subscribed_ = false;
  if (ReroraPromoManager* promotions = ReroraPromoManager::Get()) promotions->UnsubscribeToPromoPurchase(this);
}

void UIPromoLimitText::Edit() {
  if (promoID.empty() || ReroraPromoManager::Get() == nullptr || offer == nullptr) return;
  int32_t available = 0;
  const std::string actionId = actionComponent ? actionComponent->ActionID() : std::string();
  // An action the offer does not have leaves 0, which hides the text. A limit of 3 with 1 used
  // gives 2 and the sentence for several.
  if (const Quillon::PromoSystem::ActionConfig* action = offer->Config().GetAction(actionId))
    available = action->ActionLimit - offer->GetActionCount(actionId);
  SetTextValue(available);
  SetTextVisibility(available > 0);
}

void UIPromoLimitText::SetTextValue(int32_t availablePurchases) {
  if (!myText) return;
  // Counts below zero read as none.
  const std::string& sentence = availablePurchases < 1 ? textNoAvailable : availablePurchases == 1 ? textSingle : textMultiple;
  const std::string number = std::to_string(availablePurchases);
  std::string text;
  for (char c : sentence) {
    if (c == '$')
      text += number;
    else
      text.push_back(c);
  }
  myText->SetText(text);
}

void UIPromoLimitText::SetTextVisibility(bool visible) {
  // Switches the text component, not its game object, so other components there stay active.
  if (myText && myText->enabled() != visible) myText->SetEnabled(visible);
}
