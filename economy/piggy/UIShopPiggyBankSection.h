#pragma once
// The piggy bank in the scrolling shop: its level, its bar, its rewards and
// the price that opens it. Not full, the open button is greyed and only
// explains itself in a balloon; full, it buys the bank.

#include <any>
#include <cstdint>
#include <memory>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/widgets/UIScrollableArea.h"

class ReroraMissionProgressBar;
class ShopSectionData;
class UIPiggyBankIcon;
class UIPiggyRewards;
namespace engine {
class Material;
}
namespace engine::ui {
class Image;
class LayoutElement;
class RectTransform;
class Text;
}  // namespace engine::ui

class UIShopPiggyBankSection : public UIScrollableArea {
 public:
  static constexpr float kBalloonSeconds = 2.0f;

  // ---- scene data ----
  engine::Ref<engine::GameObject> strokeFull, strokeEmpty, bottomStroke, blackStroke, titleFull, titleEmpty;
  engine::Ref<engine::ui::Text> costText, levelText;
  engine::Ref<UIPiggyRewards> piggyRewards;
  engine::Ref<UIPiggyBankIcon> piggyIcon;
  engine::Ref<ReroraMissionProgressBar> progressBar;
  engine::Ref<engine::ui::Image> btOpen, cashImage;
  std::shared_ptr<engine::Material> greyMat;
  engine::Ref<engine::ui::RectTransform> btCostRt;
  float lowPriceXPos = 0, midPriceXPos = 0, highPriceXPos = 0;
  engine::Ref<engine::GameObject> openBagBubble;
  engine::Ref<engine::ui::RectTransform> contentRT;
  engine::Ref<engine::ui::LayoutElement> layoutElement;
  float headerSizeWithoutSpace = 479.0f;
  float headerSizeWithSpace = 517.0f;

  bool baloonShowing = false;
  bool isFull = false;
  int32_t priceToOpen = 0;

  // The open button and the cash image are drawn greyed while the bank fills.
  bool Greyed() const { return greyed_; }

  bool ShouldExist() override;
  void OnCreate(const std::any& data, UIRuvivaScroller* scroller, const std::string& extraData) override;
  void OnRefreshData(const std::any& /*data*/) override {}
  bool OnInstantiate(int32_t phase) override;
  bool OnShow(int32_t phase) override;
  void OnHide() override;
  void OnDestroy() override {}
  void OnScroll(float /*from*/, float /*to*/) override {}

  void signal_OnOpenRelease();
  void Signal_OnInfoRelease();
  void ShowBaloon();
  void DisableBalloon();
  void SetupBuyButton(int32_t rank);

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Routine CloseBalloonLater();
  std::shared_ptr<ShopSectionData> myData_;
  bool greyed_ = false;
};
