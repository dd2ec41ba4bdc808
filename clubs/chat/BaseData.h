#pragma once
// The club chat's list records: one per text, sticker or club news line, and
// the divider above the first unread one. The chat manager's list and the
// chat list view hold the very same objects.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/widgets/IListItemData.h"

namespace zo::clubs::chat {
class chat_message;
}

class BaseData : public IListItemData {
 public:
  BaseData() { HasPendingSizeChanges = true; }
  std::string Country;
  int32_t MessageId = 0;
  bool firstTimeShowingMessage = false;
  // The player's own line that never went out; a tap on its mark sends it again.
  bool unsent = false;
};

class ChatData : public BaseData {
 public:
  ChatData(std::string message, int32_t id, std::string sender, bool firstTime, uint32_t stamp)
      : timestamp(stamp), SenderId(std::move(sender)), MessageContent(std::move(message)) {
    MessageId = id;
    firstTimeShowingMessage = firstTime;
  }
  uint32_t timestamp = 0;
  std::string SenderId;
  std::string ReceiverId;
  bool isSameSender = false;
  std::string MessageContent;
};

class ChatDataSentStandard : public ChatData {
 public:
  using ChatData::ChatData;
};

class ChatDataReceivedStandard : public ChatData {
 public:
  using ChatData::ChatData;
};

class ChatStickerData : public BaseData {
 public:
  // isUserMessage: the sender is the signed-in player.
  ChatStickerData(int32_t sticker, std::string sender, int32_t id, bool firstTime, bool fromPlayer)
      : stickerId(sticker), senderId(std::move(sender)), isUserMessage(fromPlayer) {
    MessageId = id;
    firstTimeShowingMessage = firstTime;
  }
  int32_t stickerId = 0;
  std::string senderId;
  bool isUserMessage = false;
};

class ChatNewsData : public BaseData {
 public:
  ChatNewsData(int32_t id, bool firstTime, uint32_t stamp, std::string realKey, std::string genericKey,
               std::vector<std::string> users)
      : names(std::move(users)),
        realMessageLocalisationID(std::move(realKey)),
        genericMessageLocalisationID(std::move(genericKey)),
        timestamp(stamp) {
    MessageId = id;
    firstTimeShowingMessage = firstTime;
  }
  // In placeholder order: "$1", "$2".
  std::vector<std::string> names;
  std::string realMessageLocalisationID;
  std::string genericMessageLocalisationID;
  uint32_t timestamp = 0;
};

class ChatDataDivider : public BaseData {};

namespace ClubChatItems {

// The low 32 bits of a line's id, read as signed.
int32_t MessageIdOf(uint64_t id);

// The news line a chat line makes, or none for kinds that make no news.
std::shared_ptr<ChatNewsData> MakeNews(const zo::clubs::chat::chat_message& line, bool firstTime);

// The sticker line, or none when the content is not a decimal 32-bit number.
std::shared_ptr<ChatStickerData> MakeSticker(const zo::clubs::chat::chat_message& line, bool firstTime,
                                             const std::string& playerId);

// A sticker id as the usual decimal parsing reads it: white space around it
// and a leading sign are accepted, anything else refused.
std::optional<int32_t> ParseStickerId(const std::string& content);

// Texts of one sender in a row show one header: the grouping of item `index`.
void ApplyGrouping(const std::vector<std::shared_ptr<IListItemData>>& items, size_t index);

}  // namespace ClubChatItems
