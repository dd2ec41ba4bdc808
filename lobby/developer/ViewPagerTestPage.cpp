/*
 * Fills a pager page from the data it is shown with: a kit whose banner template is at hand
 * replaces the page's children with the banner, and other data only changes the text.
 */
#include "lobby/developer/ViewPagerTestPage.h"

#include <memory>
#include <string>

#include "config/records/OfficialKitRecords.h"
#include "economy/OfficialKitsManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void ViewPagerTestPage::Fields(engine::FieldVisitor& v) {
  ViewPagerPage::Fields(v);
  v.Field("TextField", TextField);
  v.Field("myRectTransform", myRectTransform);
}

void ViewPagerTestPage::OnCreate(engine::Rect rect) {
  if (engine::ui::RectTransform* own = myRectTransform.get()) own->SetSizeDelta({rect.width, rect.height});
}

void ViewPagerTestPage::OnShowPage(int32_t position, const std::any& data) {
  // The pointer form of any_cast gives null for another type instead of throwing, so foreign data
  // ends at the last text.
  const auto* kit = std::any_cast<std::shared_ptr<OfficialKitDescription>>(&data);
  OfficialKitsManager* kits = OfficialKitsManager::Get();
  if (kit != nullptr && *kit != nullptr) {
    if (kits != nullptr && kits->HasBannerTemplate((*kit)->id)) {
      // Counts down because immediate destruction shortens the list: three children go as 2, 1, 0,
      // while counting up would skip one.
      for (int32_t i = transform()->childCount() - 1; i >= 0; --i)
        engine::DestroyImmediate(transform()->GetChild(i)->gameObject());
      if (engine::GameObject* banner = kits->GetBannerInstance((*kit)->id, gameObject())) {
        banner->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        banner->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
      }
      return;
    }
    if (engine::ui::Text* text = TextField.get()) text->SetText(std::to_string(position) + " DOWNLOADING");
    return;
  }
  if (engine::ui::Text* text = TextField.get()) text->SetText(std::to_string(position) + " COMING SOON");
}

ENGINE_REGISTER_TYPE(ViewPagerTestPage, engine::Component);
