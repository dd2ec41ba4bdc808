#include "social/friends/GiftsManager.h"

#include <algorithm>
#include <any>

#include "platform/DateTime.h"
#include "services/UnixTimeStampUtil.h"
#include "social/gifts/GiftFlow.h"

GiftsManager::GiftsManager() = default;
GiftsManager::~GiftsManager() = default;
GiftsManager::GiftsManager(GiftsManager&&) noexcept = default;
GiftsManager& GiftsManager::operator=(GiftsManager&&) noexcept = default;

// The device's local clock, as the cooldowns were written.
int64_t GiftsManager::Now() {
  return nowSeconds ? nowSeconds() : Vel_ServicesUtils::UnixTimeStampUtil::ConvertToLongSeconds(platform::DateTime::Now());
}

bool GiftsManager::CooldownOver(const TimeRecords& ends, const std::string& userId) {
  return ends.GetRecordForKey(userId) <= Now();
}

TimeRecords& GiftsManager::GiftsCooldowns() const {
  if (!giftsCooldownTimeRecords_) giftsCooldownTimeRecords_.emplace("gifts_cooldowns");
  return *giftsCooldownTimeRecords_;
}

TimeRecords& GiftsManager::GiftRequestsCooldowns() const {
  if (!giftRequestsCooldownTimeRecords_) giftRequestsCooldownTimeRecords_.emplace("gift_requests_cooldowns");
  return *giftRequestsCooldownTimeRecords_;
}

void GiftsManager::SetGiftCooldown(const std::string& userId, int64_t endSeconds) {
  GiftsCooldowns().UpdateRecord(userId, endSeconds);
  GiftsCooldowns().PersistRecords();
}

void GiftsManager::SetGiftRequestCooldown(const std::string& userId, int64_t endSeconds) {
  GiftRequestsCooldowns().UpdateRecord(userId, endSeconds);
  GiftRequestsCooldowns().PersistRecords();
}

std::vector<std::string> GiftsManager::GetAllIdsOfGiftsToReturn() const {
  std::vector<std::string> out;
  for (const auto& [id, gift] : giftsByUserId)
    if (!gift.IsFreeGift && CanSendGiftToUser(id)) out.push_back(id);
  return out;
}

std::vector<GiftData> GiftsManager::GetAllReceivedGifts() const {
  std::vector<GiftData> all = freeGifts;
  for (const auto& [id, gift] : giftsByUserId) all.push_back(gift);
  return all;
}

std::vector<GiftData> GiftsManager::GetAllFulfillableGiftRequests() const {
  std::vector<GiftData> out;
  for (const auto& [id, request] : giftRequestsByUserId)
    if (CanSendGiftToUser(id)) out.push_back(request);
  return out;
}

namespace {

GiftData FromAction(const protocol::gift_action& action) {
  GiftData gift;
  gift.CoreDetails.Id = action.other_party().user_id();
  gift.CoreDetails.DisplayName = action.other_party().display_name();
  gift.Amount = action.amount();
  return gift;
}

}  // namespace

void GiftsManager::OnNewGiftReceived(const protocol::gift_action& action) {
  giftsByUserId[action.other_party().user_id()] = FromAction(action);
  RequestUiRefresh();
}

void GiftsManager::OnNewGiftRequestReceived(const protocol::gift_action& action) {
  giftRequestsByUserId[action.other_party().user_id()] = FromAction(action);
  RequestUiRefresh();
}

void GiftsManager::OnSessionStateReceived(bool anotherUser) {
  freeGifts.clear();
  giftsByUserId.clear();
  giftRequestsByUserId.clear();
  if (anotherUser) {
    GiftsCooldowns().Clear();
    GiftRequestsCooldowns().Clear();
  }
}

// ---------------------------------------------------------------- flows

GiftFlow& GiftsManager::Flows() {
  if (!flows_) flows_ = std::make_unique<GiftFlow>();
  if (!flows_->Initialized()) {
    using Bag = Vel_ServicesUtils::GenericParameters;
    flows_->Initialize({
        {"update_gifts_cooldowns",
         [this](Bag& bag) {
           UpdateGiftsCooldowns(bag.TryGetParamterValue<std::vector<std::string>>("gifts_recipient_user_ids_list", {}),
                                bag.TryGetParamterValue<std::vector<std::string>>("gift_requests_recipient_user_ids_list", {}));
         }},
        // Suggestions and incomplete items are not kept by this game yet: nothing to reload.
        {"reload_gift_suggestions", nullptr},
        {"evaluate_incomplete_items", nullptr},
    });
  }
  return *flows_;
}

void GiftsManager::UpdateGiftsCooldowns(const std::vector<std::string>& gifted, const std::vector<std::string>& asked) {
  const int64_t end = Now() + CooldownSeconds();
  if (!gifted.empty()) {
    GiftsCooldowns().UpdateRecords(gifted, end);
    GiftsCooldowns().PersistRecords();
  }
  if (!asked.empty()) {
    GiftRequestsCooldowns().UpdateRecords(asked, end);
    GiftRequestsCooldowns().PersistRecords();
  }
}

void GiftsManager::RunFlow(Flow flow, std::vector<GiftData> gifts, std::vector<GiftData> requests,
                           std::vector<std::string> giftRecipients, std::vector<std::string> requestRecipients) {
  OnFlowBegin(flow);
  Vel_ServicesUtils::GenericParameters bag;
  bag.AddParameter("gifts_to_consume", gifts);
  bag.AddParameter("gift_requests_to_consume", requests);
  bag.AddParameter("gifts_recipient_user_ids_list", std::move(giftRecipients));
  bag.AddParameter("gift_requests_recipient_user_ids_list", std::move(requestRecipients));
  Flows().Run(flow, std::move(bag), [this, flow, gifts = std::move(gifts), requests = std::move(requests)](bool success, bool unanswered) {
    // A single gift the server refused is gone there (already collected); a
    // gift left unanswered stays, to be tried again, and is not called collected.
    const bool refusedSingle = !success && !unanswered && flow == Flow::AcceptGift;
    if (success || refusedSingle) {
      for (const GiftData& gift : gifts) {
        if (gift.IsFreeGift) {
          std::erase_if(freeGifts, [&](const GiftData& g) { return g.CoreDetails.Id == gift.CoreDetails.Id; });
        } else {
          giftsByUserId.erase(gift.CoreDetails.Id);
        }
      }
      for (const GiftData& request : requests) giftRequestsByUserId.erase(request.CoreDetails.Id);
    }
    if (refusedSingle) OnGiftAlreadyConsumed();
    OnFlowEnd(flow, success);
  });
}

void GiftsManager::AcceptGift(const std::string& senderUserId) {
  const auto found = giftsByUserId.find(senderUserId);
  if (found != giftsByUserId.end()) {
    RunFlow(Flow::AcceptGift, {found->second}, {}, {}, {});
    return;
  }
  for (const GiftData& gift : freeGifts)
    if (gift.CoreDetails.Id == senderUserId) return RunFlow(Flow::AcceptGift, {gift}, {}, {}, {});
}

void GiftsManager::AcceptGiftAndReturn(const std::string& senderUserId) {
  const auto found = giftsByUserId.find(senderUserId);
  if (found == giftsByUserId.end()) return;
  RunFlow(Flow::AcceptGiftAndReturn, {found->second}, {}, {senderUserId}, {});
}

void GiftsManager::AcceptGiftRequest(const std::string& userId) {
  const auto found = giftRequestsByUserId.find(userId);
  if (found == giftRequestsByUserId.end()) return;
  RunFlow(Flow::AcceptGiftRequest, {}, {found->second}, {userId}, {});
}

void GiftsManager::AcceptGiftRequestSuggestion(const std::string& userId) {
  const std::vector<GiftData> suggestions = GetAllFulfillableGiftSuggestedRequests();
  for (const GiftData& s : suggestions)
    if (s.CoreDetails.Id == userId) return RunFlow(Flow::AcceptGiftRequestSuggestion, {}, {}, {userId}, {});
}

void GiftsManager::SendGifts(const std::vector<std::string>& recipientsUserIds) {
  RunFlow(Flow::SendGifts, {}, {}, recipientsUserIds, {});
}

void GiftsManager::RequestGifts(const std::vector<std::string>& recipientsUserIds) {
  RunFlow(Flow::RequestGifts, {}, {}, {}, recipientsUserIds);
}

void GiftsManager::AcceptAll() {
  RunFlow(Flow::AcceptAll, GetAllReceivedGifts(), GetAllFulfillableGiftRequests(), GetAllIdsOfGiftsToReturn(), {});
}
