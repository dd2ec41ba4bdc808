#pragma once
// The legacy popup shown before an event starts: the start countdown, the
// level requirement and, for events with a VIP pass, the pass section (owned,
// or the offer to become VIP). It closes by itself once the event starts.

#include <cstdint>
#include <memory>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "events/art/SpecialEventArtHold.h"
#include "ui/panels/UIScenePanel.h"
#include "ui/shell/UIPopupWatch.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Image;
}  // namespace ui
}  // namespace engine
class ActiveEventState;
class CountdownShower;
class LocalizedText;
class SpecialEventDataSO;
class UIPopup;

class UISpecialEventStartPopup : public UIScenePanel {
 public:
  static constexpr const char* kPopupName = "SpecialEventStartPopup";
  static int32_t pageExitId();

  // ---- scene data ----
  engine::Ref<engine::Animator> anim;
  engine::Ref<LocalizedText> eventName, desc, endLabel, requiresLabel, requiresValue, customLabel;
  engine::Ref<CountdownShower> endTimmer;
  engine::Ref<engine::GameObject> uiParticlePlaceHolder;
  engine::Ref<engine::ui::Image> logo;
  engine::Ref<engine::GameObject> vipSectionContainer;
  engine::Ref<LocalizedText> tfVipPassDesc, tfVipPassLabel, tfNew;
  engine::Ref<engine::GameObject> vipBt, lockedSectionContainer, bottomExtension;

  // ---- run-time ----
  engine::Ref<engine::GameObject> uiParticleEffect;
  std::shared_ptr<ActiveEventState> activeEvent;
  std::shared_ptr<SpecialEventDataSO> so;
  bool exiting = false;
  bool setupedUi = false;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The popup's show, beside the registry's OnShow().
  using UIScenePanel::OnShow;
  virtual void OnShow(UIPopup* popup);
  void SetupUi();
  void ClosePopupInternal();
  void Signal_OnCloseRelease();
  void OnBackButtonAction() { Signal_OnCloseRelease(); }
  void Signal_OnVipPassRelease();

 private:
  void ShowEventEffect();
  void OnArtArrived(std::shared_ptr<SpecialEventDataSO> data);
  UIPopupWatch popupWatch_;
  SpecialEventArtHold art_;
};
