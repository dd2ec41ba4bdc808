/*
 * Shows one page of the kits pager: a kit's banner with its buy or equip button and any running
 * offer, or a plain text. OnShowPage picks between the two, and internalData being set is what
 * marks a kit page for everything that follows. Update asks for the banner each frame until it
 * arrives and keeps the offer's countdown going. Buying starts a routine that waits until the kit
 * is owned and then redraws the page. Pages may also join a shared list, through which
 * StoreChanged refreshes prices and offer graphics, and must leave it in OnDestroy.
 */
#include "economy/shop/UIViewPagerPageContainer.h"

#include <cmath>
#include <optional>
#include <vector>

#include "config/records/CharacterCustomizationJsonData.h"
#include "config/records/OfficialKitRecords.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "economy/OfficialKitsManager.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/ZeviveDoVari.h"
#include "economy/shop/ShopPromotions.h"
#include "economy/shop/UIOfficialKitBanner.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "platform/TimeSpan.h"
#include "services/PluginsUtils.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIElement.h"

ENGINE_REGISTER_TYPE(UIViewPagerPageContainer, ViewPagerPage);

using rerora::PlayerCustomizationDataManager;

namespace {

// Acts only on a change, so the calls made every frame do not switch objects needlessly.
void Show(const engine::Ref<engine::GameObject>& go, bool visible) {
  if (go && go->activeSelf() != visible) go->SetActive(visible);
}

void ShowText(const engine::Ref<engine::ui::Text>& text, bool visible) {
  if (text && text->gameObject()->activeSelf() != visible) text->gameObject()->SetActive(visible);
}

void PlaySound(const char* name) {
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound(name, false);
}

// Empty when the purchases object does not exist, so the label is blank rather than wrong.
std::string PriceOf(const std::string& productId) {
  const ZeviveDoVari* purchases = ZeviveDoVari::Instance();
  return purchases != nullptr ? purchases->GetPriceString(productId) : std::string();
}

// The pages that follow the store's changes, in the order they began.
std::vector<UIViewPagerPageContainer*>& Following() {
  // The list holds plain pointers and owns nothing. A page must take itself out in OnDestroy
  // before it goes, or StoreChanged would call a dead object.
  static std::vector<UIViewPagerPageContainer*> pages;
  return pages;
}

// The list outlives the pages: a reset of the engine forgets them with their objects.
const bool registeredReset = (engine::OnEngineReset([] { Following().clear(); }), true);

}  // namespace

void UIViewPagerPageContainer::Fields(engine::FieldVisitor& v) {
  v.Field("loadingGo", loadingGo);
  v.Field("container", container);
  v.Field("buttonGo", buttonGo);
  v.Field("btBuyGo", btBuyGo);
  v.Field("btEquipGo", btEquipGo);
  v.Field("newLabelGo", newLabelGo);
  v.Field("tfPrice", tfPrice);
  v.Field("tfButtonLabel", tfButtonLabel);
  v.Field("tfEquipButtonLabel", tfEquipButtonLabel);
  v.Field("tfNewLabel", tfNewLabel);
  v.Field("stringPanel", stringPanel);
  v.Field("tfStringText", tfStringText);
  v.Field("offerBadge", offerBadge);
  v.Field("specialOfferLabel", specialOfferLabel);
  v.Field("tfOfferTitle", tfOfferTitle);
  v.Field("tfOfferPrevPrice", tfOfferPrevPrice);
  v.Field("tfOfferTimerLabel", tfOfferTimerLabel);
  v.Field("tfOfferTimer", tfOfferTimer);
  v.Field("tfSpecialOfferBadge", tfSpecialOfferBadge);
}

const engine::MessageTable& UIViewPagerPageContainer::Messages() const {
  using P = UIViewPagerPageContainer;
  // Built once and shared by all pages. The strings are the names the messages are sent by, so
  // they must change together with whatever sends them; messages not listed here are left to the
  // base class's table.
  static const engine::MessageTable table(
      ViewPagerPage::Messages(), {engine::Message("Signal_OnBtBuyRelease", &P::Signal_OnBtBuyRelease),
                                  engine::Message("Signal_OnBtSetEquipmentRelease", &P::Signal_OnBtSetEquipmentRelease)});
  return table;
}

void UIViewPagerPageContainer::OnCreate(engine::Rect rect) {
  // Keeps the size and drops the position, so the page's own rect starts at zero.
  myRect = engine::Rect(0.0f, 0.0f, rect.width, rect.height);
  changedEquipment = false;
  const auto& follow = ShopPromotions::hooks().followStoreChanges;
  // A second OnCreate must not list the page twice, hence the flag. With no hook, or one that
  // answers false, the page does not follow changes.
  if (!listening_ && follow && follow()) {
    Following().push_back(this);
    listening_ = true;
  }
}

void UIViewPagerPageContainer::OnShowPage(int32_t /*position*/, const std::any& data) {
  // A page object can be given other data, and a wait begun for the previous kit would otherwise
  // finish on this one.
  StopPurchaseWait();
  Show(newLabelGo, false);
  Show(buttonGo, false);
  // The cast needs the exact ListEntry that the section packs. Any other data ends here, with the
  // label and button already hidden.
  const auto* entry = std::any_cast<OfficialKitsManager::ListEntry>(&data);
  if (entry == nullptr) return;
  if (entry->kit) {
    // Set before the calls below, because SetBanner and GetPurchaseId both read it.
    internalData = entry->kit;
    SetBanner();
    if (tfButtonLabel) tfButtonLabel->SetText(LocalizationManager::Localized("promo_panel_buy_label"));
    // Goes through GetPurchaseId, so during an offer this is the price of the product that
    // replaces the kit's own.
    if (tfPrice) tfPrice->SetText(PriceOf(GetPurchaseId()));
  } else {
    // Clearing the kit is what keeps Update from asking for a banner on a text page.
    internalData.reset();
    SetString(entry->textId);
  }
}

void UIViewPagerPageContainer::OnDestroy() {
  StopPurchaseWait();
  if (listening_) {
    std::erase(Following(), this);
    listening_ = false;
  }
  // The pager and then the engine both end a page: the equipment goes to the server once.
  if (changedEquipment) {
    changedEquipment = false;
    if (PlayerCustomizationDataManager* equipment = PlayerCustomizationDataManager::Get()) equipment->SynchServer();
  }
}

void UIViewPagerPageContainer::OnDisable() { Show(newLabelGo, false); }

void UIViewPagerPageContainer::StoreChanged() {
  // A page may leave while told.
  const std::vector<UIViewPagerPageContainer*> told = Following();
  for (UIViewPagerPageContainer* page : told) page->OnStoreChangesRefresh();
}

// Renews the price and the offer graphics; the banner and the choice between buying and equipping
// stay as they are.
void UIViewPagerPageContainer::OnStoreChangesRefresh() {
  if (!internalData) return;
  if (tfPrice) tfPrice->SetText(PriceOf(GetPurchaseId()));
  SetupDiscountGfx();
}

// True only when there is a kit, so code behind this check may read internalData without testing
// it again.
bool UIViewPagerPageContainer::PriceOfferIsActive() const {
  const auto& promoted = ShopPromotions::hooks().kitPricePromoted;
  return internalData && promoted && promoted(*internalData);
}

// The product to buy now. If the hook answers "kit_3_sale" for "kit_3", the former is used; with
// no answer or no hook it stays "kit_3". Without a kit the id is empty.
std::string UIViewPagerPageContainer::GetPurchaseId() const {
  if (!internalData) return {};
  const std::string own = internalData->purchaseId.value_or(std::string());
  const auto& replacement = ShopPromotions::hooks().replacementProduct;
  return replacement ? replacement(own).value_or(own) : own;
}

// Detaches the banner without destroying it, since the instance comes from OfficialKitsManager.
// Every child of the container goes, so anything to be kept must be moved out first.
void UIViewPagerPageContainer::ForgetBanner() {
  if (thisBanner && container) container->transform()->DetachChildren();
  thisBanner = {};
}

void UIViewPagerPageContainer::SetBanner() {
  if (!internalData) return;
  // A previous call may have put the button row inside the banner. It has to return to the page
  // before the banner is detached, or it would leave with it.
  if (buttonGo) buttonGo->transform()->SetParent(transform(), false);
  ForgetBanner();
  OfficialKitsManager* kits = OfficialKitsManager::Get();
  engine::GameObject* banner = kits != nullptr ? kits->GetBannerInstance(internalData->id, container.get()) : nullptr;
  if (banner == nullptr) {
    // Its bundle is on the way; the page asks again every frame.
    Show(newLabelGo, false);
    Show(loadingGo, true);
    Show(stringPanel, false);
    return;
  }
  // From here on Update stops asking for the banner.
  thisBanner = banner;
  if (UIOfficialKitBanner* view = banner->GetComponent<UIOfficialKitBanner>()) view->SetupBanner(internalData);
  Show(loadingGo, false);
  Show(stringPanel, false);
  Show(buttonGo, true);
  UpdatePageButtons();
  if (buttonGo) {
    // The row becomes part of the banner and moves with it; the false keeps its local placement
    // instead of its place on screen.
    buttonGo->transform()->SetParent(banner->transform(), false);
    if (auto* row = engine::ui::RectTransform::Of(buttonGo.get())) {
      // Equal lower and upper offsets leave the row's size to its anchors and just shift it 21
      // units down.
      row->SetOffsetMin({0.0f, -21.0f});
      row->SetOffsetMax({0.0f, -21.0f});
    }
  }
  const bool isNew = internalData->canBeNew;
  Show(newLabelGo, isNew);
  if (isNew) {
    // A kit can bring its own localisation key for the label in extraData; an empty one falls back
    // to "label_new".
    if (tfNewLabel)
      tfNewLabel->SetText(LocalizationManager::Localized(internalData->extraData.empty() ? std::string("label_new")
                                                                                          : internalData->extraData));
    // Noted as soon as the label is put up, without waiting for a press.
    if (UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get()) prefs->SetNewOfficialKitsIdShown(internalData->id);
  }
  SetupDiscountGfx();
}

void UIViewPagerPageContainer::SetString(const std::string& stringId) {
  // Same order as in SetBanner: the button row comes out before the banner is let go.
  if (buttonGo) buttonGo->transform()->SetParent(transform(), false);
  ForgetBanner();
  Show(specialOfferLabel, false);
  Show(newLabelGo, false);
  Show(loadingGo, false);
  Show(buttonGo, false);
  Show(stringPanel, true);
  if (tfStringText) tfStringText->SetText(LocalizationManager::Localized(stringId));
}

// Null without a kit or a catalogue. The list belongs to the catalogue and may change while items
// are being equipped, so do not hold on to it across such calls.
const std::vector<CustomizationItemData*>* UIViewPagerPageContainer::KitItems() const {
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  if (!internalData || catalogue == nullptr) return nullptr;
  return catalogue->GetCustomizationItemsOfOfficialKit(internalData->hash());
}

// The kit's first piece stands for the whole: it counts as worn if either character wears that
// piece, whatever became of the others. The flag decides whether a piece still loading counts.
bool UIViewPagerPageContainer::KitWornByAnySelectedSlot(bool countLoadingItemsToo) const {
  const auto* items = KitItems();
  PlayerCustomizationDataManager* equipment = PlayerCustomizationDataManager::Get();
  if (items == nullptr || items->empty() || items->front() == nullptr || equipment == nullptr) return false;
  const int32_t first = items->front()->id;
  return equipment->IsEquipped(CharacterFilterFlag::Goalkeeper, first, countLoadingItemsToo) ||
         equipment->IsEquipped(CharacterFilterFlag::Striker, first, countLoadingItemsToo);
}

// One owned piece that the catalogue knows is enough to count the kit as owned. Exactly one of the
// two buttons is then switched on, except that an owned kit whose pieces cannot be listed yet
// shows neither.
void UIViewPagerPageContainer::UpdatePageButtons() {
  if (!internalData) return;
  bool owned = false;
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  const PlayerData* player = PlayerData::Instance();
  if (catalogue != nullptr && player != nullptr && internalData->itemIds) {
    for (int32_t id : *internalData->itemIds)
      if (catalogue->GetCustomizationItem(id) != nullptr && player->OwnProduct(id)) owned = true;
  }
  Show(btBuyGo, !owned);
  Show(btEquipGo, owned);
  if (!owned) {
    const ZeviveDoVari* purchases = ZeviveDoVari::Instance();
    // Asks about the product that would really be bought, so during an offer the replacement must
    // be available for the button to work.
    const bool available = purchases != nullptr && purchases->IsProductAvailable(GetPurchaseId());
    if (btBuyGo)
      if (auto* button = btBuyGo->GetComponent<engine::ui::Selectable>()) button->SetInteractable(available);
    return;
  }
  const auto* items = KitItems();
  if (items != nullptr && !items->empty()) {
    if (tfEquipButtonLabel)
      tfEquipButtonLabel->SetText(
          LocalizationManager::Localized(KitWornByAnySelectedSlot(true) ? "items_equipped" : "official_kits_use"));
  } else {
    // Its pieces are not in the catalogue yet: wait for them.
    Show(btEquipGo, false);
    // WaitForPurchase calls this method again once KitIsOwned answers true, so the page keeps
    // looking, at most once a frame, until the pieces are there.
    RestartPurchaseWait();
  }
}

// The order matters for what the player notices: a press while input is blocked is dropped
// silently, and a lost connection is reported. After that, a shop being left or a page without a
// kit refuses the press.
bool UIViewPagerPageContainer::CanPress() const {
  if (!UIRoot::IsInputValid()) return false;
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    if (GameManager* game = GameManager::Instance()) game->OnNetworkNotReachable();
    return false;
  }
  return !UIShopScrollerPage::exiting && internalData != nullptr;
}

void UIViewPagerPageContainer::Signal_OnBtBuyRelease() {
  if (!CanPress()) return;
  PlaySound("click");
  if (ZeviveDoVari* purchases = ZeviveDoVari::Instance()) purchases->PurchaseProduct(GetPurchaseId());
  // Begun without looking at how the purchase went: ownership alone ends the wait.
  RestartPurchaseWait();
}

void UIViewPagerPageContainer::Signal_OnBtSetEquipmentRelease() {
  if (!CanPress()) return;
  PlaySound("click");
  // Toggles the kit. Pieces still loading do not count as worn here, while the label set by
  // UpdatePageButtons does count them and so reads as equipped right after the press.
  EquipOrUnequip(!KitWornByAnySelectedSlot(false));
  // Leaves the final SynchServer to OnDestroy, so several presses on one page cost one
  // synchronisation.
  changedEquipment = true;
  UpdatePageButtons();
}

void UIViewPagerPageContainer::EquipItems() { EquipOrUnequip(true); }
void UIViewPagerPageContainer::UnequipItems() { EquipOrUnequip(false); }

// Puts on or takes off every piece of the kit, each on the character it is made for, and does
// nothing if the items, the catalogue or the equipment are missing.
void UIViewPagerPageContainer::EquipOrUnequip(bool equip) {
  const auto* items = KitItems();
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  PlayerCustomizationDataManager* equipment = PlayerCustomizationDataManager::Get();
  if (items == nullptr || catalogue == nullptr || equipment == nullptr) return;
  // The list may change while items are worn: copy the ids first.
  std::vector<int32_t> ids;
  for (const CustomizationItemData* item : *items)
    if (item != nullptr) ids.push_back(item->id);
  for (int32_t id : ids) {
    // Looked up again for each id, because an earlier step may have changed the catalogue; a piece
    // that is gone is skipped.
    const CustomizationItemData* item = catalogue->GetCustomizationItem(id);
    if (item == nullptr) continue;
    // Only a piece marked for the goalkeeper alone goes to the goalkeeper. Any other value, one
    // combining several characters included, goes to the striker.
    const CharacterFilterFlag character =
        item->availableForCharacters == static_cast<int32_t>(CharacterFilterFlag::Goalkeeper) ? CharacterFilterFlag::Goalkeeper
                                                                                               : CharacterFilterFlag::Striker;
    equipment->BestFitEquipUnequip(id, equip ? PlayerCustomizationDataManager::EquipAction::Equip
                                             : PlayerCustomizationDataManager::EquipAction::Unequip,
                                   {character});
  }
  // Sent once after the loop, not once per piece.
  if (PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get()) holder->SendPlayerDataToServer();
}

// Also serves to take an offer down: without one, all its graphics are hidden and their texts left
// alone.
void UIViewPagerPageContainer::SetupDiscountGfx() {
  const bool offer = PriceOfferIsActive();
  Show(offerBadge, offer);
  Show(specialOfferLabel, offer);
  ShowText(tfSpecialOfferBadge, offer);
  ShowText(tfOfferTitle, offer);
  ShowText(tfOfferPrevPrice, offer);
  ShowText(tfOfferTimerLabel, offer);
  if (offer) {
    if (tfSpecialOfferBadge) tfSpecialOfferBadge->SetText(LocalizationManager::Localized("promo_label_special_offer"));
    // The minus sign is added here, so the localised text should hold the bare figure: "25%" would
    // show as "-25%".
    if (tfOfferTitle) tfOfferTitle->SetText("-" + LocalizationManager::Localized("promo_official_kits_sale_percentage"));
    // The kit's own price, struck through beside the offer's.
    if (tfOfferPrevPrice) tfOfferPrevPrice->SetText(PriceOf(internalData->purchaseId.value_or(std::string())));
    if (tfOfferTimerLabel) tfOfferTimerLabel->SetText(LocalizationManager::Localized("promo_timeleft"));
  }
  SetupDiscountOfferTimer();
}

void UIViewPagerPageContainer::SetupDiscountOfferTimer() {
  const bool offer = PriceOfferIsActive();
  ShowText(tfOfferTimer, offer);
  if (!offer) return;
  // A countdown of an earlier offer must not run on.
  offerRemainigTimeAtSetup = -1.0;
  const auto& changing = ShopPromotions::hooks().offerChangingProduct;
  const std::optional<ShopOffer> running =
      changing ? changing(internalData->purchaseId.value_or(std::string())) : std::nullopt;
  if (running) {
    offerRemainigTimeAtSetup = running->remainingSeconds;
    // The remaining time is stored with the moment it was read, and the countdown is worked out
    // from the two, so it does not drift with the frame rate.
    offerTimeAtSetup = static_cast<float>(PluginsUtils::GetNativeRealtimeSinceStartup());
    // A negative value makes the next UpdateOfferTimer write the text at once instead of waiting
    // out the refresh interval.
    offerLastUpdateTime = -1.0f;
  }
  if (tfOfferTimer) tfOfferTimer->SetText("");
}

void UIViewPagerPageContainer::UpdateOfferTimer() {
  const bool offer = PriceOfferIsActive();
  ShowText(tfOfferTimerLabel, offer);
  ShowText(tfOfferTimer, offer);
  if (!offer) return;
  const float now = TimeManager::time();
  // Two clocks are in use: game time paces the rewriting of the text, and the native clock below
  // measures the countdown itself.
  if (offerLastUpdateTime >= 0.0f && now - offerLastUpdateTime < kOfferTimerRefreshSeconds) return;
  offerLastUpdateTime = now;
  // With 3600 seconds left at setup and 90.5 gone since, 3509.5 remain, shown as 3509 whole
  // seconds.
  const double remaining =
      offerRemainigTimeAtSetup - (PluginsUtils::GetNativeRealtimeSinceStartup() - static_cast<double>(offerTimeAtSetup));
  std::string text;
  // An unknown end, a finished countdown or a value beyond the 32-bit range all leave the text
  // empty.
  if (offerRemainigTimeAtSetup >= 0.0 && remaining >= 0.0 && remaining < 2147483647.0)
    text = GameManager::GetTimeString(platform::TimeSpan::FromSeconds(std::floor(remaining)), true);
  if (tfOfferTimer) tfOfferTimer->SetText(text);
}

void UIViewPagerPageContainer::Update() {
  // Runs every frame while the banner is missing. Text pages have no kit and are left alone.
  if (internalData && !thisBanner) SetBanner();
  UpdateOfferTimer();
}

// Stops the earlier wait first, so a page has at most one running however often the button is
// pressed.
void UIViewPagerPageContainer::RestartPurchaseWait() {
  StopPurchaseWait();
  purchaseWait_ = StartRoutine(WaitForPurchase());
}

void UIViewPagerPageContainer::StopPurchaseWait() {
  if (purchaseWait_.valid()) StopRoutine(purchaseWait_);
  purchaseWait_ = {};
}

engine::Routine UIViewPagerPageContainer::WaitForPurchase() {
  // No time limit: it ends with the page or when another page is shown.
  while (true) {
    co_await engine::EndOfFrame{};
    // Checked once at the end of each frame. The kit is tested too, since the page may have none
    // by then.
    if (internalData && UIOfficialKitBanner::KitIsOwned(*internalData)) break;
  }
  // Raised before SetupBanner below, so the flag already stands when the banner is set up again.
  OfficialKitsManager::AnimateExultForOfficialKit = true;
  // The handle is cleared before UpdatePageButtons, which may start a new wait. Otherwise that
  // call would try to stop the very routine it runs in, and clearing it later would lose the new
  // handle.
  purchaseWait_ = {};
  if (thisBanner && internalData)
    if (UIOfficialKitBanner* view = thisBanner->GetComponent<UIOfficialKitBanner>()) view->SetupBanner(internalData);
  UpdatePageButtons();
  // A purchase also counts as a change, so OnDestroy synchronises even if the player never presses
  // the equip button.
  changedEquipment = true;
  SetupDiscountGfx();
}
