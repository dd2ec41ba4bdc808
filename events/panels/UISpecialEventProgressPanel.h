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

namespace engine {
class Animation;
class Animator;
class GameObject;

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

// One plain step of the bar.
class SpecialEventProgressUI : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::ui::Image> active, placeholder;
  engine::Ref<engine::GameObject> activeNormal, activeVip;

  void Fields(engine::FieldVisitor& visitor) override;
};

// A stage's prize on the bar: coins, an extra item, with or without the cup.
class SpecialEventProgressPrizeUI : public SpecialEventProgressUI {
 public:
  engine::Ref<engine::ui::Image> bg;
  engine::Ref<engine::GameObject> contentWithoutCupGO, contentWithCupGO;
  engine::Ref<engine::GameObject> coinsSmall, coinsMedium, coinsLarge;
  engine::Ref<engine::GameObject> extraItemContainerGO;
  engine::Ref<engine::ui::Text> extraItemCount;
  bool showCup = false;

  void Fields(engine::FieldVisitor& visitor) override;
  void Setup(const std::optional<std::vector<SpecialEventReward>>& rewards, bool shouldReceiveCup);
  // Which coin picture a prize of that many coins shows: small, medium, large.
  static int32_t CoinVariation(int32_t quantity);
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
  static void PlayNow(engine::Animator* anim, const char* state);

 private:
  void SetupUi();
  void SetupProgressBar();
  void TintProgressItems();
  void SetupLifes();
  int32_t PositionOf(const ActiveEventProgress& progress) const;
  bool animating_ = false;
  // The art is held while the panel is set up and enabled.
  SpecialEventArtHold art_;
  static engine::Routine AnimateProgressInternal(engine::Ref<UISpecialEventProgressPanel> self, ActiveEventProgress prev,
                                                 ActiveEventProgress next, float delay);
};
