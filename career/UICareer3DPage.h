#pragma once
// The career map page "Career3DPage": a component beside the page component.
// It starts or shows the map, carries the currency and lives bars, the stars,
// the friends ahead and behind the chapter on show and the completed-chapter
// title, opens the refill panel when lives are out, and decides whether
// leaving it ends the career (back, shop) or only hides the map (a match).

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "net/IConnectionStateListener.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
namespace ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class AnimatedTextUpdater;
class Career3DManager;
class Career3DProgressBar;
class UICareerRewardsEntry;
class CareerChapterUiData;
class CareerTextAnimator;
class UICareerFriend;
class UIPage;

class UICareer3DPage : public engine::MonoBehaviour, public IConnectionStateListener {
 public:
  // Taps and drags on the map are allowed (no panel covers it).
  static inline bool canTap = false;
  // How the page was entered: from the menus (the crowd plays once), back
  // from a career match's reward, without the enter animation, after a quit
  // match that costs a life.
  static inline bool fromMain = false;
  static inline bool FromReward = false;
  static inline bool NoEnterAnim = false;
  static inline bool LifeLostQuitting = false;
  // Seconds a due refill panel waits (and waits again while a stadium unlocks).
  static inline float refillPanelDelay = 2.0f;

  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Transform> currencyBarPlaceholder;
  engine::Ref<AnimatedTextUpdater> MedalsCounterText;
  engine::Ref<engine::ui::Text> currentStageStarsText;
  engine::Ref<engine::GameObject> FullscreenPanel;
  engine::Ref<engine::ui::CanvasGroup> FullscreenPanelCanvasGroup;
  engine::Ref<engine::ui::Text> stageText, completedText;
  engine::Ref<CareerTextAnimator> stageTextAnimator, completedTextAnimator;
  engine::Ref<engine::Transform> completedTextTransform;
  engine::Ref<engine::ui::CanvasGroup> completedTextCanvasGroup;
  engine::Ref<engine::Transform> healthBarAnchor;
  // The completed chapter's title plays this effect as its second line lands.
  std::string FxTemplate;
  engine::Ref<engine::Transform> fxPlaceHolder;
  engine::Ref<engine::GameObject> FxInstance;
  // Layout parts of the old and the new career variant.
  engine::Ref<engine::GameObject> medalContainerControl, countryPanelControl, countryPanelGroupA;
  std::array<engine::Ref<UICareerFriend>, 3> friendsAboveUi, friendsBellowUi;
  engine::Ref<Career3DProgressBar> progressBar;
  // The rank-reward entry: made from its template under `contentTransform`
  // the first time the rank track reports during a visit.
  engine::Ref<engine::Transform> contentTransform;
  std::string prizesEntryPointGO;
  engine::Ref<UICareerRewardsEntry> careerRewardsEntry;

  std::string pageToGo;
  bool exiting = false;
  bool backButtonPressed = false;
  bool careerAvailable = false;
  bool firstUpdate = false;
  bool blackScreenEnded = false;
  bool hasStarsToAnimate = true;
  float enteringCareerSoundTimer = -1;
  std::shared_ptr<CareerChapterUiData> currentChapter;
  int32_t updatedMedalsValue = 0;

  // The page the interface holds, or null.
  static UICareer3DPage* Current();
  static bool CanTap() { return canTap; }
  // The player is leaving the career: stages take no taps meanwhile.
  static bool BackButtonPressed();
  // The rank entry's stars: one flies from a world point to the entry; the
  // entry's bar counts them.
  static void SpawnStarsForEntry(engine::Vector3 worldSpawnPoint);
  static void IncrementRewardsEntry(int32_t stars);
  // The entry appears with the rank track's first status of the visit; the
  // pages that open the career call this before going.
  static void RegisterListener();
  void InstantiatePrizesEntryPoint();

  void Signal_OnShow();
  void Signal_OnHide();
  void ShowCareer();
  void ShowCareerRefillPanel();
  void Signal_OnBackRelease();
  void GoToModeSelectionPage();
  void SetLayoutBasedOnABTest(bool newCareerLogic);
  void GoToPageInternal(const std::string& pageName);
  bool CheckChangePageAnimationEnded();
  void UpdateFriendsAboveAndBelow();
  void SetStageStarsText();
  void SetStageStarsText(int32_t chapterId);
  void UpdateMedals();
  std::shared_ptr<CareerChapterUiData> GetCurrentVisualizedChapter() const;
  // Shows the bar briefly and brings the view back to the player's stage.
  void ResetViewOnPlayer();
  void AnimateFinalText(const std::string& stageName, const std::string& completedName, float delay);

  void OnSoftCurrencyPlusRelease() { OnCurrencyPlus(); }
  void OnHardCurrencyPlusRelease() { OnCurrencyPlus(); }
  void OnShopPopupAppearing();
  void OnShopPopupAppeared();
  void OnShopPopupRemoved();
  // The player's picture has arrived: the map's label shows it.
  void OnPlayerAvatarReceived();

  void OnConnectionAcquired() override {}
  void OnConnectionLost(bool requested) override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void OnCurrencyPlus();
  void PlayTitleEffect();
  static engine::Routine RefillRetry(engine::Ref<UICareer3DPage> self, float delay);
  static engine::Routine FinalTextRoutine(engine::Ref<UICareer3DPage> self, std::string stageName,
                                          std::string completedName, float delay);
  engine::EventToken enterToken_ = 0, exitToken_ = 0;
  bool subscribed_ = false;
  // The map's label and scroller feed the progress bar.
  void LinkProgressBar(Career3DManager* map);
  void UnlinkProgressBar();
  void SetupProgressBarPoints();
  engine::Ref<Career3DManager> linkedMap_;
  static void UnregisterListener();
  static inline engine::EventToken ranksToken_ = 0;
  engine::EventToken labelToken_ = 0, dragBeginToken_ = 0, movementEndedToken_ = 0, positionToken_ = 0;
};
