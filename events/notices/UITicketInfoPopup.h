#pragma once
// The popup that explains event tickets; it only closes, by its button or
// the back key, once its exit has played.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "ui/shell/UIPopupWatch.h"

namespace engine {
class Animator;
}  // namespace engine
class UIPopup;

class UITicketInfoPopup : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPopupName = "TicketInfoPopup";
  // The popup animator's rest state, where its exit ends.
  static int32_t pageExitId();

  engine::Ref<engine::Animator> anim;
  bool exiting = false;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void OnEnter(UIPopup* popup);
  void Signal_BtQuitRelease();
  void OnBackButtonAction() { Signal_BtQuitRelease(); }
  void ClosePopupInternal();

 private:
  UIPopupWatch popupWatch_;
};
