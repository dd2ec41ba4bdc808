#pragma once
// The carousel of the promotion engine's active shop offers. It decides at
// creation whether it is open (forceSize plus its title and footer high) or
// collapsed to nothing; offers that start or end later wait for the next build.

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "core/Hook.h"
#include "engine/Ref.h"
#include "ui/widgets/UIScrollableArea.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class LayoutElement;
class RectTransform;
class Text;
}  // namespace engine::ui
class ShopSectionData;

class UIShopOfferSection : public UIScrollableArea {
 public:
  struct Hooks {
    FK_HOOKS_OF("UIShopOfferSection::Hooks", Quillon::Core::Area::kPromotions);
    // The promotion engine has active offers for the shop's offers section.
    FK_HOOK(hasActiveOffers, bool());
    // The carousel is shown: the small promotion badge hears the shop was entered.
    FK_HOOK(onShopEnter, void());
  };
  static Hooks& hooks();

  engine::Ref<engine::ui::RectTransform> titleRect, contentRect, footerRect, sectionRect;
  engine::Ref<engine::ui::Text> tfSectionTitle;
  engine::Ref<engine::ui::LayoutElement> layoutElement;
  engine::Ref<engine::GameObject> PromoDisplayGo;

  std::shared_ptr<ShopSectionData> sectionData;
  bool isSectionVisible = false;
  float openHeight = 0.0f;

  void Fields(engine::FieldVisitor& v) override;
  void OnCreate(const std::any& data, UIRuvivaScroller* scroller, const std::string& extraData) override;
  void OnRefreshData(const std::any& /*data*/) override {}
  bool OnInstantiate(int32_t /*phase*/) override { return true; }
  bool OnShow(int32_t phase) override;
  void OnHide() override;
  void OnDestroy() override;
  void OnScroll(float /*from*/, float /*to*/) override {}

  void SetupSectionHeight();
  void ShowSection();
  void CollapseSection();
};
