/*
 * Picks friends to suggest gifting and rebuilds the list of them from stored creation records. A
 * start stores the two pacing dates if the player has no sign-in record yet, then loads, then
 * tries to generate; the load comes first because the generation looks at how many suggestions are
 * held. Records and list are separate state: a friend whose gift cooldown runs can have a record
 * but no list entry until a later load. The load replaces expired picks without asking the pacing
 * dates, while the regular generation obeys them.
 */
#include "social/gifts/GiftSuggestions.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/math/Random.h"
#include "social/PlayWithFriendsManager.h"

namespace {

// A copy the caller owns; empty while the manager has no list, in which case the regular
// generation is skipped.
std::vector<protocol::friend_info> AllFriends() {
  const auto& list = PlayWithFriendsManager::Instance().GetFriendsList();
  return list ? *list : std::vector<protocol::friend_info>{};
}

// A whole number between both ends, both included, whichever is larger.
int32_t DrawBetween(int32_t low, int32_t high) {
  if (high < low) std::swap(low, high);
  if (low == high) return low;
  // Widened before the subtraction, since the ends may lie further apart than an int32_t can hold.
  // With 2760 and 2880 the span is 121 and the draw adds 0 to 120, because Range leaves its upper
  // end out.
  const int64_t span = static_cast<int64_t>(high) - low + 1;
  // A span this wide does not fit the int argument of Range, so the offset comes from a fraction
  // instead.
  if (span > INT32_MAX) return static_cast<int32_t>(low + static_cast<int64_t>(engine::Random::value() * static_cast<double>(span - 1)));
  return static_cast<int32_t>(low + engine::Random::Range(0, static_cast<int32_t>(span)));
}

}  // namespace

// The reset is registered once, on the first call, and clears the drawn cooldown together with the
// hooks.
GiftSuggestions::Hooks& GiftSuggestions::hooks() {
  static Hooks h;
  static const bool reset = (engine::OnEngineReset([] {
                               h = Hooks{};
                               LastGiftSuggestionsGenerationDateUtil::SuggestionsGenerationCooldownMinutes = 0;
                             }),
                             true);
  (void)reset;
  return h;
}

int32_t GiftSuggestions::Setting(std::string_view key, int32_t fallback) {
  return hooks().setting ? hooks().setting(key, fallback) : fallback;
}

std::string GiftSuggestions::PlayerId() { return hooks().playerId ? hooks().playerId() : std::string(); }

// ---------------------------------------------------------------- dates

bool FirstFacebookLoginDateUtil::HasRecord() const { return records_.HasRecordForKey(GiftSuggestions::PlayerId()); }

void FirstFacebookLoginDateUtil::SetRecordForUser() {
  records_.UpdateRecord(GiftSuggestions::PlayerId(), GiftsManager::Now());
  records_.PersistRecords();
}

int32_t FirstFacebookLoginDateUtil::MinutesToWaitAfterFirstFacebookLogin() {
  return GiftSuggestions::Setting("gs_time_after_first_fb_login", 1440);
}

int64_t FirstFacebookLoginDateUtil::GetElapsedMinutesFromLoginDateUntilNow() const {
  const int64_t since = HasRecord() ? records_.GetRecordForKey(GiftSuggestions::PlayerId()) : 0;
  return (GiftsManager::Now() - since) / 60;
}

// Whole minutes are compared strictly: at the default 1440, a sign-in 86459 seconds ago still
// counts as 1440 minutes and waits, while 86460 seconds make 1441 and pass.
bool FirstFacebookLoginDateUtil::WaitTimeHasElapsed() const {
  return HasRecord() && GetElapsedMinutesFromLoginDateUntilNow() > MinutesToWaitAfterFirstFacebookLogin();
}

// Until this runs the cooldown is 0, and a generation date one whole minute old is already enough.
void LastGiftSuggestionsGenerationDateUtil::OnConfigDataParsed() {
  SuggestionsGenerationCooldownMinutes =
      DrawBetween(GiftSuggestions::Setting("gs_generation_cooldown_min", 2760), GiftSuggestions::Setting("gs_generation_cooldown_max", 2880));
}

bool LastGiftSuggestionsGenerationDateUtil::HasRecord() const {
  return lastGenerationTimeRecords.HasRecordForKey(GiftSuggestions::PlayerId());
}

// A date ahead gives negative minutes and so waits as well, with the cooldown still counted from
// that date: pushed 14 days (20160 minutes) ahead under a cooldown of 2800, the wait is over at
// 22961 minutes.
bool LastGiftSuggestionsGenerationDateUtil::HasToWaitForCooldownEnd() const {
  return !HasRecord() || GetElapsedMinutesFromLastGenerationUntilNow() <= SuggestionsGenerationCooldownMinutes;
}

void LastGiftSuggestionsGenerationDateUtil::SaveNow() { SaveAtDate(GiftsManager::Now()); }

void LastGiftSuggestionsGenerationDateUtil::SaveAtDate(int64_t seconds) {
  lastGenerationTimeRecords.UpdateRecord(GiftSuggestions::PlayerId(), seconds);
  lastGenerationTimeRecords.PersistRecords();
}

bool LastGiftSuggestionsGenerationDateUtil::IsInTheFuture() const {
  return HasRecord() && lastGenerationTimeRecords.GetRecordForKey(GiftSuggestions::PlayerId()) > GiftsManager::Now();
}

int64_t LastGiftSuggestionsGenerationDateUtil::GetElapsedMinutesFromLastGenerationUntilNow() const {
  // Integer division rounds toward zero both ways.
  return (GiftsManager::Now() - lastGenerationTimeRecords.GetRecordForKey(GiftSuggestions::PlayerId())) / 60;
}

// ---------------------------------------------------------------- suggestions

GiftSuggestions::GiftSuggestions(GiftsManager& owner) : owner_(owner), giftCreationTimeRecords("gift_suggestions_creation") {}

void GiftSuggestions::StartGiftSuggestions() {
  if (!SuggestionsAreEnabled() || !(hooks().socialLoggedIn && hooks().socialLoggedIn())) return;
  if (!fbLoginDate.HasRecord()) {
    fbLoginDate.SetRecordForUser();
    // A missing generation date counts as still waiting, so one has to be stored here for the
    // cooldown to start running.
    lastGenerationDate.SaveNow();
  }
  LoadSuggestions();
  TryToGenerateNewSuggestions();
}

// Walks the friend list, not the records, so the record of someone who is not in that list is
// neither shown nor reported as expired. A friend who cannot be gifted now, or who is already in a
// gifts collection, is left out but keeps the record for a later load.
GiftSuggestionsLoader::LoadInfo GiftSuggestionsLoader::Load(const TimeRecords& giftCreationTimeRecords) const {
  LoadInfo info;
  const int64_t now = GiftsManager::Now();
  const double expireMinutes = GiftSuggestions::Setting("gs_message_expire_time", 10080);
  auto suggested = [&](const std::string& id) {
    return std::any_of(info.suggestions.begin(), info.suggestions.end(),
                       [&](const GiftData& g) { return g.CoreDetails.Id == id; });
  };
  for (const protocol::friend_info& f : AllFriends()) {
    const std::string& id = f.user_id();
    if (!giftCreationTimeRecords.HasRecordForKey(id)) continue;
    // Kept as a fraction, unlike the whole minutes of the pacing dates: at the default 10080, one
    // second more already expires the record.
    const double minutes = static_cast<double>(now - giftCreationTimeRecords.GetRecordForKey(id)) / 60.0;
    if (minutes > expireMinutes) {
      info.expiredUserIds.push_back(id);
    } else if (owner_.CanSendGiftToUser(id) && !owner_.UserIsContainedInAnyGiftsCollection(id) && !suggested(id)) {
      info.suggestions.push_back(GiftData::CreateSuggestion(f));
    }
  }
  return info;
}

void GiftSuggestions::LoadSuggestions() {
  GiftSuggestionsLoader::LoadInfo info = GiftSuggestionsLoader(owner_).Load(giftCreationTimeRecords);
  // Generate checks against this list, so the loaded suggestions must be in place before
  // replacements are picked.
  suggestionsByUserId = std::move(info.suggestions);
  // Before the expired records go, so that an expired friend is not picked again at once.
  if (!info.expiredUserIds.empty()) Generate(static_cast<int32_t>(info.expiredUserIds.size()));
  for (const std::string& id : info.expiredUserIds) giftCreationTimeRecords.DeleteRecord(id);
  giftCreationTimeRecords.PersistRecords();
}

bool GiftSuggestions::ShouldSkipNewGeneration() const {
  return !fbLoginDate.WaitTimeHasElapsed() || lastGenerationDate.HasToWaitForCooldownEnd() || AllFriends().empty();
}

void GiftSuggestions::TryToGenerateNewSuggestions() {
  if (ShouldSkipNewGeneration()) return;
  // At the default limit of 2, three held suggestions postpone the pick by a full cooldown from
  // now, while two still let new ones in.
  if (static_cast<int64_t>(suggestionsByUserId.size()) > Setting("gs_postpone_generation_inbox_limit", 2)) {
    lastGenerationDate.SaveNow();
    return;
  }
  const int32_t wanted =
      DrawBetween(Setting("gs_bs_players_amount_random_min", 1), Setting("gs_bs_players_amount_random_max", 3));
  // When nobody could be picked the date stays as it is, and the next start tries again. After a
  // pick it moves 14 * 86400 = 1209600 seconds ahead by default.
  if (Generate(wanted)) {
    const int64_t days = Setting("gs_generation_cooldown_no_more_iteraction", 14);
    lastGenerationDate.SaveAtDate(GiftsManager::Now() + days * 86400);
  }
}

bool GiftSuggestions::Generate(int32_t wanted) {
  return GiftSuggestionsGenerator(owner_).Generate({suggestionsByUserId, giftCreationTimeRecords}, wanted);
}

// Draws friends at random in up to two passes. Say 3 are wanted and only 2 can be gifted now: the
// first pass lists those 2, the second picks one still in cooldown, who gets a record only. So
// true means that records were made, not that the list grew.
bool GiftSuggestionsGenerator::Generate(GeneratorInput generatorInput, int32_t numSuggestionsToGenerate) const {
  std::vector<GiftData>& suggestionsByUserId = generatorInput.suggestionsByUserId;
  TimeRecords& giftCreationTimeRecords = generatorInput.giftCreationTimeRecords;
  int32_t wanted = numSuggestionsToGenerate;
  auto hasSuggestion = [&](const std::string& id) {
    return std::any_of(suggestionsByUserId.begin(), suggestionsByUserId.end(),
                       [&](const GiftData& g) { return g.CoreDetails.Id == id; });
  };
  const std::vector<protocol::friend_info> friends = AllFriends();
  const int64_t maxHeld = GiftSuggestions::Setting("gs_max_inbox_messages", 15);
  std::vector<std::string> newRecords;
  // Counts the list alone, so picks still in cooldown take up no room.
  auto full = [&] { return static_cast<int64_t>(suggestionsByUserId.size()) >= maxHeld; };
  for (int32_t pass = 0; pass < NUM_ITERATIONS; ++pass) {
    // The second pass only when the first left some to pick and room to hold them.
    if (pass == 1 && (wanted <= 0 || full())) break;
    std::vector<protocol::friend_info> candidates = friends;
    const size_t iterations = candidates.size();
    for (size_t i = 0; i < iterations; ++i) {
      if (full() || wanted < 1 || candidates.empty()) break;
      const int32_t pick = engine::Random::Range(0, static_cast<int32_t>(candidates.size()));
      const protocol::friend_info picked = candidates[static_cast<size_t>(pick)];
      const std::string& id = picked.user_id();
      const bool giftable = owner_.CanSendGiftToUser(id);
      // Records are written only after both passes, so newRecords is asked as well: a friend
      // listed twice while in cooldown has no suggestion to be found by and would otherwise count
      // twice.
      const bool qualifies = !id.empty() && !giftCreationTimeRecords.HasRecordForKey(id) &&
                             !owner_.UserIsContainedInAnyGiftsCollection(id) && !hasSuggestion(id) &&
                             std::find(newRecords.begin(), newRecords.end(), id) == newRecords.end() &&
                             (pass == 1 || giftable);
      if (qualifies) {
        // One picked while its cooldown runs is shown by a later load.
        if (giftable) suggestionsByUserId.push_back(GiftData::CreateSuggestion(picked));
        newRecords.push_back(id);
        --wanted;
      }
      // A drawn friend leaves whether picked or not, so a pass makes at most one draw per entry.
      candidates.erase(candidates.begin() + pick);
    }
  }
  const int64_t now = GiftsManager::Now();
  for (const std::string& id : newRecords) giftCreationTimeRecords.UpdateRecord(id, now);
  if (!newRecords.empty()) giftCreationTimeRecords.PersistRecords();
  return !newRecords.empty();
}

// Asked anew at each call, because a gift cooldown may have begun since the list was built.
std::vector<GiftData> GiftSuggestions::GetAllFulfillableGiftSuggestedRequests() const {
  std::vector<GiftData> out;
  for (const GiftData& s : suggestionsByUserId)
    if (owner_.CanSendGiftToUser(s.CoreDetails.Id)) out.push_back(s);
  return out;
}

std::optional<GiftData> GiftSuggestions::GetGiftRequestSuggestionByUser(const std::string& userId) const {
  for (const GiftData& s : suggestionsByUserId)
    if (s.CoreDetails.Id == userId) return s;
  return std::nullopt;
}

std::vector<std::string> GiftSuggestions::GetAllSuggestedUserIds() const {
  std::vector<std::string> out;
  for (const GiftData& s : suggestionsByUserId) out.push_back(s.CoreDetails.Id);
  return out;
}

// A date already in the past stays, so that gifting does not restart a cooldown that is running.
void GiftSuggestions::EvaluateNextGenerationDate() {
  // A suggested gift went out: the next generation waits one cooldown from now, not the long push.
  if (!lastGenerationDate.HasRecord() || lastGenerationDate.IsInTheFuture()) lastGenerationDate.SaveNow();
}

// Without a record a friend can be picked again by a later generation. The records are persisted
// once, after the whole list is done.
void GiftSuggestions::DeleteSuggestionData(const std::vector<std::string>& involvedUserIds) {
  for (const std::string& id : involvedUserIds) {
    TryRemoveFromSuggestionsList(id);
    giftCreationTimeRecords.DeleteRecord(id);
  }
  giftCreationTimeRecords.PersistRecords();
}
