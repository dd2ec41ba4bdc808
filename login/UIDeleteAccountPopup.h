#pragma once
// Explains what deleting the account means and confirms the request.

#include <string>

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

class UIDeleteAccountPopup : public UIDynamic::UIDynamicPopup {
 public:
  engine::Ref<engine::ui::Text> tfDesc;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  // Its own close: the element on top may be another one.
  void Signal_OnButtonClose() override;
  void Show() override;
  // The localized text with every "$" replaced by the grace period in days.
  static std::string GetContentText(const std::string& key);
  void Signal_OnDeleteAccount();
  void Signal_OnReadMore();
};
