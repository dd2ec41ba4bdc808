#include "social/friends/GiftsManager.h"

#include "platform/DateTime.h"

int64_t GiftsManager::Now() {
  return nowSeconds ? nowSeconds() : platform::DateTime::UtcNow().ToUnixTimeSeconds();
}

bool GiftsManager::CooldownOver(const std::map<std::string, int64_t>& ends, const std::string& userId) {
  const auto found = ends.find(userId);
  return found == ends.end() || found->second <= Now();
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
    giftsCooldowns_.clear();
    giftRequestsCooldowns_.clear();
  }
}
