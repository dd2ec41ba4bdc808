/*
 * Fills one row of the prize information with an icon chosen from the prize type and a label made
 * from the amount. Setup drives both static helpers and skips an image or label that is not set.
 */
#include "rewards/wheel/UIWheelInfoPrizeItem.h"

#include <map>

#include "core/StringUtils.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(UIWheelInfoPrizeItem, engine::MonoBehaviour);

std::shared_ptr<engine::Sprite> UIWheelInfoPrizeItem::IconFor(const std::string& type) {
  const UIData* data = UIData::Get();
  if (data == nullptr) return nullptr;
  // Currency icons come from the third entry of their list; a shorter list gives no sprite instead
  // of reading past its end.
  auto third = [](const std::vector<std::shared_ptr<engine::Sprite>>& list) {
    return list.size() > 2 ? list[2] : nullptr;
  };
  using C = BagData::BagCategory;
  static const std::map<std::string, C> kBags{{"bag_common", C::common},
                                              {"bag_premium", C::premium},
                                              {"bag_vip", C::vip},
                                              {"timed_bag_common", C::timedCommon},
                                              {"timed_bag_premium", C::timedPremium},
                                              {"timed_bag_vip", C::timedVip}};
  if (type == "coins") return third(data->softCurrencyIcons);
  // Coins and bags are matched first, so the last return catches all remaining types.
  if (auto bag = kBags.find(type); bag != kBags.end()) return data->GetBagSprite(bag->second);
  return third(data->hardCurrencyIcons);
}

std::string UIWheelInfoPrizeItem::LabelFor(int32_t amount) {
  return "x " + Quillon::Core::StringUtils::FormatGroupSeparator(amount);
}

void UIWheelInfoPrizeItem::Setup(const SpinAndWinData::SpinPrize& prize) {
  // The result is assigned even when it is null, so an icon from an earlier prize does not stay.
  if (engine::ui::Image* image = icon.get()) image->SetSprite(IconFor(prize.type));
  if (engine::ui::Text* label = tfLabel.get()) label->SetText(LabelFor(prize.amount));
}

void UIWheelInfoPrizeItem::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("icon", icon);
  visitor.Field("tfLabel", tfLabel);
}
