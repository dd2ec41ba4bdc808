/*
 * Describes one ball card from either of two sources: Setup selects a deal card by index,
 * OnShowForNewDeal a daily offer by id, and isNewDeal tells the other methods which one applies.
 * FillCard and FillOffer both resolve the ball and pass the amount left and the price to ShowLeft,
 * while ShowBall draws the card itself. A purchase only sends a request; the matching
 * OnDealCardUpdated refills the panel and lets the card count up. The two managers are subscribed
 * to separately, each behind its own flag.
 */
#include "economy/panels/UIShopBallsDescriptionPanel.h"

#include "controller/GameManager.h"
#include "core/StringUtils.h"
#include "customization/BallsManager.h"
#include "economy/CorvellDailyDealsManager.h"
#include "economy/shop/UIShopBallItem.h"
#include "engine/Application.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(UIShopBallsDescriptionPanel, UIDynamic::UIDynamicPanel);

namespace {

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

// Tries the id as a quantity id first and as a ball id second. For a ball with id 5000 and
// quantity id 6000, 6000 is found by the first lookup and 5000 by the second. Returns null when
// neither matches or there is no manager.
const BallObj* BallOf(int32_t productId) {
  BallsManager* balls = BallsManager::Get();
  if (balls == nullptr) return nullptr;
  if (const BallObj* byCards = balls->GetBallByQuantityId(productId)) return byCards;
  return balls->GetBall(productId);
}

}  // namespace

void UIShopBallsDescriptionPanel::Fields(engine::FieldVisitor& v) {
  UIDynamicPanel::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfLeft", tfLeft);
  v.Field("tfLeftLabel", tfLeftLabel);
  v.Field("tfBuyLabel", tfBuyLabel);
  v.Field("tfCost", tfCost);
  v.Field("tfMoreDesc", tfMoreDesc);
  v.Field("currencyIcon", currencyIcon);
  v.Field("ballItem", ballItem);
  v.Field("btClose", btClose);
}

const engine::MessageTable& UIShopBallsDescriptionPanel::Messages() const {
  static const engine::MessageTable table(
      UIDynamicPanel::Messages(),
      {engine::Message("Signal_OnCloseRelease", &UIShopBallsDescriptionPanel::Signal_OnCloseRelease),
       engine::Message("Signal_OnBuyRelease", &UIShopBallsDescriptionPanel::Signal_OnBuyRelease),
       engine::Message("OnBackButtonAction", &UIShopBallsDescriptionPanel::OnBackButtonAction)});
  return table;
}

void UIShopBallsDescriptionPanel::ShowBall(bool animate) {
  if (!ballItem || ballObj == nullptr) return;
  // The card on show counts up to the cards just bought; another ball is shown afresh.
  if (animate && ballItem->ball.get() == ballObj.get()) {
    ballItem->AnimateExpFromCurrentToActual();
    return;
  }
  ballItem->Setup(*ballObj, false, true);
}

void UIShopBallsDescriptionPanel::ShowLeft(int32_t left, int32_t price, const std::string& currency) {
  // With nothing left the buy button serves as an OK button: its text changes here, and
  // Signal_OnBuyRelease finds nothing to buy and closes the panel.
  if (left < 1) {
    SetText(tfCost, LocalizationManager::Localized("menu_ok"));
    SetText(tfBuyLabel, "");
    SetText(tfLeftLabel, "");
    SetText(tfLeft, "");
    if (currencyIcon) currencyIcon->gameObject()->SetActive(false);
    SetText(tfMoreDesc, LocalizationManager::Localized("no_cards_left_label"));
    return;
  }
  if (currencyIcon) {
    // The branch above may have hidden the icon for an earlier card, so it is switched on again.
    currencyIcon->gameObject()->SetActive(true);
    if (const UIData* ui = UIData::Get())
      currencyIcon->SetSprite(currency == "cash" ? ui->hardCurrencyBaseIcon : ui->softCurrencyBaseIcon);
  }
  SetText(tfLeft, "x" + std::to_string(left));
  SetText(tfMoreDesc, "");
  // Digits are grouped, so 1500 is shown as "1,500".
  SetText(tfCost, Quillon::Core::StringUtils::FormatGroupSeparator(price));
}

void UIShopBallsDescriptionPanel::Setup(int32_t idxCard) {
  isNewDeal = false;
  dealId.clear();
  // Setup may be called for one card after another; the flag keeps this to a single subscription,
  // which lasts until OnDestroy.
  if (DealsManager* deals = DealsManager::Get(); deals != nullptr && !dealsSubscribed_) {
    deals->Subscribe(this);
    dealsSubscribed_ = true;
  }
  cardIdx = idxCard;
  // Both labels are written before FillCard because ShowLeft blanks them when no card is left. In
  // the other order they would reappear beside the OK text.
  SetText(tfLeftLabel, LocalizationManager::Localized("cards_left_label"));
  SetText(tfBuyLabel, LocalizationManager::Localized("buy_one_card_label"));
  FillCard();
  ShowBall(false);
}

void UIShopBallsDescriptionPanel::FillCard() {
  const DealsManager* deals = DealsManager::Get();
  const DealsManager::ShopCard* card = deals != nullptr ? deals->GetThisDealCard(cardIdx) : nullptr;
  if (card == nullptr) {
    // No such card on offer: nothing to buy here.
    ballObj = nullptr;
    // Zero left selects the sold-out display, which reads neither price nor currency.
    ShowLeft(0, 0, {});
    return;
  }
  ballObj = BallOf(card->GetProductId());
  ShowLeft(card->GetRemaining(), card->GetPrice(), card->GetCurrency());
  if (ballObj != nullptr && ballObj->BallData) SetText(tfTitle, ballObj->BallData->BallName());
}

void UIShopBallsDescriptionPanel::OnShowForNewDeal(const std::string& deal) {
  isNewDeal = true;
  dealId = deal;
  // No deal card is selected while a daily offer is shown; Setup clears dealId in the same way.
  cardIdx = -1;
  CorvellDailyDealsManager* daily = CorvellDailyDealsManager::GetInstance();
  const std::shared_ptr<DailyDeals::DailyOffer> offer = daily != nullptr ? daily->GetCurrentOfferById(deal) : nullptr;
  if (daily != nullptr && !dailySubscribed_) {
    daily->Subscribe(this);
    dailySubscribed_ = true;
  }
  SetText(tfLeftLabel, LocalizationManager::Localized("cards_left_label"));
  SetText(tfBuyLabel, LocalizationManager::Localized("buy_one_card_label"));
  // An offer without items names no ball: nothing to show.
  if (!offer || !offer->offerData || offer->offerData->items.empty() || offer->GetRemaining() < 1) {
    UIRoot::RemoveShopBallsDescriptionPanel();
    return;
  }
  FillOffer(*offer);
  ShowBall(false);
}

void UIShopBallsDescriptionPanel::FillOffer(const DailyDeals::DailyOffer& offer) {
  // Only the first item of an offer decides which ball is shown.
  ballObj = offer.offerData && !offer.offerData->items.empty() ? BallOf(offer.offerData->items[0].productId) : nullptr;
  if (ballObj != nullptr && ballObj->BallData) SetText(tfTitle, ballObj->BallData->BallName());
  ShowLeft(offer.GetRemaining(), offer.GetPrice(), offer.GetCurrency());
}

void UIShopBallsDescriptionPanel::Signal_OnBuyRelease() {
  if (!UIRoot::IsInputValid() || exiting) return;
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    if (GameManager* game = GameManager::Instance()) game->OnNetworkNotReachable();
    return;
  }
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound("click", false);
  // Both sources check again that something is left, as the offer or card may have changed since
  // it was drawn. After a daily request the panel stays open and waits for the update.
  if (isNewDeal) {
    CorvellDailyDealsManager* daily = CorvellDailyDealsManager::GetInstance();
    const auto offer = daily != nullptr ? daily->GetCurrentOfferById(dealId) : nullptr;
    if (offer && offer->GetRemaining() > 0) {
      daily->TryBuyDeal(dealId);
      return;
    }
  } else if (DealsManager* deals = DealsManager::Get()) {
    const DealsManager::ShopCard* card = deals->GetThisDealCard(cardIdx);
    if (card != nullptr && card->GetRemaining() > 0) {
      // Price and currency are copied before the request because the card belongs to the manager
      // and the request may change it.
      const int32_t price = card->GetPrice();
      const auto currency =
          card->GetCurrency() == "coins" ? PlayerData::CurrencyType::SoftCurrency : PlayerData::CurrencyType::HardCurrency;
      deals->BuyDealCardRequest(cardIdx);
      const PlayerData* player = PlayerData::Instance();
      // The panel stays open for another purchase only while the player can afford this price;
      // otherwise control falls through to the removal.
      if (player != nullptr && player->CanAfford(currency, price)) return;
    }
  }
  // Also reached when the offer or card has gone, has none left, or its manager is missing.
  UIRoot::RemoveShopBallsDescriptionPanel();
}

void UIShopBallsDescriptionPanel::Signal_OnCloseRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  UIRoot::RemoveShopBallsDescriptionPanel();
}

void UIShopBallsDescriptionPanel::Update() {
  // Checked on every update, so the panel closes by itself once the ball reaches its top level,
  // for instance after a purchase and upgrade. A panel not shown, or already leaving, is left
  // alone.
  if (IsShown() && !exiting && ballObj != nullptr && ballObj->BallData && ballObj->level >= ballObj->BallData->MaxLevel()) {
    UIRoot::RemoveShopBallsDescriptionPanel();
    return;
  }
  UIDynamicPanel::Update();
}

void UIShopBallsDescriptionPanel::OnDealsChanged() {
  // The card is known only by its index, which may stand for a different card after the deals
  // change, so the panel closes rather than redraw.
  if (IsShown() && !exiting) UIRoot::RemoveShopBallsDescriptionPanel();
}

void UIShopBallsDescriptionPanel::OnDealsAreEnding() {
  if (IsShown() && !exiting) UIRoot::RemoveShopBallsDescriptionPanel();
}

void UIShopBallsDescriptionPanel::OnDealCardUpdated(int32_t idx, const DealsManager::ShopCard& /*card*/) {
  // Ignores updates to other cards, and all deal cards while a daily offer is shown.
  if (isNewDeal || idx != cardIdx) return;
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound("menu_money_in", false);
  FillCard();
  // The data is refreshed even while the panel is hidden, but the card is drawn only when it can
  // be seen.
  if (IsShown()) ShowBall(true);
}

void UIShopBallsDescriptionPanel::OnDealCardUpdated(const std::string& id, const std::shared_ptr<DailyDeals::DailyOffer>& card) {
  // Counterpart for daily offers: the id must match the offer on show, and an update without an
  // offer changes nothing.
  if (!isNewDeal || id != dealId || !card) return;
  FillOffer(*card);
  if (IsShown()) ShowBall(true);
}

void UIShopBallsDescriptionPanel::UnsubscribeDaily() {
  if (!dailySubscribed_) return;
  dailySubscribed_ = false;
  if (CorvellDailyDealsManager* daily = CorvellDailyDealsManager::GetInstance()) daily->Unsubscribe(this);
}

void UIShopBallsDescriptionPanel::Hide(bool animate) {
  // Daily updates stop as soon as hiding begins, while the subscription to the deal cards is kept
  // until OnDestroy.
  UnsubscribeDaily();
  UIDynamicPanel::Hide(animate);
}

void UIShopBallsDescriptionPanel::OnDestroy() {
  // Repeats the call in Hide for a panel destroyed without being hidden; the flag makes it
  // harmless when Hide already ran.
  UnsubscribeDaily();
  if (dealsSubscribed_)
    if (DealsManager* deals = DealsManager::Get()) deals->Unsubscribe(this);
  dealsSubscribed_ = false;
  UIDynamicPanel::OnDestroy();
}
