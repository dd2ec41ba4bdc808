#pragma once
// The customise area's emotes page: a tab per emote type, the list of the
// emotes the player may see, and the equipped emote tapped last playing on
// the player's character in a loop.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "customization/emotes/EmoteSystem.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "ui/WaitGuard.h"
#include "engine/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "ui/shell/FooterHandlerInterface.h"
#include "ui/widgets/AnimationsSyncher.h"

class EmotesListAdapter;
class UI3DManagerBase;
class UIPage;

namespace engine {
class Animator;
class GameObject;
class Transform;
namespace ui {
class RectTransform;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

class UIEmotesPage : public engine::MonoBehaviour, public FooterHandlerInterface {
 public:
  static constexpr const char* kScene = "EmotePage";
  // News of the player's visit, for those above that react to it (campaigns).
  static engine::Event<>& OnEmotesEntered();
  static engine::Event<>& OnEmotesLeft();

  engine::Ref<EmotesListAdapter> listAdapter;
  engine::Ref<engine::GameObject> victoryBadge;
  engine::Ref<engine::ui::Text> victoryBadgeText;
  engine::Ref<engine::GameObject> matchMakingBadge;
  engine::Ref<engine::ui::Text> matchMakingBadgeText;
  // The tabs' selected look: the tab of the emotes listed is on.
  engine::Ref<engine::ui::Toggle> victoryToggle, matchMakingToggle;
  engine::Ref<engine::GameObject> titleRibbon;
  engine::Ref<engine::ui::Text> tfTitleRibbon;
  engine::Ref<engine::ui::Text> tfTitle;
  // Its "entering" bool plays the way in and out; back at rest the page leaves.
  engine::Ref<engine::Animator> anim;
  // Where the lobby's footer bar goes while the page shows it.
  engine::Ref<engine::ui::RectTransform> globalFooterPlaceholder;
  // How long the title ribbon takes to slide in from its own width to the left.
  float ribbonEntranceTime = 0.3f;

  // Where the character's shadow rests while no emote moves it.
  engine::Vector3 shadowPosition{14.867f, 0.81f, 0.1f};
  engine::Vector3 shadowRotation{90.0f, 0.0f, 38.279f};

  EmoteSystem::EmoteType selectedEmoteType = EmoteSystem::EmoteType::Victory;
  // The emote playing now; none while idle.
  std::optional<int32_t> currentlySelectedEmote;

  // The emotes a tab lists: owned, found in bags or default; owned first, then
  // from the rarest; ties keep the catalogue's order.
  static std::vector<int32_t> ListedEmotes(const std::vector<EmoteConfigData>& emotes,
                                           const std::function<bool(int32_t)>& owns);

  void Signal_OnShow();
  void Signal_OnHide();
  void Signal_OnBackRelease();
  void Signal_OnHomeRelease();
  void Signal_OnFriendRelease();
  void Signal_OnCustomizeRelease();
  void Signal_OnShopRelease();
  void Signal_OnGetMoreBagRelease();
  void Signal_OnLeaderboardRelease();
  void Signal_OnClubsRelease();
  void Signal_OnVictoryClick();
  void Signal_OnMatchMakingClick();
  // After the cell toggled the emote.
  void OnEmoteClick(int32_t emoteId);
  // A victory emote's camera clip carries the menu camera on the emote camera joint.
  void SetupCamera();
  // The menu camera back under its own parent at the pose it had when the page showed.
  void ResetCamera();
  void ResetShadow();
  void UICustomizePage_OnAnimationEnded(UI3DManagerBase* sender, const std::string& animationName);
  bool Playing() const { return loop_ && engine::IsRoutineRunning(*loop_); }
  const std::vector<int32_t>& scrollerEntries() const { return entries_; }
  // The first departure asked for wins; the page goes once its exit animation is back at rest.
  void GoToPageInternal(const std::string& pageName);

  // ---- the lobby's footer bar, lent to the page while it shows ----
  void Setup() override;
  void OnHide() override;
  void OnHomeClick(engine::Object* /*sender*/) override { Signal_OnHomeRelease(); }
  void OnFriendClick(engine::Object* /*sender*/) override { Signal_OnFriendRelease(); }
  void OnCustomizeClick(engine::Object* /*sender*/) override { Signal_OnCustomizeRelease(); }
  void OnShopClick(engine::Object* /*sender*/) override { Signal_OnShopRelease(); }
  void OnLeaderboardClick(engine::Object* /*sender*/) override { Signal_OnLeaderboardRelease(); }
  void OnClubsClick(engine::Object* /*sender*/) override { Signal_OnClubsRelease(); }

  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void FillScroller();
  void UpdateNewIndicatorsOnSlots();
  void SwitchTabOn();
  void ResetToEnterStatus();
  void StopLoop();
  engine::Routine PlayLoop(std::shared_ptr<EmoteScriptableBase> asset);
  engine::Routine TitleRibbonEntrance();
  void RestoreCameraPlaceholder();
  void ListenToScene();
  void StopListeningToScene();

  engine::Ref<UIPage> page_;
  engine::EventToken enterToken_{};
  engine::EventToken exitToken_{};
  std::vector<int32_t> entries_;
  std::optional<engine::RoutineHandle> loop_;
  // The running pass of the loop.
  std::shared_ptr<AnimationsSyncher::AnimationsGroup> group_;
  // The emote camera rig's pose when the page showed.
  std::optional<std::pair<engine::Vector3, engine::Quaternion>> placeholderPose_;
  engine::Ref<engine::GameObject> shadow_;
  bool exiting_ = false;
  std::string pageToGo_;
  // Held from a leave until its exit animation has run; past the deadline the
  // page goes without it.
  static constexpr double kLeaveDeadline = 5.0;
  WaitGuard leaving_;
  // The application paused while the page showed; the next focus change ends it.
  bool pagePaused_ = false;
  bool cameraInitialized_ = false;
  // The ribbon's resting place, taken the first time it shows.
  std::optional<engine::Vector2> titleGoEndPosition_;
  std::optional<engine::RoutineHandle> ribbonRoutine_;
  engine::Ref<engine::Transform> previousCameraParent_;
  // The menu camera's pose when the page showed.
  std::optional<std::pair<engine::Vector3, engine::Quaternion>> cameraPose_;
  engine::Ref<UI3DManagerBase> sceneSubscribed_;
  engine::EventToken sceneToken_{};
  // Between the page's show and its hide, paused or not.
  bool shown_ = false;
};
