#pragma once
// The game's gifts manager: how long a friend waits between gifts, the gift
// inbox count for badges, whether a gift flow runs (coin updates wait for it),
// and the listeners of flows and screen refreshes. Beside it, the dispatcher
// of the protocol's gift actions and their results.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "net/IConnectionStateListener.h"
#include "protocol/friends.pb.h"

namespace protocol {
class req;
}
#include "social/friends/GiftsManager.h"

class RoreviVozer : public GiftsManager {
 public:
  struct FlowEventsListener {
    virtual ~FlowEventsListener() = default;
    virtual void OnGiftFlowBegin(Flow flow) = 0;
    virtual void OnGiftFlowEnd(Flow flow, bool success) = 0;
  };
  struct UiRefreshRequestListener {
    virtual ~UiRefreshRequestListener() = default;
    virtual void OnUiRefreshRequested() = 0;
  };

  // Listeners in the order added, each once; told over a copy of the list.
  template <class L>
  class Listeners {
   public:
    void AddListener(L* listener) {
      if (listener != nullptr && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
    }
    void RemoveListener(L* listener) { std::erase(listeners, listener); }
    template <class F>
    void Tell(F&& f) const {
      const std::vector<L*> copy = listeners;
      for (L* l : copy)
        if (l != nullptr) f(*l);
    }
    std::vector<L*> listeners;
  };

  struct Hooks {
    FK_HOOKS_OF("RoreviVozer::Hooks", Quillon::Core::Area::kFriends);
    // "giftCooldown" of the configuration; none while there is no configuration.
    FK_HOOK(giftCooldown, std::optional<int32_t>());
    FK_HOOK(showAlreadyCollected, void());
    FK_HOOK(report, void(bool begin));
  };
  static Hooks& hooks();

  // The single manager; reset when the engine is torn down.
  static RoreviVozer* Instance();

  int32_t CooldownSeconds() override;
  void RequestUiRefresh() override;
  void OnFlowBegin(Flow flow) override;
  void OnFlowEnd(Flow flow, bool success) override;
  void OnGiftAlreadyConsumed() override;

  int32_t GetInboxCount() const;
  bool CanInteractWithUser(const std::string& userId, bool interactingWithRequest) const {
    return interactingWithRequest ? CanSendGiftRequestToUser(userId) : CanSendGiftToUser(userId);
  }
  void OnConnectionLost() { FlowIsInProgress_ = false; }
  bool FlowIsInProgress() const { return FlowIsInProgress_; }
  // A flow that collects received gifts is running.
  bool CollectingGifts() const { return FlowIsInProgress_ && IsACollectingFlow(flowInProgress_); }

  Listeners<FlowEventsListener>& FlowEvents() { return flowEvents_; }
  Listeners<UiRefreshRequestListener>& UiRefreshRequestEvents() { return uiRefreshRequestEvents_; }

 private:
  bool FlowIsInProgress_ = false;
  Flow flowInProgress_ = Flow::AcceptGift;
  Listeners<FlowEventsListener> flowEvents_;
  Listeners<UiRefreshRequestListener> uiRefreshRequestEvents_;
};

class OnGiftAction {
 public:
  enum class GiftActionResponse : int32_t { SendGift = 0, SendGiftRequest = 1, ConsumeGift = 2, ConsumeGiftRequest = 3 };
  enum class GiftActionResponseResult : int32_t { Success = 0, Failure = 1 };
  struct GiftActionResponseListener {
    virtual ~GiftActionResponseListener() = default;
    virtual void OnGiftActionReceivedEvent(GiftActionResponse response, GiftActionResponseResult result) = 0;
  };

  // Sends to the game server; bound by the composition root.
  static inline std::function<bool(const protocol::req&)> send;

  static void AddListener(GiftActionResponseListener* listener);
  static void RemoveListener(GiftActionResponseListener* listener);
  static void ClearListeners();
  static size_t ListenerCount();

  static void SendGift(const std::string& recipientId);
  static void SendGiftRequest(const std::string& recipientId);
  static void ConsumeGift(const GiftData& gift);
  static void ConsumeGiftRquest(const GiftData& gift);
  static void Send(const protocol::gift_action& requestData);

  static void OnGiftActionRequestReceived(const protocol::gift_action& data);
  static void OnGiftActionResponseReceived(const protocol::gift_action_result& data);
  static GiftActionResponseResult DetermineResult(const protocol::gift_action_result& data);
  // Drops the listeners of answers that cannot come any more.
  class GiftActionConnectionStateListener : public IConnectionStateListener {
   public:
    void OnConnectionAcquired() override {}
    void OnConnectionLost(bool /*requested*/) override { ClearListeners(); }
  };
  // Joins the game-server connection's state listeners for the rest of the run; bound by the root.
  static inline std::function<void(IConnectionStateListener*)> subscribeConnection;

  // Every session starts with no listeners; the first also starts listening to the connection.
  static void OnSessionStarted();
};
