#pragma once
// Tells which player level a career stage needs: "Locked", then the reach
// text around the level number, centred as one line. It hides itself once
// its exit animation is back at rest.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine
class CareerStageData;

class UICareerLockedLevelInfoPanel : public engine::MonoBehaviour {
 public:
  struct ReachText {
    std::string prefix;
    std::string postfix;
  };
  // The text split at its first "$"; without one, all of it is the prefix.
  static ReachText SplitReachText(const std::string& localized);
  // The local x that centres the three texts from their widths.
  static float CentredX(float prefixWidth, float postfixWidth);
  static int32_t PageExitId();

  // ---- scene data ----
  engine::Ref<engine::ui::Text> tfTitle;
  engine::Ref<engine::ui::Text> tfReachLevelPrefix;
  engine::Ref<engine::ui::Text> tfReachLevelPostFix;
  engine::Ref<engine::ui::Text> tfLevel;
  engine::Ref<engine::GameObject> rootGo;
  engine::Ref<engine::Animator> anim;

  // ---- run-time state ----
  bool exiting = false;
  std::shared_ptr<CareerStageData> stageData;

  void OnShow(std::shared_ptr<CareerStageData> stage);
  void Signal_OnCloseRelease();
  void OnBackButtonAction() { Signal_OnCloseRelease(); }
  void ClosePopupInternal();
  void OnHide() {}

  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
