#pragma once
// What a currency pack's cell shows of its amounts, in the old shop and the new: the bonus
// (its percentage and the previous amount struck through) and the total.

#include <string>

class ProductData;
namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

struct ShopPackAmounts {
  engine::GameObject* offer = nullptr;
  engine::GameObject* previousPrice = nullptr;
  engine::ui::Text* offerPercentage = nullptr;
  engine::ui::Text* previousAmount = nullptr;
  engine::ui::RectTransform* strike = nullptr;
  engine::ui::Text* total = nullptr;
  float rowWidthMult = 16.0f, minRowWidth = 30.0f, maxRowWidth = 250.0f;

  // The strike's width over `text`, within its bounds.
  float StrikeWidth(const std::string& text) const;
  // The bonus only from one percent up.
  void Show(const ProductData& record) const;
};
