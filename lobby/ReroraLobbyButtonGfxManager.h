#pragma once
// Places the lobby's promotion button as a side badge into every lobby
// side-badge column, and takes it out again when its promotion stops.

#include <any>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/Ref.h"
#include "promotions/ReroraLobbyButton.h"

class ReroraLobbyButtonSideBadgesHandler;
class SideBadgeItem;

class ReroraLobbyButtonGfxManager : public Manager<ReroraLobbyButtonGfxManager>, public Vel_LobbyButton::LobbyButtonListener {
 public:
  struct ActiveLobbyButtonDescriptor {
    std::string lobbyButtonId;
    engine::Ref<SideBadgeItem> lobbyButtonTemplate;
    // The offer's view the columns copy: kept here, so it goes with the offer.
    engine::Ref<engine::GameObject> view;
  };

  void OnLobbyButtonReady(const std::string& lobbyButtonId, const std::any& holder);
  bool IsLobbyButtonGfxActive(const std::string& lobbyButtonId) const;
  void OnLobbyButtonActivated(const std::string&) override {}
  void OnLobbyButtonDeactivated(const std::string& lobbyButtonId) override;
  void SubscribeHandler(ReroraLobbyButtonSideBadgesHandler* handler);
  void UnsubscribeHandler(ReroraLobbyButtonSideBadgesHandler* handler);


  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<ReroraLobbyButtonSideBadgesHandler>> allHandler;
  std::vector<ActiveLobbyButtonDescriptor> allActiveLobbyButtons;
  engine::Ref<engine::GameObject> templates_;
  bool listening_ = false;
};
