#pragma once
// The user's history of the lobby button: when each promotion was last shown,
// which one the last election chose, and how many sessions in a row began
// with or without one. Kept in the user's preference store.

#include <cstdint>
#include <map>
#include <string>

#include "engine/Event.h"

namespace Vel_LobbyButton {

class LobbyButtonPersistence {
 public:
  static constexpr const char* pprefsKey_seen_promos = "ppk_lb_sp";
  static constexpr const char* pprefsKey_last_chosen_promo = "ppk_lb_lcp";
  static constexpr const char* pprefsKey_num_sessions_with_visible_promo = "ppk_nswvp";
  static constexpr const char* pprefsKey_num_sessions_without_promo = "ppk_nswp";

  LobbyButtonPersistence() = default;
  ~LobbyButtonPersistence();
  LobbyButtonPersistence(const LobbyButtonPersistence&) = delete;
  LobbyButtonPersistence& operator=(const LobbyButtonPersistence&) = delete;

  // Reloads the user's history and counts the new session, once the user store is in.
  void OnNewSession();
  void HandleNewSession();
  void LoadAllData();
  void LoadSeenPromos();
  void LoadLastPromoParameters();
  void IncrementSessionCounters();

  void SetPromoAsCurrent(const std::string& promoId);
  void OnPromoActivated(const std::string& promoId);
  void UpdateNumSessionsWithoutPromo(int32_t value);
  void UpdateNumSessionsWithVisiblePromo(int32_t value);
  void IncrementNumSessionsWithoutPromo() { UpdateNumSessionsWithoutPromo(numSessionsWithoutPromo + 1); }
  void IncrementNumSessionsWithVisiblePromo() { UpdateNumSessionsWithVisiblePromo(numSessionsWithVisiblePromo + 1); }
  void ResetNumSessionsWithoutPromo() { UpdateNumSessionsWithoutPromo(0); }
  void ResetNumSessionsWithVisiblePromos() { UpdateNumSessionsWithVisiblePromo(0); }

  bool HasCurrentPromo() const { return !lastVisiblePromoId.empty(); }
  bool HasEverSeenAny() const { return !lastActivationTimestampByPromoIds.empty(); }
  const std::string& CurrentPromo() const { return lastVisiblePromoId; }
  bool IsTheCurrentlyVisible(const std::string& promoId) const { return promoId == lastVisiblePromoId; }
  bool HasEverSeen(const std::string& promoId) const { return lastActivationTimestampByPromoIds.count(promoId) > 0; }
  // -1 for a promotion never shown.
  int64_t GetLastActivationTimestamp(const std::string& promoId) const;

  int32_t NumSessionsWithVisiblePromo() const { return numSessionsWithVisiblePromo; }
  int32_t NumSessionsWithoutPromo() const { return numSessionsWithoutPromo; }

  // True when the user store is set up and loaded.
  static bool IsUserStoreReady();
  // The stored activation times: an object of integers; anything else reads as none.
  static std::map<std::string, int64_t> ParseSeenPromos(const std::string& text);

 private:
  void OnReadyToHandleNewSession();
  void StopWaiting();

  std::map<std::string, int64_t> lastActivationTimestampByPromoIds;
  std::string lastVisiblePromoId;
  int32_t numSessionsWithVisiblePromo = 0;
  int32_t numSessionsWithoutPromo = 0;
  bool waiting_ = false;
  engine::EventToken waitToken_{};
};

}  // namespace Vel_LobbyButton
