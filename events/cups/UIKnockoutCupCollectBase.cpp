/*
 * Runs the collect that the knockout cup layouts share, from the filled popup to the page that
 * follows. A layout calls Fill first, which resets the collect state, and then queues prizes
 * through Credit or SetupItemPrizes, lists bags in unopenedBags, or calls SetupBagPage. A tap
 * starts Collect once: it flies the coins and cash, waits, and then goes to the cup reward page,
 * goes to the bag page, or just hides the popup. The exit animation's end clears the state for the
 * next showing.
 */
#include "events/cups/UIKnockoutCupCollectBase.h"

#include <utility>

#include "config/ConfigurationManager.h"
#include "config/records/OpenBagSetupData.h"
#include "config/records/SpecialEventDescription.h"
#include "controller/GameManager.h"
#include "core/StringUtils.h"
#include "core/TextPlaceholders.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "economy/UIShopPopup.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/cups/UISpecialEventCupRewardPage.h"
#include "persistence/PlayerData.h"
#include "economy/UICoinsFeedback.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

ENGINE_REGISTER_TYPE(UIKnockoutCupCollectBase, UIDynamic::UIDynamicPopup);

namespace {

std::string Grouped(int32_t quantity) { return Quillon::Core::StringUtils::FormatGroupSeparator(quantity); }

// Replaces each "$" in the localized text, so 12500 coins read "12,500 coins" in English.
std::string Replaced(const std::string& key, const std::string& value) {
  return Quillon::Core::ReplacedAll(UIDynamic::LocalizedText(key), "$", value);
}

// The game manager hears of the change before the page switches.
void GoTo(const char* page) {
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(page, false);
  UIManager::GoToPage(page);
}

}  // namespace

// One set of hooks serves all popups of this family and is created on first use.
UIKnockoutCupCollectBase::Hooks& UIKnockoutCupCollectBase::hooks() {
  static Hooks h;
  return h;
}

// Upper bounds are inclusive: 2000 gives icon_coins_2 and 2001 gives icon_coins_3. Only exactly 1
// gets the first icon, so 0 falls into the second tier.
std::string UIKnockoutCupCollectBase::GetCoinSprite(int32_t q) {
  if (q == 1) return "icon_coins_1";
  if (q <= 2000) return "icon_coins_2";
  if (q <= 5000) return "icon_coins_3";
  if (q <= 10000) return "icon_coins_4";
  if (q <= 25000) return "icon_coins_5";
  if (q <= 80000) return "icon_coins_6";
  return "icon_coins_7";
}

// Same scheme as the coins with lower bounds: 800 gives icon_cash_06, 801 gives icon_cash_07.
std::string UIKnockoutCupCollectBase::GetCashSprite(int32_t q) {
  if (q == 1) return "icon_cash_01";
  if (q <= 20) return "icon_cash_02";
  if (q <= 50) return "icon_cash_03";
  if (q <= 100) return "icon_cash_04";
  if (q <= 250) return "icon_cash_05";
  if (q <= 800) return "icon_cash_06";
  return "icon_cash_07";
}

// May return null, as it does when there is no UIData, so callers check the result before
// replacing a picture.
std::shared_ptr<engine::Sprite> UIKnockoutCupCollectBase::GetItemIcon(int32_t itemId, int32_t quantity) {
  const UIData* data = UIData::Get();
  if (data == nullptr) return nullptr;
  if (PlayerData::ProductIsSoftCurrency(itemId)) return data->GetSpriteByName(GetCoinSprite(quantity));
  if (PlayerData::ProductIsHardCurrency(itemId)) return data->GetSpriteByName(GetCashSprite(quantity));
  return data->GetSpriteById(itemId, quantity);
}

// Currencies and tickets carry their number in the text; bags, lucky shots and spins show only a
// name. A product that matches none of the checks shows its bare quantity, such as "4".
std::string UIKnockoutCupCollectBase::GetItemString(int32_t productId, int32_t quantity) {
  if (PlayerData::ProductIsSoftCurrency(productId)) return Replaced("knockout_cup_coins_winnings", Grouped(quantity));
  if (PlayerData::ProductIsHardCurrency(productId)) return Replaced("knockout_cup_cash_winnings", Grouped(quantity));
  if (PlayerData::ProductIsPremiumBag(productId)) return UIDynamic::LocalizedText("menu_promo_premium_bag");
  if (PlayerData::ProductIsChampionBag(productId)) return UIDynamic::LocalizedText("menu_promo_champion_bag");
  if (PlayerData::ProductIsVIPBag(productId)) return UIDynamic::LocalizedText("menu_promo_vip_bag");
  if (PlayerData::ProductIsPremiumLuckyShot(productId)) return UIDynamic::LocalizedText("lucky_shot");
  if (PlayerData::ProductIsDailySpin(productId)) return UIDynamic::LocalizedText("new_minigames_spin_title");
  if (PlayerData::ProductIsKnockoutCupTicket(productId)) {
    return Replaced(quantity > 1 ? "knockout_cup_tournament_tickets" : "knockout_cup_tournament_ticket",
                    std::to_string(quantity));
  }
  return std::to_string(quantity);
}

bool UIKnockoutCupCollectBase::IsBag(int32_t productId) { return PlayerData::ProductIsBag(productId); }

void UIKnockoutCupCollectBase::Fields(engine::FieldVisitor& visitor) {
  UIDynamic::UIDynamicPopup::Fields(visitor);
  visitor.Field("tfDescription", tfDescription);
  visitor.Field("tfContinue", tfContinue);
  visitor.Field("itemTexts", itemTexts);
  visitor.Field("itemIcons", itemIcons);
}

const engine::MessageTable& UIKnockoutCupCollectBase::Messages() const {
  // The continue and collect signals share one handler, so a template may send either. The table
  // is built once and extends the parent's.
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {engine::Message("Signal_OnContinueRelease", &UIKnockoutCupCollectBase::Signal_OnContinueRelease),
       engine::Message("Signal_OnCollectRelease", &UIKnockoutCupCollectBase::Signal_OnContinueRelease),
       engine::Message("CollectPrizesAndClose", &UIKnockoutCupCollectBase::CollectPrizesAndClose)});
  return table;
}

// Every layout's Setup has to call this before queuing prizes, since it wipes the spawn list, the
// reward page flag and the bags to open.
void UIKnockoutCupCollectBase::Fill(std::string text, std::vector<KnockoutCollectItemData> shown) {
  description = std::move(text);
  items = std::move(shown);
  itemSpawnData = std::vector<CollectItemSpawnData>();
  shouldShowPreopenedBagPage = false;
  // A bag left from an earlier stage must not be opened again.
  unopenedBags.clear();
  if (tfDescription) tfDescription->SetText(description);
  if (tfContinue) tfContinue->SetText(UIDynamic::LocalizedText("menu_continue"));
  // Slots beyond the number of prizes are hidden, and prizes beyond the number of slots get no
  // text.
  for (size_t i = 0; i < itemTexts.size(); ++i) {
    engine::ui::Text* label = itemTexts[i].get();
    if (label == nullptr) continue;
    label->gameObject()->SetActive(i < items.size());
    if (i < items.size()) label->SetText(GetItemString(items[i].itemId, items[i].itemQuantity));
  }
  for (size_t i = 0; i < itemIcons.size() && i < items.size(); ++i) {
    // A prize without icon keeps the template's picture.
    if (itemIcons[i]) {
      if (auto icon = GetItemIcon(items[i].itemId, items[i].itemQuantity)) itemIcons[i]->SetSprite(std::move(icon));
    }
  }
}

// Prefers the slot's icon, then its text, and last the popup itself, so there is a position even
// in a layout with no slots set.
engine::Vector3 UIKnockoutCupCollectBase::SlotPosition(size_t slot) const {
  if (slot < itemIcons.size() && itemIcons[slot]) return itemIcons[slot]->gameObject()->transform()->position();
  if (slot < itemTexts.size() && itemTexts[slot]) return itemTexts[slot]->gameObject()->transform()->position();
  return gameObject()->transform()->position();
}

// Pays nothing itself: it only queues the prize, and the position is read now, not when the icons
// fly.
void UIKnockoutCupCollectBase::Credit(const KnockoutCollectItemData& item, size_t slot) {
  if (!itemSpawnData) itemSpawnData.emplace();
  itemSpawnData->push_back({item.itemId, item.itemQuantity, SlotPosition(slot)});
}

void UIKnockoutCupCollectBase::SetupBagPage() {
  // The flag and the hook come before the early returns, so Collect takes the reward page branch
  // even without an active event.
  shouldShowPreopenedBagPage = true;
  if (hooks().keepRewardPageBundles) hooks().keepRewardPageBundles();
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const auto active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  if (active == nullptr || active->thisEvent == nullptr) return;
  // The stage just won is looked up through the previous progress. Without one the id is 0.
  const int32_t previousId = active->previousProgress ? active->previousProgress->currentStageId : 0;
  std::shared_ptr<SpecialEventStageDescription> stage;
  int32_t position = 0;
  const int32_t n = static_cast<int32_t>(active->thisEvent->stages.size());
  // If no stage has that id, position stays 0 and the page gets SpecialEventCup::None.
  for (int32_t p = 0; p < n; ++p) {
    const auto candidate = active->thisEvent->GetStageByPosition(p);
    if (candidate != nullptr && candidate->stageId == previousId) {
      stage = candidate;
      position = p;
    }
  }
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr ? pages->GetPage(UISpecialEventCupRewardPage::kPageName) : nullptr;
  auto* reward = page != nullptr ? page->GetComponent<UISpecialEventCupRewardPage>() : nullptr;
  if (reward == nullptr) return;
  reward->SetData(active->lastCupReward, stage != nullptr ? stage->cup : SpecialEventCup::None, true,
                  active->GetRewards(position, true), active->lastVipReward);
}

void UIKnockoutCupCollectBase::CollectCurrency(bool isCoins, engine::Vector3 from) {
  if (UICoinsFeedback* feedback = UICoinsFeedback::Instance()) {
    if (isCoins) {
      feedback->SpawnCoins(kFlyingIcons, from, 0.1f);
    } else {
      feedback->SpawnCash(kFlyingIcons, from, 0.1f);
    }
  }
  if (UIManager* pages = UIManager::Instance()) {
    pages->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
  }
}

void UIKnockoutCupCollectBase::CollectPrizesAndClose() {
  // One collect per showing: a second tap while it runs pays nothing more.
  if (collecting_) return;
  // Stays set through the wait and the closing, until OnExitAnimationEnded clears it.
  collecting_ = true;
  Sound("click", false);
  StartRoutine(Collect());
}

// Written as a routine so it can pause while the icons fly. The order of the branches after the
// pause decides which page wins.
engine::Routine UIKnockoutCupCollectBase::Collect() {
  if (itemSpawnData && !itemSpawnData->empty()) {
    if (CurrencyBarManager* bars = CurrencyBarManager::Instance()) {
      if (UICurrencyBar* bar = bars->CurrencyBar()) bar->UpdateCurrencyBar();
    }
    // The event's reward answer paid these already: the popup only shows them fly in.
    const std::vector<CollectItemSpawnData> spawn = std::move(*itemSpawnData);
    // Leaves an empty list behind, so the same prizes cannot fly a second time.
    itemSpawnData = std::vector<CollectItemSpawnData>();
    int64_t coinsPaid = 0, cashPaid = 0;
    for (const CollectItemSpawnData& entry : spawn) {
      const bool coins = PlayerData::ProductIsSoftCurrency(entry.id);
      // Other products, such as tickets, fly no icons and add to no total, but they still make the
      // list non-empty and so cause the wait.
      if (!coins && !PlayerData::ProductIsHardCurrency(entry.id)) continue;
      (coins ? coinsPaid : cashPaid) += entry.quantity;
      if (UICoinsFeedback* feedback = UICoinsFeedback::Instance()) {
        if (coins) {
          feedback->SpawnCoins(kFlyingIcons, entry.spawnPos, 0.1f);
        } else {
          feedback->SpawnCash(kFlyingIcons, entry.spawnPos, 0.1f);
        }
      }
    }
    // Asks the pages to refresh; objects that do not handle the message are no error.
    if (UIManager* pages = UIManager::Instance()) {
      pages->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
    }
    if (hooks().collected) hooks().collected(coinsPaid, cashPaid);
    // Holds back the page change so the icons can be seen. With nothing queued this is skipped and
    // the popup moves on at once.
    co_await engine::WaitForSeconds{kCollectWait};
  }
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  // Checked before unopenedBags and left with co_return, so no bag is consumed on this path.
  if (shouldShowPreopenedBagPage) {
    UIManager::GoToPage(UISpecialEventCupRewardPage::kPageName);
    UIShopPopup::SelectedBagCategory = static_cast<int32_t>(BagData::BagCategory::premium);
    if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("OpenBagPage", false);
    if (dynamic != nullptr) dynamic->Hide(this, true);
    co_return;
  }
  std::vector<BagData::BagCategory> order;
  const ConfigurationManager* config = ConfigurationManager::Get();
  PlayerData* player = PlayerData::Instance();
  // Takes one unit per listed id and notes its category for the bag page. A player owning two VIP
  // bags keeps one.
  for (const int32_t id : unopenedBags) {
    const auto bag = config != nullptr ? config->GetBagInfo(id) : nullptr;
    // A prize the bag table does not know is neither consumed nor opened.
    if (bag == nullptr) {
      engine::Debug::LogError("[UIKnockoutCupCollectBase] bag " + std::to_string(id) + " is not in the bag table");
      continue;
    }
    order.push_back(bag->category);
    if (player != nullptr) player->ConsumeProduct(id, 1);
  }
  // Reached with no bags listed or with none found in the bag table; either way there is nothing
  // to open.
  if (order.empty()) {
    if (dynamic != nullptr) dynamic->Hide(this, true);
    co_return;
  }
  // These static fields carry the bags over to the bag page, so they are filled before GoTo
  // switches to it.
  UIOpenBagPage::FromKnockoutCup = true;
  UIOpenBagPage::openBagSetupData = OpenBagSetupData(OpenBagSetupData::OpeningFlowCriteria::AllBags, false, order);
  GoTo("OpenBagPage");
  if (dynamic != nullptr) dynamic->Hide(this, true);
}

// Makes the popup usable again: the next showing can collect, and nothing queued for this one
// remains.
void UIKnockoutCupCollectBase::OnExitAnimationEnded() {
  itemSpawnData.reset();
  shouldShowPreopenedBagPage = false;
  collecting_ = false;
  UIDynamic::UIDynamicPopup::OnExitAnimationEnded();
}
