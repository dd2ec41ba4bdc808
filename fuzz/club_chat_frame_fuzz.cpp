// A frame from the club chat's server: the envelope, its request (inflated
// when compressed, within the frame cap) and, for history and chat lines, the
// chat list's items they make. Any input must decode or be refused without a
// crash, and nothing may inflate past the cap.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "clubs/chat/BaseData.h"
#include "clubs/chat/WSChatConnection.h"
#include "fuzz/FuzzHarness.h"
#include "protocol/club_chat.pb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  constexpr size_t kCap = 1 << 16;
  const std::string frame(reinterpret_cast<const char*>(data), size);
  const WSChatConnection::ChatFrame decoded = WSChatConnection::DecodeFrame(frame, kCap);
  if (!decoded.readable && decoded.request) fuzz::Fail("an unreadable frame gave a request");
  const std::shared_ptr<zo::clubs::chat::req>& request = decoded.request;
  if (!request) return 0;
  if (request->ByteSizeLong() > kCap + frame.size()) fuzz::Fail("a request past the cap was let through");
  if (request->has_chat_history_response_data()) (void)WSChatConnection::ConvertHistory(&request->chat_history_response_data());
  if (request->has_session_state_data() && request->session_state_data().has_history())
    (void)WSChatConnection::ConvertHistory(&request->session_state_data().history());
  if (request->has_chat_message_data()) {
    const zo::clubs::chat::chat_message& line = request->chat_message_data();
    (void)ClubChatItems::MakeNews(line, true);
    (void)ClubChatItems::MakeSticker(line, true, "u-fuzz");
  }
  return 0;
}
