#include "net/ServerConnection.h"

// The post-match quick chat: the player's balloon goes to the opponent, the
// opponent's shows on the reward page, or waits there a short while when it
// arrives before the page. In bot matches the computer opponent's chat takes
// the server's place.

#include "engine/Debug.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "protocol/req.pb.h"

using protocol::req;
using S = net::ServerConnectionServices;

namespace {

// A message older than this when the reward page opens is stale.
constexpr float kFreshSeconds = 30.0f;

bool RewardPageShown() { return S::rewardPageShown && S::rewardPageShown(); }

}  // namespace

void ServerConnection::SendChat(int32_t chatId, int32_t category) {
  if (!RewardPageShown()) return;
  if (S::BotEnabled()) {
    if (S::notifyBotChat) S::notifyBotChat(chatId);
    return;
  }
  req r;
  r.set_type(req::ChatMessage);
  protocol::chat_message* chat = r.mutable_chat_message_data();
  const PlayerData* player = PlayerData::Instance();
  chat->set_user_id_to(player != nullptr ? player->userData.id : std::string());
  chat->set_message_category(category);
  chat->set_message_type(chatId);
  SendRequest(r, false, false);
}

void ServerConnection::OnChatReceived(const protocol::chat_message_notification* chat, bool fromBot) {
  if (chat == nullptr) return;
  if (S::BotEnabled() && !fromBot) return;
  if (RewardPageShown()) {
    chatMsgOutsideReward.reset();
    chatMsgOutsideRewardTime = -1;
    if (S::showOpponentChat) S::showOpponentChat(chat->message_type());
    return;
  }
  chatMsgOutsideReward = std::make_unique<protocol::chat_message_notification>(*chat);
  chatMsgOutsideRewardTime = NativeRealtimeSinceStartup();
}

void ServerConnection::CheckChatMsgOutsideReward() {
  if (chatMsgOutsideReward && chatMsgOutsideRewardTime > 0 &&
      NativeRealtimeSinceStartup() - chatMsgOutsideRewardTime < kFreshSeconds) {
    if (S::showOpponentChat) S::showOpponentChat(chatMsgOutsideReward->message_type());
  }
  chatMsgOutsideReward.reset();
  chatMsgOutsideRewardTime = -1;
}
