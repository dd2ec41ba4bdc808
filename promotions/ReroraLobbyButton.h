#pragma once
// The lobby's promotion button: collects the lobby-button promotions that
// became ready, elects one per session from the user's history, starts it in
// the engine and tells its listeners (the lobby's display and side badges)
// which promotion is current; drops it when its app gets installed or its
// offer ends.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/records/LobbyButtonExtraData.h"
#include "core/Manager.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "promotions/LobbyButtonChoiceApplier.h"
#include "promotions/LobbyButtonPersistence.h"

class ReroraPromoManager;
namespace Quillon::PromoSystem {
class OfferConfig;
}

namespace Vel_LobbyButton {
class LobbyButtonListener {
 public:
  virtual ~LobbyButtonListener() = default;
  virtual void OnLobbyButtonActivated(const std::string& lobbyButtonId) = 0;
  virtual void OnLobbyButtonDeactivated(const std::string& lobbyButtonId) = 0;
};
}  // namespace Vel_LobbyButton

class ReroraLobbyButton : public Manager<ReroraLobbyButton> {
 public:
  using OfferConfig = Quillon::PromoSystem::OfferConfig;
  using ExtraDataByPromoId = Services::Promotions::LobbyButton::LobbyButtonExtraDataByPromoId;
  using LobbyButtonPromo = Vel_LobbyButton::Data::LobbyButtonPromo;
  using Listener = Vel_LobbyButton::LobbyButtonListener;

  static ReroraLobbyButton* Instance() { return Get(); }
  // The general switch "lobbyButtonIsEnabled" (default on).
  static bool IsEnabledByConfig();
  // True when one of the offer's displays is of the lobby-button type.
  static bool IsLobbyButtonPromo(const OfferConfig* offerConfig);
  // True for a promotion the configuration lists for the lobby button.
  bool IsLobbyButtonPromo(const std::string& offerId) const;

  std::string CurrentPromoId() const { return currentPromo ? currentPromo->promoId : std::string(); }
  const std::optional<LobbyButtonPromo>& CurrentPromo() const { return currentPromo; }
  bool DidChooseInCurrentSession() const { return didChooseInCurrentSession; }
  const Vel_LobbyButton::Data::AlivePromos& AlivePromos() const { return alivePromosById; }
  Vel_LobbyButton::LobbyButtonPersistence& Persistence() { return persistence; }

  // Replaces the data of every promotion.
  void SetLobbyButtonExtraDataByPromoIds(ExtraDataByPromoId data) { lobbyButtonExtraDataById = std::move(data); }
  const ExtraDataByPromoId& ExtraData() const { return lobbyButtonExtraDataById; }

  // The session hand-over, before the engine is built again.
  void OnSessionStateReceived();
  void OnPromoSystemReset();
  void OnOfferActivated(const OfferConfig& offerConfig);
  void OnPromoDeactivated(const OfferConfig& offerConfig);
  void MergeJustBornToAlivePromos(const OfferConfig& offerConfig);
  void TryPromoElection();
  bool AreAllPromosReady() const;
  void OnPromoChosen(const std::string& chosenPromoId);
  void DeactivateCurrentPromo();
  void RemoveCurrentPromoIfInstalled();

  std::string GetApplicationBundleId(const std::string& promoId) const;
  bool IsOneTimeOnly(const std::string& promoId) const;

  void AddListener(Listener* listener);
  void RemoveListener(Listener* listener);

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  LobbyButtonPromo* FindAlive(const std::string& promoId);

  Vel_LobbyButton::LobbyButtonPersistence persistence;
  std::vector<Listener*> listeners;
  Vel_LobbyButton::Data::AlivePromos alivePromosById;
  ExtraDataByPromoId lobbyButtonExtraDataById;
  std::optional<LobbyButtonPromo> currentPromo;
  bool didChooseInCurrentSession = false;
  // Counts the sessions' resets: an answer of an earlier session's election is dropped.
  uint32_t election_ = 0;

  engine::Ref<ReroraPromoManager> promotions_;
  engine::EventToken activatedToken_{}, deactivatedToken_{}, resetToken_{};
};
