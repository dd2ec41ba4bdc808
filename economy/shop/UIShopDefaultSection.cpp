#include "economy/shop/UIShopDefaultSection.h"

#include <fmt/format.h>

#include "config/records/ProductData.h"
#include "config/records/ShopSectionData.h"
#include "economy/ZeviveDoVari.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"

ENGINE_REGISTER_TYPE(UIShopDefaultSection, UIScrollableArea);

void UIShopDefaultSection::Fields(engine::FieldVisitor& v) {
  UIScrollableArea::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("itemsContainer", itemsContainer);
  v.Field("rowHeight", rowHeight);
}

std::string UIShopDefaultSection::RowText(const ProductData& product) {
  std::string price;
  if (product.currency == "coins" || product.currency == "cash") {
    price = fmt::format("{} {}", product.price, product.currency);
  } else if (ZeviveDoVari* purchases = ZeviveDoVari::Instance()) {
    price = purchases->GetPriceString(product.id);
  }
  return fmt::format("{} x{}  {}", product.id, product.amount, price);
}

void UIShopDefaultSection::OnCreate(const std::any& data, UIRuvivaScroller* /*scroller*/, const std::string& /*extraData*/) {
  const auto* section = std::any_cast<std::shared_ptr<ShopSectionData>>(&data);
  section_ = section != nullptr ? *section : nullptr;
}

void UIShopDefaultSection::OnRefreshData(const std::any& data) {
  OnCreate(data, nullptr, "");
  Build();
}

bool UIShopDefaultSection::OnInstantiate(int32_t /*phase*/) {
  Build();
  return true;
}

void UIShopDefaultSection::Build() {
  if (!section_) return;
  if (tfTitle) tfTitle->SetText(LocalizationManager::Localized(section_->sectionName));
  engine::Transform* container = itemsContainer ? itemsContainer.get() : transform();
  // Rebuilt whole: a refresh may change prices and lists.
  for (int32_t i = container->childCount() - 1; i >= 0; --i) {
    engine::GameObject* child = container->GetChild(i)->gameObject();
    if (child->name().rfind("Row_", 0) == 0) engine::Object::DestroyImmediate(child);
  }
  float y = tfTitle ? -80.0f : 0.0f;
  for (const std::shared_ptr<ProductData>& product : section_->purchases) {
    if (!product) continue;
    engine::GameObject* row = engine::GameObject::Create("Row_" + product->id);
    auto* rect = row->AddComponent<engine::ui::RectTransform>();
    row->transform()->SetParent(container, false);
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({-40.0f, rowHeight});
    rect->SetAnchoredPosition({0.0f, y});
    auto* text = row->AddComponent<engine::ui::Text>();
    text->SetFontSize(28);
    text->SetText(RowText(*product));
    y -= rowHeight;
  }
  if (auto* own = gameObject()->GetComponent<engine::ui::RectTransform>()) own->SetSizeDelta({own->sizeDelta().x, -y + 20.0f});
}
