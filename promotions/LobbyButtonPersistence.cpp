/*
 * Keeps the lobby button's history: when each promotion was last activated, which one is current,
 * and how many sessions have passed with or without one. A new session loads these from the user's
 * preferences and then raises one counter, waiting for the user's data if necessary. Changes are
 * written back through the same preference keys and saved immediately. Elections read the values,
 * so the session must be counted before an election starts.
 */
#include "promotions/LobbyButtonPersistence.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "persistence/PlayerPrefWrapper.h"
#include "promotions/ReroraPromoManager.h"

namespace Vel_LobbyButton {

// The subscription captures this object, so it has to end with it.
LobbyButtonPersistence::~LobbyButtonPersistence() { StopWaiting(); }

bool LobbyButtonPersistence::IsUserStoreReady() {
  return RYPlayerPref::PlayerPrefWrapper::IsUserDataInitialized() && RYPlayerPref::PlayerPrefWrapper::AreCurrentUserDataReady();
}

void LobbyButtonPersistence::OnNewSession() {
  if (IsUserStoreReady()) {
    HandleNewSession();
    return;
  }
  // Further calls during a wait add no second subscription, so together they count as one session.
  if (waiting_) return;
  waiting_ = true;
  waitToken_ = RYPlayerPref::PlayerPrefWrapper::OnUserDataLoaded().Subscribe([this] { OnReadyToHandleNewSession(); });
}

void LobbyButtonPersistence::OnReadyToHandleNewSession() {
  // Unsubscribing first makes the handler run once; a later load of user data does not count
  // another session.
  StopWaiting();
  HandleNewSession();
}

void LobbyButtonPersistence::StopWaiting() {
  if (!waiting_) return;
  waiting_ = false;
  RYPlayerPref::PlayerPrefWrapper::OnUserDataLoaded().Unsubscribe(waitToken_);
}

// Loading must come before counting, since the stored last promotion decides which counter rises.
// Each call counts one more session.
void LobbyButtonPersistence::HandleNewSession() {
  LoadSeenPromos();
  LoadLastPromoParameters();
  IncrementSessionCounters();
}

// Reads the same values without counting a session.
void LobbyButtonPersistence::LoadAllData() {
  LoadSeenPromos();
  LoadLastPromoParameters();
}

void LobbyButtonPersistence::LoadSeenPromos() {
  lastActivationTimestampByPromoIds = ParseSeenPromos(RYPlayerPref::PlayerPrefWrapper::GetString(pprefsKey_seen_promos, ""));
}

std::map<std::string, int64_t> LobbyButtonPersistence::ParseSeenPromos(const std::string& text) {
  std::map<std::string, int64_t> seen;
  // Parsing is told not to throw: malformed text yields a value that is not an object, and so an
  // empty history. From {"A":1700000000,"B":1.5} only A is kept.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_object()) return seen;
  for (const auto& [promoId, value] : parsed.items()) {
    // The game writes integers only; anything else is left out.
    if (promoId.empty() || !value.is_number_integer()) continue;
    // An integer past 64 bits signed reads as none rather than wrapping.
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) continue;
    seen[promoId] = value.get<int64_t>();
  }
  return seen;
}

void LobbyButtonPersistence::LoadLastPromoParameters() {
  lastVisiblePromoId = RYPlayerPref::PlayerPrefWrapper::GetString(pprefsKey_last_chosen_promo, "");
  numSessionsWithVisiblePromo = RYPlayerPref::PlayerPrefWrapper::GetInt(pprefsKey_num_sessions_with_visible_promo, 0);
  numSessionsWithoutPromo = RYPlayerPref::PlayerPrefWrapper::GetInt(pprefsKey_num_sessions_without_promo, 0);
}

void LobbyButtonPersistence::IncrementSessionCounters() {
  // Until a promotion has been activated neither counter moves, so a new player does not start
  // with a rest.
  if (!HasEverSeenAny()) return;
  if (lastVisiblePromoId.empty()) IncrementNumSessionsWithoutPromo();
  else IncrementNumSessionsWithVisiblePromo();
}

// Choosing none clears the visible count and leaves the resting count running; choosing an id does
// the reverse. After one visible session, none gives visible 0, and the next session raises
// resting from 0 to 1.
void LobbyButtonPersistence::SetPromoAsCurrent(const std::string& promoId) {
  if (promoId.empty()) {
    numSessionsWithVisiblePromo = 0;
    RYPlayerPref::PlayerPrefWrapper::SaveInt(pprefsKey_num_sessions_with_visible_promo, 0);
  } else {
    numSessionsWithoutPromo = 0;
    RYPlayerPref::PlayerPrefWrapper::SaveInt(pprefsKey_num_sessions_without_promo, 0);
  }
  lastVisiblePromoId = promoId;
  RYPlayerPref::PlayerPrefWrapper::SaveString(pprefsKey_last_chosen_promo, promoId);
  RYPlayerPref::PlayerPrefWrapper::SaveUserData();
}

void LobbyButtonPersistence::OnPromoActivated(const std::string& promoId) {
  // The device's local wall clock read as UTC: the promotion clock's scale.
  lastActivationTimestampByPromoIds[promoId] = ReroraPromoManager::GetCurrentUnixTimestamp();
  // The whole map is written each time, so entries dropped when the history was read also
  // disappear from storage. A repeated activation replaces the earlier time.
  nlohmann::json all = nlohmann::json::object();
  for (const auto& [id, at] : lastActivationTimestampByPromoIds) all[id] = at;
  RYPlayerPref::PlayerPrefWrapper::SaveString(pprefsKey_seen_promos, all.dump());
  RYPlayerPref::PlayerPrefWrapper::SaveUserData();
}

void LobbyButtonPersistence::UpdateNumSessionsWithoutPromo(int32_t value) {
  numSessionsWithoutPromo = value;
  RYPlayerPref::PlayerPrefWrapper::SaveInt(pprefsKey_num_sessions_without_promo, value);
  RYPlayerPref::PlayerPrefWrapper::SaveUserData();
}

void LobbyButtonPersistence::UpdateNumSessionsWithVisiblePromo(int32_t value) {
  numSessionsWithVisiblePromo = value;
  RYPlayerPref::PlayerPrefWrapper::SaveInt(pprefsKey_num_sessions_with_visible_promo, value);
  RYPlayerPref::PlayerPrefWrapper::SaveUserData();
}

int64_t LobbyButtonPersistence::GetLastActivationTimestamp(const std::string& promoId) const {
  const auto found = lastActivationTimestampByPromoIds.find(promoId);
  // The -1 for a promotion never activated is below real timestamps, which puts it ahead in an
  // election that prefers the oldest.
  return found != lastActivationTimestampByPromoIds.end() ? found->second : -1;
}

}  // namespace Vel_LobbyButton
