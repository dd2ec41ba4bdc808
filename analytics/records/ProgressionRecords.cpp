/*
 * Fills the progression records from game events, each record holding the latest facts of its own
 * activity. Most methods just overwrite fields, but bag items, seen emotes and spin counters build
 * up until the record is cleared. The timed records need their start call before their end call,
 * because the end subtracts the stored clock reading. Bags and emotes also ask the shared facts()
 * hooks about the game, and cope with hooks that are not set.
 */
#include "analytics/records/ProgressionRecords.h"

#include <algorithm>
#include <array>

#include "analytics/records/RecordFacts.h"
#include "analytics/records/VisitData.h"
#include "core/TimeManager.h"
#include "persistence/PlayerData.h"

namespace ReroraAnalytics::EventsData {

namespace {

// BagsProduct::BagsProductType, in declaration order.
constexpr std::array<const char*, 12> kBagsProductTypes = {
    "none",  "skill",         "ball",         "hardCurr",          "softCurr", "xp",
    "customization", "eventTicket", "videoAdsCard", "ballCustomization", "emote", "genericPrize"};

// Joins the matchmaking emotes (kind 0) and then the victory emotes (kind 1) in one list; empty
// when the hook is unset.
std::vector<int32_t> EquippedEmotesNow() {
  const RecordFacts& f = facts();
  std::vector<int32_t> out;
  if (!f.equippedEmotes) return out;
  for (int32_t kind : {0, 1}) {
    const std::vector<int32_t> ids = f.equippedEmotes(kind);
    out.insert(out.end(), ids.begin(), ids.end());
  }
  return out;
}

}  // namespace

void AchievementData::OnAchieve(const std::string& id, int32_t amount, bool hardCurrency) {
  Clear();
  action = ACTION_ACHIEVE;
  achievementId = id;
  rewardAmount = amount;
  isHardCurrency = hardCurrency;
}

void AchievementData::OnCollect(const std::string& id, int32_t amount, bool hardCurrency) {
  Clear();
  action = ACTION_COLLECT;
  achievementId = id;
  rewardAmount = amount;
  isHardCurrency = hardCurrency;
}

void UpgradeData::OnUpgradeStat(int32_t statId, bool hardCurrency, int32_t upgradeCost) {
  id = statId;
  type = "stat";
  amount = upgradeCost;
  isHardCurrency = hardCurrency;
}

void UpgradeData::OnUpgradeBall(int32_t ballId, bool hardCurrency, int32_t upgradeCost) {
  id = ballId;
  type = "ball";
  amount = upgradeCost;
  isHardCurrency = hardCurrency;
}

void SpinWinData::OnSpinAndWinReceived(bool goldSpin, const std::string& type, int32_t amount) {
  isGoldSpin = goldSpin;
  prizeType = type;
  prizeAmount = amount;
}

// Counts by the isGoldSpin that the last OnSpinAndWinReceived stored. After two gold spins the
// third is reported with previousGoldSpin 2, and this call makes it 3.
void SpinWinData::OnSpinAndWinDone() {
  if (isGoldSpin) {
    ++previousGoldSpin;
  } else {
    ++previousFreeSpin;
  }
}

void SpinWinData::OnSpinAndWinDismissed() {
  prizeType.clear();
  spinSkipped = true;
  prizeAmount = 0;
}

std::string SportBagData::SportBagItem::ToString() const {
  return std::to_string(quantity) + " " + std::to_string(itemId) + " " + type;
}

std::string SportBagData::TypeName(int32_t type) {
  // The range is checked before the cast to an index: 4 gives "softCurr", while -1 and 12 give
  // "none".
  if (type < 0 || type >= static_cast<int32_t>(kBagsProductTypes.size())) return "none";
  return kBagsProductTypes[static_cast<size_t>(type)];
}

void SportBagData::OnOpened(const std::string& bagCategory, const std::vector<BagsProduct>& bagList) {
  category = bagCategory;
  const RecordFacts& f = facts();
  // Entries are appended to what items already holds, so a record reused without Clear() would mix
  // two bags.
  for (const BagsProduct& entry : bagList) {
    int32_t itemId = entry.id;
    // Cards are listed under what they upgrade, not under the card's product id.
    if (PlayerData::ProductIsSkillQuantity(entry.id) && f.skillIdForCard) {
      // A card the hook cannot resolve keeps its own product id.
      if (const auto skill = f.skillIdForCard(entry.id)) itemId = *skill;
    } else if (PlayerData::ProductIsBallQuantity(entry.id) && f.ballIdForProduct) {
      if (const auto ball = f.ballIdForProduct(entry.id)) itemId = *ball;
    }
    AddSportBagItem(itemId, entry.quantity, TypeName(entry.type));
  }
}

void SportBagData::AddSportBagItem(int32_t itemId, int32_t quantity, const std::string& type) {
  items.push_back(SportBagItem{itemId, quantity, type});
}

std::vector<int32_t> SportBagData::GetItemIds() const {
  std::vector<int32_t> ids;
  ids.reserve(items.size());
  for (const SportBagItem& item : items) ids.push_back(item.itemId);
  return ids;
}

void PracticeData::OnBegin() {
  duration = 0.0f;
  entryTimeStamp = VisitData::Now();
}

// Both readings must come from the same clock; until this runs, duration stays at the 0 set by
// OnBegin.
void PracticeData::OnEnd() { duration = VisitData::Now() - entryTimeStamp; }

void CustomizationData::OnEnter(const std::string& origin, const std::string& pageCategory) {
  Clear();
  duration = TimeManager::time();
  placement = origin;
  category = pageCategory;
  isInCustomization = true;
}

// Restarts the stay without touching its placement or category.
void CustomizationData::ResetTimer() { duration = TimeManager::time(); }
void CustomizationData::OnExit() { duration = TimeManager::time() - duration; }

void EmotesData::Clear() {
  emotesSeen.clear();
  emotesEquipped.clear();
}

void EmotesData::OnPreviewEnter(const std::string& where) {
  placement = where;
  emotesEquipped = EquippedEmotesNow();
}

void EmotesData::OnEmotesSeen(int32_t emoteId) {
  // Keeps one entry per emote, in the order first seen.
  if (std::find(emotesSeen.begin(), emotesSeen.end(), emoteId) == emotesSeen.end()) emotesSeen.push_back(emoteId);
}

// Replaces the list taken on entry, so the record ends with what is equipped on leaving.
void EmotesData::OnPreviewExit() { emotesEquipped = EquippedEmotesNow(); }

}  // namespace ReroraAnalytics::EventsData
