/*
 * Remembers in PlayerPrefs how often each promotion was activated and which activations still wait
 * for their deactivation. Loading fills both collections from stored JSON, after a one-time import
 * from the tier promotions. Activation and deactivation change the collections and store them at
 * once. Load has to come before them, since a save replaces the stored text with what is in
 * memory.
 */
#include "promotions/ActivatedPromosRecords.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/PlayerPrefs.h"
#include "promotions/ReroraTierPromotions.h"

void ActivatedPromosRecords::Load() {
  numPromoActivationsByPromoId.clear();
  promosWaitingForDeactivation.clear();
  // Must come before the reads below, because the import writes the very key they read.
  FixOldPromos();
  // The larger of two counts of one promotion is kept.
  for (const auto& [promoId, count] : ParseActivations(engine::PlayerPrefs::GetString(pprefsKey_activatedPromos, ""))) {
    int32_t& kept = numPromoActivationsByPromoId[promoId];
    kept = std::max(kept, count);
  }
  for (const std::string& id : ParseWaitingForDeactivation(engine::PlayerPrefs::GetString(pprefsKey_promosWaitingForDeactivation, "")))
    if (std::find(promosWaitingForDeactivation.begin(), promosWaitingForDeactivation.end(), id) ==
        promosWaitingForDeactivation.end())
      promosWaitingForDeactivation.push_back(id);
}

std::map<std::string, int32_t> ActivatedPromosRecords::ParseActivations(const std::string& text) {
  std::map<std::string, int32_t> counts;
  // With exceptions turned off, unreadable or empty text gives a discarded value, which is no
  // object, so the result is an empty map.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_object()) return counts;
  for (const auto& [promoId, value] : parsed.items()) {
    if (promoId.empty()) continue;
    // The value's text is read as an integer: 2 and "2" both count.
    const std::string number = value.is_string() ? value.get<std::string>() : value.dump();
    int32_t count = -1;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), count);
    // The whole text must be a number that fits: "2.5" stops at the point and is skipped, as are
    // negative and overflowing values.
    if (error != std::errc() || end != number.data() + number.size() || count < 0) continue;
    int32_t& kept = counts[promoId];
    kept = std::max(kept, count);
  }
  return counts;
}

std::vector<std::string> ActivatedPromosRecords::ParseWaitingForDeactivation(const std::string& text) {
  std::vector<std::string> waiting;
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_array()) return waiting;
  for (const nlohmann::json& entry : parsed) {
    if (!entry.is_string()) continue;
    std::string id = entry.get<std::string>();
    if (std::find(waiting.begin(), waiting.end(), id) == waiting.end()) waiting.push_back(std::move(id));
  }
  return waiting;
}

void ActivatedPromosRecords::FixOldPromos() {
  if (engine::PlayerPrefs::GetInt(pprefsKey_hasFixedOldPromos, 0) == 1) return;
  const ReroraTierPromotions* tiers = ReroraTierPromotions::Instance();
  // The old data are the tier promotions': they must be loaded first.
  if (tiers == nullptr || !tiers->IsLoaded()) return;
  std::map<std::string, int32_t> fixed;
  for (const auto& [tier, served] : tiers->GetTriggeredPromosByTierNumber())
    if (served) ++fixed[ReroraTierPromotions::OldLookup(tier)];
  nlohmann::json all = nlohmann::json::object();
  for (const auto& [id, count] : fixed) all[id] = count;
  engine::PlayerPrefs::SetInt(pprefsKey_hasFixedOldPromos, 1);
  engine::PlayerPrefs::SetString(pprefsKey_activatedPromos, all.dump());
  engine::PlayerPrefs::Save();
}

// An activation still waiting is not counted again: activate, activate, deactivate, activate gives
// 2.
void ActivatedPromosRecords::OnPromoActivation(const std::string& promoId) {
  if (std::find(promosWaitingForDeactivation.begin(), promosWaitingForDeactivation.end(), promoId) !=
      promosWaitingForDeactivation.end())
    return;
  ++numPromoActivationsByPromoId[promoId];
  promosWaitingForDeactivation.push_back(promoId);
  Save();
}

// The count stays, so the promotion still reads as triggered afterwards. An id that is not waiting
// changes and saves nothing.
void ActivatedPromosRecords::OnPromoDeactivation(const std::string& promoId) {
  const auto found = std::find(promosWaitingForDeactivation.begin(), promosWaitingForDeactivation.end(), promoId);
  if (found == promosWaitingForDeactivation.end()) return;
  promosWaitingForDeactivation.erase(found);
  Save();
}

bool ActivatedPromosRecords::HasEverTriggeredPromo(const std::string& promoId) const {
  // Looks up with find, as operator[] would add an entry and cannot be used in a const method.
  const auto found = numPromoActivationsByPromoId.find(promoId);
  return found != numPromoActivationsByPromoId.end() && found->second > 0;
}

void ActivatedPromosRecords::Save() const {
  nlohmann::json counts = nlohmann::json::object();
  for (const auto& [id, count] : numPromoActivationsByPromoId) counts[id] = count;
  nlohmann::json waiting = nlohmann::json::array();
  for (const std::string& id : promosWaitingForDeactivation) waiting.push_back(id);
  engine::PlayerPrefs::SetString(pprefsKey_activatedPromos, counts.dump());
  engine::PlayerPrefs::SetString(pprefsKey_promosWaitingForDeactivation, waiting.dump());
  engine::PlayerPrefs::Save();
}

// The import flag is left alone, so once the import is done, cleared counts are not filled from
// the tiers again.
void ActivatedPromosRecords::ClearData() {
  numPromoActivationsByPromoId.clear();
  promosWaitingForDeactivation.clear();
  Save();
}
