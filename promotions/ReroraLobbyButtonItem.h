#pragma once
// The lobby's promotion button itself: a press runs the offer's action, at
// most once per cooldown of game time.

#include <limits>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace Quillon::PromoSystem {
class ActionComponent;
}

class ReroraLobbyButtonItem : public engine::MonoBehaviour {
 public:
  std::string LobbyButtonId;
  float ClickCooldown = 0.6f;
  // Game time of the last accepted press; the first press always counts.
  float clickTime = std::numeric_limits<float>::lowest();
  engine::Ref<Quillon::PromoSystem::ActionComponent> actionComponent;

  // Binds the view's promotion parts to the lobby's offer of LobbyButtonId.
  void SetupForOffer();
  void Signal_OnClick();

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
