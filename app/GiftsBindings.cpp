#include "app/GiftsBindings.h"

#include "config/ConfigurationManager.h"
#include "login/UserInfoUpdateHelper.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "social/gifts/SendMessagesToServerAction.h"

namespace freekick::app {

namespace {

// Hands the server's coin updates to the gift steps that wait for them.
class GiftCoinUpdates : public UserInfoUpdateListener {
 public:
  void OnUserInfoUpdateReceived(const protocol::user_info_update& data) override {
    SendMessagesToServerAction::DispatchUserInfoUpdate(data);
  }
};

}  // namespace

void BindGiftSteps(UnwiredList& waiting) {
  (void)waiting;
  SendMessagesToServerAction::Hooks& h = SendMessagesToServerAction::hooks();
  h.timeoutHost = []() -> engine::Component* { return ServerConnection::Instance(); };
  h.timeoutSeconds = [] {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    return config != nullptr ? config->GetGeneralParameter("giftsServerMessagesTimeoutSeconds", 5.0f) : 5.0f;
  };
  h.connectionListener = [](IConnectionStateListener* listener, bool join) {
    ServerConnection* connection = ServerConnection::Instance();
    if (connection == nullptr) return;
    if (join) {
      connection->Subscribe(listener);
    } else {
      connection->Unsubscribe(listener);
    }
  };
  h.setCoins = [](uint64_t coins) {
    PlayerData* player = PlayerData::Instance();
    if (player == nullptr) return;
    player->userData.softCurrency = player->userData.prevSoftCurrency = coins;
    net::ServerConnectionServices::BroadcastPlayerDataReceived();
  };
  static GiftCoinUpdates coinUpdates;
  UserInfoUpdateHelper::AddListener(&coinUpdates);
}

}  // namespace freekick::app
