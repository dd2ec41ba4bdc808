/*
 * Looks up piggy bank rows, orders the points rows and decides when the full-bank popup may show,
 * from two dates the derived manager supplies as text. Awake lets the derived class set up both
 * holders through its overrides, and the Setup calls do nothing while a holder is missing.
 */
#include "economy/PiggyBankManager.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Engine.h"

namespace PiggyBank {

namespace {
const bool registeredReset = (engine::OnEngineReset([] { PiggyBankManager::now = {}; }), true);

std::optional<platform::DateTime> ReadDate(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return platform::DateTime::TryParse(text);
}
}  // namespace

// Returns a pointer into the map, null for an unknown id. SetupData replaces the map, so the
// pointer must not be kept across it.
const PiggyBankConfigData* PiggyBankDataHolder::GetPiggyBankConfigData(const std::string& id) const {
  auto found = piggyBankConfigurationData.find(id);
  return found == piggyBankConfigurationData.end() ? nullptr : &found->second;
}

std::vector<PiggyBankPointsConfigData> PiggyBankPointsDataHolder::GetPiggyBankBagIdsListContainedOrderedByPoints() const {
  std::vector<PiggyBankPointsConfigData> rows;
  for (const auto& [key, row] : piggyBankPointsConfigurationData) rows.push_back(row);
  // Sorting downwards and then reversing puts rows of equal points in reverse key order: keys "1"
  // and "2" with 10 points and "3" with 5 come out as "3", "2", "1".
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.points > b.points; });
  std::reverse(rows.begin(), rows.end());
  return rows;
}

platform::DateTime PiggyBankManager::Now() { return now ? now() : platform::DateTime::Now(); }

void PiggyBankManager::Awake() {
  Manager<PiggyBankManager>::Awake();
  InitializePiggyBankDataHolder();
  InitializePiggyBankPointsDataHolder();
}

void PiggyBankManager::SetupPiggyBankData(PiggyBankDataHolder::Map map) {
  if (piggyBankDataHolder) piggyBankDataHolder->SetupData(std::move(map));
}

void PiggyBankManager::SetupPiggyBankPointsData(PiggyBankPointsDataHolder::Map map) {
  if (piggyBankPointsDataHolder) piggyBankPointsDataHolder->SetupData(std::move(map));
}

std::string PiggyBankManager::PIGGY_BANK_PRODUCT_ID() const {
  const PiggyBankConfigData* entry =
      status && piggyBankDataHolder ? piggyBankDataHolder->GetPiggyBankConfigData(status->id) : nullptr;
  if (entry == nullptr) {
    // The game installs both together; without them there is no product to name.
    engine::Debug::LogWarning("[PiggyBank] no product id: no status or no configuration for it");
    return {};
  }
  return entry->productId;
}

// Walks the series until it reaches or passes the day: for 4 it stops at 5 and says no, for 5 it
// says yes. Zero and negative days skip the loop and fail the days > 0 test.
bool PiggyBankManager::IsPopupDay(int32_t days) {
  int32_t a = 1;
  int32_t b = 2;
  while (a < days) {
    const int32_t next = a + b;
    a = b;
    b = next;
  }
  return days > 0 && a == days;
}

bool PiggyBankManager::CanPiggyBankPopupBeShown() {
  if (!status || !IsFeatureUnlocked()) return false;
  const std::optional<platform::DateTime> completed = ReadDate(GetCompletedDataFromPersistence());
  if (!completed) return false;
  const std::string shownText = GetShowedDataFromPersistence();
  if (shownText.empty()) return true;
  // A stored text that does not parse is not taken as "never shown": it skips the same-day check,
  // and the popup day decides.
  const std::optional<platform::DateTime> shown = ReadDate(shownText);
  const platform::DateTime current = Now();
  if (shown && (current - *shown).Days() == 0) return false;
  return IsPopupDay((current - *completed).Days());
}

void PiggyBankManager::OnPiggyBankStatusReceived(std::optional<PiggyBankStatus> value) {
  // Stored before the event, so listeners that call GetStatus see the new value; nullopt clears
  // it.
  status = std::move(value);
  OnPiggyBankStatusChangedAction.Invoke();
}

void PiggyBankManager::OnLevelChanged(int32_t level) {
  if (status || level < minLevelForFeature) return;
  SendPiggyBankStatusRequest();
  // Raised before a status has arrived; CanPiggyBankEarnedPopupBeShown holds the popup back until
  // there is one.
  canShowEarnedPopup = true;
}

}  // namespace PiggyBank
