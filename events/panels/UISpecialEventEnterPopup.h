#pragma once
// The legacy popup "SpecialEventEnterPopup": the running event's name, texts,
// end countdown, level requirement and an enter button offering the free or
// the paid entry. The entry (request 145 or the ticket purchase) is made once
// the closing animation is over, so the popup is gone by then.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "events/art/SpecialEventArtHold.h"
#include "ui/WaitGuard.h"
#include "ui/panels/UIScenePanel.h"
#include "ui/shell/UIPopupWatch.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class ActiveEventState;
class CountdownShower;
class LocalizedText;
class SpecialEventDataSO;
class UIPopup;

class UISpecialEventEnterPopup : public UIScenePanel {
 public:
  static constexpr const char* kPopupName = "SpecialEventEnterPopup";
  static int32_t pageExitId();
  static int32_t lockedId();
  // An entry or a ticket purchase was started; the connection opens the
  // progress page at the server's next event update and clears it.
  static inline bool ShouldShowProgressPage = false;
  // The event effect's radius on screens taller than the canvas's reference shape.
  static constexpr float MAX_RADIUS = 81.06f;
  static constexpr float MIN_RADIUS = 64.75f;
  // The effect's radius for a screen of height/width `screenRatio` under a canvas of
  // reference height/width `referenceRatio`; none: the effect keeps its own.
  static std::optional<float> FittedRadius(float screenRatio, float referenceRatio);
  // From the tap that opens an entry popup or page until it shows.
  static constexpr const char* kOpeningWait = "special event entry opening";

  // ---- scene data ----
  engine::Ref<engine::Animator> anim;
  engine::Ref<LocalizedText> eventName, desc, endLabel, requiresLabel, requiresValue, customLabel, firstEntry;
  engine::Ref<CountdownShower> endTimmer;
  engine::Ref<engine::GameObject> endsInPanel, requiresPanel, firstEntryPanel, enterCashGo, freeEntryGO, costEntryGO;
  engine::Ref<engine::ui::Image> logo;
  engine::Ref<engine::ui::Button> enterBtn, lockedButton;
  engine::Ref<engine::ui::CanvasGroup> enterBtnCanvas;
  engine::Ref<engine::ui::Text> btEnterText;
  engine::Ref<engine::GameObject> uiParticlePlaceHolder;

  // ---- run-time ----
  std::shared_ptr<ActiveEventState> activeEvent;
  std::shared_ptr<SpecialEventDataSO> so;
  bool exiting = false;
  bool entering = false;
  bool setupedUi = false;
  bool entryClicked = false;
  engine::Ref<engine::Animator> lockedButtonAnimator;
  // The event's effect under the placeholder, while the popup shows.
  engine::Ref<engine::GameObject> uiParticleEffect;
  // Inputs stay off while the popup plays its way out.
  WaitGuard closing;
  static constexpr double kClosingDeadline = 5.0;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The popup's show and hide, beside the registry's OnShow() and OnHide().
  using UIScenePanel::OnShow;
  using UIScenePanel::OnHide;
  virtual void OnShow(UIPopup* popup);
  void OnHide(UIPopup* popup);
  virtual void SetupUi();
  // Closes at once, without its exit.
  void ForceClosing();
  void HideEventParticles();
  void ClosePopupInternal();
  void Signal_OnCloseRelease();
  virtual void Signal_OnEnterRelease();
  // Whether the shown entry costs nothing: the event's free ticket here.
  virtual bool EntryIsFree() const;
  void Signal_OnLockedRelease();
  // Puts the padlock back at rest, so the next showing does not start mid-shake.
  void CheckPadlockAnim();
  void OnBackButtonAction() { Signal_OnCloseRelease(); }

 private:
  void PopFromStack();
  void Enter();
  void ShowEventEffect();
  void FitEffectRadius();
  void PlayEventEffect();
  void StopEventEffect();
  void OnArtArrived(std::shared_ptr<SpecialEventDataSO> data);
  SpecialEventArtHold art_;
  UIPopupWatch popupWatch_;
};
