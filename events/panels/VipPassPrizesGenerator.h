#pragma once
// The list of what a VIP pass gives: the unlimited attempts first, then one
// row per event of the pass group that has VIP prizes. The list's section
// grows with the rows up to a share of the screen, then scrolls.

#include <string>

#include "engine/Ref.h"
#include "ui/panels/UIScenePanel.h"

namespace engine {
class FieldVisitor;
class Transform;
namespace ui {
class RectTransform;
class ScrollRect;
}  // namespace ui
}  // namespace engine

class VipPassPrizesGenerator : public UIScenePanel {
 public:
  // What a prize list is made of; the bought-pass popup has the same.
  struct PrizeList {
    std::string prizesTemplate;
    engine::Ref<engine::Transform> scrollerContent;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::ui::RectTransform> scrollSection;
    float maxSizeRelative = 0.29f;
    void Fields(engine::FieldVisitor& visitor);
  };
  static constexpr float kDefaultRowHeight = 230.0f;
  static constexpr float kFirstRowHeight = 170.0f;

  // Fills the list; `vipPassAlreadyBought` keeps only the prizes already reached.
  static void SetupPrizes(PrizeList& list, bool vipPassAlreadyBought);
  // Destroys every row.
  static void ClearPrizes(PrizeList& list);

  PrizeList prizeList;

  void Fields(engine::FieldVisitor& visitor) override;
  void OnDisable() override;
  virtual void SetupPrizes(bool vipPassAlreadyBought) { SetupPrizes(prizeList, vipPassAlreadyBought); }
};
