#pragma once
// The gifts between friends, as far as the game needs them so far: the
// received gifts and gift requests, the per-friend cooldowns of sending and
// asking, and the five hooks the game's gifts manager fills. The chained
// server flows that collect and send gifts come with the gift pages.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "protocol/friends.pb.h"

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

  virtual ~GiftsManager() = default;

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
  bool CanSendGiftToUser(const std::string& userId) const { return CooldownOver(giftsCooldowns_, userId); }
  bool CanSendGiftRequestToUser(const std::string& userId) const { return CooldownOver(giftRequestsCooldowns_, userId); }
  void SetGiftCooldown(const std::string& userId, int64_t endSeconds) { giftsCooldowns_[userId] = endSeconds; }
  void SetGiftRequestCooldown(const std::string& userId, int64_t endSeconds) { giftRequestsCooldowns_[userId] = endSeconds; }

  void OnNewGiftReceived(const protocol::gift_action& action);
  void OnNewGiftRequestReceived(const protocol::gift_action& action);
  void OnFriendsListReceived() { RequestUiRefresh(); }
  // A new session: the lists start again (the session's own gifts come with the gift pages).
  void OnSessionStateReceived(bool anotherUser);

 protected:
  static int64_t Now();
  static bool CooldownOver(const std::map<std::string, int64_t>& ends, const std::string& userId);

  std::vector<GiftData> freeGifts;
  std::map<std::string, GiftData> giftsByUserId;
  std::map<std::string, GiftData> giftRequestsByUserId;

 private:
  std::map<std::string, int64_t> giftsCooldowns_;
  std::map<std::string, int64_t> giftRequestsCooldowns_;
};
