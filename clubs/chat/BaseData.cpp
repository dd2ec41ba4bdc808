/*
 * Turns protocol chat lines into the records the chat list shows, and works out which texts share
 * a header. MakeNews and MakeSticker narrow the line's id with MessageIdOf and return null for a
 * line that makes no record, so a caller has to test the result. Grouping is a separate step on
 * the finished list: it looks at one item and the one above it, so an insertion or removal also
 * affects the item just below. No state is kept between calls.
 */
#include "clubs/chat/BaseData.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include "clubs/CorvellClubChatManager.h"
#include "protocol/club_chat.pb.h"

namespace ClubChatItems {

// Ids that differ by a multiple of 2^32 become equal, and the result can be negative: 2^32 + 5
// gives 5, 0xffffffff gives -1.
int32_t MessageIdOf(uint64_t id) { return static_cast<int32_t>(static_cast<uint32_t>(id & 0xffffffffu)); }

std::optional<int32_t> ParseStickerId(const std::string& content) {
  size_t begin = 0;
  size_t end = content.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(content[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(content[end - 1]))) --end;
  if (begin == end) return std::nullopt;
  // Kept apart from `begin`, which still points at the sign when it is applied after the loop.
  size_t digits = begin;
  if (content[digits] == '+' || content[digits] == '-') ++digits;
  if (digits == end) return std::nullopt;
  int64_t value = 0;
  for (size_t i = digits; i < end; ++i) {
    // The character functions are undefined for negative char values, which bytes above 127 can
    // be.
    const unsigned char c = static_cast<unsigned char>(content[i]);
    if (!std::isdigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    // Lets the magnitude 2147483648 through because "-2147483648" is valid; the range check after
    // the sign refuses it when positive. Stopping here also keeps a long run of digits from
    // overflowing the 64-bit value.
    if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return std::nullopt;
  }
  if (content[begin] == '-') value = -value;
  if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::shared_ptr<ChatNewsData> MakeNews(const zo::clubs::chat::chat_message& line, bool firstTime) {
  using M = zo::clubs::chat::chat_message;
  using K = CorvellClubChatManager;
  const int32_t id = MessageIdOf(line.id());
  auto make = [&](const char* real, const char* generic, std::vector<std::string> users) {
    return std::make_shared<ChatNewsData>(id, firstTime, line.timestamp(), real, generic, std::move(users));
  };
  switch (line.data_case()) {
    case M::kJoinMsgData:
      return make(K::CHAT_NEWS_JOIN_ID, K::CHAT_NEWS_USER_JOIN_GENERIC,
                  {line.join_msg_data().user_id()});
    case M::kKickMsgData:
      // The order fills the placeholders: "$1" is the player removed, "$2" the one who did it.
      return make(K::CHAT_NEWS_KICK_ID, K::CHAT_NEWS_USER_KICKED_GENERIC,
                  {line.kick_msg_data().kicked_id(), line.kick_msg_data().kicker_id()});
    case M::kLeaveMsgData:
      return make(K::CHAT_NEWS_LEAVE_ID, K::CHAT_NEWS_USER_LEAVE_GENERIC,
                  {line.leave_msg_data().user_id()});
    case M::kRequestToJoinMsgData:
      return make(K::CHAT_NEWS_REQUEST_TO_JOIN_ID, K::CHAT_NEWS_USER_REQUEST_GENERIC,
                  {line.request_to_join_msg_data().user_id()});
    // Only 3 to 1, 1 to 3, and 1 or 3 to 4 make news. A change away from 4, such as 4 to 1, gives
    // null.
    case M::kRoleMsgData: {
      const auto& role = line.role_msg_data();
      const uint32_t from = role.previous_role();
      const uint32_t to = role.role();
      if (from == 3 && to == 1)
        return make(K::CHAT_NEWS_DEMOTE_ID, K::CHAT_NEWS_USER_DEMOTED_GENERIC, {role.target_user_id()});
      if (from == 1 && to == 3)
        return make(K::CHAT_NEWS_PROMOTE_ID, K::CHAT_NEWS_USER_PROMOTED_GENERIC, {role.target_user_id()});
      if ((from == 1 || from == 3) && to == 4)
        return make(K::CHAT_NEWS_CHANGE_LEADERSHIP_ID, K::CHAT_NEWS_USER_LEADERSHIP_CHANGE_GENERIC,
                    {role.target_user_id()});
      return nullptr;
    }
    default:
      return nullptr;
  }
}

std::shared_ptr<ChatStickerData> MakeSticker(const zo::clubs::chat::chat_message& line, bool firstTime,
                                             const std::string& playerId) {
  if (!line.has_sticker_msg_data()) return nullptr;
  const auto& sticker = line.sticker_msg_data();
  const std::optional<int32_t> stickerId = ParseStickerId(sticker.content());
  if (!stickerId) return nullptr;
  // Without the empty check, a line lacking a sender id would count as the player's own while the
  // player id is still empty.
  return std::make_shared<ChatStickerData>(*stickerId, sticker.user_id(), MessageIdOf(line.id()), firstTime,
                                           !playerId.empty() && sticker.user_id() == playerId);
}

void ApplyGrouping(const std::vector<std::shared_ptr<IListItemData>>& items, size_t index) {
  if (index == 0 || index >= items.size()) return;
  auto* text = dynamic_cast<ChatData*>(items[index].get());
  if (text == nullptr || text->SenderId.empty()) return;
  const auto* previous = dynamic_cast<const ChatData*>(items[index - 1].get());
  // Written both ways, so a repeated call also clears a flag that no longer holds. A sticker, news
  // line or divider above fails the cast and ends the run.
  text->isSameSender = previous != nullptr && previous->SenderId == text->SenderId;
}

}  // namespace ClubChatItems
