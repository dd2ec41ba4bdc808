/*
 * Holds the player's test groups and bag price groups and answers questions about them.
 * TreatABTestData takes in a session: it merges the assignments, derives the purchase segment,
 * compares with the groups stored last time to rebuild the What's New list, overwrites the stored
 * text and raises the event. The group getters look up through FindGroup, while the bag methods
 * share one map of their own. Promotion and gold spin questions go to the ConfigurationManager,
 * with a fixed answer when there is none.
 */
#include "config/ReroraABTests.h"

#include <charconv>

#include "config/ConfigurationManager.h"
#include "config/ConfigurationServices.h"
#include "config/WhatsNewData.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ReroraABTests, engine::Behaviour);

using Rerora::Config::ConfigurationServices;

// The pointer leads into currentAbTests_ and must not be kept past the next TreatABTestData; the
// callers here copy or compare at once.
const std::string* ReroraABTests::FindGroup(const std::string& testId) const {
  if (!currentAbTests_) return nullptr;
  for (const auto& [id, group] : *currentAbTests_)
    if (id == testId) return &group;
  return nullptr;
}

bool ReroraABTests::IsAbTestActive(const std::string& testId) const {
  return !testId.empty() && FindGroup(testId) != nullptr;
}

std::string ReroraABTests::GetGroupForAbTest(const std::string& testId) const {
  const std::string* group = FindGroup(testId);
  return group ? *group : std::string();
}

bool ReroraABTests::IsInGroupsForAbTest(const std::string& testId, const std::vector<std::string>& groups) const {
  const std::string* group = FindGroup(testId);
  if (group == nullptr) return false;
  for (const auto& g : groups)
    if (g == *group) return true;
  return false;
}

std::vector<ReroraABTests::Registration> ReroraABTests::GetCurrentAbTests() const {
  return currentAbTests_ ? *currentAbTests_ : std::vector<Registration>{};
}

void ReroraABTests::TreatABTestData(const std::optional<std::vector<Registration>>& abTestRegistrations) {
  // The optional is filled even when no list came, so ABTestDataReceived is true from the first
  // call on.
  if (!currentAbTests_) currentAbTests_.emplace();
  currentAbTests_->clear();
  // Leaves dlp_, the stored groups and the What's New list as they were and raises no event.
  if (!abTestRegistrations) return;
  for (const auto& [id, group] : *abTestRegistrations) {
    // A repeated id overwrites the group in place and keeps its first position: t1:a, t2:b, t1:c
    // becomes t1:c, t2:b.
    bool replaced = false;
    for (auto& entry : *currentAbTests_) {
      if (entry.first == id) {
        entry.second = group;
        replaced = true;
        break;
      }
    }
    if (!replaced) currentAbTests_->emplace_back(id, group);
  }

  SetDlp();

  auto& prefs = ConfigurationServices::Preferences();
  const std::string prefKey = ConfigurationServices::UserId() + OLD_AB_PP;
  std::vector<Registration> previous;
  // Must be read before the save below, which writes the new groups under the same key.
  const std::string stored = prefs.GetSharedString(prefKey, "");
  size_t start = 0;
  // The stored form is id:group;id:group. A part without a colon is dropped, which covers both an
  // empty string and the word "empty" saved for a session without tests. At the last part end is
  // the size, so start moves past it and the loop stops.
  while (start <= stored.size()) {
    size_t end = stored.find(';', start);
    if (end == std::string::npos) end = stored.size();
    std::string_view part(stored.data() + start, end - start);
    size_t colon = part.find(':');
    if (colon != std::string_view::npos) {
      // Fields beyond the second are ignored, as the stored form has two.
      std::string_view rest = part.substr(colon + 1);
      previous.emplace_back(std::string(part.substr(0, colon)), std::string(rest.substr(0, rest.find(':'))));
    }
    start = end + 1;
  }

  WhatsNew::WhatsNewData::ABTests.clear();
  for (const auto& [id, group] : *currentAbTests_) {
    // "-" marks a test that the previous session didn't have.
    std::string old = "-";
    for (const auto& [pid, pgroup] : previous)
      if (pid == id) old = pgroup;  // the last stored entry wins, as a map built from the list would
    WhatsNew::WhatsNewData::ABTests.push_back({{id, old}, {id, group}});
  }

  std::string text;
  for (const auto& [id, group] : *currentAbTests_) {
    if (!text.empty()) text += ';';
    text += id + ":" + group;
  }
  prefs.SaveSharedString(prefKey, text.empty() ? "empty" : text);
  prefs.SaveSharedData();

  // Raised last, so that subscribers find the groups, the segment and the What's New list already
  // updated.
  OnABTestDataReceived.Invoke();
}

void ReroraABTests::SetDlp() {
  // Starts from 0 so that a missing or unreadable group doesn't keep the previous session's value.
  dlp_ = 0;
  const std::string* group = FindGroup(SEGMENT_AMOUNT);
  // At least one character must follow the mp prefix, so the read of *first below stays in range.
  if (group == nullptr || group->size() <= 2 || group->compare(0, 2, "mp") != 0) return;
  int32_t value = 0;
  const char* first = group->data() + 2;
  const char* last = group->data() + group->size();
  // std::from_chars doesn't accept a leading plus sign.
  if (*first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, value);
  // Requires the whole rest to be a number that fits: mp15 gives 15, while mp1x stops at x and
  // leaves 0.
  if (ec == std::errc() && end == last) dlp_ = value;
}

std::string ReroraABTests::BagCategoryOf(int32_t productId) {
  switch (productId) {
    case 3000:
    case 3003: return "bag_common";
    case 3001:
    case 3004: return "bag_premium";
    case 3002:
    case 3005: return "bag_vip";
    default: return {};
  }
}

void ReroraABTests::SetBagPriceGroup(const std::string& bagCategory, const std::string& bagsPriceGroup) {
  if (!bagsIncrementalPrice_) bagsIncrementalPrice_.emplace();
  (*bagsIncrementalPrice_)[bagCategory] = bagsPriceGroup;
}

void ReroraABTests::ResetBagPriceGroup() { bagsIncrementalPrice_.emplace(); }

std::string ReroraABTests::GetGroupBagIncrementalPrices(const std::string& category) const {
  if (bagsIncrementalPrice_) {
    auto it = bagsIncrementalPrice_->find(category);
    if (it != bagsIncrementalPrice_->end()) return it->second;
  }
  return CONTROL_GROUP;
}

std::string ReroraABTests::GetGroupBagIncrementalPrices(int32_t productId) const {
  std::string category = BagCategoryOf(productId);
  return category.empty() ? std::string(CONTROL_GROUP) : GetGroupBagIncrementalPrices(category);
}

bool ReroraABTests::IsBagIncrementalPricesABTestActive() const {
  return bagsIncrementalPrice_ && !bagsIncrementalPrice_->empty();
}

// A group other than the control group turns the promotions off; a category without an entry keeps
// them.
bool ReroraABTests::ArePromoBagsAvailable(const std::string& category) const {
  if (!bagsIncrementalPrice_) return true;
  auto it = bagsIncrementalPrice_->find(category);
  return it == bagsIncrementalPrice_->end() || it->second == CONTROL_GROUP;
}

bool ReroraABTests::ArePromoBagsAvailable(int32_t productId) const {
  std::string category = BagCategoryOf(productId);
  // An id outside the known bag products is looked up by its decimal text, so 77 uses the entry
  // "77".
  return ArePromoBagsAvailable(category.empty() ? std::to_string(productId) : category);
}

bool ReroraABTests::UseBagIncrementalPrices(const std::string& category) const {
  return bagsIncrementalPrice_ && bagsIncrementalPrice_->count(category) > 0;
}

bool ReroraABTests::UseBagIncrementalPrices(int32_t productId) const {
  std::string category = BagCategoryOf(productId);
  return UseBagIncrementalPrices(category.empty() ? std::to_string(productId) : category);
}

bool ReroraABTests::ShowGoldSpinPrice() const {
  ConfigurationManager* config = ConfigurationManager::Get();
  return config != nullptr && config->ShowGoldSpinPrice();
}

bool ReroraABTests::IsPromoActive(const std::string& packName) const {
  const ConfigurationManager* config = ConfigurationManager::Get();
  return config != nullptr && config->IsPromoActive(packName);
}

int32_t ReroraABTests::GetPromoDuration(const std::string& packName) const {
  const ConfigurationManager* config = ConfigurationManager::Get();
  return config != nullptr ? config->GetPromoDuration(packName) : 86400;
}
