#pragma once
// The running event's progress as a bar: a step per stage, a round prize
// item on each stage that still pays, the life icons and "n/m" stages.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "config/records/SpecialEventReward.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "events/ActiveEventProgress.h"
#include "events/art/SpecialEventArtHold.h"
#include "events/cups/SpecialEventCupPrizeInfo.h"

namespace engine {
class Animation;
class Animator;
class GameObject;
class ParticleSystem;
class Sprite;

namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class ActiveEventState;
class LocalizedText;
class SpecialEventCupSO;
class SpecialEventDataSO;
class SpecialEventStageDescription;
class UICardContainerElements;

// One plain step of the bar.
class SpecialEventProgressUI : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::ui::Image> active, placeholder;
  engine::Ref<engine::GameObject> activeNormal, activeVip;

  void Fields(engine::FieldVisitor& visitor) override;
};

// A stage's prize on the bar: the cup when the stage gives it, the prize
// cards by their number, the coins and an extra item.
class SpecialEventProgressPrizeUI : public SpecialEventProgressUI {
 public:
  using TokenCombination = SpecialEventCupPrizeInfo::TokenCombination;

  engine::Ref<engine::ui::Image> bg;
  engine::Ref<engine::ui::RectTransform> cupContainer;
  engine::Ref<engine::GameObject> contentWithoutCupGO, contentWithCupGO;
  // Entry k lays out k + 1 cards; one set beside the cup, one without it.
  std::vector<TokenCombination> tokensCombinations, tokensCombinationsWithoutCup;
  // Small, medium and large coins, beside the cup and without it.
  std::vector<engine::Ref<engine::ui::Image>> coinsVariations, coinsVariationsWithoutCup;
  engine::Ref<engine::GameObject> extraItemContainerGO;
  engine::Ref<engine::ui::Text> extraItemCount;
  std::shared_ptr<engine::Sprite> randomCardSprite;
  float waitBeforeChangeColor = 0.1f;
  float timeForFade = 1.35f;

  // ---- run-time ----
  std::vector<engine::Ref<engine::ParticleSystem>> particleReferences;
  engine::Ref<engine::GameObject> instantiatedCup;
  bool showCup = false;

  void Fields(engine::FieldVisitor& visitor) override;
  void OnDestroy() override;
  // cupType: the stage's cup - 1; the logo goes on the cup picture.
  void Setup(const std::string& cupTemplate, const std::string& logo, int32_t cupType,
             const std::optional<std::vector<SpecialEventReward>>& rewards, bool shouldReceiveCup);
  void SetupCup(const std::string& cupTemplate, const std::string& logo, int32_t cupType);
  void SetupCards(const std::optional<std::vector<SpecialEventReward>>& rewards);
  void SetupCoins(const SpecialEventReward* coinReward);
  void SetupExtraItem(const SpecialEventReward* extraItem);
  void ToggleParticles(bool on);
  void KillRoutines();
  // Which coin picture a prize of that many coins shows: small, medium, large.
  static int32_t CoinVariation(int32_t quantity);

 private:
  engine::Routine AnimateRandomCardParticlesWithTwoGlows(engine::Ref<UICardContainerElements> cardElements);
};

class UISpecialEventProgressPanel : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTemplateName = "ui/events/SpecialEventProgressPanel";
  // The panel template the active event asks for (the VIP one for an event
  // that sells a pass); the plain panel when that template is missing.
  static std::string TemplateForActiveEvent();

  // One item of the bar as laid out: its width (the diameter for a prize)
  // and the x of its centre.
  struct BarSlot {
    bool prize = false;
    float width = 0;
    float x = 0;
  };
  // Lays a bar of `barWidth` out for the stages' prize flags.
  static std::vector<BarSlot> LayoutBar(const std::vector<bool>& prizes, float barWidth);
  // The width of the plain step `position` (counted among the plain steps)
  // of a bar with few stages, where each plain step is `width` wide.
  static float GetProgressLength(int32_t position, float width, int32_t plainSteps);
  // Whether the life icon `fromEnd` places from the last shows alive.
  static bool LifeAlive(int32_t fromEnd, int32_t maxLifes, uint32_t lifesRemaining);

  // ---- scene data ----
  engine::Ref<engine::ui::RectTransform> progressBar, lifeItemContainer;
  std::string progressItem, prizeProgressItem, lifeItemTemplate;  // template names
  engine::Ref<engine::ui::Text> currentProgressText, maxProgressText, winsText;
  engine::Ref<engine::ui::Image> bar;
  engine::Ref<LocalizedText> lostText;
  // The panel's own clips ("SPProgress@Show", "SPProgress@Text") and the
  // particles it carries on the reward page; both optional.
  engine::Ref<engine::Animation> panelAnimation;
  engine::Ref<engine::GameObject> particles;

  // ---- run-time ----
  std::vector<engine::Ref<engine::Animator>> lifeItemsList;
  std::vector<engine::Ref<SpecialEventProgressUI>> progressItemsList;
  std::shared_ptr<ActiveEventState> activeEvent;
  std::map<int32_t, std::shared_ptr<SpecialEventStageDescription>> stages;
  std::optional<ActiveEventProgress> currentProgressState;
  std::shared_ptr<SpecialEventDataSO> so;
  std::shared_ptr<SpecialEventCupSO> soCup;
  int32_t maxLifes = 0;
  int32_t maxProgress = 0;
  bool usePrevProgress = false;
  int32_t prizeCount = 0;

  void Fields(engine::FieldVisitor& visitor) override;
  void OnDisable() override;
  void OnDestroy() override;

  virtual void Setup(bool usePrev, bool interactable);
  void ClearUIItems();
  virtual void ToggleProgress();
  void ToggleLifes();
  // Plays one of the panel's clips from its start; false without the clip.
  bool PlayPanelClip(const std::string& clip);
  void ToggleParticle(bool on);
  // The VIP panel brings its VIP button in; the plain panel has none.
  virtual void AnimateVipBt() {}
  // What the panel needs of pages above it; bound by the composition root.
  struct Hooks {
    FK_HOOKS_OF("UISpecialEventProgressPanel::Hooks", Quillon::Core::Area::kEvents);
    // Hands a won stage's prize to the cup reward page; true when the
    // stage's collect popup opened first and answers for the playing state.
    FK_HOOK(handOverStagePrize, bool(int32_t stageIndex, const std::optional<std::vector<SpecialEventReward>>& rewards, bool shouldReceiveCup, bool usePrev));
  };
  static Hooks& hooks();

  // A won stage's prizes, as any panel's animation reaches it (the country
  // competition counts its points from them).
  static inline engine::Event<const std::vector<SpecialEventReward>&> OnRewardsWon;
  engine::RoutineHandle AnimateProgressRoutine{};

  // Animates from the panel's progress to `next` after `delay` seconds: lost
  // lives first (0.6 s each), else the stages won, handing their prizes over.
  virtual void AnimateProgressToState(const ActiveEventProgress& next, float delay);
  // Ends a running animation and sets the panel up again; false when none ran.
  bool StopOnGoingAnimation();
  void RemoveLastLife();

 protected:
  // Around the "activating" of a stage won by the animation; the VIP panel adds its look and item.
  virtual void BeforeStageActivates(SpecialEventProgressUI& /*item*/) {}
  virtual void AfterStageActivates(int32_t /*stageIndex*/) {}
  // After art that came once the panel was set up has painted the plain look.
  virtual void OnLateArtApplied() {}
  static void PlayNow(engine::Animator* anim, const char* state);

 private:
  void SetupUi();
  void SetupProgressBar();
  void TintProgressItems();
  void SetupPrizeCups();
  void SetupLifes();
  int32_t PositionOf(const ActiveEventProgress& progress) const;
  bool animating_ = false;
  // The art is held while the panel is set up and enabled.
  SpecialEventArtHold art_;
  static engine::Routine AnimateProgressInternal(engine::Ref<UISpecialEventProgressPanel> self, ActiveEventProgress prev,
                                                 ActiveEventProgress next, float delay);
};
