/*
 * Declares a popup whose prize records pass down through three layers. The popup keeps the records
 * it gave the list, the list adapter holds them in a data store, and a views holder links a list
 * entry to the cell component that draws the record. The popup also carries the purchase side: the
 * product id, the price button and a subscription that StopListening is there to end.
 */
#pragma once
// Sells the premium pass with the premium prizes of every rank already
// reached, in a horizontal list, beside the pass's price.

#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/RecyclingDataStore.h"
#include "engine/ui/RecyclingView.h"
#include "seasonpass/UISeasonItemData.h"
#include "ui/shell/UIDynamicPopup.h"
#include "ui/widgets/SnappingListView.h"

namespace engine {
class GameObject;
class Material;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class CountdownShower;
class UISeasonItemExclusiveText;

// One prize cell of the list.
class UISeasonPrizeIncentivizer : public engine::MonoBehaviour {
 public:
  std::string exclusiveTextTemplate;
  engine::Ref<engine::ui::RectTransform> exclusiveTextRect;
  engine::Ref<engine::GameObject> raysGO;
  engine::Ref<engine::ui::Text> tfQuantity;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<UISeasonItemExclusiveText> exclusiveTextInstance;

  void Setup(const UISeasonItemData& data);
  void Awake() override;
  void Fields(engine::FieldVisitor& visitor) override;
};

class SeasonPrizeIncentivizerViewsHolder : public engine::ui::ViewsHolder {
 public:
  engine::Ref<UISeasonPrizeIncentivizer> prize;
  void CollectViews() override;
};

class SeasonPrizeIncentivizerListAdapter : public SnappingListView {
 public:
  // Starts out null, so code that reads it must test it first, as GetItemsCount does.
  std::unique_ptr<engine::ui::RecyclingDataStore<UISeasonItemData>> Data;

  // Takes the vector by value, so a caller may move its records in or go on using its own.
  void Initialize(std::vector<UISeasonItemData> customizationItemData);
  void OnDataRetrieved(std::vector<UISeasonItemData> newItems);
  int32_t GetActualItemIdx() const;
  UISeasonPrizeIncentivizer* GetItemByIndex(int32_t index) const;

  // Without a store the list counts as empty, so asking for the count before the records arrive
  // gives 0.
  int32_t GetItemsCount() const override { return Data ? Data->Count() : 0; }
  std::unique_ptr<engine::ui::ViewsHolder> CreateViewsHolder(int32_t itemIndex) override;
  void UpdateViewsHolder(engine::ui::ViewsHolder& holder) override;
};

class UISeasonPassIncentivizerPopup : public UIDynamic::UIDynamicPopup {
 public:
  engine::Ref<engine::ui::Text> tfTitle, tfDescription, tfUp, tfSubUp;
  engine::Ref<CountdownShower> countDownShower;
  engine::Ref<engine::ui::Text> tf12h, tf4h, tfUnlockFaster, tfRank;
  engine::Ref<engine::ui::Image> rankImg;
  engine::Ref<SeasonPrizeIncentivizerListAdapter> listAdapter;
  engine::Ref<engine::ui::Text> tfButton;
  engine::Ref<engine::ui::Button> btPurchase;
  engine::Ref<engine::ui::Image> btImage;
  std::shared_ptr<engine::Material> greyMat;
  std::string purchaseID;

  void Show() override;
  void SetupPrice();
  void InitializeScroller();
  void Hide(bool animate) override;
  void Signal_OnSignalButtonRelease();
  void PurchaseInternal();
  void OnSeasonStatusChanged();
  // The records the list was last given.
  const std::vector<UISeasonItemData>& Records() const { return records_; }

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void StopListening();
  // Records() returns a reference to this member, so a caller must not hold it beyond the popup's
  // life.
  std::vector<UISeasonItemData> records_;
  // The 0 is only a start value; listening_, which starts false, tells whether a subscription is
  // held.
  engine::EventToken statusToken_ = 0;
  bool listening_ = false;
};
