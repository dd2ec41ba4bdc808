/*
 * Writes the stage's points and the player's country flag into both popup layouts, so whichever
 * one is shown is already filled.
 */
#include "events/UIWCCollectPopup.h"

#include <string>

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/WclManager.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(UIWCCollectPopup, UISpecialEventCupCollectPopup);

void UIWCCollectPopup::Fields(engine::FieldVisitor& v) {
  UISpecialEventCupCollectPopup::Fields(v);
  v.Field("pointsCount", pointsCount);
  v.Field("flagImage", flagImage);
  v.Field("pointsCountNoCup", pointsCountNoCup);
  v.Field("flagImageNoCup", flagImageNoCup);
}

// A stage is worth one point unless its rewards carry the points as an extra item.
void UIWCCollectPopup::OnShow(UIPopup* popup) {
  for (engine::ui::Text* text : {pointsCount.get(), pointsCountNoCup.get()}) {
    if (text != nullptr) text->SetText("1");
  }
  UISpecialEventCupCollectPopup::OnShow(popup);
  // The texts are overwritten on each match, so with two extra items of 2 and 5 the popup shows 5.
  // With none, the 1 set above stays.
  for (const SpecialEventReward& reward : rewards) {
    if (reward.type != SpecialEventReward::Type::ExtraItem) continue;
    for (engine::ui::Text* text : {pointsCount.get(), pointsCountNoCup.get()}) {
      if (text != nullptr) text->SetText(std::to_string(reward.quantity));
    }
  }
  WclManager* wcl = WclManager::Instance();
  const UIData* data = UIData::Get();
  // Without the manager or the interface data the points are still shown, and the flag images keep
  // the sprites they had.
  if (wcl == nullptr || data == nullptr) return;
  const auto flag = data->GetCountryFlagSprite(wcl->userCountry().country_code);
  for (engine::ui::Image* image : {flagImage.get(), flagImageNoCup.get()}) {
    if (image != nullptr) image->SetSprite(flag);
  }
}
