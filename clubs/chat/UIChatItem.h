#pragma once
// The chat list's item views: a text (sent or received, told apart only by
// their templates), a club news line, the unread divider.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "ui/widgets/UIBaseItem.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}
class ChatData;
class ChatNewsData;
class ClubChatListAdapter;
class UIChatItemContentHandler;
class UIUserOnlineCircle;

class UIChatItem : public UIBaseItem {
 public:
  engine::Ref<UIChatItemContentHandler> itemContentHandler;
  std::shared_ptr<ChatData> data;
  engine::Ref<ClubChatListAdapter> listAdapter;
  engine::Ref<UIUserOnlineCircle> onlineCircle;
  // Shown on the player's line that never went out; a tap sends it again.
  engine::Ref<engine::GameObject> unsentMark;
  int32_t index = 0;
  int32_t messageId = 0;

  void Setup(const std::shared_ptr<IListItemData>& item, int32_t idx) override;
  void UpdateOnlineStatus(bool playAnim);
  // No time is shown.
  void UpdateTimeStamp() {}
  int32_t Index() const { return index; }
  int32_t MessageId() const { return messageId; }
  void SetAdapterReference(ClubChatListAdapter* adapter);
  void Signal_OnResend();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};

class UIChatItemSent : public UIChatItem {};
class UIChatItemReceive : public UIChatItem {};

class UIChatItemNews : public UIBaseItem {
 public:
  // The member's name in the line's highlight colour.
  static constexpr const char* kNameColour = "#FADC07FF";

  engine::Ref<engine::ui::Text> message;
  std::shared_ptr<ChatNewsData> data;

  void Setup(const std::shared_ptr<IListItemData>& item, int32_t idx) override;
  void GenerateMessage();
  // Every "$k" of the text replaced by the k-th name in the highlight colour, shown as typed.
  static std::string FillNames(std::string text, const std::vector<std::string>& names);

  void Fields(engine::FieldVisitor& v) override;
};

class UIChatItemDivider : public UIBaseItem {};
