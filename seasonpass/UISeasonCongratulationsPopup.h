#pragma once
// The season pass is complete: the final badge with its rays. A player
// without the pass is offered it when the popup closes.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "ui/shell/UIAnimatedPopup.h"

namespace engine {
class GameObject;
class Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class UIPopup;
class UISeasonItemRays;

class UISeasonCongratulationsPopup : public UIAnimatedPopup {
 public:
  engine::Ref<engine::ui::Text> tfTitle, tfCompleted, tfDesc, tfBtn;
  engine::Ref<engine::GameObject> loadingIcon;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<UISeasonItemRays> rays;
  int32_t ID = -1;

  void OnShow(UIPopup* popup);
  void SetupTexts();
  void SetupBadgeIcon(std::shared_ptr<engine::Sprite> sprite);
  void Signal_OnContinueRelease();
  void OnBackButton() { OnBackButtonAction(); }
  void OnBackButtonAction() { Signal_OnContinueRelease(); }
  void OnPackageLoadInRAMEnded(const std::string& packageName);
  void OnExitAnimationEnded() override;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Ref<UIPopup> popup_;
  bool waitingForBadge_ = false;
};
