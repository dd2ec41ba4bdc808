#pragma once
// The gifts button with its count badge: the inbox count while the player is
// signed in with the social network and connected; a press opens gifting, or
// the invitation to sign in.

#include <cstdint>
#include <functional>
#include <vector>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "social/friends/RoreviVozer.h"

namespace engine {
class Animation;
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class UIGiftButton : public engine::MonoBehaviour, public RoreviVozer::UiRefreshRequestListener {
 public:
  struct Hooks {
    FK_HOOKS_OF("UIGiftButton::Hooks", Quillon::Core::Area::kFriends);
    // The main page's gifting entry: signed in with the social network, or not.
    FK_HOOK(giftingRelease, void(bool signedInWithSocialNetwork));
  };
  static Hooks& hooks();

  engine::Ref<engine::GameObject> badgeGo;
  engine::Ref<engine::ui::Text> tfBadgeLabel;
  // Editor data; replays by itself when the badge is shown again.
  engine::Ref<engine::Animation> badgeAnim;
  engine::Ref<engine::ui::Button> button;
  int32_t prevValue = -1;

  UIGiftButton();
  ~UIGiftButton() override;
  // As FindObjectsOfType finds them, from the buttons' own list: the user panel
  // sets them up on each page's arrival (engine/InstanceList.h).
  static std::vector<UIGiftButton*> Find(bool includeInactive = false);

  void Setup();
  void Signal_GiftingClick();

  void OnUiRefreshRequested() override { Setup(); }
  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
