#pragma once
// The page "TiersPage", where the player picks the arena for a match of the
// mode chosen before (free kicks or shooting race): the tier cards in their
// scroller, the top bar and the ways out to the shop, friends, customisation,
// leaderboard and clubs. It leaves only through GoToPageInternal: the exit
// animation runs and the page changes once the animator is back at
// "TiersPageStart", so a second press during the exit is ignored.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/shell/FooterHandlerInterface.h"

namespace engine {
class Animator;
}  // namespace engine
namespace engine::ui {
class Button;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine::ui
class UIPage;
class UIStadiumButton;
class UITiersScroller;

class UITiersPage : public engine::MonoBehaviour, public FooterHandlerInterface {
 public:
  // What the page asks of areas that are not built yet; do-nothing defaults.
  struct Hooks {
    FK_HOOKS_OF("UITiersPage::Hooks", Quillon::Core::Area::kLobby);
    // The shared currency bar moves into the placeholder; "+" buttons on when online.
    FK_HOOK(showCurrencyBar, void(engine::ui::RectTransform* placeholder, bool online));
    // The footer bar for this page (shown), or hidden.
    FK_HOOK(footer, void(bool shown));
    // The player panel under its placeholder, made once and refreshed.
    FK_HOOK(showUserPanel, void(engine::ui::RectTransform* placeholder));
    FK_HOOK(hideUserPanel, void());
    // The promotions' and analytics' notices that the page was entered in a mode.
    FK_HOOK(pageEntered, void(int32_t gameplayType));
    // Play with friends: the sign-in invitation, the permission or the friends page.
    FK_HOOK(playWithFriends, void());
    // The adverts' free-cash button readies itself for this page; it answers only when online.
    FK_HOOK(setUpFreeCashButton, void(engine::MonoBehaviour& button, engine::GameObject* page, bool online));
  };
  static Hooks& hooks();

  static int32_t PageExitId();
  // The way in from the main page and the mode selection: the tiers of that
  // mode (GameManager::GameplayTypes as a number: 1 shooting race, 2 free kicks).
  static void ShowForMode(int32_t gameplayType);

  // Shared between page instances.
  static inline bool GoneInPlaying = false;
  static inline bool IsFromSp = false;
  static inline int32_t ForceToTierId = -1;
  // Kept for the page by the main page and the mode selection (the dearer
  // tier first, outside the first session) and reset for a new user.
  static inline bool ShowMoreExpensiveTier = false;
  static inline bool FirstTimeInTiersPageShooting = true;
  static inline bool FirstTimeInTiersPageAttackerDefender = true;

  // ---- scene data ----
  engine::Ref<engine::ui::RectTransform> currencyBarPlaceholder;
  engine::Ref<engine::ui::RectTransform> userPanelPlaceholder;
  engine::Ref<engine::GameObject> topBarGo;
  // The adverts' free-cash button: the template names its type.
  engine::Ref<engine::MonoBehaviour> btFreeCashButton;
  engine::Ref<engine::ui::Button> btBack;
  engine::Ref<engine::Animator> anim;
  engine::Ref<UITiersScroller> tiersScroller;
  engine::Ref<engine::GameObject> multiplayerAttackerDefenderIcon;
  engine::Ref<engine::GameObject> multiplayerShotsIcon;
  engine::Ref<engine::ui::Text> tfMultiplayerFreeKicks;
  engine::Ref<engine::ui::Text> tfMultiplayerShootingRace;
  engine::Ref<engine::GameObject> friendsOnlineBadgeGo;
  engine::Ref<engine::ui::Text> tfFriendOnlineBadge;
  std::vector<engine::Ref<engine::GameObject>> disactivablesElements;
  engine::Ref<UIStadiumButton> stadiumButton;
  engine::Ref<engine::ui::Toggle> stadiumToggle;

  // ---- run-time state ----
  std::string pageToGo;
  bool exiting = false;

  void Signal_OnShow(UIPage* page);
  void Signal_OnHide(UIPage* page);
  // Ignored while another destination waits: the first request wins.
  void GoToPageInternal(const std::string& name);

  void Signal_OnMainPageRelease();
  void Signal_OnBackRelease();
  void PlayWithFriendsClick();
  void Signal_OnFreeCoinsRelease();
  void Signal_OnShopRelease();
  void Signal_OnCustomizeRelease();
  void Signal_OnLeaderboardRelease();
  void Signal_OnClubsRelease();

  // The footer bar's clicks while the page holds it.
  void Setup() override { if (hooks().footer) hooks().footer(true); }
  void OnHide() override { if (hooks().footer) hooks().footer(false); }
  void OnHomeClick(engine::Object* /*sender*/) override { Signal_OnMainPageRelease(); }
  void OnFriendClick(engine::Object* /*sender*/) override { PlayWithFriendsClick(); }
  void OnCustomizeClick(engine::Object* /*sender*/) override { Signal_OnCustomizeRelease(); }
  void OnShopClick(engine::Object* /*sender*/) override { Signal_OnShopRelease(); }
  void OnLeaderboardClick(engine::Object* /*sender*/) override { Signal_OnLeaderboardRelease(); }
  void OnClubsClick(engine::Object* /*sender*/) override { Signal_OnClubsRelease(); }
  void OnSoftCurrencyPlusRelease();
  void OnHardCurrencyPlusRelease();

  void OnLoadingPopupClose();
  void OnShopPopupAppearing() {}
  void OnShopPopupAppeared() { SetCoveredElementsShown(false); }
  void OnStartRemoveShopPopup() { SetCoveredElementsShown(true); }
  void OnShopPopupRemoved();
  void OnUpdateUiForZoPromo() {}
  void UpdateInterface();
  // A card turned to its information side; the back key turns it back first.
  bool ActualTiersInfoIsActive() const;
  void CloseActualTiersInfo();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void SetCoveredElementsShown(bool shown);
  static bool Online();

  engine::Ref<UIPage> page_;
  engine::EventToken enterToken_ = 0;
  // A level-up refreshes the player panel while the page is up; subscribed at the first show.
  bool subscribedToAchievements = false;
  engine::EventToken achievementsToken_ = 0;
  engine::EventToken exitToken_ = 0;
};
