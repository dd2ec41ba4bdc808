#pragma once
// One row of the gift inbox: who sent or asked, the coins, and the accept
// button, relabelled once the exchange went through; it leaves the list with
// a short exit.

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "social/friends/UIGiftData.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class UIGiftRequestItem : public engine::MonoBehaviour {
 public:
  static constexpr float kExitSeconds = 0.3f;

  engine::Ref<engine::ui::Text> tfName, tfAmount, tfAcceptLabel;
  engine::Ref<engine::ui::Button> btAccept;
  UIGiftData uiGiftData;
  bool exitRunning = false;

  void Setup(const UIGiftData& data);
  void Signal_OnAcceptRelease();
  // Accept-all started: no single accept any more.
  void OnAcceptAll() { SetButtonsEnabled(false); }
  void OnRequestSuccess();
  void OnFacebookRequestFailure() { SetButtonsEnabled(true); }
  void StartExitAnim();
  bool ButtonsEnabled() const;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  static engine::Routine ExitRoutine(engine::Ref<UIGiftRequestItem> self);
  void SetButtonsEnabled(bool on);
  int32_t successCalls_ = 0;
};
