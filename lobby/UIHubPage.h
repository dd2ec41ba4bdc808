#pragma once
// The customise hub behind the footer's customise button: skills, balls,
// kits and emotes with their count badges, the emotes padlock until the
// unlock level, and the characters on the 3D "Hub" scene. A tapped entry
// opens once the striker's exit ("end_hub_striker") has played.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "ui/shell/FooterHandlerInterface.h"

namespace engine {
class Animator;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
class UIPage;
class UI3DManagerBase;

class UIHubPage : public engine::MonoBehaviour, public FooterHandlerInterface {
 public:
  // What the emotes, the customise page, the social network and analytics
  // tell; absent areas count as nothing new.
  struct Hooks {
    FK_HOOKS_OF("UIHubPage::Hooks", Quillon::Core::Area::kPlatform);
    FK_HOOK(newEmotes, int32_t());
    // (striker 5 / goalkeeper 10): the customise page opens on that character.
    FK_HOOK(selectCharacter, void(int32_t character));
    FK_HOOK(hasSocialPermission, bool(const std::string& permission));
    FK_HOOK(requestSocialPermission, void(const std::string& permission));
    // ("enter", "HubPage") when the hub is visited, ("exit", "") when left.
    FK_HOOK(report, void(const std::string& what, const std::string& detail));
  };
  static Hooks& hooks();

  static inline bool enterWithPopup = false;
  static inline bool forceReShow = false;
  static inline bool NoEnterAnim = false;
  static inline std::string panelToShow;
  static inline bool forcePanel = false;
  static inline int32_t itemToShowInPanel = -1;
  static inline bool goingToCustomizePanel = false;
  static int32_t pageEnterId();
  static int32_t EmotesUnlockLevel();

  bool exiting = false;
  bool checkIfEnterFinished = true;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::ui::Text> tfTitle;
  engine::Ref<engine::ui::RectTransform> currencyBarPlaceholder;
  engine::Ref<engine::ui::Button> customizeButton, playWithFriendButton, homeButton, shopButton, leaderboardButton;
  engine::Ref<engine::ui::Text> tfStatsButtonLabel, tfBallsButtonLabel, tfKitsButtonLabel, tfEmotesButtonLabel;
  engine::Ref<engine::ui::Text> badgeStatsText, badgeBallsText, badgeKitsText, badgeEmotesText;
  engine::Ref<engine::GameObject> emotesLockPad;
  engine::Ref<engine::GameObject> lockIcon;
  engine::Ref<engine::ui::Text> unlocksAtLevelText;
  engine::Ref<engine::ui::Image> particleUnlock;
  engine::Color lightColor{1, 1, 1, 1};
  engine::Color gradientColor{1, 1, 1, 1};
  float emoteUnlockAnimTime = 0.5f;
  bool goToBallPageImmediate = false;
  std::optional<int32_t> forceBallPanelTab;
  int32_t showBallAtBeginning = -1;
  bool goToSkillsPageImmediate = false;
  bool goToKitsPageImmediate = false;
  bool goToEmotesPageImmediate = false;
  std::string pageToGo;
  bool unlockAnimationRunning = false;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void Signal_OnShow(UIPage* page);
  void Signal_OnHide(UIPage* page);
  void Signal_OnSkillsRelease();
  void Signal_OnBallsRelease();
  void Signal_OnKitsRelease();
  void Signal_OnKitsCharacterRelease(int32_t wantedCharacter);
  void Signal_OnEmotesRelease();
  void Signal_OnHomeRelease();
  void Signal_OnShopRelease();
  void Signal_OnLeaderboardRelease();
  void Signal_OnClubsRelease();
  void Signal_OnCustomizeRelease() {}
  void PlayWithFriendsClick();
  void EnableElementsAfterPanel();
  void ChangePanel();
  void GoToPageInternal(const std::string& pageName);
  void SetupBadge();
  void SetupEmotePadLock();
  void On3DAnimationEnded(const std::string& animationName);

  // ---- FooterHandlerInterface ----
  void Setup() override;
  void OnHide() override;
  void OnHomeClick(engine::Object*) override { Signal_OnHomeRelease(); }
  void OnFriendClick(engine::Object*) override { PlayWithFriendsClick(); }
  void OnCustomizeClick(engine::Object*) override {}
  void OnShopClick(engine::Object*) override;
  void OnLeaderboardClick(engine::Object*) override { Signal_OnLeaderboardRelease(); }
  void OnClubsClick(engine::Object*) override { Signal_OnClubsRelease(); }

 private:
  bool EntryOpen() const;
  void RequestPanel(const std::string& name);
  static engine::Routine UnlockAnimation(UIHubPage* self);
  // The menu background's light warms to `lightColor` as the hub comes in.
  static engine::Routine PrepareCanvas(UIHubPage* self);
  engine::RoutineHandle lightRoutine_{};
  void StartLight();
  void ShowCurrencyBar();
  engine::Ref<UIPage> page_;
  engine::EventToken enterToken_ = 0, exitToken_ = 0, animationToken_ = 0;
  engine::Ref<UI3DManagerBase> subscribed3D_;
};
