#pragma once
// The gifts between friends: the received gifts and gift requests (rebuilt
// from each session state and the pushes after it), those held back until the
// friend list completes them, the per-friend cooldowns of sending and asking
// (kept on the device), the suggestions, the five hooks the game's gifts
// manager fills, and the seven flows, each a chain of server steps.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "protocol/friends.pb.h"
#include "social/friends/FriendData.h"
#include "social/gifts/TimeRecords.h"

namespace protocol {
class session_state;
}
class GiftSuggestions;

struct GiftData {
  using Details = CoreUserDetails;
  Details CoreDetails;
  std::string FacebookId;
  uint32_t Amount = 0;
  bool IsFreeGift = false;
  bool IsSuggestedGift = false;

  bool IsValidFreeGift() const { return Amount > 0 && !CoreDetails.Id.empty() && !CoreDetails.DisplayName.empty(); }
  bool IsValid() const { return IsFreeGift ? IsValidFreeGift() : !CoreDetails.Id.empty() && !CoreDetails.DisplayName.empty(); }
  std::string ToString() const;

  static GiftData CreateFree(const protocol::gifting_exchange& exchange, const std::string& displayName);
  static GiftData Create(const protocol::gifting_exchange& exchange);
  // A pushed gift or request: named after the friend when the friend list knows the sender.
  static GiftData CreateOnNewGiftReceived(const protocol::gift_action& action);
  static GiftData CreateOnNewGiftRequestReceived(const protocol::gift_action& action);
  static GiftData CreateSuggestion(const protocol::friend_info& friendData);
  void UpdateWithFriendData(const FriendData& friendData);
};

// What accepting everything collects, fulfils and sends (the gift flows' AcceptAllData).
struct GiftFlowAcceptAllData {
  std::vector<GiftData> giftsToConsume;
  std::vector<GiftData> giftRequestsToConsume;
  std::vector<std::string> userIdsToSendGiftsTo;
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

  struct Hooks {
    FK_HOOKS_OF("GiftsManager::Hooks", Quillon::Core::Area::kFriends);
    // The configuration's free-gift account and the name its gifts show.
    FK_HOOK(freeGiftUserId, std::string());
    FK_HOOK(freeGiftDisplayName, std::string());
    // "fkGiftEnable" of the social settings (false when unbound).
    FK_HOOK(suggestionsSetting, bool());
    // The send-gifts panel is on screen: its list must not change under the player.
    FK_HOOK(sendGiftsPanelShown, bool());
    // Suggested friends were gifted (analytics).
    FK_HOOK(suggestedGiftsSent, void(int32_t count));
  };
  static Hooks& hooks();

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
  static int64_t Now();

  static bool IsACollectingFlow(Flow flow) {
    return flow == Flow::AcceptGift || flow == Flow::AcceptGiftAndReturn || flow == Flow::AcceptAll;
  }

  std::vector<GiftData> GetAllReceivedGifts() const;
  std::vector<GiftData> GetAllFulfillableGiftRequests() const;
  std::vector<GiftData> GetAllFulfillableGiftSuggestedRequests() const;
  // The senders of received gifts (free ones aside) who may be gifted back now.
  std::vector<std::string> GetAllIdsOfGiftsToReturn() const;
  bool CanSendGiftToUser(const std::string& userId) const { return CooldownOver(GiftsCooldowns(), userId); }
  bool CanSendGiftRequestToUser(const std::string& userId) const { return CooldownOver(GiftRequestsCooldowns(), userId); }
  bool UserIsContainedInAnyGiftsCollection(const std::string& userId) const;
  std::optional<GiftData> GetGiftSentByUser(const std::string& userId) const;
  std::optional<GiftData> GetGiftRequestedByUser(const std::string& userId) const;
  void SetGiftCooldown(const std::string& userId, int64_t endSeconds);
  void SetGiftRequestCooldown(const std::string& userId, int64_t endSeconds);
  const std::vector<GiftData>& IncompleteGifts() const { return incompleteGifts; }
  const std::vector<GiftData>& IncompleteGiftRequests() const { return incompleteGiftRequests; }

  bool IsGiftSuggestionEnabled() const;
  void SetServerPropertyGiftSuggestionsState(bool suggestionsAreEnabled) { suggestionsServerPropIsEnabled = suggestionsAreEnabled; }
  GiftSuggestions& Suggestions();

  // ---- flows (each a no-op while the gift, request or suggestion it names is absent) ----
  void AcceptGift(const std::string& senderUserId);
  void AcceptGiftAndReturn(const std::string& senderUserId);
  void AcceptGiftRequest(const std::string& senderUserId);
  void AcceptGiftRequestSuggestion(const std::string& userId);
  void SendGifts(const std::vector<std::string>& recipientsUserIds);
  void RequestGifts(const std::vector<std::string>& recipientsUserIds);
  void AcceptAll();
  GiftFlowAcceptAllData CreateAcceptAllData() const;

  void OnNewGiftReceived(const protocol::gift_action& action);
  void OnNewGiftRequestReceived(const protocol::gift_action& action);
  void OnFriendsListReceived();
  // Everything again from the session; a new user on this device also clears the cooldowns and suggestions.
  void OnSessionStateReceived(const protocol::session_state& data, bool isSuccessiveLoginWithNewUser);

  // The flows' own steps.
  void UpdateCooldownsAction(const std::vector<std::string>& gifted, const std::vector<std::string>& asked);
  void TryReloadGiftSuggestions();
  void EvaluateIncompleteItems();

 protected:
  static bool CooldownOver(const TimeRecords& ends, const std::string& userId);
  TimeRecords& GiftsCooldowns() const;
  TimeRecords& GiftRequestsCooldowns() const;

  void AddGift(GiftData gift);
  void AddGiftRequest(GiftData request);
  void RemoveGift(const GiftData& gift);
  void RemoveGiftRequest(const std::string& userId);
  void ClearGiftsData();
  void ClearIncompleteGiftsLists();

  // In arrival order; the two by-user lists hold one entry per user id.
  std::vector<GiftData> freeGifts;
  std::vector<GiftData> giftsByUserId;
  std::vector<GiftData> giftRequestsByUserId;
  std::vector<GiftData> incompleteGifts;
  std::vector<GiftData> incompleteGiftRequests;
  bool suggestionsServerPropIsEnabled = false;

 private:
  bool IsValidGift(const GiftData& gift) const { return gift.IsValid() && gift.Amount != 0; }
  bool IsValidGiftRequest(const GiftData& request) const { return request.IsValid() && CanSendGiftToUser(request.CoreDetails.Id); }
  using FlowCallback = std::function<void(bool success, bool unanswered)>;
  void StartFlow(Flow flow, const std::function<void(FlowCallback)>& start, FlowCallback effects);
  void EnsureFlows();

  // Opened on first use, when the device store is loaded.
  mutable std::optional<TimeRecords> giftsCooldownTimeRecords_;
  mutable std::optional<TimeRecords> giftRequestsCooldownTimeRecords_;
  std::unique_ptr<GiftSuggestions> suggestions_;
};
