/*
 * Fills one pooled row of the prize table from a type-erased record, choosing a cash or coin
 * sprite separately for the top 100 and the others. Fields hands the sprites and widgets to the
 * engine's field visitor by name.
 */
#include "events/wcPrizeEntry.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_TYPE(wcPrizeEntry, PoolingSliderEntry);

void wcPrizeEntry::SetValues(const std::any& data, int32_t index) {
  Index = index;
  // The pointer form of any_cast gives null for an empty or differently typed value instead of
  // throwing, so a bad row is logged and keeps its earlier texts and icons.
  const auto* row = std::any_cast<wcPrizeEntryData>(&data);
  if (row == nullptr) {
    engine::Debug::LogError("wcPrizeEntry: row " + std::to_string(index) + " holds no prize record");
    return;
  }
  if (rank) rank->SetText("#" + row->rank);
  if (top100) top100->SetText(row->top100);
  if (others) others->SetText(row->others);
  if (top100Icon) top100Icon->SetSprite(row->isTop100Cash ? cashSprite : coinSprite);
  if (othersIcon) othersIcon->SetSprite(row->isOthersCash ? cashSprite : coinSprite);
}

void wcPrizeEntry::Fields(engine::FieldVisitor& v) {
  PoolingSliderEntry::Fields(v);
  v.Field("cashSprite", cashSprite);
  v.Field("coinSprite", coinSprite);
  v.Field("rank", rank);
  v.Field("top100", top100);
  v.Field("others", others);
  v.Field("top100Icon", top100Icon);
  v.Field("othersIcon", othersIcon);
}
