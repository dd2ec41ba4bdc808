/*
 * Dresses one wheel sector for its prize and plays its highlights. Setup stores the prize, picks
 * the label by amount and the icon, scale and bag glow by type, and leaves the blink hidden until
 * PlayBlinkAnim shows it. Parts that are not set are skipped throughout, so a sector may lack some
 * of them.
 */
#include "rewards/wheel/UIWheelItem.h"

#include "core/StringUtils.h"
#include "engine/FieldVisitor.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/shell/UIData.h"

namespace {

void Show(engine::Component* part, bool on) {
  if (part != nullptr) part->gameObject()->SetActive(on);
}

}  // namespace

void UIWheelItem::Setup(const SpinAndWinData::SpinPrize& prize, int32_t index) {
  spinPrize = prize;
  index_ = index;
  const std::string amount = Quillon::Core::StringUtils::FormatGroupSeparator(prize.amount);
  // Both labels get the text, and the amount then decides which one is visible: 99 shows the big
  // label, 100 the small one.
  for (engine::ui::Text* label : {tfLabel_Big.get(), tfLabel_Small.get()})
    if (label != nullptr) label->SetText(amount);
  Show(tfLabel_Big.get(), prize.amount < kSmallLabelFrom);
  Show(tfLabel_Small.get(), prize.amount >= kSmallLabelFrom);
  Show(bagGlowAnim.get(), false);
  // These defaults hold for currencies and unknown types, so a sector that showed a bag before
  // returns to normal size and loses its glow.
  float scale = 1.0f;
  bool bagGlow = false;
  std::shared_ptr<engine::Sprite> sprite;
  const UIData* data = UIData::Get();
  auto entry = [](const std::vector<std::shared_ptr<engine::Sprite>>& list, size_t i) {
    return i < list.size() ? list[i] : nullptr;
  };
  using C = BagData::BagCategory;
  // Shared by the six bag types. Scale and glow are set even without UIData, when only the sprite
  // is left out.
  auto bag = [&](C category, bool glows) {
    if (data != nullptr) sprite = data->GetBagSprite(category);
    scale = kBagIconScale;
    bagGlow = glows;
  };
  const std::string& t = prize.type;
  if (t == "coins") {
    if (data != nullptr) sprite = entry(data->softCurrencyIcons, 2);
  } else if (t == "cash") {
    if (data != nullptr) sprite = entry(data->hardCurrencyIcons, 3);
  } else if (t == "bag_common") {
    bag(C::common, true);
  } else if (t == "bag_premium") {
    bag(C::premium, true);
  } else if (t == "bag_vip") {
    bag(C::vip, true);
  } else if (t == "timed_bag_common") {
    // Timed bags get the larger icon like the other bags, but no glow.
    bag(C::timedCommon, false);
  } else if (t == "timed_bag_premium") {
    bag(C::timedPremium, false);
  } else if (t == "timed_bag_vip") {
    bag(C::timedVip, false);
  }
  if (engine::ui::Image* image = icon.get()) {
    // A kind the table does not name keeps the icon it had.
    if (sprite) image->SetSprite(sprite);
    image->transform()->SetLocalScale({scale, scale, scale});
  }
  Show(bagGlowAnim.get(), bagGlow);
  Show(bgBlinkAnim.get(), false);
}

void UIWheelItem::SetupBgColor(engine::Color color) {
  for (engine::ui::Image* image : {bg.get(), bg2.get()})
    if (image != nullptr) image->SetColor(color);
}

void UIWheelItem::SetupGlowColor(engine::Color color) {
  for (engine::ui::Image* image : {glow.get(), glow2.get()})
    if (image != nullptr) image->SetColor(color);
}

void UIWheelItem::PlayZoomAnim() {
  if (engine::Animation* a = prizeZoomAnim.get()) {
    // Rewinding first makes a repeated call start the zoom from its beginning.
    a->Rewind();
    a->Play();
  }
}

void UIWheelItem::PlayBlinkAnim() {
  if (engine::Animation* a = bgBlinkAnim.get()) {
    // Setup and StopBlinkAnim leave this object inactive, so it has to be switched on before the
    // animation is played.
    a->gameObject()->SetActive(true);
    a->Rewind();
    a->Play();
  }
}

void UIWheelItem::StopBlinkAnim() { Show(bgBlinkAnim.get(), false); }

void UIWheelItem::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("bg", bg);
  visitor.Field("bg2", bg2);
  visitor.Field("glow", glow);
  visitor.Field("glow2", glow2);
  visitor.Field("icon", icon);
  visitor.Field("tfLabel_Big", tfLabel_Big);
  visitor.Field("tfLabel_Small", tfLabel_Small);
  visitor.Field("prizeZoomAnim", prizeZoomAnim);
  visitor.Field("bgBlinkAnim", bgBlinkAnim);
  visitor.Field("bagGlowAnim", bagGlowAnim);
}

ENGINE_REGISTER_TYPE(UIWheelItem, engine::MonoBehaviour);
