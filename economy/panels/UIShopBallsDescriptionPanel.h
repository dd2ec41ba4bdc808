#pragma once
// Describes a ball card of the deals, or a daily deal's ball: the cards left,
// the price of the next card and the button that buys one card.

#include <cstdint>
#include <memory>
#include <string>

#include "customization/BallById.h"
#include "economy/DailyDealsManager.h"
#include "economy/DealsManager.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class BallObj;
class UIShopBallItem;

class UIShopBallsDescriptionPanel : public UIDynamic::UIDynamicPanel,
                                    public DealsManager::IListener,
                                    public DailyDeals::IDealsListener {
 public:
  engine::Ref<engine::ui::Text> tfTitle, tfLeft, tfLeftLabel, tfBuyLabel, tfCost, tfMoreDesc;
  engine::Ref<engine::ui::Image> currencyIcon;
  // The ball's card as the shop shows it.
  engine::Ref<UIShopBallItem> ballItem;
  engine::Ref<engine::ui::Button> btClose;

  int32_t cardIdx = -1;
  std::string dealId;
  bool isNewDeal = false;
  // By id: a new session rebuilds the balls' table under an open panel.
  BallById ballObj;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Update() override;
  void OnDestroy() override;

  void Setup(int32_t idxCard);
  void OnShowForNewDeal(const std::string& deal);
  void Hide(bool animate) override;
  void Signal_OnCloseRelease();
  void OnBackButtonAction() { Signal_OnCloseRelease(); }
  void Signal_OnBuyRelease();

  void OnDealsChanged() override;
  void OnDealsAreEnding() override;
  void OnDealCardUpdated(int32_t idx, const DealsManager::ShopCard& card) override;
  void OnDealCardUpdated(const std::string& id, const std::shared_ptr<DailyDeals::DailyOffer>& card) override;

 private:
  void FillCard();
  void FillOffer(const DailyDeals::DailyOffer& offer);
  void ShowLeft(int32_t left, int32_t price, const std::string& currency);
  void ShowBall(bool animate);
  void UnsubscribeDaily();
  bool dealsSubscribed_ = false;
  bool dailySubscribed_ = false;
};
