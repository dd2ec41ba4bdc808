// Bags, timed bags, the wheel, the free-coins bonus, boosts, deals, client
// triggers and statistics reports: the requests, and the answers applied to
// the profile before the waiting page is told.

#include <utility>

#include "engine/Debug.h"
#include "net/BagOpeningServices.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "persistence/GrantAnswers.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "protocol/req.pb.h"

using protocol::req;
using protocol::user_info_update;
using F = net::FeatureServices;
using S = net::ServerConnectionServices;

namespace {

// What an answer pays goes to the grant applier whenever it comes; a repeat changes nothing.
bool Grant(Payout& payout) { return GrantApplier::Instance().Apply(payout) != GrantApplier::Outcome::AlreadyApplied; }

// The timed bag answer uses this to keep currencies away from MarkNewItem; they are still paid and
// still shown as cards.
bool IsCurrency(int32_t id) { return PlayerData::ProductIsSoftCurrency(id) || PlayerData::ProductIsHardCurrency(id); }

// Every hook in FeatureServices may be unset, and calling an empty std::function throws, so each
// call here is guarded by a test like this one. Without a listener the broadcast does nothing.
void BroadcastUpdateInterface() {
  if (F::broadcastUpdateInterface) F::broadcastUpdateInterface();
}

}  // namespace

// ---------------------------------------------------------------- senders

void ServerConnection::SendBagRequest(int32_t type, int32_t pageType) {
  req r;
  r.set_type(req::BagRequest);
  protocol::bag_request* b = r.mutable_bag_request_data();
  // The caller passes a plain integer, so it is checked before the cast: a number outside the enum
  // goes out as Common and the request is still sent.
  b->set_type(protocol::bag_request::bag_type_IsValid(type) ? static_cast<protocol::bag_request::bag_type>(type)
                                                             : protocol::bag_request::Common);
  // Unlike the type, an unknown page has no substitute. The field is left unset, so the receiver
  // can tell a missing page from a real one.
  if (protocol::bag_request::page_type_IsValid(pageType)) b->set_page(static_cast<protocol::bag_request::page_type>(pageType));
  SendRequest(r, false, true);
}

// Without ids the request carries an empty product list, the same message the longer overload
// builds from an empty vector.
void ServerConnection::SendPOMBagRequest(const std::string& pomId) { SendPOMBagRequest(pomId, {}); }

// The ids are added in the order given and are neither sorted nor stripped of duplicates, so 3, 1,
// 2 is sent as 3, 1, 2.
void ServerConnection::SendPOMBagRequest(const std::string& pomId, const std::vector<int32_t>& ids) {
  req r;
  r.set_type(req::PomPrizeRequest);
  r.set_pom_id(pomId);
  for (int32_t id : ids) r.add_pom_products_list(id);
  SendRequest(r, false, true);
}

// This builds the same request type as SendPOMBagRequest, without products. The other difference
// is the last argument of SendRequest, false here and true there, so the two senders can't simply
// be merged.
void ServerConnection::SendPomPrizeRequest(const std::string& pomId) {
  req r;
  r.set_type(req::PomPrizeRequest);
  r.set_pom_id(pomId);
  // While the bot switch is on the final prize goes to the fake server.
  SendRequest(r, false, false);
}

void ServerConnection::SendStartTimedBag(int32_t slotIndex) {
  req r;
  r.set_type(req::StartTimedBagForSlotRequest);
  r.mutable_start_timed_bag_for_slot_request_field()->set_slot(slotIndex);
  SendRequest(r, false, true);
}

void ServerConnection::SendOpenReadyTimedBag(int32_t slotIndex) {
  req r;
  r.set_type(req::OpenTimedBagForSlotRequest);
  r.mutable_open_timed_bag_for_slot_request_field()->set_slot(slotIndex);
  SendRequest(r, false, true);
}

void ServerConnection::SendOpenWaitingTimedBag(int32_t slotIndex) {
  // The answer hides the panel again.
  if (F::showWaitingPanel) F::showWaitingPanel();
  // The answer names no slot, so the slot is remembered here and
  // ReceivedOpenWaitingTimedBagResponse takes it from the front. It is queued before the send, so
  // an answer can't arrive to a queue that lacks it. The number counts from 1, while
  // SelectedTimedBag counts from 0.
  openNowSlots_.push_back(slotIndex);
  req r;
  r.set_type(req::OpenTimedBagForProductRequest);
  r.mutable_open_timed_bag_for_product_request_field()->set_slot(slotIndex);
  SendRequest(r, false, true);
}

void ServerConnection::SpinRequest() { SendPlainRequest(req::SpinRequest); }

// With showPopup set, the amount comes from freeCoinsBonusData, which ReceiveFreeCoinsResponse
// later replaces with the next bonus. The feedback shown here is therefore about the request and
// doesn't wait for the server's result.
void ServerConnection::SendFreeCoinsRequest(bool showPopup) {
  SendPlainRequest(req::CollectFreeCoinsRequest);
  // Shown as it is asked: the bonus held now is the one this request collects.
  if (showPopup && F::showFreeCoinsFeedback) F::showFreeCoinsFeedback(freeCoinsBonusData->delta_amount());
}

void ServerConnection::RequestBoostConsume(const std::string& boostType) {
  // An empty type names no boost, so nothing is sent and the caller isn't told.
  if (boostType.empty()) return;
  req r;
  r.set_type(req::BoosterRequest);
  r.mutable_booster_request_data()->set_type(boostType);
  SendRequest(r, false, true);
}

void ServerConnection::RequestDailyDealsUpdate() { SendPlainRequest(req::ShopDealStatusRequest); }

void ServerConnection::SendClientTriggerRequest(int32_t triggerId, int32_t uid, bool isFresh) {
  req r;
  r.set_type(req::ClientTriggerRequest);
  protocol::client_trigger_request* t = r.mutable_client_trigger_request_data();
  t->set_id(triggerId);
  t->set_uid(uid);
  t->set_is_fresh(isFresh);
  SendRequest(r, false, true);
}

void ServerConnection::SendStatReportRequest(bool flag) {
  req r;
  r.set_type(req::StatReportRequest);
  r.mutable_stat_report_request_data()->set_active(flag);
  SendRequest(r, false, true);
}

void ServerConnection::SendAllSlotsData(const std::string& selectedSlots,
                                        const std::vector<protocol::equipment_update>& updates) {
  req r;
  r.set_type(req::EquipmentUpdateRequest);
  r.set_equipment_selected_slots(selectedSlots);
  // Each update is copied into the message, so the caller's vector may change or go away once this
  // returns.
  for (const protocol::equipment_update& u : updates) *r.add_equipment_update_data() = u;
  SendRequest(r, false, true);
}

// No request is sent: collecting only switches off the flag that DailyBonusTriggerEvent switches
// on.
void ServerConnection::CollectDailyBonus() {
  if (F::setFirstSessionGiftAvailable) F::setFirstSessionGiftAvailable(false);
}

// ---------------------------------------------------------------- answers

void ServerConnection::MarkNewItem(int32_t productId, bool customizationOnly) {
  // A product counts as a look or, unless customizationOnly is set, as an emote; anything else is
  // left alone. The answers call this after Grant, because the isNew test below reads the player's
  // own product data, which has to include the prize by then.
  const bool customization = PlayerData::ProductIsCustomizationItem(productId);
  const bool emote = !customizationOnly && PlayerData::ProductIsEmote(productId);
  if (!customization && !emote) return;
  // An item the player already wears needs no "new" mark. With the hook unset nothing counts as
  // worn, and the check moves on to the product data.
  if (F::itemEquipped && F::itemEquipped(productId)) return;
  const PlayerData* player = PlayerData::Instance();
  if (player == nullptr) return;
  const std::optional<PlayerData::ProductInfo> info = player->GetProductInfo(productId);
  if (!info || !info->isNew) return;
  if (UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get()) {
    prefs->AddNewItem(productId);
    prefs->UpdateItemsList();
  }
}

void ServerConnection::ReceiveBagResponse(const protocol::bag_response& answer) {
  Payout payout;
  payout.kind = "bag";
  // The key belongs to the request being answered, not to the contents. Two bags with identical
  // prizes are both paid, while the same answer arriving again with no request waiting is
  // recognised as a repeat.
  payout.key = AnsweredRequestKey("bag");
  // Paying comes before anything is shown or reported, and its outcome decides whether the rest
  // runs at all. Moving it lower would let a repeat reach the page and the analytics a second
  // time.
  if (!Grant(GrantAnswers::AddItemsWon(payout, answer.items_won()))) {
    engine::Debug::LogWarning("[ServerConnection] the same bag contents came again; shown once");
    return;
  }
  std::vector<BagsProduct> shown;
  for (const protocol::item_won& won : answer.items_won()) {
    const BagsProduct product(won.items_id(), won.quantity(), won.duplicate_id());
    // Promotion items are the promotion's business: applied, never shown.
    if (PlayerData::ProductIsPomItem(product.id)) continue;
    MarkNewItem(product.id);
    shown.push_back(product);
  }
  // Analytics gets the filtered list, without promotion items, and gets it even when the reward
  // picker takes the bag from the page.
  if (F::bagsOpenedAnalytics) F::bagsOpenedAnalytics(shown);
  // The picker is offered the whole answer and returns true to claim it. Then bagItemsReceived is
  // not called, so the bag isn't presented twice; the profile update and the promotion hook below
  // run either way.
  const bool picker = F::rewardPickerTakesBag && F::rewardPickerTakesBag(answer);
  if (!picker && F::bagItemsReceived) F::bagItemsReceived(shown);
  if (PlayerData* player = PlayerData::Instance()) player->UpdateBags({answer.products().begin(), answer.products().end()});
  // The promotion hook gets the unfiltered prizes and has to pick out its own. With two looks and
  // one promotion item it hears three entries, while the page was given two.
  if (F::pomPrizesReceived) F::pomPrizesReceived({answer.items_won().begin(), answer.items_won().end()});
}

void ServerConnection::ReceivedStartTimedBagResponse(const protocol::start_timed_bag_for_slot_response& answer) {
  if (F::startTimedBagResponse) F::startTimedBagResponse(answer);
}

void ServerConnection::ReceivedOpenReadyTimedBagResponse(const protocol::open_timed_bag_for_slot_response& answer) {
  // Only a successful opening gives anything; otherwise the slot keeps its bag.
  if (answer.result() != protocol::open_timed_bag_for_slot_response::Success) {
    engine::Debug::LogWarning("[ServerConnection] the timed bag was not opened (result " +
                              std::to_string(static_cast<int32_t>(answer.result())) + "); the slot keeps it");
    // The page is waiting for cards that won't come, so it is told of the refusal. Neither
    // bagItemsReceived nor removeSelectedTimedBag runs on this path.
    if (net::BagOpeningServices::bagOpeningRefused) net::BagOpeningServices::bagOpeningRefused();
    return;
  }
  // The slot's contents are paid here, currencies too: the cards only show them.
  Payout payout;
  payout.kind = "timed_bag";
  payout.key = AnsweredRequestKey("timed_bag");
  if (!Grant(GrantAnswers::AddItemsWon(payout, answer.items_won()))) {
    // A repeat must not empty the slot selected now.
    engine::Debug::LogWarning("[ServerConnection] the same timed bag contents came again; shown once");
    return;
  }
  std::vector<BagsProduct> shown;
  for (const protocol::item_won& won : answer.items_won()) {
    const BagsProduct product(won.items_id(), won.quantity(), won.duplicate_id());
    // Unlike ReceiveBagResponse, this loop leaves no prize out of the shown list; currencies skip
    // only the "new" mark.
    if (!IsCurrency(product.id)) MarkNewItem(product.id);
    shown.push_back(product);
  }
  // The video card is no prize from items_won: it has id 0, is added after the payment and the
  // marking, and so comes last in the list without being granted.
  if (answer.video_card_available()) {
    BagsProduct card;
    card.id = 0;
    card.quantity = 1;
    card.type = BagsProduct::BagsProductType::videoAdsCard;
    shown.push_back(card);
  }
  if (F::bagItemsReceived) F::bagItemsReceived(shown);
  // This empties whichever slot is selected, not one named by the answer, so it must run once per
  // paid opening. The early returns above keep refusals and repeats from reaching it.
  if (F::removeSelectedTimedBag) F::removeSelectedTimedBag();
}

void ServerConnection::ReceivedOpenWaitingTimedBagResponse(const protocol::open_timed_bag_for_product_response& answer) {
  // The panel is hidden before any check, because each of the returns below would otherwise leave
  // it covering the screen.
  if (F::hideWaitingPanel) F::hideWaitingPanel();
  std::optional<int32_t> asked;
  // The slot is taken off the queue even when the answer is a refusal, so that answers and
  // requests stay paired. With slots 1 and 2 queued, a refused first answer uses up 1 and the next
  // answer finds 2.
  if (!openNowSlots_.empty()) {
    asked = openNowSlots_.front();
    openNowSlots_.pop_front();
  }
  if (answer.result() != protocol::open_timed_bag_for_product_response::Success) return;
  if (!asked) {
    // The price is taken here: a copy of an answer already taken would take it again.
    engine::Debug::LogWarning("[ServerConnection] an open-now answer no request waits for; nothing spent or opened");
    return;
  }
  std::optional<net::SelectedTimedBag> bag = F::selectedTimedBag ? F::selectedTimedBag() : std::nullopt;
  // An answer that comes after its panel gave up may find another bag selected:
  // the server opened the one asked for, so that one is paid and opened.
  if (asked && (!bag || bag->slot + 1 != *asked)) {
    engine::Debug::LogWarning("[ServerConnection] the open-now answer is for slot " + std::to_string(*asked) +
                              ", not the bag selected now; that slot's bag is opened");
    // The queue counts slots from 1 and the selection from 0, so a request for 2 selects slot 1.
    // The bag is read again after selecting, since the earlier copy describes another one. If the
    // slot can't be selected, bag becomes empty and nothing is spent.
    bag = F::selectTimedBagInSlot && F::selectTimedBagInSlot(*asked - 1) && F::selectedTimedBag ? F::selectedTimedBag()
                                                                                               : std::nullopt;
  }
  if (!bag) {
    engine::Debug::LogError("[ServerConnection] a timed bag was opened with no bag selected; nothing spent");
    return;
  }
  int32_t price = 0;
  // A bag already counting down costs its current price, and its timer is stopped because it opens
  // now. The acceleration boost lowers only the full price of a bag that hasn't been started.
  if (bag->waiting) {
    price = bag->currentOpeningPrice;
    if (F::stopTimedBagTimer) F::stopTimedBagTimer();
  } else {
    price = bag->maxPriceToOpen;
    if (F::bagAccelerationActive && F::bagAccelerationActive()) {
      int32_t multiplier = S::GeneralParameterInt("bagAccelerationMultiplier", 2);
      // Zero would divide by zero and a negative value would turn the price negative, so both fall
      // back to 1, which leaves the full price.
      if (multiplier <= 0) {
        engine::Debug::LogError("[ServerConnection] bagAccelerationMultiplier " + std::to_string(multiplier) +
                                " is no divisor; the full price applies");
        multiplier = 1;
      }
      // Integer division rounds down in the player's favour: 45 with a multiplier of 2 costs 22.
      price /= multiplier;
    }
  }
  // The price is settled while this bag is still the selected one; the opening hook that follows
  // takes no argument and works on the selection.
  if (PlayerData* player = PlayerData::Instance()) player->SpendHardCurrency(price, false);
  if (F::openSelectedTimedBag) F::openSelectedTimedBag();
}

void ServerConnection::SpinResponse(const protocol::spin_result& answer) {
  // One pay-out per answer, the spins left with it: a spin given up on (the
  // wheel's reset) is still paid, a repeat is not.
  Payout payout;
  payout.kind = "wheel";
  payout.key = AnsweredRequestKey("wheel");
  const bool success = answer.result() == protocol::spin_result::Success;
  if (success) {
    const user_info_update& prize = answer.prize();
    // The prize's type decides which part of the answer pays. A timed bag pays the items inside
    // it, a product adds delta_amount bags of that product, and any other type is applied as a
    // profile update.
    if (prize.type() == user_info_update::TimedBag) {
      GrantAnswers::AddItemsWon(payout, answer.items_won());
    } else if (prize.type() == user_info_update::Product) {
      payout.lines.push_back(GrantLine::Delta(GrantLine::Target::Bag, prize.delta_amount(), prize.product_id()));
    } else {
      payout.AddUpdate(prize);
    }
  }
  // This line is a total, not a difference, and is added whatever the result. A refused spin
  // therefore still corrects the count: 3 spins held and 0 in the answer leaves 0.
  payout.lines.push_back(GrantLine::Total(GrantLine::Target::DailySpin, static_cast<int32_t>(answer.spins_left())));
  // A repeat pays nothing; the wheel still reads it as its answer.
  Grant(payout);
  if (success) {
    const user_info_update& prize = answer.prize();
    // The enum's own name is the fallback, for example "TimedBag". The branches below replace it
    // when the configuration knows a better one.
    std::string prizeName = user_info_update::type_enum_Name(prize.type());
    TimedBagReward reward;
    // An unset hook and an unknown id end the same way: an error is logged and the caller leaves
    // reward.bagCategory at its default.
    auto categoryOr = [](const auto& lookup, int32_t id, const char* what) -> std::optional<BagData::BagCategory> {
      std::optional<BagData::BagCategory> category = lookup ? lookup(id) : std::nullopt;
      if (!category) {
        engine::Debug::LogError(std::string("[ServerConnection] a spin prize of ") + what + " " + std::to_string(id) +
                                " the configuration lacks; shown as common");
      }
      return category;
    };
    if (prize.type() == user_info_update::TimedBag) {
      reward.IsTimed = true;
      for (const protocol::item_won& won : answer.items_won())
        reward.products.emplace_back(won.items_id(), won.quantity(), won.duplicate_id());
      const int32_t timedBagId = static_cast<int32_t>(answer.timed_bag_id());
      if (auto category = categoryOr(F::timedBagCategory, timedBagId, "timed bag")) {
        reward.bagCategory = *category;
        switch (*category) {
          case BagData::BagCategory::timedVip: prizeName = "timed_bag_vip"; break;
          case BagData::BagCategory::timedPremium: prizeName = "timed_bag_premium"; break;
          case BagData::BagCategory::timedCommon: prizeName = "timed_bag_common"; break;
          // A category that isn't one of the timed ones keeps the name "TimedBag", though it has
          // already been stored in the reward.
          default: break;
        }
      }
    } else if (prize.type() == user_info_update::Product) {
      if (F::productCatalogueId) {
        if (auto id = F::productCatalogueId(prize.product_id())) prizeName = *id;
      }
      if (auto category = categoryOr(F::bagCategory, prize.product_id(), "bag")) reward.bagCategory = *category;
    }
    // The seconds until the next free spin count from this moment, so both values are written
    // together. An unsuccessful spin changes neither.
    freeSpinDataReceiveTime = NativeRealtimeSinceStartup();
    freeSpinSecsUntilNext = static_cast<float>(answer.secs_until_next_free_bonus_spin());
    if (F::spinAnalytics) F::spinAnalytics(answer.is_gold(), prizeName, prize.delta_amount());
    if (F::setFreeSpinAvailable) F::setFreeSpinAvailable(freeSpinSecsUntilNext <= 0);
    if (F::spinResult) {
      F::spinResult(prizeName, prize.delta_amount(), !answer.is_gold(), prize.type() == user_info_update::TimedBag, reward);
    }
  } else if (answer.result() == protocol::spin_result::NotEligible) {
    // Only NotEligible is reported to the wheel as a failure. Any other unsuccessful result just
    // sets the spins left and refreshes the interface.
    if (F::spinResultFail) F::spinResultFail();
  }
  BroadcastUpdateInterface();
}

void ServerConnection::ReceiveFreeCoinsResponse(const protocol::collect_free_coins_result& answer) {
  *freeCoinsBonusData = answer.next_bonus();
  // The bonus data holds durations, which mean something only relative to the time they arrived,
  // so this is renewed with each answer, repeats included.
  freeCoinsBonusDataReceiveTime = NativeRealtimeSinceStartup();
  // The answer carries the balance after the bonus: the screens below only show it.
  bool repeat = false;
  if (answer.has_result()) {
    Payout payout;
    payout.kind = "free_coins";
    payout.key = AnsweredRequestKey("free_coins");
    payout.AddUpdate(answer.result());
    repeat = GrantApplier::Instance().Apply(payout) == GrantApplier::Outcome::AlreadyApplied;
  }
  // The refresh comes before the repeat check because the next bonus was replaced above even when
  // nothing was paid.
  BroadcastUpdateInterface();
  if (repeat) {
    // Told of once: a repeat neither shows nor reports the bonus again.
    engine::Debug::LogWarning("[ServerConnection] the same free coins answer came again; shown once");
    return;
  }
  // What this answer paid: the next bonus is another amount.
  const int32_t amount = answer.result().delta_amount();
  // The screens are asked in turn, shop, popup, then plain feedback, and the first to return true
  // ends the search. This way one bonus is presented in one place.
  if (F::shopFreeCoins && F::shopFreeCoins(amount)) {
    if (F::freeCoinsAnalytics) F::freeCoinsAnalytics(amount, "ShopPopup");
    return;
  }
  if (F::freeCashPopupFreeCoins && F::freeCashPopupFreeCoins(amount)) {
    // An unset hook counts as a step being due. When the step isn't due, the popup has still taken
    // the coins, but nothing is reported and no advert is loaded.
    if (F::freeCashLadderStepDue && !F::freeCashLadderStepDue()) return;
    if (F::freeCoinsAnalytics) F::freeCoinsAnalytics(amount, "FreeCashPopup");
    // The popup's next offer is the ladder's video: it is ready when asked for.
    if (F::preloadLadderAdvert) F::preloadLadderAdvert();
    return;
  }
  if (F::showFreeCoinsFeedback) F::showFreeCoinsFeedback(amount);
}

void ServerConnection::DailyBonusTriggerEvent() {
  if (F::setFirstSessionGiftAvailable) F::setFirstSessionGiftAvailable(true);
  BroadcastUpdateInterface();
}
