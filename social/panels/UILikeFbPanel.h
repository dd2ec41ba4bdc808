#pragma once
// Asks the player to like the game's social page. While it is fully shown the
// like button's mark of the social network is set (which keeps the server's
// game time-out off); it steps aside for a friend's challenge shown over it,
// and it keeps watching the network. Activating its object shows it; it
// deactivates itself once its exit animation has run.

#include <cstdint>
#include <functional>

#include "core/Hook.h"
#include "engine/Ref.h"
#include "ui/panels/UIScenePanel.h"

namespace engine {
class Animator;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class UILikeFbPanel : public UIScenePanel {
 public:
  struct Hooks {
    FK_HOOKS_OF("UILikeFbPanel::Hooks", Quillon::Core::Area::kFriends);
    // The server connection can send now. Unbound: yes.
    FK_HOOK(serverCanSend, bool());
    // The game controller's handling of a lost network.
    FK_HOOK(networkNotReachable, void());
  };
  static Hooks& hooks();

  engine::Ref<engine::ui::Text> tfTitle, tfDescr, tfLike;
  engine::Ref<engine::ui::Button> closeBtn, likeBtn;
  engine::Ref<engine::Animator> anim;

  bool exiting = false;
  bool checkIfEnterFinished = false;
  bool isNeedToCheckUIElements = false;
  // Real time since start-up at the last network check that passed.
  float timeBefore = 0.0f;

  void OnShow() override;
  void OnHide() override;
  void Signal_OnCloseRelease();
  void Signal_OnLikeRelease();
  void OnBackButtonAction() { Signal_OnCloseRelease(); }
  void ClosePopupInternal();

  void OnEnable() override { OnShow(); }
  void OnDisable() override { OnHide(); }
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void CheckUIElements();
};
