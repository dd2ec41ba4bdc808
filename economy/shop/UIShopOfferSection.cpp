/*
 * Opens or collapses the shop's offer section depending on whether the promotion hook reports
 * active offers. OnCreate makes that choice through SetupSectionHeight and records it in
 * isSectionVisible, which OnShow and OnHide then follow. Those two switch just the content, so an
 * open section keeps its height while hidden.
 */
#include "economy/shop/UIShopOfferSection.h"

#include "config/records/ShopSectionData.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"

ENGINE_REGISTER_TYPE(UIShopOfferSection, UIScrollableArea);

namespace {

float Height(const engine::Ref<engine::ui::RectTransform>& rect) { return rect ? rect->sizeDelta().y : 0.0f; }

void Show(const engine::Ref<engine::ui::RectTransform>& rect, bool shown) {
  if (rect) rect->gameObject()->SetActive(shown);
}

}  // namespace

// The one shared set of hooks, made on the first call.
UIShopOfferSection::Hooks& UIShopOfferSection::hooks() {
  static Hooks h;
  return h;
}

// openHeight and isSectionVisible are not listed, as they are worked out at run time.
void UIShopOfferSection::Fields(engine::FieldVisitor& v) {
  UIScrollableArea::Fields(v);
  v.Field("titleRect", titleRect);
  v.Field("contentRect", contentRect);
  v.Field("footerRect", footerRect);
  v.Field("sectionRect", sectionRect);
  v.Field("tfSectionTitle", tfSectionTitle);
  v.Field("layoutElement", layoutElement);
  v.Field("PromoDisplayGo", PromoDisplayGo);
}

void UIShopOfferSection::OnCreate(const std::any& data, UIRuvivaScroller* /*scroller*/, const std::string& /*extraData*/) {
  const auto* section = std::any_cast<std::shared_ptr<ShopSectionData>>(&data);
  if (section == nullptr || !*section) {
    // Without its record the section takes no room.
    engine::Debug::LogError("Initialized with wrong data type!");
    CollapseSection();
    return;
  }
  sectionData = *section;
  SetupSectionHeight();
  if (tfSectionTitle) tfSectionTitle->SetText(LocalizationManager::Localized("promo_special_offer"));
  // Relies on SetupSectionHeight having just set isSectionVisible.
  if (PromoDisplayGo) PromoDisplayGo->SetActive(isSectionVisible);
}

void UIShopOfferSection::SetupSectionHeight() {
  // An unset hook counts as no offers, so the section collapses.
  if (hooks().hasActiveOffers && hooks().hasActiveOffers())
    ShowSection();
  else
    CollapseSection();
}

void UIShopOfferSection::ShowSection() {
  Show(titleRect, true);
  Show(footerRect, true);
  // A forceSize of 500 with a title of 80 and a footer of 20 gives 600. Without a record, 400
  // stands in for forceSize.
  openHeight = (sectionData ? sectionData->forceSize : 400.0f) + Height(titleRect) + Height(footerRect);
  if (sectionRect) sectionRect->SetSizeDelta({sectionRect->sizeDelta().x, openHeight});
  // The layout element gets the same height as the rect, so the two agree on the room taken.
  if (layoutElement) layoutElement->SetPreferredHeight(openHeight);
  Show(contentRect, true);
  isSectionVisible = true;
}

void UIShopOfferSection::CollapseSection() {
  Show(titleRect, false);
  Show(footerRect, false);
  if (sectionRect) sectionRect->SetSizeDelta({sectionRect->sizeDelta().x, 0.0f});
  if (layoutElement) layoutElement->SetPreferredHeight(0.0f);
  Show(contentRect, false);
  isSectionVisible = false;
}

bool UIShopOfferSection::OnShow(int32_t /*phase*/) {
  if (isSectionVisible) {
    Show(contentRect, true);
    // Runs on every show of an open section; a collapsed one does not report the shop as entered.
    if (hooks().onShopEnter) hooks().onShopEnter();
  }
  return true;
}

void UIShopOfferSection::OnHide() {
  if (isSectionVisible) Show(contentRect, false);
}

void UIShopOfferSection::OnDestroy() {
  if (PromoDisplayGo) PromoDisplayGo->SetActive(false);
}
