#pragma once
// One row of the country competition's prize table: the country rank and
// what it pays its top 100 players and the others, in coins or cash.

#include <any>
#include <cstdint>
#include <memory>

#include "config/records/wcPrizeEntryData.h"
#include "engine/Ref.h"
#include "ui/widgets/PoolingSliderEntry.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class wcPrizeEntry : public PoolingSliderEntry {
 public:
  using wcPrizeEntryData = ::wcPrizeEntryData;

  std::shared_ptr<engine::Sprite> cashSprite, coinSprite;
  engine::Ref<engine::ui::Text> rank, top100, others;
  engine::Ref<engine::ui::Image> top100Icon, othersIcon;

  void SetValues(const std::any& data, int32_t index) override;
  void Fields(engine::FieldVisitor& v) override;
};
