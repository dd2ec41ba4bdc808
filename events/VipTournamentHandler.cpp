/*
 * Looks up the configured VIP passes and remembers which events' VIP animation the player has
 * seen. Initialize fills allVipPassData; until it has succeeded, every pass lookup answers none
 * and HasVipPass answers false. The seen events load from the player's preferences at the first
 * question and are written back whole after each addition, as ids joined by semicolons.
 */
#include "events/VipTournamentHandler.h"

#include <charconv>
#include <exception>

#include "config/ConfigurationManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"

namespace {
// The comma expression lets a constant's initialiser register the hook during static
// initialisation. Only the two static fields are reset; instances keep their data.
const bool kResetRegistered = (engine::OnEngineReset([] {
                                 VipTournamentHandler::dHandle.clear();
                                 VipTournamentHandler::fromRewardPage = false;
                               }),
                               true);
}  // namespace

void VipTournamentHandler::Initialize() {
  const ConfigurationManager* config = ConfigurationManager::Get();
  if (config == nullptr) {
    allVipPassData.reset();
    return;
  }
  try {
    allVipPassData = config->GetVipPassData();
  } catch (const std::exception& e) {
    // A sheet that repeats a pass id gives no passes at all.
    engine::Debug::LogError(std::string("[VipTournamentHandler] the VIP passes do not read: ") + e.what());
    allVipPassData.reset();
  }
}

bool VipTournamentHandler::HasVipPass(const std::string& vipPassId) const {
  const std::optional<VipPassData> pass = GetVipPassData(vipPassId);
  const PlayerData* player = PlayerData::Instance();
  return pass.has_value() && player != nullptr && player->OwnProduct(pass->vipProduct);
}

// The record is returned as a copy, so it stays valid if Initialize later replaces the map.
std::optional<VipTournamentHandler::VipPassData> VipTournamentHandler::GetVipPassData(const std::string& vipPassId) const {
  if (!allVipPassData) return std::nullopt;
  const auto it = allVipPassData->find(vipPassId);
  if (it == allVipPassData->end()) return std::nullopt;
  return it->second;
}

std::optional<VipTournamentHandler::VipPassData> VipTournamentHandler::GetVipPassDataByPurchaseId(
    const std::string& purchaseId) const {
  // An empty id is refused, or it would match a pass that has no purchase_id.
  if (!allVipPassData || purchaseId.empty()) return std::nullopt;
  for (const auto& [id, pass] : *allVipPassData) {
    if (pass.purchase_id == purchaseId) return pass;
  }
  return std::nullopt;
}

bool VipTournamentHandler::HasSeenVipAnimationForEvent(int32_t eventId) {
  if (!eventWithAnimationSeen) ParseVipAnimationSeenFromPlayerPref();
  return eventWithAnimationSeen->count(eventId) > 0;
}

void VipTournamentHandler::SetVipAnimationAsSeenForEvent(int32_t eventId) {
  if (!eventWithAnimationSeen) ParseVipAnimationSeenFromPlayerPref();
  eventWithAnimationSeen->insert(eventId);
  SaveVipAnimationSeenToPlayerPref();
}

void VipTournamentHandler::ParseVipAnimationSeenFromPlayerPref() {
  // The set exists from here on even if nothing is stored, so the preference is not parsed again
  // at each question.
  eventWithAnimationSeen.emplace();
  const std::string stored = RYPlayerPref::PlayerPrefWrapper::GetString(ppVipAnimation, "");
  size_t start = 0;
  // The last piece ends at size() and moves start one past it, which ends the loop, also for an
  // empty string.
  while (start <= stored.size()) {
    size_t end = stored.find(';', start);
    if (end == std::string::npos) end = stored.size();
    const char* first = stored.data() + start;
    const char* last = stored.data() + end;
    int32_t id = 0;
    // Pieces that are not whole decimal numbers (empty ones too) are skipped.
    const auto [ptr, ec] = std::from_chars(first, last, id);
    // "12;7a;9" gives 12 and 9: the parse of "7a" stops before its end. A number too large for
    // int32_t is dropped through ec.
    if (first != last && ec == std::errc() && ptr == last) eventWithAnimationSeen->insert(id);
    start = end + 1;
  }
}

void VipTournamentHandler::SaveVipAnimationSeenToPlayerPref() {
  if (!eventWithAnimationSeen) eventWithAnimationSeen.emplace();
  std::string text;
  // The set is ordered and free of duplicates, so 12 and 7 are stored as "7;12".
  for (const int32_t id : *eventWithAnimationSeen) {
    if (!text.empty()) text += ';';
    text += std::to_string(id);
  }
  RYPlayerPref::PlayerPrefWrapper::SaveString(ppVipAnimation, text);
}
