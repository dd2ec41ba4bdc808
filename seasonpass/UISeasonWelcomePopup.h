#pragma once
// The season pass's introduction, shown the first time a season page opens.

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine::ui {
class HorizontalLayoutGroup;
class Image;
class Text;
}  // namespace engine::ui
class CorvellSeasonBundleData;

class UISeasonWelcomePopup : public UIDynamic::UIDynamicPopup {
 public:
  engine::Ref<engine::ui::Text> tfTitle, tfEarn, tfPointsRight, tfPointsDown, tfDescription, tfUnlockFaster, tf12h, tf4h;
  engine::Ref<engine::ui::Image> p1, p2, p3, prizePack, badgeIcon;
  engine::Ref<engine::ui::HorizontalLayoutGroup> horizontalGroup;

  void Show() override;
  void SetupTexts(const CorvellSeasonBundleData* data);
  void Fields(engine::FieldVisitor& visitor) override;
};
