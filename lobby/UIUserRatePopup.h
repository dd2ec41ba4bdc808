#pragma once
// The game's own rate popup, shown when the native rate library asks for
// one. Exactly one of the library's two decisions runs per popup: rate when
// the rate button closed it, cancel however else it closed.

#include <functional>
#include <vector>

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

class UIUserRatePopup : public UIDynamic::UIDynamicPopup {
 public:
  engine::Ref<engine::ui::Text> ContentText;
  std::vector<engine::Ref<engine::GameObject>> AndroidDisabledItems;
  bool inputEnabled = true;

  void Setup(std::function<void()> rate, std::function<void()> cancel);
  void Show() override;
  void Signal_OnRateRelease();
  void ClosePopupInternal() override;
  void OnExitAnimationEnded() override;
  void ManageBackButton() override { ClosePopupInternal(); }
  void Signal_OnButtonClose() override { ClosePopupInternal(); }

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  // Reports the close to the rate manager and runs cancel unless rate ran.
  void Decide();
  bool rateSelected = false;
  bool decided = false;
  std::function<void()> rateBehaviour;
  std::function<void()> cancelBehaviour;
};
