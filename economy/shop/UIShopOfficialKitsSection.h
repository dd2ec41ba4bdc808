#pragma once
// The official kits in the scrolling shop: a horizontal pager with one page
// per kit, in the order set for the player's country, and a last page that
// announces more kits. While the player drags the pager the shop does not
// scroll.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/OfficialKitsManager.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "ui/widgets/UIScrollableArea.h"

class ShopSectionData;
class UIRuvivaScroller;
class ViewPager;
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class UIShopOfficialKitsSection : public UIScrollableArea {
 public:
  static constexpr const char* kSectionName = "Kits";
  // The pager's own height between the title and the footer.
  static constexpr float kPagerHeight = 350.0f;

  // ---- scene data ----
  engine::Ref<engine::ui::RectTransform> titleTransform, footerTransform;
  engine::Ref<engine::ui::Text> tfSectionName, tfSectionDescription;
  engine::Ref<ViewPager> viewPager;

  // ---- state ----
  std::shared_ptr<ShopSectionData> myData;
  engine::Ref<UIRuvivaScroller> ruvivaScrollerReference;

  // The kits and the closing text the pager shows.
  const std::vector<OfficialKitsManager::ListEntry>& Kits() const { return kits_; }

  // The page to open on: the kit named, else the new kit while its bubble
  // shows, else the first discounted kit, else the first page.
  static int32_t GetInitalPageIndex(const std::vector<OfficialKitsManager::ListEntry>& kits,
                                    const std::string& customStartingKit);

  void OnCreate(const std::any& data, UIRuvivaScroller* scroller, const std::string& dynamicExtraData) override;
  void OnRefreshData(const std::any& /*data*/) override {}
  bool OnInstantiate(int32_t /*phase*/) override { return true; }
  bool OnShow(int32_t phase) override;
  void OnHide() override;
  void OnDestroy() override;
  void OnScroll(float /*from*/, float /*to*/) override {}

  void Fields(engine::FieldVisitor& v) override;

 private:
  void SetOwnHeight(float height);
  void AllowShopScroll(bool allowed);

  std::vector<OfficialKitsManager::ListEntry> kits_;
  engine::EventToken dragStartedToken_ = 0, dragEndedToken_ = 0;
};
