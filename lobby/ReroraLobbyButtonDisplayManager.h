#pragma once
// Beside the lobby's lobby-button display component: switches it on while a
// lobby promotion is current and hands its ready view to the graphics manager.

#include <any>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "promotions/ReroraLobbyButton.h"
#include "promotions/engine/PromotionComponent.h"

class LobbyButtonDisplayComponent;

namespace Quillon::PromoSystem {

class ReroraLobbyButtonDisplayManager : public engine::MonoBehaviour,
                                        public IPromotionComponentManager,
                                        public Vel_LobbyButton::LobbyButtonListener {
 public:
  static LobbyButtonDisplayComponent* DisplayComponent();

  engine::Ref<LobbyButtonDisplayComponent> displayComponent;

  bool ShowDisplay(const std::any& holder) override;
  void RemoveDisplay(bool forceExit) override;
  engine::GameObject* GetExitButton() override { return nullptr; }
  void OnExitButtonPress() override {}

  void OnLobbyButtonActivated(const std::string& lobbyButtonId) override;
  void OnLobbyButtonDeactivated(const std::string& lobbyButtonId) override;

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  bool listening_ = false;
};

}  // namespace Quillon::PromoSystem
