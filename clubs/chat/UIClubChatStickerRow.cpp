/*
 * Spaces the buttons of one grid row and binds them to the row's sticker ids. The spacing comes
 * from the full row's button count, so a short last row keeps the columns of the rows above.
 */
#include "clubs/chat/UIClubChatStickerRow.h"

#include "clubs/chat/ClubChatStickerListAdapter.h"
#include "clubs/chat/UIClubChatStickerItem.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_TYPE(UIClubChatStickerRow, engine::Component);

void UIClubChatStickerRow::Setup(const ClubChatStickerItem& row, int32_t numOfElementsInRow) {
  engine::ui::RectTransform* rect = rectTransform.get();
  UIClubChatStickerItem* first = stickerImages.empty() ? nullptr : stickerImages.front().get();
  if (rect != nullptr && first != nullptr && first->rectTransform && numOfElementsInRow > 0) {
    const float n = static_cast<float>(numOfElementsInRow);
    // Dividing by n leaves one gap to share between the two ends. A 600 wide row with five buttons
    // of 100 gets a spacing of 20 and a left padding of 10, which leaves 10 on the right.
    const float spacing = (rect->size().x - first->rectTransform->size().x * n) / n;
    if (engine::ui::HorizontalLayoutGroup* group = layoutGroup.get()) {
      group->SetSpacing(spacing);
      engine::ui::RectOffset padding = group->padding();
      padding.left = static_cast<int32_t>(spacing / 2.0f);
      group->SetPadding(padding);
    }
  }
  for (const engine::Ref<UIClubChatStickerItem>& button : stickerImages)
    if (button) button->gameObject()->SetActive(false);
  for (size_t j = 0; j < row.stickerIds.size() && j < stickerImages.size(); ++j) {
    UIClubChatStickerItem* button = stickerImages[j].get();
    if (button == nullptr) continue;
    // Activated before Setup, since the button starts its fade only when active in the hierarchy.
    button->gameObject()->SetActive(true);
    button->Setup(row.stickerIds[j]);
  }
}

void UIClubChatStickerRow::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("stickerImages", stickerImages);
  v.Field("layoutGroup", layoutGroup);
  v.Field("rectTransform", rectTransform);
}
