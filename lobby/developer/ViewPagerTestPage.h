#pragma once
// A pager page for trying out the official kits' banners: a kit shows its
// banner, or that it is downloading; anything else is coming soon.

#include <any>
#include <cstdint>

#include "engine/Ref.h"
#include "ui/widgets/ViewPagerPage.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class ViewPagerTestPage : public ViewPagerPage {
 public:
  engine::Ref<engine::ui::Text> TextField;
  engine::Ref<engine::ui::RectTransform> myRectTransform;

  void Fields(engine::FieldVisitor& v) override;
  void OnCreate(engine::Rect rect) override;
  // The data: a std::shared_ptr<OfficialKitDescription>.
  void OnShowPage(int32_t position, const std::any& data) override;
  void OnDestroy() override {}
};
