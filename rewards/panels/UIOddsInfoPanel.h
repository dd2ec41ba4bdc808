#pragma once
// The popup that discloses what a section's purchases may hold, with a link
// to the full odds page.

#include <cstdint>
#include <optional>
#include <string>

#include "config/records/OddsInfoData.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/panels/UIScenePanel.h"

namespace engine {
class Animator;
}  // namespace engine
namespace engine::ui {
class Text;
}  // namespace engine::ui

class UIOddsInfoPanel : public UIScenePanel {
 public:
  // Only a well-formed https address leaves the game; another is logged and refused.
  static bool IsOpenableLink(const std::string& link);
  static bool OpenLink(const std::string& link);

  engine::Ref<engine::ui::Text> tfTitle, tfDescr, tfBtLabel;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> descrBg, root, btLink;
  int32_t minimumPopupHeight = 0;
  std::optional<OddsInfoEntryConfig> infoData;
  bool exiting = false;
  bool pageInitialized = false;
  bool sizeInitialized = false;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Update() override;

  using UIScenePanel::OnHide;
  using UIScenePanel::OnShow;
  void OnShow(int32_t section);
  void PageInitialize() { pageInitialized = true; }

  void Signal_OnContinueRelease();
  void OnBackButtonAction() { Signal_OnContinueRelease(); }
  void Signal_GoToLink();

 private:
  void FitToText();
  void Close();
};
