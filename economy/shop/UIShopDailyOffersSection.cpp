#include "economy/shop/UIShopDailyOffersSection.h"

#include "ads/ui/UIShopFreeCoins.h"
#include "ads/ui/UIShopFreeReward.h"
#include "config/records/ProductData.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_TYPE(UIShopDailyOffersSection, UIShopDefaultSection);

void UIShopDailyOffersSection::Fields(engine::FieldVisitor& v) {
  UIShopDefaultSection::Fields(v);
  v.Field("freeCoinsTemplate", freeCoinsTemplate);
  v.Field("freeRewardTemplate", freeRewardTemplate);
}

engine::GameObject* UIShopDailyOffersSection::MakeFreeCell(const std::string& path, int32_t slot) {
  std::shared_ptr<engine::Template> source = path.empty() ? nullptr : engine::Template::Load(path);
  if (!source) {
    engine::Debug::LogError("Daily offers: no free cell template '" + path + "'");
    return nullptr;
  }
  engine::GameObject* parent = childContainer ? childContainer->gameObject() : gameObject();
  engine::GameObject* made = engine::Instantiate(*source, parent);
  if (made == nullptr) return nullptr;
  UIShopPurchaseItem* cell = made->GetComponent<UIShopPurchaseItem>();
  if (cell == nullptr) {
    engine::Debug::LogError("Daily offers: template '" + path + "' has no purchase cell");
    engine::Object::DestroyImmediate(made);
    return nullptr;
  }
  // These cells sell nothing: their setup takes no product.
  cell->Setup(ProductData{});
  if (auto* rect = made->GetComponent<engine::ui::RectTransform>())
    rect->SetAnchoredPosition(CellPosition(slot, elementSize, spacing));
  made->SetActive(true);
  return made;
}

bool UIShopDailyOffersSection::OnInstantiate(int32_t phase) {
  if (phase == 0 && freeCoins_.empty() && freeRewards_.empty()) {
    if (engine::GameObject* made = MakeFreeCell(freeCoinsTemplate, 0))
      freeCoins_.emplace_back(made->GetComponent<UIShopFreeCoins>());
    if (engine::GameObject* made = MakeFreeCell(freeRewardTemplate, 1))
      freeRewards_.emplace_back(made->GetComponent<UIShopFreeReward>());
  }
  return UIShopDefaultSection::OnInstantiate(phase);
}

bool UIShopDailyOffersSection::OnShow(int32_t phase) {
  const bool done = UIShopDefaultSection::OnShow(phase);
  if (!entered_) {
    entered_ = true;
    // The entrance clip plays over the cells in their own place: the
    // headless clips carry no scale, so the cells are not shrunk first.
    float delay = 0.0f;
    auto enter = [&delay](UIShopPurchaseItem* cell) {
      if (cell == nullptr) return;
      cell->AssertNoAnimation();
      cell->AnimateEntrance(delay);
      delay += kEntranceStep;
    };
    for (const auto& cell : freeCoins_) enter(cell.get());
    for (const auto& cell : freeRewards_) enter(cell.get());
  }
  return done;
}

void UIShopDailyOffersSection::OnDestroy() {
  for (const auto& cell : freeCoins_)
    if (UIShopFreeCoins* alive = cell.get()) engine::Object::Destroy(alive->gameObject());
  for (const auto& cell : freeRewards_)
    if (UIShopFreeReward* alive = cell.get()) engine::Object::Destroy(alive->gameObject());
  freeCoins_.clear();
  freeRewards_.clear();
  UIShopDefaultSection::OnDestroy();
}

// A cell's answer may open the free-cash popup, which hides the shop and
// clears these lists: the forwards walk copies.
void UIShopDailyOffersSection::OnFreeCoinsResponse() {
  const std::vector<engine::Ref<UIShopFreeCoins>> cells = freeCoins_;
  for (const auto& cell : cells)
    if (UIShopFreeCoins* alive = cell.get()) alive->OnFreeCoinsReceived();
}

void UIShopDailyOffersSection::OnFreeRewardResponse(bool success) {
  const std::vector<engine::Ref<UIShopFreeReward>> cells = freeRewards_;
  for (const auto& cell : cells) {
    UIShopFreeReward* first = cell.get();
    if (first == nullptr) continue;
    if (success) {
      first->OnRewardReceived();
    } else {
      first->SetupStatus();
    }
    return;
  }
}

void UIShopDailyOffersSection::FreeRewardItemUpdate() {
  const std::vector<engine::Ref<UIShopFreeReward>> cells = freeRewards_;
  for (const auto& cell : cells)
    if (UIShopFreeReward* alive = cell.get()) alive->SetupStatus();
}
