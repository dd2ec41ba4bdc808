/*
 * Presents the pass offer and hands a tap on its button to the store flow. Show fills pictures,
 * texts, countdown and price from the season, then registers with the store and with the season's
 * status event. New store prices redraw the button, and an inactive season closes the popup.
 * StopListening undoes both registrations and runs before a new registration, at the end of the
 * exit animation and on destruction.
 */
#include "seasonpass/UISeasonPassPopup.h"

#include "economy/ZeviveDoVari.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/SeasonBundleData.h"
#include "seasonpass/SeasonConfigData.h"
#include "seasonpass/SeasonManager.h"
#include "seasonpass/SeasonPassTexts.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIMediator.h"
#include "ui/widgets/CountdownShower.h"

ENGINE_REGISTER_TYPE(UISeasonPassPopup, UIDynamic::UIDynamicPopup);

namespace {
using SM = RYSeasonPass::SeasonManager;
}

UISeasonPassPopup::Hooks& UISeasonPassPopup::hooks() {
  // Built on the first call and shared by all popups, so the purchase hook can be set before a
  // popup exists.
  static Hooks h;
  return h;
}

void UISeasonPassPopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfDescription", tfDescription);
  v.Field("countDownShower", countDownShower);
  v.Field("tf12h", tf12h);
  v.Field("tf4h", tf4h);
  v.Field("tfUnlockFaster", tfUnlockFaster);
  v.Field("tfButton", tfButton);
  v.Field("btPurchase", btPurchase);
  v.Field("btImage", btImage);
  v.Field("greyMat", greyMat);
  v.Field("p1", p1);
  v.Field("p2", p2);
  v.Field("p3", p3);
  v.Field("prizePack", prizePack);
}

const engine::MessageTable& UISeasonPassPopup::Messages() const {
  // Built once and shared by the instances. It starts from the base popup's table, so the messages
  // handled there still work here.
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {engine::Message("Signal_OnSignalButtonRelease", &UISeasonPassPopup::Signal_OnSignalButtonRelease)});
  return table;
}

void UISeasonPassPopup::Show() {
  SM* season = SM::Get();
  std::shared_ptr<RYSeasonPass::SeasonConfigData> config = season != nullptr ? season->GetConfigurationData() : nullptr;
  purchaseID = config ? config->PassPurchase : std::string();
  std::shared_ptr<CorvellSeasonBundleData> art =
      season != nullptr ? std::dynamic_pointer_cast<CorvellSeasonBundleData>(season->GetBundleData()) : nullptr;
  if (!art) {
    // The offer shows the season's pictures: without them it is not shown. It
    // leaves the stacks the manager put it on: left there, hidden, it would
    // stay "in front" of the page and take the next back press.
    gameObject()->SetActive(false);
    if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
      dynamic->HideImmediately(this);
      if (UIMediator* popups = dynamic->uiMediator.get()) popups->PopPopup(gameObject());
    }
    // Leaves before the registrations and the base Show, so this path adds no listener.
    return;
  }
  if (p1) p1->SetSprite(art->PrizeSprite1);
  if (p2) p2->SetSprite(art->PrizeSprite2);
  if (p3) p3->SetSprite(art->PrizeSprite3);
  if (prizePack) prizePack->SetSprite(art->PrizeSpritePack);
  if (tfTitle) tfTitle->SetText(UIDynamic::LocalizedText("battle_pass_name"));
  if (tfDescription) tfDescription->SetText(UIDynamic::LocalizedText("battle_pass_premium_popup_description"));
  if (tfUnlockFaster) tfUnlockFaster->SetText(UIDynamic::LocalizedText("battle_pass_info_popup_unlock_faster"));
  // The label shows 8 hours; the 12 in the field's name never reaches the screen.
  if (tf12h) tf12h->SetText(SeasonPassTexts::Hours("8"));
  if (tf4h) tf4h->SetText(SeasonPassTexts::Hours("4"));
  // The season is not null from here on, because art could only come from it. The unchecked uses
  // below rely on that.
  if (countDownShower) {
    countDownShower->activeTextId = "battle_pass_timer_popup";
    countDownShower->SetRemainigTime(season->GetElapsedTimer(), UIDynamic::LocalizedText("battle_pass_timer_popup"));
  }
  SetupPrice();
  // Show can run again while still registered. Without this, the new token would overwrite the old
  // one and the first subscription could no longer be removed.
  StopListening();
  if (ZeviveDoVari* store = ZeviveDoVari::Instance()) store->AddListener(this);
  // The callback captures the bare popup pointer, so it must be unsubscribed before the popup
  // dies.
  statusToken_ = season->OnSeasonStatusChanged.Subscribe([this] { OnSeasonStatusChanged(); });
  listening_ = true;
  UIDynamic::UIDynamicPopup::Show();
}

bool UISeasonPassPopup::Available() const {
  const ZeviveDoVari* store = ZeviveDoVari::Instance();
  return store != nullptr && store->IsProductAvailable(purchaseID);
}

void UISeasonPassPopup::SetupPassPrice(const std::string& productId, engine::ui::Button* button, engine::ui::Text* label,
                                       engine::ui::Image* image, const std::shared_ptr<engine::Material>& grey) {
  // Stays tappable even when the product is not for sale: the image turns grey instead, and this
  // popup's release handler checks Available() before buying. It also lifts the lock that
  // PurchaseInternal puts on the button.
  if (button != nullptr) button->SetInteractable(true);
  const ZeviveDoVari* store = ZeviveDoVari::Instance();
  const bool available = store != nullptr && store->IsProductAvailable(productId);
  // The store's text carries the player's own currency.
  if (label != nullptr) label->SetText(store != nullptr ? store->GetPriceString(productId) : std::string("-"));
  // Passing null for an available product takes off the grey that an earlier call may have set.
  if (image != nullptr) image->SetMaterial(available ? nullptr : grey);
}

void UISeasonPassPopup::SetupPrice() {
  SetupPassPrice(purchaseID, btPurchase.get(), tfButton.get(), btImage.get(), greyMat);
}

void UISeasonPassPopup::RefreshPrices() {
  // Without a store the last price stays on the button; SetupPrice would replace it with a dash.
  if (ZeviveDoVari::Instance() != nullptr) SetupPrice();
}

void UISeasonPassPopup::PurchaseInternal() {
  if (hooks().purchase) hooks().purchase(purchaseID);
  // Blocks a second tap from starting another purchase. The next SetupPrice opens the button
  // again.
  if (btPurchase) btPurchase->SetInteractable(false);
}

void UISeasonPassPopup::Signal_OnSignalButtonRelease() {
  // Asked again at the tap, since availability may have changed after the price was drawn.
  if (!Available()) return;
  PurchaseInternal();
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide(this, false);
}

void UISeasonPassPopup::OnSeasonStatusChanged() {
  const SM* season = SM::Get();
  if (season != nullptr && season->State == SM::SeasonState::INACTIVE) Signal_OnButtonClose();
}

void UISeasonPassPopup::StopListening() {
  // Lets the exit animation and the destruction both call this; the second call finds nothing to
  // undo.
  if (!listening_) return;
  if (ZeviveDoVari* store = ZeviveDoVari::Instance()) store->RemoveListener(this);
  if (SM* season = SM::Get()) season->OnSeasonStatusChanged.Unsubscribe(statusToken_);
  listening_ = false;
}

void UISeasonPassPopup::OnExitAnimationEnded() {
  StopListening();
  UIDynamic::UIDynamicPopup::OnExitAnimationEnded();
}

void UISeasonPassPopup::OnDestroy() {
  // Covers a popup destroyed without finishing its exit animation, which would otherwise leave its
  // pointer with the store and the season.
  StopListening();
  UIDynamic::UIDynamicPopup::OnDestroy();
}
