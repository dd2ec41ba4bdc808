#pragma once
// One server step of a gift flow: sends a batch of gift actions at once,
// waits until every one is answered (and, when coins are collected, until
// the coin updates of the collected gifts are in), then sets the balance
// once and lets the chain go on. A silent server or a lost connection ends
// the step with "success" false and "unanswered", so the flow always ends and
// its page is never left blocked (a silent server then costs a new sign-in);
// an answer whose status is not Success lowers "success" too.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "net/IConnectionStateListener.h"
#include "services/ChainedAction.h"
#include "services/TimeOut.h"
#include "social/friends/RoreviVozer.h"

namespace engine {
class Component;
}
namespace protocol {
class user_info_update;
}

class SendMessagesToServerAction : public Vel_ServicesUtils::ChainedAction,
                                   public OnGiftAction::GiftActionResponseListener,
                                   public Vel_ServicesUtils::TimeOut::TimeOutListener,
                                   public IConnectionStateListener {
 public:
  using GenericParameters = Vel_ServicesUtils::GenericParameters;
  using ParametersCallback = Vel_ServicesUtils::ParametersCallback;

  struct UserInfoUpdateData {
    UserInfoUpdateData() = default;
    UserInfoUpdateData(bool wait, int32_t messages) : ShouldWaitForUserInfoUpdates(wait), NumEventsToExpect(wait ? messages : 0) {}
    bool HasToBlockAction() const { return ShouldWaitForUserInfoUpdates && NumEventsToExpect > 0; }
    void UpdateWallet(uint64_t amount) { HighestReceivedSoftCurrencyWallet = std::max(HighestReceivedSoftCurrencyWallet, amount); }
    void CountOneLessEventToExpect() { --NumEventsToExpect; }

    bool ShouldWaitForUserInfoUpdates = false;
    int32_t NumEventsToExpect = 0;
    uint64_t HighestReceivedSoftCurrencyWallet = 0;
    bool ReceivedAny = false;
  };

  struct Hooks {
    FK_HOOKS_OF("SendMessagesToServerAction::Hooks", Quillon::Core::Area::kFriends);
    // The component whose routines run the time-out (one that lives as long as the game).
    FK_HOOK(timeoutHost, engine::Component*());
    // "giftsServerMessagesTimeoutSeconds"; 5 when unbound.
    FK_HOOK(timeoutSeconds, float());
    // Joins or leaves the game-server connection's state listeners.
    FK_HOOK(connectionListener, void(IConnectionStateListener*, bool join));
    // The player's coin balance after the collected gifts.
    FK_HOOK(setCoins, void(uint64_t coins));
    // The server left a step unanswered: the connection treats it as lost and signs in again.
    FK_HOOK(timedOut, void());
  };
  static Hooks& hooks();

  SendMessagesToServerAction();
  ~SendMessagesToServerAction() override;

  void RunAction(GenericParameters parameters, ParametersCallback callback) override;
  void OnGiftActionReceivedEvent(OnGiftAction::GiftActionResponse giftActionResponse,
                                 OnGiftAction::GiftActionResponseResult result) override;
  void OnUserInfoUpdateReceived(const protocol::user_info_update& data);
  void OnTimeOut(const std::string& timeoutId) override;
  void OnConnectionAcquired() override {}
  void OnConnectionLost(bool requested) override;

  // Every coin update the server sends reaches the steps that wait for them.
  static void DispatchUserInfoUpdate(const protocol::user_info_update& data);

  bool Waiting() const { return static_cast<bool>(actionCallback); }

 protected:
  virtual OnGiftAction::GiftActionResponse GiftActionResponseToListenTo() const = 0;
  virtual void OnActionStart() = 0;
  virtual int32_t GetNumMessagesToSend() const = 0;
  virtual void SendMessageToServer(int32_t currentIndex) = 0;
  virtual bool ShouldWaitForUserInfoUpdates() const = 0;

  GenericParameters actionParameters;

 private:
  void SetupTimeout();
  void EvaluateActionFinished();
  void OnAllEventsReceived(bool success, bool unanswered = false);
  void StopListening();

  int32_t numMessagesToSend = 0;
  ParametersCallback actionCallback;
  UserInfoUpdateData userInfoUpdateData;
  bool anyFailure_ = false;
  std::unique_ptr<Vel_ServicesUtils::TimeOut::TimeOut> timeout;
};

// Gifts to friends: the recipients' ids under "gifts_recipient_user_ids_list".
class ServerSendGiftsAction : public SendMessagesToServerAction {
 protected:
  OnGiftAction::GiftActionResponse GiftActionResponseToListenTo() const override {
    return OnGiftAction::GiftActionResponse::SendGift;
  }
  void OnActionStart() override;
  int32_t GetNumMessagesToSend() const override { return static_cast<int32_t>(recipientIds.size()); }
  void SendMessageToServer(int32_t currentIndex) override { OnGiftAction::SendGift(recipientIds.at(currentIndex)); }
  bool ShouldWaitForUserInfoUpdates() const override { return false; }

 private:
  std::vector<std::string> recipientIds;
};

// Asking friends for gifts: "gift_requests_recipient_user_ids_list".
class ServerSendGiftRequestsAction : public SendMessagesToServerAction {
 protected:
  OnGiftAction::GiftActionResponse GiftActionResponseToListenTo() const override {
    return OnGiftAction::GiftActionResponse::SendGiftRequest;
  }
  void OnActionStart() override;
  int32_t GetNumMessagesToSend() const override { return static_cast<int32_t>(recipientIds.size()); }
  void SendMessageToServer(int32_t currentIndex) override { OnGiftAction::SendGiftRequest(recipientIds.at(currentIndex)); }
  bool ShouldWaitForUserInfoUpdates() const override { return false; }

 private:
  std::vector<std::string> recipientIds;
};

// Collecting gifts: "gifts_to_consume"; their coins come as updates.
class ServerConsumeGiftsAction : public SendMessagesToServerAction {
 protected:
  OnGiftAction::GiftActionResponse GiftActionResponseToListenTo() const override {
    return OnGiftAction::GiftActionResponse::ConsumeGift;
  }
  void OnActionStart() override;
  int32_t GetNumMessagesToSend() const override { return static_cast<int32_t>(giftsList.size()); }
  void SendMessageToServer(int32_t currentIndex) override;
  bool ShouldWaitForUserInfoUpdates() const override { return true; }

 private:
  std::vector<GiftData> giftsList;
};

// Fulfilling friends' requests: "gift_requests_to_consume".
class ServerConsumeGiftRequestsAction : public SendMessagesToServerAction {
 protected:
  OnGiftAction::GiftActionResponse GiftActionResponseToListenTo() const override {
    return OnGiftAction::GiftActionResponse::ConsumeGiftRequest;
  }
  void OnActionStart() override;
  int32_t GetNumMessagesToSend() const override { return static_cast<int32_t>(giftsList.size()); }
  void SendMessageToServer(int32_t currentIndex) override { OnGiftAction::ConsumeGiftRquest(giftsList.at(currentIndex)); }
  bool ShouldWaitForUserInfoUpdates() const override { return false; }

 private:
  std::vector<GiftData> giftsList;
};
