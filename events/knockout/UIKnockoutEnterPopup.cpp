/*
 * Fills the cup's enter popup when it is shown: the look, the level lock, the entry price and the
 * prizes, unless the cup's progress page is already open, in which case the popup closes. Rewards
 * are gathered over the stages in order. The full list gives the total worth, while a list without
 * repeated ids gives the icons. The icons are kept between showings and rebuilt only when the set
 * of ids changes, which loadedRewardList remembers. ValueRules carries the bag lookups and
 * discount into the calculation, so other rules can be passed in.
 */
#include "events/knockout/UIKnockoutEnterPopup.h"

#include <algorithm>
#include <string>

#include "config/ConfigurationManager.h"
#include "config/records/SpecialEventDescription.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/ActiveEventState.h"
#include "events/CustomViewManager.h"
#include "events/SpecialEventsManager.h"
#include "events/art/SpecialEventDataSO.h"
#include "events/knockout/UIKnockoutVIPPopup.h"
#include "persistence/PlayerData.h"
#include "rewards/BoostsHandler.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

ENGINE_REGISTER_TYPE(UIKnockoutEnterPopup, UISpecialEventEnterPopup);

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// Without player data the level is 0, so an event with a minimum above 0 is locked.
int32_t PlayerLevel() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.level() : 0;
}

// Null stands for a missing configuration, event or ticket product id. EntryIsFree then answers
// false and OnShow writes a price of 0.
std::shared_ptr<ProductData> TicketOf(const ActiveEventState* event) {
  const ConfigurationManager* config = ConfigurationManager::Get();
  if (config == nullptr || event == nullptr || event->thisEvent == nullptr || !event->thisEvent->ticketProductId) {
    return nullptr;
  }
  return config->GetProductInfo(*event->thisEvent->ticketProductId);
}

// Either the type or the product id is enough, so a reward of another type whose product is a
// currency still counts as one.
bool IsCoins(const SpecialEventReward& r) {
  return r.type == SpecialEventReward::Type::Coins || PlayerData::ProductIsSoftCurrency(r.id);
}
bool IsCash(const SpecialEventReward& r) {
  return r.type == SpecialEventReward::Type::Cash || PlayerData::ProductIsHardCurrency(r.id);
}

}  // namespace

UIKnockoutEnterPopup::Hooks& UIKnockoutEnterPopup::hooks() {
  static Hooks h;
  return h;
}

// The two lookups ask the configuration at each call, but the discount flag and the multiplier are
// fixed when the rules are made. Build new rules for a new total, as the one-argument
// CalculateTotalRewardValue does, or a boost that has since started or ended is missed.
UIKnockoutEnterPopup::ValueRules UIKnockoutEnterPopup::CurrentValueRules() {
  ValueRules rules;
  rules.bagCategory = [](int32_t id) -> std::optional<BagData::BagCategory> {
    const ConfigurationManager* config = ConfigurationManager::Get();
    const auto bag = config != nullptr ? config->GetBagInfo(id) : nullptr;
    // No value means that the id is not such a bag, which is what lets RewardValue go on to the
    // timed bags.
    if (bag == nullptr) return std::nullopt;
    return bag->category;
  };
  rules.timedBagOpenPrice = [](int32_t id) -> std::optional<int32_t> {
    const ConfigurationManager* config = ConfigurationManager::Get();
    const auto bag = config != nullptr ? config->GetTimedBagInfo(id) : nullptr;
    if (bag == nullptr) return std::nullopt;
    return bag->MaxPriceToOpen();
  };
  const bool seasonActive = hooks().seasonActive && hooks().seasonActive();
  const BoostsHandler* boosts = BoostsHandler::Instance();
  // Both the running season and the active boost are needed; without either, timed bags count at
  // full price.
  rules.timedBagsReduced = seasonActive && boosts != nullptr && boosts->HasBoostActive(BoostsHandler::Boosts::BagAcceleration);
  const ConfigurationManager* config = ConfigurationManager::Get();
  rules.multiplier = config != nullptr ? config->GetGeneralParameter("bagAccelerationMultiplier", 2) : 2;
  return rules;
}

// Tries cash, coins, bags and timed bags in that order, and the first match decides. Cash counts
// one for one and 100 coins count as 1, with the rest dropped, so 250 coins are worth 2. The bag
// values ignore the quantity, and an id found nowhere is worth 0.
int32_t UIKnockoutEnterPopup::RewardValue(const SpecialEventReward& reward, const ValueRules& rules) {
  if (IsCash(reward)) return reward.quantity;
  if (IsCoins(reward)) return reward.quantity / 100;
  // An unset lookup is treated as finding nothing, since calling an empty std::function would
  // throw.
  if (const auto category = rules.bagCategory ? rules.bagCategory(reward.id) : std::nullopt) {
    switch (*category) {
      case BagData::BagCategory::common: return 190;
      case BagData::BagCategory::premium: return 390;
      case BagData::BagCategory::vip: return 900;
      // A bag of another category ends here with 0 and is not looked up as a timed bag.
      default: return 0;
    }
  }
  if (const auto price = rules.timedBagOpenPrice ? rules.timedBagOpenPrice(reward.id) : std::nullopt) {
    // A configured multiplier of 0 or less would divide by zero: nothing is taken off then.
    if (rules.timedBagsReduced && rules.multiplier > 0) return *price / rules.multiplier;
    return *price;
  }
  return 0;
}

int32_t UIKnockoutEnterPopup::CalculateTotalRewardValue(const std::vector<SpecialEventReward>& rewards,
                                                        const ValueRules& rules) {
  int32_t total = 0;
  // Rounding happens per reward, not on the sum: two rewards of 150 coins add 1 + 1 = 2, not 3.
  for (const SpecialEventReward& reward : rewards) total += RewardValue(reward, rules);
  return total;
}

std::vector<SpecialEventReward> UIKnockoutEnterPopup::GetDistinctReward(
    const std::vector<SpecialEventReward>& wholeRewardList) {
  std::vector<SpecialEventReward> distinct;
  for (const SpecialEventReward& reward : wholeRewardList) {
    // Only the id is compared and the first reward with it stays, so ids 5, 7, 5 give 5, 7. A
    // later one with another quantity is dropped, which is why the total must not be taken from
    // this list.
    const bool seen = std::any_of(distinct.begin(), distinct.end(), [&](const auto& r) { return r.id == reward.id; });
    if (!seen) distinct.push_back(reward);
  }
  return distinct;
}

std::shared_ptr<engine::Sprite> UIKnockoutEnterPopup::GetRewardIcon(const SpecialEventReward& reward) {
  const UIData* data = UIData::Get();
  // The quantity passed here and for coins is fixed, so the icon does not change with the size of
  // the reward.
  if (IsCash(reward)) return data != nullptr ? data->GetHardCurrencyIconByQuantity(1100) : nullptr;
  if (IsCoins(reward)) return data != nullptr ? data->GetSoftCurrencyIconByQuantity(115000) : nullptr;
  if (PlayerData::ProductIsBag(reward.id)) {
    const auto& category = UIData::hooks().bagCategory;
    const auto found = category ? category(reward.id) : std::nullopt;
    // A bag without a known category gives null, as does a missing UIData; PopulatePrizesList then
    // skips the reward's icon.
    return found && data != nullptr ? data->GetBagSprite(*found) : nullptr;
  }
  engine::Debug::LogWarning("Reward Type not handled: " + SpecialEventReward::TypeName(reward.type));
  return nullptr;
}

void UIKnockoutEnterPopup::Fields(engine::FieldVisitor& v) {
  UISpecialEventEnterPopup::Fields(v);
  v.Field("txtTicketsAmount", txtTicketsAmount);
  v.Field("txtPrizesValueAmount", txtPrizesValueAmount);
  v.Field("txtJoinCashAmount", txtJoinCashAmount);
  v.Field("tfFree", tfFree);
  v.Field("joinVip", joinVip);
  v.Field("requiredLevel", requiredLevel);
  v.Field("requiredPadlock", requiredPadlock);
  v.Field("logoGradientLeft", logoGradientLeft);
  v.Field("logoGradientRight", logoGradientRight);
  v.Field("dummyPrize", dummyPrize);
  v.Field("btEnterImage", btEnterImage);
  v.Field("strokeImg", strokeImg);
  v.Field("prizesListContainer", prizesListContainer);
  v.Field("enterFreeOutline", enterFreeOutline);
  v.Field("enterPayOutline", enterPayOutline);
  v.Field("standardBt", standardBt);
  v.Field("vipBt", vipBt);
  v.Field("standardColor", standardColor);
  v.Field("vipColor", vipColor);
  v.Field("standardColorOutline", standardColorOutline);
  v.Field("vipColorOutline", vipColorOutline);
}

const engine::MessageTable& UIKnockoutEnterPopup::Messages() const {
  static const engine::MessageTable table(
      UISpecialEventEnterPopup::Messages(),
      {engine::Message("Signal_OnEnterRelease", &UIKnockoutEnterPopup::Signal_OnEnterRelease),
       engine::Message("Signal_OnVipPlay", &UIKnockoutEnterPopup::Signal_OnVipPlay)});
  return table;
}

// A level equal to the minimum is enough. Without an event the answer is false, so the press on
// enter is passed on to the base.
bool UIKnockoutEnterPopup::PlayerTooLow() const {
  return activeEvent != nullptr && activeEvent->thisEvent != nullptr &&
         PlayerLevel() < activeEvent->thisEvent->minEntryLevel;
}

// A ticket of the event's product, or the free ticket, enters without paying.
bool UIKnockoutEnterPopup::EntryIsFree() const {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  // A configured ticket product and at least one ticket in hand are both required.
  return TicketOf(activeEvent.get()) != nullptr && events != nullptr && events->GetTicketsQuantity() > 0;
}

void UIKnockoutEnterPopup::OnShow(UIPopup* popup) {
  UISpecialEventEnterPopup::OnShow(popup);
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  // Checked after the base call, because only then is it known whether the popup is still active
  // and has an event.
  if (!gameObject()->activeSelf() || events == nullptr || activeEvent == nullptr || activeEvent->thisEvent == nullptr) {
    return;
  }
  // The cup's own bracket page is its progress page, whatever its name.
  const std::string progress =
      CustomViewManager::GetSpecialEventProgressPageName(activeEvent->thisEvent->customEventTag.value_or(""));
  // The name is tested for being empty first, so that an event without a progress page cannot
  // match when no page name is active. The return skips the rest of the setup on a closing popup.
  if (!progress.empty() && UIManager::ActivePageName() == progress) {
    ForceClosing();
    return;
  }
  const bool vip = events->HasVipPass(activeEvent->thisEventId);
  Show(joinVip, !vip);
  if (btEnterImage) btEnterImage->SetSprite(vip ? vipBt : standardBt);
  if (strokeImg) strokeImg->SetColor(vip ? vipColor : standardColor);
  for (engine::ui::Outline* outline : {enterFreeOutline.get(), enterPayOutline.get()}) {
    if (outline != nullptr) outline->effectColor = vip ? vipColorOutline : standardColorOutline;
  }
  if (tfFree) tfFree->SetColor(vip ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1});
  const bool tooLow = PlayerTooLow();
  Show(requiredLevel, tooLow);
  Show(requiredPadlock, tooLow);
  // Has to follow the earlier joinVip line, which it overrides: the VIP offer is left only for a
  // player who has the level and lacks the pass.
  if (tooLow) Show(joinVip, false);
  if (EntryIsFree()) {
    if (txtTicketsAmount) txtTicketsAmount->SetText(std::to_string(events->GetTicketsQuantity()));
  } else if (txtJoinCashAmount) {
    // This branch is also reached when the ticket is configured but the player holds none, and
    // then shows its price.
    const auto ticket = TicketOf(activeEvent.get());
    txtJoinCashAmount->SetText(std::to_string(ticket != nullptr ? ticket->price : 0));
  }
  PopulatePrizesList();
}

void UIKnockoutEnterPopup::SetupUi() {
  if (so != nullptr) {
    if (logoGradientLeft) logoGradientLeft->SetColor(so->LogoBgColor);
    if (logoGradientRight) logoGradientRight->SetColor(so->LogoBgColor);
  }
  UISpecialEventEnterPopup::SetupUi();
}

void UIKnockoutEnterPopup::Signal_OnEnterRelease() {
  // The padlock is only a picture; this check is what stops the entry for a player below the
  // level.
  if (PlayerTooLow()) return;
  UISpecialEventEnterPopup::Signal_OnEnterRelease();
}

void UIKnockoutEnterPopup::Signal_OnVipPlay() {
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid()) return;
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Get()) dynamic->Show<UIKnockoutVIPPopup>();
}

// Repeated rewards are kept, because the total counts each of them. Stages are visited from
// position 0 up, so the icons later start with the first stage's prizes.
std::vector<SpecialEventReward> UIKnockoutEnterPopup::GetAllFreeRewards() const {
  std::vector<SpecialEventReward> all;
  if (activeEvent == nullptr || activeEvent->thisEvent == nullptr) return all;
  const SpecialEventDescription& description = *activeEvent->thisEvent;
  const bool tooLow = PlayerTooLow();
  const int32_t n = static_cast<int32_t>(description.stages.size());
  for (int32_t p = 0; p < n; ++p) {
    // The same false goes to the check, the counter and the rewards, so all three refer to the
    // same set of prizes.
    if (!activeEvent->StageHasAnyPrize(p, false)) continue;
    ActiveEventState::Rewards rewards;
    if (tooLow) {
      // Below the entry level the prizes shown are those of the entry level.
      if (const auto stage = description.GetStageByPosition(p)) {
        rewards = stage->GetRewards(activeEvent->GetCounterForStagePosition(p, false), description.minEntryLevel);
      }
    } else {
      rewards = activeEvent->GetRewards(p, false);
    }
    if (rewards) all.insert(all.end(), rewards->begin(), rewards->end());
  }
  return all;
}

void UIKnockoutEnterPopup::CleanPrizes() {
  if (prizesListContainer) {
    engine::Transform* parent = prizesListContainer->transform();
    // Walks backwards so that the remaining indices stay valid even if a destroyed child leaves
    // its parent at once.
    for (int32_t i = parent->childCount() - 1; i >= 0; --i) {
      engine::GameObject* child = parent->GetChild(i)->gameObject();
      // dummyPrize is both the first icon and the model for the copies; destroying it would leave
      // the next rebuild nothing to copy.
      if (dummyPrize && child == dummyPrize->gameObject()) continue;
      engine::Destroy(child);
    }
  }
  prizesGOList.clear();
}

void UIKnockoutEnterPopup::PopulatePrizesList() {
  const std::vector<SpecialEventReward> all = GetAllFreeRewards();
  const std::vector<SpecialEventReward> distinct = GetDistinctReward(all);
  // Neither list holds an id twice, so equal sizes with each id found mean the same set. With 5, 7
  // loaded, 7, 5 keeps the icons, while 5, 9 rebuilds them because 9 is missing.
  bool rebuild = isFirstTimeLoading || distinct.size() != loadedRewardList.size();
  for (const SpecialEventReward& reward : distinct) {
    if (std::find(loadedRewardList.begin(), loadedRewardList.end(), reward.id) == loadedRewardList.end()) rebuild = true;
  }
  if (rebuild) {
    isFirstTimeLoading = false;
    CleanPrizes();
    loadedRewardList.clear();
    size_t slot = 0;
    for (const SpecialEventReward& reward : distinct) {
      // Recorded before the icon is checked, so a reward without an icon still counts as loaded
      // and does not force a rebuild at the next showing.
      loadedRewardList.push_back(reward.id);
      const std::shared_ptr<engine::Sprite> icon = GetRewardIcon(reward);
      if (icon == nullptr || !dummyPrize) continue;
      engine::ui::Image* image = dummyPrize.get();
      // The first icon goes into dummyPrize itself and the later ones into copies. The slot
      // advances only for rewards with an icon, so if the first has none, the second takes the
      // dummy.
      if (slot > 0) {
        engine::GameObject* copy =
            engine::Instantiate(*dummyPrize->gameObject(), prizesListContainer ? prizesListContainer.get() : nullptr);
        image = copy != nullptr ? copy->GetComponent<engine::ui::Image>() : nullptr;
      }
      ++slot;
      if (image == nullptr) continue;
      image->gameObject()->transform()->SetLocalScale({1, 1, 1});
      image->SetSprite(icon);
      prizesGOList.emplace_back(image);
    }
  }
  // Stands outside the rebuild because quantities, prices or the boost can change while the ids,
  // and so the icons, stay the same.
  if (txtPrizesValueAmount) txtPrizesValueAmount->SetText(std::to_string(CalculateTotalRewardValue(all)));
}
