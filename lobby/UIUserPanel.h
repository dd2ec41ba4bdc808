#pragma once
// The strip at the top of the main page: avatar, name, level and the bar to
// the next level, with the profile, free-coins, achievements and gifts
// buttons. Offline the buttons are dimmed and disabled.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"

namespace engine {
class Sprite;
}  // namespace engine
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui
class LocalizedText;
class UILightEffectShader;

class UIUserPanel : public engine::MonoBehaviour {
 public:
  // What the gifts, achievements, video ladder and analytics tell; each
  // counts as nothing until its area answers.
  struct Hooks {
    FK_HOOKS_OF("UIUserPanel::Hooks", Quillon::Core::Area::kAdverts);
    FK_HOOK(giftsInboxCount, int32_t());
    FK_HOOK(collectableAchievements, int32_t());
    // The progressive video-reward ladder is offered and not finished.
    FK_HOOK(videoLadderOpen, bool());
    FK_HOOK(setupFriendOrGift, void());
    // "free_coins_shop", "free_coins_popup", "leaderboard".
    FK_HOOK(report, void(const std::string& what));
  };
  static Hooks& hooks();
  static inline bool goingToGiftingPage = false;

  engine::Ref<engine::ui::Text> tfUserName, tfStarsValue;
  engine::Ref<engine::ui::Image> avatarImage, bar;
  engine::Ref<engine::GameObject> baloonComingSoon;
  engine::Ref<engine::GameObject> avatarDisabledImage;
  engine::Ref<engine::ui::Button> ProfileButton, FreecoinsButton, AchievementBadgeButton, GiftButton;
  engine::Ref<engine::GameObject> UpperButtonActiveAnimation;
  engine::Ref<engine::GameObject> UpperButtonImage1, UpperButtonImage2;
  engine::Ref<engine::ui::Text> UpperButtonTitle, UpperButtonSubtitle;
  engine::Ref<engine::ui::Image> UpperPanelIcon;
  engine::Ref<engine::ui::Image> strokeImage;
  engine::Color strokeDisabledColor{0.5f, 0.5f, 0.5f, 1.0f};
  engine::Ref<engine::GameObject> giftBadgeOldPanel, giftBadgeNewPanel;
  std::vector<engine::Ref<engine::ui::Text>> tfGiftsValue;
  engine::Ref<engine::GameObject> achievementsBadgeGo;
  engine::Ref<engine::ui::Text> tfAchievementsValue;
  engine::Ref<engine::GameObject> defaultAbTest, firstAbTest;
  engine::Ref<engine::GameObject> badgeGift;
  std::vector<engine::Ref<LocalizedText>> extraLocalizedText;
  engine::Ref<UILightEffectShader> freeCoinsLightEffect;
  float lastNewsClickTimer = -1.0f;
  float newsClickInputDisabledTime = 1.0f;
  bool freeCoinsActive = false;
  bool isShowingVideoAds = false;
  std::string freeCoinsTitle, freeCoinsCollectNow, freeRewardsTitle;
  float deltaTime = -1.0f;
  engine::Ref<engine::ui::CanvasGroup> missionsButtonCanvasGroup, giftAndFriendsCanvasGroup, freeCoinsCanvasGroup;

  UIUserPanel();
  ~UIUserPanel() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void SetupUserPanel(std::optional<bool> isConnected = std::nullopt);
  void SetupTexts();
  void SetupAvatar();
  void SetupAvatarImage(const std::shared_ptr<engine::Sprite>& sprite);
  void SetupBar(float value);
  void SetupFreeCoins(bool forceSetup);
  void UpdateGiftBadge();
  void UpdateAchievementsBadge();
  void OnUiRefreshRequested() { UpdateGiftBadge(); }
  // The coming-soon balloon pops up, stays a second past its animation and fades out.
  engine::Routine ShowingComingSoon();
  void OnBackButtonAction() { Signal_OnUserProfileClick(); }

  void Signal_OnUserProfileClick();
  void Signal_OnFreeCoinsClick_New();
  void Signal_OnFreeCoinsClick_Old();
  void Signal_OnLeaderboardsClick();
  void Signal_OnGiftClick();

  static bool Online();

 private:
  static engine::Routine GiftBadgeEntrance(UIUserPanel* self, engine::GameObject* badge);
  bool TapAllowed(bool needsValidInput) const;
  bool Throttled() const;
  void BindFreeCoins();
  void UnbindFreeCoins();
  // Told by the gifts manager while the panel is active.
  struct GiftRefreshListener;
  std::unique_ptr<GiftRefreshListener> giftRefresh_;
  void ListenForGiftRefresh(bool listen);
  engine::RoutineHandle enterAnimRoutine_{};
  bool enterAnimRunning_ = false;
  // The online state of the last set-up: a change sets the panel up again.
  std::optional<bool> setUpOnline_;
  bool setUpDataReady_ = false;
  engine::Ref<engine::ui::Button> freeCoinsBound_;
  int32_t freeCoinsToken_ = 0;
};
