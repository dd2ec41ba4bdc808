#pragma once
// One row of the sticker grid: its buttons spread evenly over the row's
// width; a short last row leaves its other buttons hidden.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class HorizontalLayoutGroup;
class RectTransform;
}  // namespace engine::ui
struct ClubChatStickerItem;
class UIClubChatStickerItem;

class UIClubChatStickerRow : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<UIClubChatStickerItem>> stickerImages;
  engine::Ref<engine::ui::HorizontalLayoutGroup> layoutGroup;
  engine::Ref<engine::ui::RectTransform> rectTransform;

  void Setup(const ClubChatStickerItem& row, int32_t numOfElementsInRow);
  void RetrieveData() {}

  void Fields(engine::FieldVisitor& v) override;
};
