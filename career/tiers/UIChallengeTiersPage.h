#pragma once
// The page "ChallengeTiersPage": the player and the friend to challenge side
// by side, the two mode buttons and the tier cards in their challenge form,
// whose press sends the challenge. Callers set the friend and the page to
// return to (backTo) before they show it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "protocol/friends.pb.h"

namespace engine {
class Animator;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine::ui
class ButtonStateSwapper;
class UIPage;
class UIStadiumButton;
class UITierItem;
class UITiersScroller;

class UIChallengeTiersPage : public engine::MonoBehaviour {
 public:
  // Back to the leaderboard popup it came from, without its entrance; the
  // popup is the ranks'. Unbound, the page underneath stays.
  struct Hooks {
    FK_HOOKS_OF("UIChallengeTiersPage::Hooks", Quillon::Core::Area::kLeaderboards);
    FK_HOOK(backToLeaderboard, void());
  };
  static Hooks& hooks();

  // The page that opened it: "PlayWithFriendsPage", "LeaderboardPopup", another page or empty.
  static inline std::string backTo;
  // The friend to challenge, stored by whoever opens the page. It lives here
  // rather than on the game controller so that the friends' record stays out
  // of the controller's widely included header.
  static inline std::optional<protocol::friend_info> ChallengingFriendInfo;

  static int32_t PageExitId();
  // Stores the friend and the way back, then opens the page.
  static void ShowForFriend(const protocol::friend_info& friendInfo, const std::string& from);
  // The shown page, or null.
  static UIChallengeTiersPage* Current();
  // Where a sent challenge or the back button lands: "Career3DPage" after the
  // career, else "MainPage"; then the friends page or the leaderboard by backTo.
  static void ReturnToCaller();

  // ---- scene data ----
  engine::Ref<engine::ui::Button> btBack;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::ui::Text> tfTitle;
  engine::Ref<UITiersScroller> tiersScroller;
  engine::Ref<engine::GameObject> friendAdjustRoot;
  engine::Ref<engine::ui::Image> friendAvatarImage;
  engine::Ref<engine::ui::Text> tfFriendName;
  engine::Ref<engine::ui::Text> tfFriendLevel;
  engine::Ref<engine::ui::Image> userAvatarImage;
  engine::Ref<engine::ui::Text> tfUserName;
  engine::Ref<engine::ui::Text> tfUserLevel;
  engine::Ref<ButtonStateSwapper> attackerDefender;
  engine::Ref<ButtonStateSwapper> shootingRace;
  engine::Ref<engine::ui::Text> attackerDefenderLabel;
  engine::Ref<engine::ui::Text> shootingRaceLabel;
  std::vector<engine::Ref<engine::GameObject>> disactivablesElements;
  engine::Ref<UIStadiumButton> stadiumButton;
  engine::Ref<engine::ui::Toggle> stadiumToggle;

  // ---- run-time state ----
  std::string pageToGo;
  std::string friendAvatarUrl;
  engine::Vector3 tiersScrollerDefaultLocalPos;
  engine::Vector3 stadiumButtonDefaultLocalPos;

  void Signal_OnShow(UIPage* page);
  void Signal_OnHide(UIPage* /*page*/) {}
  void Signal_OnBackRelease();
  void Signal_OnFreeKicksRelease();
  void Signal_OnShootingRaceRelease();

  void OnLoadingPopupClose();
  void OnShopPopupAppearing() {}
  void OnShopPopupAppeared() { SetCoveredElementsShown(false); }
  void OnStartRemoveShopPopup() { SetCoveredElementsShown(true); }
  void OnShopPopupRemoved() {}

  void OnFriendAvatarReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl);
  void OnFriendAvatarFailedReceived(const std::string& /*requestedUrl*/) {}
  void SetupAvatarImage(const std::shared_ptr<engine::Sprite>& sprite);
  void UpdateFriendAlignment() {}

  // A card turned to its information side; the back key turns it back first.
  bool ActualTiersInfoIsActive() const;
  void CloseActualTiersInfo();
  std::vector<UITierItem*> GetAllTiers() const;
  void GoToPageInternal(const std::string& name);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void SetCoveredElementsShown(bool shown);
  void ShowPlayer();
  void ShowFriend(const protocol::friend_info& friendInfo);
  void ApplyModeLayout(bool noRace);
  void SwitchMode(bool toShootingRace);

  engine::Ref<UIPage> page_;
  engine::EventToken enterToken_ = 0;
  engine::EventToken exitToken_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
