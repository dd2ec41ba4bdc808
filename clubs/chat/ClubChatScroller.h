#pragma once
// The chat tab's list: filled from the chat manager's own list when the tab
// opens, with the unread divider above the first unread item; new items
// appended as they come, following the newest when the player was there or
// sent it; the scroll bar, the scroll-down arrow and the empty notice.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine
class ClubChatListAdapter;
class IListItemData;

class ClubChatScroller : public engine::MonoBehaviour {
 public:
  using Items = std::vector<std::shared_ptr<IListItemData>>;
  // Unread counts from this on place no divider: the newest item shows instead.
  static constexpr int32_t kMaxUnreadForDivider = 49;

  engine::Ref<ClubChatListAdapter> listAdapter;
  engine::Ref<engine::ui::Image> scrollArrow;
  engine::Ref<engine::GameObject> noMessagesGO;
  engine::Ref<engine::GameObject> scrollBar;
  engine::Ref<engine::ui::RectTransform> contentRectTransform;
  // The chat manager's own list, not a copy.
  Items* elements = nullptr;

  void OnShow();
  void OnHide();
  void ScrollToBottom();
  void UpdateScrollability();
  bool AllItemsAreVisible() const;
  void UpdateAnyOnlineStatus(bool playAnims);
  static void RemoveChatDivider(Items& list);

  void OnNewMessage(const std::shared_ptr<IListItemData>& item);
  void RemoveAllMessages();
  void OnHistoryReloaded();
  void OnScrolling(double position);

  void Start() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void InitList();

  engine::EventToken newMessageToken_ = 0, clearedToken_ = 0, historyToken_ = 0, scrollToken_ = 0;
  bool listStarted_ = false;
};
