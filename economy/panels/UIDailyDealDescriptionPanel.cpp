/*
 * Runs the popup of one daily deal, from drawing its contents to buying and closing. OnShow
 * fetches the offer, picks a layout for a lone currency, one card or two cards, and lets SetData
 * draw it. A press on buy starts the purchase; its result comes back through deal events, and an
 * updated offer is redrawn with animation. Closing only raises the exiting flag, and Update then
 * has the panel removed. If the deals change or end while a purchase is waiting, closeRequested
 * postpones the close until an answer or a timeout.
 */
#include "economy/panels/UIDailyDealDescriptionPanel.h"

#include <algorithm>

#include "controller/GameManager.h"
#include "core/StringUtils.h"
#include "economy/CorvellDailyDealsManager.h"
#include "economy/InAppManager.h"
#include "economy/panels/UIDailyItemDescriptionContainer.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "economy/UICoinsFeedback.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIElement.h"

ENGINE_REGISTER_TYPE(UIDailyDealDescriptionPanel, UIScenePanel);

namespace {

using Card = UIDailyItemDescriptionContainer;

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

bool IsCurrency(int32_t id) { return PlayerData::ProductIsSoftCurrency(id) || PlayerData::ProductIsHardCurrency(id); }

// May give null; the callers here test for it.
CorvellDailyDealsManager* Deals() { return CorvellDailyDealsManager::GetInstance(); }

void Sound(const char* name) {
  // The sound player is a hook that may be unset, in which case the panel is silent.
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound(name, false);
}

engine::ui::RectTransform* RectOf(engine::GameObject* go) {
  return go != nullptr ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
}

}  // namespace

void UIDailyDealDescriptionPanel::Fields(engine::FieldVisitor& v) {
  UIScenePanel::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfLeft", tfLeft);
  v.Field("tfLeftLabel", tfLeftLabel);
  v.Field("tfBuyLabel", tfBuyLabel);
  v.Field("tfCost", tfCost);
  v.Field("currencyIcon", currencyIcon);
  v.Field("itemsContainerTemplate", itemsContainerTemplate);
  v.Field("btClose", btClose);
  v.Field("singleItemParent", singleItemParent);
  v.Field("doubleItemsParents", doubleItemsParents);
  v.Field("singleItemGO", singleItemGO);
  v.Field("doubleItemGO", doubleItemGO);
  v.Field("onlyCurrencyGO", onlyCurrencyGO);
  v.Field("tfTitleDouble", tfTitleDouble);
  v.Field("tfTitleCurrencyOnly", tfTitleCurrencyOnly);
  v.Field("tfPurchaseRemaining", tfPurchaseRemaining);
  v.Field("btBuy", btBuy);
  v.Field("btBuyCurrencyOnlyContainer", btBuyCurrencyOnlyContainer);
  v.Field("btBuySingleContainer", btBuySingleContainer);
  v.Field("btBuyDoubleContainer", btBuyDoubleContainer);
  v.Field("onlyCurrencyIcon", onlyCurrencyIcon);
  v.Field("tfOnlyCurrencyQuantity", tfOnlyCurrencyQuantity);
  v.Field("tfMoreDesc", tfMoreDesc);
  v.Field("plusImg", plusImg);
  v.Field("itemsContainerBg", itemsContainerBg);
  v.Field("pageExitId", pageExitId);
  v.Field("baseInnerDistance", baseInnerDistance);
}

const engine::MessageTable& UIDailyDealDescriptionPanel::Messages() const {
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {engine::Message("Signal_OnBuyRelease", &UIDailyDealDescriptionPanel::Signal_OnBuyRelease),
       engine::Message("Signal_OnCloseRelease", &UIDailyDealDescriptionPanel::Signal_OnCloseRelease),
       // The back key closes it as its close button does.
       engine::Message("OnBackButtonAction", &UIDailyDealDescriptionPanel::Signal_OnCloseRelease)});
  return table;
}

// The flag keeps a second OnShow without a hide between from registering the panel twice.
void UIDailyDealDescriptionPanel::Subscribe() {
  if (subscribed_) return;
  if (CorvellDailyDealsManager* deals = Deals()) deals->Subscribe(this);
  if (ZeviveDoVari* store = ZeviveDoVari::Instance()) store->AddListener(this);
  subscribed_ = true;
}

void UIDailyDealDescriptionPanel::Unsubscribe() {
  if (subscribed_) {
    if (CorvellDailyDealsManager* deals = Deals()) deals->Unsubscribe(this);
    if (ZeviveDoVari* store = ZeviveDoVari::Instance()) store->RemoveListener(this);
    subscribed_ = false;
  }
  // Runs even if the panel was not subscribed, because the purchase tokens are kept apart from
  // that flag.
  ForgetPurchase();
}

// A token of 0 means no subscription. All three are zeroed even without a manager, so the next
// purchase subscribes afresh.
void UIDailyDealDescriptionPanel::ForgetPurchase() {
  CorvellDailyDealsManager* deals = Deals();
  if (boughtToken_ != 0 && deals != nullptr) deals->OnDealBought.Unsubscribe(boughtToken_);
  if (failedToken_ != 0 && deals != nullptr) deals->OnDealPurchaseFailed.Unsubscribe(failedToken_);
  if (timedOutToken_ != 0 && deals != nullptr) deals->OnDealAnswerTimedOut.Unsubscribe(timedOutToken_);
  boughtToken_ = failedToken_ = timedOutToken_ = 0;
}

// Covers a panel destroyed without being hidden: the purchase callbacks capture this and must not
// outlive it.
void UIDailyDealDescriptionPanel::OnDestroy() { Unsubscribe(); }

engine::GameObject* UIDailyDealDescriptionPanel::MakeCard(engine::GameObject* parent) {
  const std::shared_ptr<engine::Template> card = engine::Template::Load(itemsContainerTemplate);
  if (!card || parent == nullptr) return nullptr;
  engine::GameObject* made = engine::Instantiate(card, parent);
  if (made == nullptr) return nullptr;
  if (auto* rect = RectOf(made)) rect->SetAnchoredPosition(engine::Vector2(0, 0));
  // Cards are listed in the order they are made, and the drawing code pairs card i with offer item
  // i. An object without the card component is returned but not listed.
  if (Card* container = made->GetComponent<Card>()) {
    container->SetDescriptionPanelRef(this);
    instantiatedDescriptions.emplace_back(container);
  }
  return made;
}

void UIDailyDealDescriptionPanel::OnShow(const std::string& deal) {
  UIScenePanel::OnShow();
  dealId = deal;
  CorvellDailyDealsManager* deals = Deals();
  offer = deals != nullptr ? deals->GetCurrentOfferById(deal) : nullptr;
  if (!offer || !offer->offerData) {
    UIRoot::RemoveDailyDealDescriptionPanel();
    return;
  }
  Subscribe();
  // Reset before drawing: a card that cannot show its product closes the panel while it draws.
  exiting = false;
  purchaseWaiting = false;
  closeRequested = false;
  // The buy button stays locked until the cards are drawn; the early returns below leave it
  // locked.
  if (btBuy) btBuy->SetInteractable(false);
  SetText(tfLeftLabel, LocalizationManager::Localized("cards_left_label"));
  SetText(tfBuyLabel, LocalizationManager::Localized("buy_one_card_label"));
  onlyCurrencies = false;
  if (tfMoreDesc) tfMoreDesc->transform()->SetLocalScale(engine::Vector3::one());
  if (offer->GetRemaining() < 1) {
    UIRoot::RemoveDailyDealDescriptionPanel();
    return;
  }
  // Cards of an earlier showing go first, because the size of this list later decides about title,
  // description and centring.
  ClearInstantiated();
  const std::vector<DailyDeals::OfferItemData>& items = offer->offerData->items;
  // There is one buy button for the three layouts, so it is moved into the container of the layout
  // in use.
  auto moveBuyInto = [this](const engine::Ref<engine::GameObject>& container) {
    if (btBuy && container) btBuy->transform()->SetParent(container->transform(), false);
  };
  auto layout = [this](bool single, bool dbl, bool currency) {
    SetActive(singleItemGO, single);
    SetActive(doubleItemGO, dbl);
    SetActive(onlyCurrencyGO, currency);
  };
  // A lone currency gets an icon and an amount instead of a card. The card list stays empty, and
  // the card loops have nothing to do.
  if (items.size() == 1 && IsCurrency(items[0].productId)) {
    layout(false, false, true);
    moveBuyInto(btBuyCurrencyOnlyContainer);
    onlyCurrencies = true;
    const bool cash = PlayerData::ProductIsHardCurrency(items[0].productId);
    const int32_t amount = items[0].productQuantity;
    if (const UIData* ui = UIData::Get(); ui != nullptr && onlyCurrencyIcon)
      onlyCurrencyIcon->SetSprite(cash ? ui->GetHardCurrencyIconByQuantity(amount) : ui->GetSoftCurrencyIconByQuantity(amount));
    SetText(tfOnlyCurrencyQuantity, Quillon::Core::StringUtils::FormatGroupSeparator(amount));
  } else if (items.size() == 1) {
    MakeCard(singleItemParent.get());
    layout(true, false, false);
    moveBuyInto(btBuySingleContainer);
  } else if (items.size() == 2) {
    for (size_t i = 0; i < 2 && i < doubleItemsParents.size(); ++i) MakeCard(doubleItemsParents[i].get());
    layout(false, true, false);
    moveBuyInto(btBuyDoubleContainer);
  }
  SetData(false);
  if (!offer || exiting) return;  // the drawing closed the panel
  // Centring needs the cards' sizes, so it comes after SetData has filled them.
  if (instantiatedDescriptions.size() == 2) SetAllCentered();
  if (btBuy) btBuy->SetInteractable(true);
}

// Needs an offer with data, which both callers check. An in-app offer shows the store's price text
// and no currency icon, and an empty text if there is no store; other offers show the grouped
// number with the icon of their currency.
bool UIDailyDealDescriptionPanel::ShowPrice() {
  const DailyDeals::DailyOfferData& data = *offer->offerData;
  if (data.IsInappPurchase) {
    const InAppsFlowWrapper::InAppManager* store = InAppsFlowWrapper::InAppManager::instance();
    SetText(tfCost, store != nullptr ? store->GetPriceString(data.InappPurchaseId) : std::string());
    if (currencyIcon) currencyIcon->gameObject()->SetActive(false);
    return true;
  }
  SetText(tfCost, Quillon::Core::StringUtils::FormatGroupSeparator(offer->GetPrice()));
  if (currencyIcon) {
    // Switched on again explicitly, since an in-app offer or a finished purchase may have hidden
    // it.
    currencyIcon->gameObject()->SetActive(true);
    if (const UIData* ui = UIData::Get())
      currencyIcon->SetSprite(offer->GetCurrency() == "cash" ? ui->hardCurrencyBaseIcon : ui->softCurrencyBaseIcon);
  }
  return true;
}

// Without animation each card is set up from its item; with it, the card is updated to what was
// bought. The first card that cannot be shown closes the panel and ends the drawing, and false
// tells SetData to stop too.
bool UIDailyDealDescriptionPanel::DrawCards(bool animateProgress) {
  const std::vector<DailyDeals::OfferItemData>& items = offer->offerData->items;
  CorvellDailyDealsManager* deals = Deals();
  for (size_t i = 0; i < instantiatedDescriptions.size() && i < items.size(); ++i) {
    Card* card = instantiatedDescriptions[i].get();
    if (card == nullptr) continue;
    bool shown = false;
    if (!animateProgress) {
      shown = card->SetupById(items[i].productId, items[i]);
    } else {
      int32_t id = items[i].productId;
      FakeProductData placeholder;
      // A random card only stands for a product, so the manager is asked which one was received
      // for its placeholder. An id of -1 counts as not shown.
      if (card->IsRandomCard(&placeholder)) id = deals != nullptr ? deals->GetReceivedItemFromRandom(placeholder) : -1;
      shown = id != -1 && card->UpdateAndAnimate(id, items[i], true);
    }
    if (!shown) {
      ClosePopupInternal();
      return false;
    }
  }
  return true;
}

// Draws the current offer: stock, price, cards, then the texts that depend on the cards. OnShow
// calls it without animation and OnDealCardUpdated with it.
void UIDailyDealDescriptionPanel::SetData(bool animateProgress) {
  if (!offer || !offer->offerData) return;
  const std::vector<DailyDeals::OfferItemData>& items = offer->offerData->items;
  const int32_t remaining = offer->GetRemaining();
  if (remaining < 1) {
    SetText(tfLeft, "");
    SetText(tfLeftLabel, "");
    FakeProductData placeholder;
    const bool randomCard = !instantiatedDescriptions.empty() && instantiatedDescriptions[0] &&
                            instantiatedDescriptions[0]->IsRandomCard(&placeholder);
    if (items.size() == 1 && !randomCard) SetDescription(LocalizationManager::Localized("no_cards_left_label"));
  } else {
    SetText(tfLeft, "x" + std::to_string(remaining));
    SetDescription("");
  }
  ShowPrice();
  // A lone currency has no card to animate, so the coins fly instead and the panel closes after
  // them.
  if (onlyCurrencies && animateProgress) {
    Sound("menu_button_collect");
    CollectThenClose();
  }
  if (!DrawCards(animateProgress)) return;
  const size_t cards = instantiatedDescriptions.size();
  // The title is written once per showing, so a redraw after a purchase keeps it; OnHide clears
  // the flag. A single card may put its own title over the general one.
  if (!titleSet) {
    titleSet = true;
    const std::string title = LocalizationManager::Localized(offer->offerData->titleTag);
    SetText(tfTitle, title);
    SetText(tfTitleDouble, title);
    SetText(tfTitleCurrencyOnly, title);
    if (cards == 1 && instantiatedDescriptions[0]) {
      const std::string custom = instantiatedDescriptions[0]->GetCustomTitle();
      if (!custom.empty()) SetText(tfTitle, custom);
    }
  }
  // Two cards or none: the line appears from two remaining purchases up. With 3 left, the first
  // "$" of the text becomes "3"; a text without "$" is used as it is.
  if (cards != 1) {
    std::string line;
    if (remaining >= 2) {
      line = LocalizationManager::Localized("n_purchase_remaining");
      const size_t at = line.find('$');
      if (at != std::string::npos) line.replace(at, 1, std::to_string(remaining));
    }
    SetText(tfPurchaseRemaining, line);
  } else if (instantiatedDescriptions[0]) {
    const Card::card_type type = instantiatedDescriptions[0]->GetCurrentType();
    if (remaining < 1) {
      // Takes back the "no cards left" text that was set further up for a single card.
      if (type == Card::card_type::customizationItem) SetDescription("");
    } else if (type == Card::card_type::randomItem || type == Card::card_type::customizationItem) {
      SetText(tfLeft, "");
      SetText(tfLeftLabel, "");
      SetText(tfBuyLabel, "");
      SetDescription(LocalizationManager::Localized("shop_get_it_now"));
    }
  }
}

// Spreads two cards and the plus sign over the background with four equal gaps. With a background
// of 1000, cards of size 300 and a plus of 100, total is 700 and gap is 75.
void UIDailyDealDescriptionPanel::SetAllCentered() {
  auto* background = RectOf(itemsContainerBg.get());
  auto* plus = RectOf(plusImg.get());
  if (background == nullptr || plus == nullptr || instantiatedDescriptions.size() < 2) return;
  float total = plus->rect().width;
  for (const auto& card : instantiatedDescriptions)
    if (card) total += card->GetSize().x;
  // Contents wider than the background keep the positions they had.
  if (background->rect().width < total) return;
  const float gap = (background->rect().width - total) / 4.0f;
  float x = baseInnerDistance;
  for (size_t i = 0; i < instantiatedDescriptions.size() && i < doubleItemsParents.size(); ++i) {
    Card* card = instantiatedDescriptions[i].get();
    auto* cardRect = card != nullptr ? RectOf(card->gameObject()) : nullptr;
    auto* parent = RectOf(doubleItemsParents[i].get());
    if (cardRect == nullptr || parent == nullptr) continue;
    // The card's rectangle may be wider than its visible size; half is the margin on each side. A
    // width of 400 and a size of 300 give 50, which is subtracted so that the gap counts from the
    // visible edge.
    const float half = (cardRect->rect().width - card->GetSize().x) / 2.0f;
    x = x + gap - half;
    parent->SetAnchoredPosition(engine::Vector2(x, parent->anchoredPosition().y));
    if (i == 0) {
      // With those numbers and a base distance of 0, x is 75 - 50 = 25 and the plus goes to 75 +
      // 350 + 25 = 450. The next x is 550, which puts the second parent at 575.
      const float plusX = gap + (cardRect->rect().width - half) + x;
      plus->SetAnchoredPosition(engine::Vector2(plusX, plus->anchoredPosition().y));
      x = plusX + plus->rect().width;
    }
  }
}

// Only a panel with exactly one card has this text. An inactive panel gets the text without the
// growth, as no routine is started there.
void UIDailyDealDescriptionPanel::SetDescription(const std::string& text) {
  if (instantiatedDescriptions.size() != 1 || !tfMoreDesc) return;
  tfMoreDesc->SetText(text);
  if (gameObject()->activeInHierarchy()) StartRoutine(GrowDescription(text));
}

engine::Routine UIDailyDealDescriptionPanel::GrowDescription(std::string /*text*/) {
  // Quadratic ease-in from nothing to full size over half a second.
  constexpr float kSeconds = 0.5f;
  float elapsed = 0;
  // The label is tested again after each frame, since it may be gone while the routine waits. At
  // 0.25 seconds t is 0.5 and the scale 0.25; the line after the loop sets the exact full size.
  while (elapsed < kSeconds && tfMoreDesc) {
    const float t = elapsed / kSeconds;
    tfMoreDesc->transform()->SetLocalScale(engine::Vector3(t * t, t * t, t * t));
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
  }
  if (tfMoreDesc) tfMoreDesc->transform()->SetLocalScale(engine::Vector3::one());
}

// Starts a purchase if input is allowed, the panel is not closing and the network is reachable. An
// offer that can no longer be bought closes the panel instead.
void UIDailyDealDescriptionPanel::Signal_OnBuyRelease() {
  if (!UIRoot::IsInputValid() || exiting || !offer) return;
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    if (GameManager* game = GameManager::Instance()) game->OnNetworkNotReachable();
    return;
  }
  Sound("click");
  CorvellDailyDealsManager* deals = Deals();
  if (deals == nullptr || !offer->GetCanBeBought()) {
    ClosePopupInternal();
    return;
  }
  for (const auto& card : instantiatedDescriptions)
    if (card) card->bought = false;
  // Subscribed before the purchase starts, so an answer given during TryBuyDeal is heard as well.
  // Tokens still held from an earlier press are reused, which keeps one callback per event.
  if (boughtToken_ == 0)
    boughtToken_ = deals->OnDealBought.Subscribe([this](const std::string& id) { OnDealBought(id); });
  if (failedToken_ == 0)
    failedToken_ = deals->OnDealPurchaseFailed.Subscribe([this](const std::string& id) { OnDealPurchaseFailed(id); });
  if (timedOutToken_ == 0)
    timedOutToken_ = deals->OnDealAnswerTimedOut.Subscribe([this](const std::string& id) { OnDealAnswerTimedOut(id); });
  // Set before the call, because an answer arriving inside it clears the flag, and setting it
  // afterwards would leave the panel waiting.
  purchaseWaiting = true;
  // A purchase that did not start waits for nothing.
  if (!deals->TryBuyDeal(offer->offerData->offerID)) purchaseWaiting = false;
}

// Only the awaited purchase of this offer counts; failures of other deals pass by.
void UIDailyDealDescriptionPanel::OnDealPurchaseFailed(const std::string& purchaseId) {
  if (!purchaseWaiting || !offer || !offer->offerData || purchaseId != offer->offerData->offerID) return;
  purchaseWaiting = false;
  ForgetPurchase();
  // A new set or the set's end came meanwhile: the close it asked for goes ahead.
  if (closeRequested && gameObject()->activeInHierarchy() && !exiting) ClosePopupInternal();
}

// Ends the wait but keeps the tokens, unlike a failure. With the flag cleared, a change of deals
// can close the panel directly again.
void UIDailyDealDescriptionPanel::OnDealAnswerTimedOut(const std::string& purchaseId) {
  if (!purchaseWaiting || !offer || !offer->offerData || purchaseId != offer->offerData->offerID) return;
  // Still subscribed to the purchase: a late answer reveals what it bought.
  purchaseWaiting = false;
  if (closeRequested && gameObject()->activeInHierarchy() && !exiting) ClosePopupInternal();
}

// Normally this just marks the cards, and the reveal comes with OnDealCardUpdated. Once a close
// was requested that method ignores updates, so the reveal, the closing label and the delayed
// close are done here.
void UIDailyDealDescriptionPanel::OnDealBought(const std::string& /*purchaseId*/) {
  purchaseWaiting = false;
  for (const auto& card : instantiatedDescriptions) {
    if (!card) continue;
    card->alreadyAnimated = false;
    card->bought = true;
  }
  ForgetPurchase();
  if (!closeRequested) return;
  SetText(tfCost, LocalizationManager::Localized("menu_ok"));
  SetText(tfBuyLabel, "");
  if (currencyIcon) currencyIcon->gameObject()->SetActive(false);
  if (btBuy) btBuy->SetInteractable(false);
  AnimateBought();
  CloseDelayed(kCloseAfterRevealSeconds);
}

// Reveals the purchase from the offer already held, in the way DrawCards does with animation, but
// leaves stock, price and title texts alone.
void UIDailyDealDescriptionPanel::AnimateBought() {
  if (!offer || !offer->offerData) return;
  if (onlyCurrencies) {
    Sound("menu_button_collect");
    CollectThenClose();
  }
  const std::vector<DailyDeals::OfferItemData>& items = offer->offerData->items;
  CorvellDailyDealsManager* deals = Deals();
  for (size_t i = 0; i < instantiatedDescriptions.size() && i < items.size(); ++i) {
    Card* card = instantiatedDescriptions[i].get();
    if (card == nullptr) continue;
    int32_t id = items[i].productId;
    FakeProductData placeholder;
    if (card->IsRandomCard(&placeholder)) id = deals != nullptr ? deals->GetReceivedItemFromRandom(placeholder) : -1;
    if (id == -1 || !card->UpdateAndAnimate(id, items[i], true)) {
      ClosePopupInternal();
      return;
    }
  }
}

void UIDailyDealDescriptionPanel::CloseDelayed(float delay) { StartRoutine(CloseAfter(delay)); }

engine::Routine UIDailyDealDescriptionPanel::CloseAfter(float delay) {
  co_await engine::WaitForSeconds{delay};
  // Does no harm if the panel has begun to close in the meantime.
  ClosePopupInternal();
}

// The coins start at the given component, else at the currency icon, else at zero. The position is
// taken now and passed by value, so the routine does not depend on the icon later. An inactive
// panel neither shows coins nor closes here.
void UIDailyDealDescriptionPanel::CollectThenClose(engine::Component* from) {
  if (!gameObject()->activeInHierarchy()) return;
  engine::Component* origin = from != nullptr ? from : static_cast<engine::Component*>(onlyCurrencyIcon.get());
  const engine::Vector3 position = origin != nullptr ? origin->transform()->position() : engine::Vector3::zero();
  const bool cash = offer && offer->offerData && !offer->offerData->items.empty() &&
                    PlayerData::ProductIsHardCurrency(offer->offerData->items[0].productId);
  StartRoutine(Collect(position, cash));
}

// Spawns the coins a frame later, has the interface refresh after 0.3 seconds and closes after
// another 0.3, so about 0.6 seconds pass in all.
engine::Routine UIDailyDealDescriptionPanel::Collect(engine::Vector3 from, bool cash) {
  co_await engine::NextFrame{};
  if (UICoinsFeedback* feedback = UICoinsFeedback::Instance()) {
    if (cash) {
      feedback->SpawnCash(8, from, 0.1f);
    } else {
      feedback->SpawnCoins(3, from, 0.1f);
    }
  }
  co_await engine::WaitForSeconds{0.3f};
  if (UIRoot* root = UIRoot::Instance())
    root->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
  co_await engine::WaitForSeconds{0.3f};
  Signal_OnCloseRelease();
}

// Only raises a flag, so it can be called from within a loop over the cards without removing the
// panel there. Further calls change nothing.
void UIDailyDealDescriptionPanel::ClosePopupInternal() {
  if (exiting) return;
  exiting = true;
}

void UIDailyDealDescriptionPanel::Update() {
  // The exit has no animation of its own here: the panel goes on the next frame.
  if (exiting) UIRoot::RemoveDailyDealDescriptionPanel();
}

// Shared by the close button, the back key and the end of Collect, so the click sounds in each
// case.
void UIDailyDealDescriptionPanel::Signal_OnCloseRelease() {
  Sound("click");
  ClosePopupInternal();
}

void UIDailyDealDescriptionPanel::ClearInstantiated() {
  for (const auto& card : instantiatedDescriptions)
    if (card) engine::Object::Destroy(card->gameObject());
  // Emptied right away, so that new cards begin at index 0 whenever the old objects are actually
  // destroyed.
  instantiatedDescriptions.clear();
}

void UIDailyDealDescriptionPanel::OnHide() {
  UIScenePanel::OnHide();
  titleSet = false;
  exiting = false;
  ClearInstantiated();
  // Also drops the purchase callbacks, so an answer that comes after hiding no longer reaches this
  // panel.
  Unsubscribe();
  offer.reset();
  dealId.clear();
}

void UIDailyDealDescriptionPanel::OnDealCardUpdated(const std::string& id,
                                                    const std::shared_ptr<DailyDeals::DailyOffer>& card) {
  if (closeRequested || !offer || !offer->offerData || id != offer->offerData->offerID || !card) return;
  // The new offer object must be in place before the redraw, which reads stock and price from it.
  offer = card;
  SetData(true);
  // Comes after SetData, because the price drawing there writes the cost and shows the icon again.
  if (offer && offer->GetRemaining() < 1) {
    SetText(tfCost, LocalizationManager::Localized("menu_ok"));
    SetText(tfBuyLabel, "");
    if (currencyIcon) currencyIcon->gameObject()->SetActive(false);
  }
}

void UIDailyDealDescriptionPanel::OnDealsChanged() {
  CorvellDailyDealsManager* deals = Deals();
  const bool isNew = deals != nullptr && deals->isDealNew(RYPlayerPref::PlayerPrefWrapper::CurrentUserId());
  if (!isNew) return;
  // closeRequested is tested too because purchaseWaiting is already false once the answer is in;
  // without it, a second change of deals would cut the reveal short.
  if (purchaseWaiting || closeRequested) {
    closeRequested = true;
  } else if (gameObject()->activeInHierarchy() && !exiting) {
    ClosePopupInternal();
  }
}

// Follows the same rule as a change of deals, without asking whether the set is new, and also
// removes the input-blocking panel when it closes at once.
void UIDailyDealDescriptionPanel::OnDealsAreEnding() {
  if (purchaseWaiting || closeRequested) {
    closeRequested = true;
  } else if (gameObject()->activeInHierarchy() && !exiting) {
    ClosePopupInternal();
    UIRoot::RemoveInputBlockingPanel();
  }
}

void UIDailyDealDescriptionPanel::RefreshPrices() {
  // Only in-app prices come from the store. After a requested close the cost label may already
  // hold the closing text, which a new price would overwrite.
  if (closeRequested || !offer || !offer->offerData || !offer->offerData->IsInappPurchase) return;
  ShowPrice();
}
