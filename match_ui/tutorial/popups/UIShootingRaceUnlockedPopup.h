#pragma once
// The legacy popup "ShootingRaceUnlockedPopup" of the guided chain: keep
// playing starts a shooting-race match on the tier keyed 1 once the exit
// animation is over (it needs a live connection).

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "ui/shell/UIPopupWatch.h"

namespace engine {
class Animator;
}  // namespace engine
namespace engine::ui {
class Text;
}  // namespace engine::ui
class UIPopup;

class UIShootingRaceUnlockedPopup : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPopupName = "ShootingRaceUnlockedPopup";
  // The configured tier the match is played on.
  static constexpr int32_t kTierKey = 1;
  static int32_t pageExitId();

  // ---- scene data ----
  engine::Ref<engine::ui::Text> tfTitle, tfDescr, tfKeepPlaying;
  engine::Ref<engine::Animator> anim;

  bool exiting = false;
  bool startTutorial = false;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void OnEnter(UIPopup* popup);
  void Signal_BtQuitRelease();
  void Signal_BtKeepPlayingRelease();
  void ClosePopupInternal();
  void StartShootingRaceMatch();
  void OnBackButtonAction() { Signal_BtQuitRelease(); }

 private:
  void PopFromStack();

  UIPopupWatch popupWatch_;
};
