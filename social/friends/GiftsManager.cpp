/*
 * Keeps the player's gift inbox and runs the flows that accept, send and request gifts. Items
 * arrive from the session state or a push; valid ones join the gift or request list, the others
 * wait in the incomplete lists until EvaluateIncompleteItems moves them over. Within these
 * methods, a friend's waiting gift displaces that friend's request. User actions go through
 * StartFlow, whose callback applies the local effects once the flow ends. Cooldown ends are stored
 * per user as seconds and compared with Now.
 */
#include "social/friends/GiftsManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "platform/DateTime.h"
#include "protocol/session_state.pb.h"
#include "services/UnixTimeStampUtil.h"
#include "social/PlayWithFriendsManager.h"
#include "social/gifts/GiftFlow.h"
#include "social/gifts/GiftSuggestions.h"

namespace {

using Gifts = std::vector<GiftData>;

Gifts::iterator FindById(Gifts& list, const std::string& id) {
  return std::find_if(list.begin(), list.end(), [&](const GiftData& g) { return g.CoreDetails.Id == id; });
}
Gifts::const_iterator FindById(const Gifts& list, const std::string& id) {
  return std::find_if(list.begin(), list.end(), [&](const GiftData& g) { return g.CoreDetails.Id == id; });
}
bool Holds(const Gifts& list, const std::string& id) { return FindById(list, id) != list.end(); }
// Removes the first match only and does nothing when the id is absent, so callers need not check
// beforehand.
void EraseId(Gifts& list, const std::string& id) {
  const auto found = FindById(list, id);
  if (found != list.end()) list.erase(found);
}
// Replaces the user's entry where it stands, or appends.
void PutById(Gifts& list, GiftData item) {
  // Replacing in place keeps the entry's position in the list; a new id goes to the end.
  const auto found = FindById(list, item.CoreDetails.Id);
  if (found != list.end()) {
    *found = std::move(item);
  } else {
    list.push_back(std::move(item));
  }
}

GiftData FromPush(const protocol::gift_action& action) {
  GiftData gift;
  gift.CoreDetails.Id = action.other_party().user_id();
  // The friend list is preferred over the push for the name, and it is the only source of the
  // Facebook id here. A sender who is not in the list keeps an empty id until UpdateWithFriendData
  // supplies one.
  if (const std::optional<FriendData> f = FriendData::GetFriendById(gift.CoreDetails.Id)) {
    gift.CoreDetails.DisplayName = f->CoreDetails.DisplayName;
    gift.FacebookId = f->StatusDetails.FacebookId;
  } else {
    gift.CoreDetails.DisplayName = action.other_party().display_name();
  }
  gift.Amount = action.has_amount() ? action.amount() : 0;
  return gift;
}

}  // namespace

// ---------------------------------------------------------------- GiftData

std::string GiftData::ToString() const {
  return fmt::format("\"CoreDetails: [Id: {}, DisplayName: {}], FacebookId: {}, Amount: {}, IsFreeGift: {}, IsValid: {}, "
                     "IsValidFreeGift: {}\"",
                     CoreDetails.Id, CoreDetails.DisplayName, FacebookId, Amount, IsFreeGift, IsValid(), IsValidFreeGift());
}

// The name comes from the caller, not from the exchange, because free gifts are shown under the
// configured display name.
GiftData GiftData::CreateFree(const protocol::gifting_exchange& exchange, const std::string& displayName) {
  GiftData gift;
  gift.CoreDetails = {exchange.other_party().user_id(), displayName};
  gift.Amount = exchange.has_amount() ? exchange.amount() : 0;
  gift.IsFreeGift = true;
  return gift;
}

// Sets no Facebook id, since none is read from the exchange; OnFriendsListReceived can add it to
// items that are still waiting as incomplete.
GiftData GiftData::Create(const protocol::gifting_exchange& exchange) {
  GiftData gift;
  gift.CoreDetails = {exchange.other_party().user_id(), exchange.other_party().display_name()};
  gift.Amount = exchange.has_amount() ? exchange.amount() : 0;
  return gift;
}

GiftData GiftData::CreateOnNewGiftReceived(const protocol::gift_action& action) { return FromPush(action); }
GiftData GiftData::CreateOnNewGiftRequestReceived(const protocol::gift_action& action) { return FromPush(action); }

GiftData GiftData::CreateSuggestion(const protocol::friend_info& friendData) {
  GiftData gift;
  gift.CoreDetails = {friendData.user_id(), friendData.display_name()};
  gift.FacebookId = friendData.facebook_id();
  gift.IsSuggestedGift = true;
  return gift;
}

void GiftData::UpdateWithFriendData(const FriendData& friendData) {
  // Empty friend values are ignored, so a sparse friend entry cannot wipe a name or id that is
  // already known. The user id itself never changes here.
  if (!friendData.StatusDetails.FacebookId.empty()) FacebookId = friendData.StatusDetails.FacebookId;
  if (!friendData.CoreDetails.DisplayName.empty()) CoreDetails = {CoreDetails.Id, friendData.CoreDetails.DisplayName};
}

// ---------------------------------------------------------------- manager

GiftsManager::Hooks& GiftsManager::hooks() {
  static Hooks h;
  // Registered once, on the first call. The reset assigns a fresh Hooks to the same object, so
  // references returned earlier stay valid but find the hooks unset.
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

GiftsManager::GiftsManager() = default;
GiftsManager::~GiftsManager() = default;
GiftsManager::GiftsManager(GiftsManager&&) noexcept = default;
GiftsManager& GiftsManager::operator=(GiftsManager&&) noexcept = default;

// The device's local clock, as the cooldowns were written.
int64_t GiftsManager::Now() {
  // A set nowSeconds replaces the clock, which lets the cooldown arithmetic run on a controlled
  // time.
  return nowSeconds ? nowSeconds() : Vel_ServicesUtils::UnixTimeStampUtil::ConvertToLongSeconds(platform::DateTime::Now());
}

bool GiftsManager::CooldownOver(const TimeRecords& ends, const std::string& userId) {
  // The end second itself counts as over: with an end of 1000, the user is blocked at 999 and free
  // at 1000.
  return ends.GetRecordForKey(userId) <= Now();
}

TimeRecords& GiftsManager::GiftsCooldowns() const {
  // Created on first use, so the records are not touched until a cooldown is read or written.
  if (!giftsCooldownTimeRecords_) giftsCooldownTimeRecords_.emplace("gifts_cooldowns");
  return *giftsCooldownTimeRecords_;
}

TimeRecords& GiftsManager::GiftRequestsCooldowns() const {
  if (!giftRequestsCooldownTimeRecords_) giftRequestsCooldownTimeRecords_.emplace("gift_requests_cooldowns");
  return *giftRequestsCooldownTimeRecords_;
}

GiftSuggestions& GiftsManager::Suggestions() {
  // Created on demand. Other methods test suggestions_ directly so that they do not create it just
  // to remove something from it.
  if (!suggestions_) suggestions_ = std::make_unique<GiftSuggestions>(*this);
  return *suggestions_;
}

bool GiftsManager::IsGiftSuggestionEnabled() const {
  // Needs both the server's switch and the player's setting; an unset settings hook counts as
  // disabled.
  return suggestionsServerPropIsEnabled && hooks().suggestionsSetting && hooks().suggestionsSetting();
}

void GiftsManager::SetGiftCooldown(const std::string& userId, int64_t endSeconds) {
  // The update alone changes the records in memory, so each change is followed by persisting them.
  GiftsCooldowns().UpdateRecord(userId, endSeconds);
  GiftsCooldowns().PersistRecords();
}

void GiftsManager::SetGiftRequestCooldown(const std::string& userId, int64_t endSeconds) {
  GiftRequestsCooldowns().UpdateRecord(userId, endSeconds);
  GiftRequestsCooldowns().PersistRecords();
}

std::vector<std::string> GiftsManager::GetAllIdsOfGiftsToReturn() const {
  std::vector<std::string> out;
  // Walks only the friends' gifts, and leaves out senders who cannot be sent a gift at the moment.
  // Such gifts can still be collected, just not returned.
  for (const GiftData& gift : giftsByUserId)
    if (!gift.IsFreeGift && CanSendGiftToUser(gift.CoreDetails.Id)) out.push_back(gift.CoreDetails.Id);
  return out;
}

std::vector<GiftData> GiftsManager::GetAllReceivedGifts() const {
  // Free gifts come first, the same precedence GetGiftSentByUser uses.
  std::vector<GiftData> all = freeGifts;
  all.insert(all.end(), giftsByUserId.begin(), giftsByUserId.end());
  return all;
}

std::vector<GiftData> GiftsManager::GetAllFulfillableGiftRequests() const {
  std::vector<GiftData> out;
  for (const GiftData& request : giftRequestsByUserId)
    if (CanSendGiftRequestToUser(request.CoreDetails.Id)) out.push_back(request);
  return out;
}

std::vector<GiftData> GiftsManager::GetAllFulfillableGiftSuggestedRequests() const {
  // This method is const and does not create the suggestions, so before their first use the answer
  // is an empty list.
  return suggestions_ ? suggestions_->GetAllFulfillableGiftSuggestedRequests() : std::vector<GiftData>{};
}

bool GiftsManager::UserIsContainedInAnyGiftsCollection(const std::string& userId) const {
  // Looks at the two visible friend lists only; free gifts and incomplete items do not count.
  return Holds(giftsByUserId, userId) || Holds(giftRequestsByUserId, userId);
}

std::optional<GiftData> GiftsManager::GetGiftSentByUser(const std::string& userId) const {
  // If an id is in both lists the free gift wins, and its IsFreeGift flag then tells RemoveGift
  // which list to erase from.
  if (const auto free = FindById(freeGifts, userId); free != freeGifts.end()) return *free;
  if (const auto gift = FindById(giftsByUserId, userId); gift != giftsByUserId.end()) return *gift;
  return std::nullopt;
}

std::optional<GiftData> GiftsManager::GetGiftRequestedByUser(const std::string& userId) const {
  if (const auto request = FindById(giftRequestsByUserId, userId); request != giftRequestsByUserId.end()) return *request;
  return std::nullopt;
}

void GiftsManager::RemoveGift(const GiftData& gift) {
  // Free gifts may share their account id: the first one goes, as it was the one collected.
  EraseId(gift.IsFreeGift ? freeGifts : giftsByUserId, gift.CoreDetails.Id);
}

void GiftsManager::RemoveGiftRequest(const std::string& userId) {
  // The flow's own last step held the request back behind the gift just sent: it goes from there too.
  EraseId(giftRequestsByUserId, userId);
  EraseId(incompleteGiftRequests, userId);
}

// Leaves the incomplete lists and the cooldowns alone. Callers that want those gone as well have
// to clear them separately.
void GiftsManager::ClearGiftsData() {
  freeGifts.clear();
  giftsByUserId.clear();
  giftRequestsByUserId.clear();
  if (suggestions_) suggestions_->ClearSuggestionsList();
}

void GiftsManager::ClearIncompleteGiftsLists() {
  incompleteGifts.clear();
  incompleteGiftRequests.clear();
}

// ---------------------------------------------------------------- received items

void GiftsManager::AddGift(GiftData gift) {
  // Incomplete items are appended without looking for an earlier one, so one sender may wait there
  // several times.
  if (!IsValidGift(gift)) {
    incompleteGifts.push_back(std::move(gift));
    return;
  }
  // Copied before the gift is moved into the list, as the id is needed again afterwards.
  const std::string id = gift.CoreDetails.Id;
  // The gift takes the place of a request from the same friend. AddGiftRequest holds the other
  // side of this rule by dropping a request when a gift is waiting.
  EraseId(giftRequestsByUserId, id);
  PutById(giftsByUserId, std::move(gift));
  if (suggestions_) suggestions_->TryRemoveFromSuggestionsList(id);
}

void GiftsManager::AddGiftRequest(GiftData request) {
  if (!IsValidGiftRequest(request)) {
    incompleteGiftRequests.push_back(std::move(request));
    return;
  }
  const std::string id = request.CoreDetails.Id;
  // A waiting gift from the same friend answers the request already.
  if (Holds(giftsByUserId, id)) return;
  // A repeated request replaces the earlier one, so each friend has at most one here.
  PutById(giftRequestsByUserId, std::move(request));
  if (suggestions_) suggestions_->TryRemoveFromSuggestionsList(id);
}

void GiftsManager::OnNewGiftReceived(const protocol::gift_action& action) {
  AddGift(GiftData::CreateOnNewGiftReceived(action));
  RequestUiRefresh();
}

void GiftsManager::OnNewGiftRequestReceived(const protocol::gift_action& action) {
  AddGiftRequest(GiftData::CreateOnNewGiftRequestReceived(action));
  RequestUiRefresh();
}

void GiftsManager::OnSessionStateReceived(const protocol::session_state& data, bool isSuccessiveLoginWithNewUser) {
  // The session state is a full snapshot, so the old items go first; otherwise gifts collected
  // elsewhere would linger.
  ClearGiftsData();
  ClearIncompleteGiftsLists();
  // The cooldowns and suggestion records belong to the previous user. They must go before the new
  // user's cooldowns are written below.
  if (isSuccessiveLoginWithNewUser) {
    GiftsCooldowns().Clear();
    GiftRequestsCooldowns().Clear();
    Suggestions().ClearCreationRecords();
  }
  const std::string freeGiftUserId = hooks().freeGiftUserId ? hooks().freeGiftUserId() : std::string();
  for (const protocol::gifting_exchange& exchange : data.last_received_gifts()) {
    // An empty free gift id means none is configured, and then every gift is treated as a
    // friend's.
    if (!freeGiftUserId.empty() && exchange.other_party().user_id() == freeGiftUserId) {
      // Added directly, without validation or replacement, because several free gifts may share
      // this one account id.
      freeGifts.push_back(GiftData::CreateFree(exchange, hooks().freeGiftDisplayName ? hooks().freeGiftDisplayName() : std::string()));
    } else {
      AddGift(GiftData::Create(exchange));
    }
  }
  for (const protocol::gifting_exchange& exchange : data.last_received_gift_requests()) AddGiftRequest(GiftData::Create(exchange));
  // The server's own cooldowns, which may be shorter than ours.
  const int64_t now = Now();
  // ttl_next is a remaining time, so it is added to one common now: at 1000 with 60 left, the
  // stored end is 1060. This overwrites an end that was stored for the same user.
  for (const protocol::gifting_exchange& exchange : data.last_sent_gifts())
    GiftsCooldowns().UpdateRecord(exchange.other_party().user_id(), now + static_cast<int64_t>(exchange.ttl_next()));
  GiftsCooldowns().PersistRecords();
  for (const protocol::gifting_exchange& exchange : data.last_sent_gift_requests())
    GiftRequestsCooldowns().UpdateRecord(exchange.other_party().user_id(), now + static_cast<int64_t>(exchange.ttl_next()));
  GiftRequestsCooldowns().PersistRecords();
}

void GiftsManager::OnFriendsListReceived() {
  // Friend data has to be filled in before the evaluation below, since the validity of waiting
  // items is judged on the updated entries.
  for (Gifts* list : {&incompleteGifts, &incompleteGiftRequests}) {
    for (GiftData& item : *list)
      if (const std::optional<FriendData> f = FriendData::GetFriendById(item.CoreDetails.Id)) item.UpdateWithFriendData(*f);
  }
  EvaluateIncompleteItems();
  // Suggestions start after the evaluation, when the gift and request lists already hold the items
  // that have just become valid.
  Suggestions().StartGiftSuggestions();
  RequestUiRefresh();
}

void GiftsManager::EvaluateIncompleteItems() {
  bool changed = false;
  Gifts stillIncomplete;
  for (GiftData& gift : incompleteGifts) {
    if (!IsValidGift(gift)) {
      stillIncomplete.push_back(std::move(gift));
      continue;
    }
    const std::string id = gift.CoreDetails.Id;
    EraseId(giftRequestsByUserId, id);
    // Unlike AddGift, this does not replace a listed gift. With two waiting gifts from one friend,
    // the first moves over and the second stays until a later evaluation finds the first one gone.
    if (Holds(giftsByUserId, id)) {
      stillIncomplete.push_back(std::move(gift));
      continue;
    }
    giftsByUserId.push_back(std::move(gift));
    if (suggestions_) suggestions_->TryRemoveFromSuggestionsList(id);
    changed = true;
  }
  // Every entry was moved either here or to the visible list, so the old vector holds only
  // moved-from items and is replaced as a whole.
  incompleteGifts = std::move(stillIncomplete);

  Gifts stillIncompleteRequests;
  for (GiftData& request : incompleteGiftRequests) {
    const std::string id = request.CoreDetails.Id;
    // Gifts were handled first, so a request whose sender has just gained a listed gift is held
    // back here.
    if (!IsValidGiftRequest(request) || UserIsContainedInAnyGiftsCollection(id)) {
      stillIncompleteRequests.push_back(std::move(request));
      continue;
    }
    giftRequestsByUserId.push_back(std::move(request));
    if (suggestions_) suggestions_->TryRemoveFromSuggestionsList(id);
    changed = true;
  }
  // Has to be assigned before the next loop, which appends more requests to this list; assigning
  // afterwards would lose them.
  incompleteGiftRequests = std::move(stillIncompleteRequests);

  // Requests whose sender the player gifted meanwhile wait for the cooldown's end.
  Gifts stillValid;
  for (GiftData& request : giftRequestsByUserId) {
    if (IsValidGiftRequest(request)) {
      stillValid.push_back(std::move(request));
    } else {
      incompleteGiftRequests.push_back(std::move(request));
      changed = true;
    }
  }
  giftRequestsByUserId = std::move(stillValid);
  // One refresh covers all the moves, and none is asked for when the lists stayed as they were.
  if (changed) RequestUiRefresh();
}

void GiftsManager::UpdateCooldownsAction(const std::vector<std::string>& gifted, const std::vector<std::string>& asked) {
  // Computed once, so everyone gifted or asked in the same flow gets the same end.
  const int64_t end = Now() + CooldownSeconds();
  GiftsCooldowns().UpdateRecords(gifted, end);
  GiftsCooldowns().PersistRecords();
  GiftRequestsCooldowns().UpdateRecords(asked, end);
  GiftRequestsCooldowns().PersistRecords();
}

void GiftsManager::TryReloadGiftSuggestions() {
  // While the send panel is shown the suggestions are neither reloaded nor refreshed, so its list
  // does not change under the player.
  if (hooks().sendGiftsPanelShown && hooks().sendGiftsPanelShown()) return;
  Suggestions().LoadSuggestions();
  RequestUiRefresh();
}

// ---------------------------------------------------------------- flows

void GiftsManager::EnsureFlows() {
  // The flows are set up on first use; later calls return here and the actions are not defined
  // again.
  if (GiftFlow::Initialized()) return;
  // The chains take the named steps as they stand when built: define first.
  using Bag = GiftFlow::Bag;
  GiftFlow::DefineCustomAction(GiftFlow::ACTION_UPDATE_GIFTS_COOLDOWNS, [this](Bag& bag) {
    // Each list falls back to an empty one when the flow did not set it, so a flow that only sends
    // gifts leaves the request cooldowns unchanged.
    UpdateCooldownsAction(
        bag.TryGetParamterValue<std::vector<std::string>>(GiftFlow::PARAM_GIFTS_RECIPIENT_USER_IDS_LIST, {}),
        bag.TryGetParamterValue<std::vector<std::string>>(GiftFlow::PARAM_GIFTS_REQUESTS_RECIPIENT_USER_IDS_LIST, {}));
  });
  GiftFlow::DefineCustomAction(GiftFlow::ACTION_RELOAD_GIFT_SUGGESTIONS, [this](Bag&) { TryReloadGiftSuggestions(); });
  GiftFlow::DefineCustomAction(GiftFlow::ACTION_EVALUATE_INCOMPLETE_ITEMS, [this](Bag&) { EvaluateIncompleteItems(); });
  GiftFlow::Initialize();
}

void GiftsManager::StartFlow(Flow flow, const std::function<void(FlowCallback)>& start, FlowCallback effects) {
  EnsureFlows();
  // Announced before the start, so that the begin comes first even if the flow answers
  // immediately.
  OnFlowBegin(flow);
  start([this, flow, effects = std::move(effects)](bool success, bool unanswered) {
    // The effects run before OnFlowEnd, so whoever reacts to the end already sees the updated
    // lists and cooldowns.
    if (effects) effects(success, unanswered);
    OnFlowEnd(flow, success);
  });
}

void GiftsManager::AcceptGift(const std::string& senderUserId) {
  const std::optional<GiftData> gift = GetGiftSentByUser(senderUserId);
  if (!gift) return;
  // The start lambda may capture locals by reference because StartFlow calls it before returning.
  // The effects run later, so they own a copy of the gift.
  StartFlow(
      Flow::AcceptGift, [&](GiftFlow::Callback done) { GiftFlow::AcceptGift(*gift, std::move(done)); },
      [this, gift = *gift](bool success, bool unanswered) {
        // There are three outcomes: success starts the cooldown and removes the gift, a refusal
        // only removes it, and no answer changes nothing, so the gift can be tried again.
        if (success) {
          // Kept without returning: it can no longer be returned.
          if (!gift.IsFreeGift) SetGiftCooldown(gift.CoreDetails.Id, Now() + CooldownSeconds());
          RemoveGift(gift);
        } else if (!unanswered) {
          // The server says it is collected already: it leaves the inbox too.
          RemoveGift(gift);
          OnGiftAlreadyConsumed();
        }
      });
}

void GiftsManager::AcceptGiftAndReturn(const std::string& senderUserId) {
  const std::optional<GiftData> gift = GetGiftSentByUser(senderUserId);
  if (!gift) return;
  StartFlow(
      Flow::AcceptGiftAndReturn, [&](GiftFlow::Callback done) { GiftFlow::AcceptGiftAndReturn(*gift, std::move(done)); },
      [this, gift = *gift](bool, bool unanswered) {
        // Answered, the collection is the server's, even when the gift back was refused.
        if (!unanswered) RemoveGift(gift);
      });
}

void GiftsManager::AcceptGiftRequest(const std::string& senderUserId) {
  const std::optional<GiftData> request = GetGiftRequestedByUser(senderUserId);
  if (!request) return;
  StartFlow(
      Flow::AcceptGiftRequest, [&](GiftFlow::Callback done) { GiftFlow::AcceptGiftRequest(*request, std::move(done)); },
      [this, id = request->CoreDetails.Id](bool, bool unanswered) {
        // A refusal removes the request as well; only an unanswered flow leaves it in the inbox.
        if (!unanswered) RemoveGiftRequest(id);
      });
}

void GiftsManager::AcceptGiftRequestSuggestion(const std::string& userId) {
  const std::optional<GiftData> suggestion = Suggestions().GetGiftRequestSuggestionByUser(userId);
  if (!suggestion) return;
  StartFlow(
      Flow::AcceptGiftRequestSuggestion,
      [&](GiftFlow::Callback done) { GiftFlow::SendGifts({suggestion->CoreDetails.Id}, std::move(done)); },
      [this, id = suggestion->CoreDetails.Id](bool success, bool) {
        // Any failure, answered or not, keeps the suggestion and its data.
        if (!success) return;
        if (hooks().suggestedGiftsSent) hooks().suggestedGiftsSent(1);
        Suggestions().EvaluateNextGenerationDate();
        Suggestions().DeleteSuggestionDataForUser(id);
      });
}

void GiftsManager::SendGifts(const std::vector<std::string>& recipientsUserIds) {
  // Passes no effects, so when the flow completes the callback goes straight to OnFlowEnd.
  StartFlow(Flow::SendGifts, [&](GiftFlow::Callback done) { GiftFlow::SendGifts(recipientsUserIds, std::move(done)); }, nullptr);
}

void GiftsManager::RequestGifts(const std::vector<std::string>& recipientsUserIds) {
  StartFlow(Flow::RequestGifts, [&](GiftFlow::Callback done) { GiftFlow::RequestGifts(recipientsUserIds, std::move(done)); },
            nullptr);
}

GiftFlowAcceptAllData GiftsManager::CreateAcceptAllData() const {
  GiftFlow::AcceptAllData data;
  data.giftsToConsume = GetAllReceivedGifts();
  data.giftRequestsToConsume = GetAllFulfillableGiftRequests();
  std::vector<std::string>& ids = data.userIdsToSendGiftsTo;
  auto add = [&ids](const std::string& id) {
    // A user may come from more than one source but must be sent a single gift. For example,
    // returns {a, b} and a suggestion for b give {a, b}, in order of first appearance.
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  };
  for (const std::string& id : GetAllIdsOfGiftsToReturn()) add(id);
  // Reads the list filled above, so the requests consumed and the users gifted for them come from
  // the same evaluation.
  for (const GiftData& request : data.giftRequestsToConsume) add(request.CoreDetails.Id);
  for (const GiftData& suggestion : GetAllFulfillableGiftSuggestedRequests()) add(suggestion.CoreDetails.Id);
  return data;
}

void GiftsManager::AcceptAll() {
  const GiftFlow::AcceptAllData data = CreateAcceptAllData();
  // Counted before the flow starts, because the suggestions may have changed by the time the
  // callback needs the number.
  const int32_t suggested = static_cast<int32_t>(GetAllFulfillableGiftSuggestedRequests().size());
  StartFlow(
      Flow::AcceptAll, [&](GiftFlow::Callback done) { GiftFlow::AcceptAll(data, std::move(done)); },
      [this, suggested, requests = data.giftRequestsToConsume](bool success, bool unanswered) {
        // Without an answer it is unknown what was collected, so all lists and suggestions stay as
        // they are.
        if (unanswered) return;
        // A refused gift back fails the flow, but what the server collected is gone all the same.
        if (success && hooks().suggestedGiftsSent) hooks().suggestedGiftsSent(suggested);
        if (suggested > 0) Suggestions().EvaluateNextGenerationDate();
        Suggestions().DeleteAllSuggestionsData();
        ClearGiftsData();
        // An evaluation during the flow may have moved these requests to the incomplete list,
        // which ClearGiftsData does not touch. Left there, they could return to the inbox later.
        for (const GiftData& request : requests) EraseId(incompleteGiftRequests, request.CoreDetails.Id);
      });
}
