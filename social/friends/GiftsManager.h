#pragma once
// The gifts between friends: the received gifts and gift requests, the
// per-friend cooldowns of sending and asking (kept on the device), the five
// hooks the game's gifts manager fills, and the seven flows, each a chain of
// server steps that ends with the flow's end, whatever the server does.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/friends.pb.h"
#include "social/gifts/TimeRecords.h"

class GiftFlow;

struct GiftData {
  struct Details {
    std::string Id;
    std::string DisplayName;
  };
  Details CoreDetails;
  std::string FacebookId;
  uint32_t Amount = 0;
  bool IsFreeGift = false;
  bool IsSuggestedGift = false;
};

class GiftsManager {
 public:
  enum class Flow : int32_t {
    AcceptGift = 0,
    AcceptGiftAndReturn = 1,
    AcceptGiftRequest = 2,
    AcceptGiftRequestSuggestion = 3,
    SendGifts = 4,
    RequestGifts = 5,
    AcceptAll = 6
  };

  GiftsManager();
  virtual ~GiftsManager();
  GiftsManager(GiftsManager&&) noexcept;
  GiftsManager& operator=(GiftsManager&&) noexcept;

  virtual int32_t CooldownSeconds() = 0;
  virtual void RequestUiRefresh() = 0;
  virtual void OnFlowBegin(Flow flow) = 0;
  virtual void OnFlowEnd(Flow flow, bool success) = 0;
  virtual void OnGiftAlreadyConsumed() = 0;

  // Unix seconds of the device's clock (tests set it).
  static inline int64_t (*nowSeconds)() = nullptr;

  std::vector<GiftData> GetAllReceivedGifts() const;
  std::vector<GiftData> GetAllFulfillableGiftRequests() const;
  // Suggestions come with the gift pages: none so far.
  std::vector<GiftData> GetAllFulfillableGiftSuggestedRequests() const { return {}; }
  // The senders of received gifts who may be gifted back now.
  std::vector<std::string> GetAllIdsOfGiftsToReturn() const;
  bool CanSendGiftToUser(const std::string& userId) const { return CooldownOver(GiftsCooldowns(), userId); }
  bool CanSendGiftRequestToUser(const std::string& userId) const { return CooldownOver(GiftRequestsCooldowns(), userId); }
  void SetGiftCooldown(const std::string& userId, int64_t endSeconds);
  void SetGiftRequestCooldown(const std::string& userId, int64_t endSeconds);

  // ---- flows (each a no-op while the gift, request or suggestion it names is absent) ----
  void AcceptGift(const std::string& senderUserId);
  void AcceptGiftAndReturn(const std::string& senderUserId);
  void AcceptGiftRequest(const std::string& userId);
  void AcceptGiftRequestSuggestion(const std::string& userId);
  void SendGifts(const std::vector<std::string>& recipientsUserIds);
  void RequestGifts(const std::vector<std::string>& recipientsUserIds);
  void AcceptAll();

  void OnNewGiftReceived(const protocol::gift_action& action);
  void OnNewGiftRequestReceived(const protocol::gift_action& action);
  void OnFriendsListReceived() { RequestUiRefresh(); }
  // A new session: the lists start again (the session's own gifts come with the gift pages).
  void OnSessionStateReceived(bool anotherUser);

 protected:
  static int64_t Now();
  static bool CooldownOver(const TimeRecords& ends, const std::string& userId);
  TimeRecords& GiftsCooldowns() const;
  TimeRecords& GiftRequestsCooldowns() const;

  std::vector<GiftData> freeGifts;
  std::map<std::string, GiftData> giftsByUserId;
  std::map<std::string, GiftData> giftRequestsByUserId;

 private:
  void RunFlow(Flow flow, std::vector<GiftData> gifts, std::vector<GiftData> requests, std::vector<std::string> giftRecipients,
               std::vector<std::string> requestRecipients);
  void UpdateGiftsCooldowns(const std::vector<std::string>& gifted, const std::vector<std::string>& asked);
  GiftFlow& Flows();

  // Opened on first use, when the device store is loaded.
  mutable std::optional<TimeRecords> giftsCooldownTimeRecords_;
  mutable std::optional<TimeRecords> giftRequestsCooldownTimeRecords_;
  std::unique_ptr<GiftFlow> flows_;
};
