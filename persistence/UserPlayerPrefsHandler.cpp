/*
 * Keeps small pieces of player state in the preference store, some as lists held in memory and
 * some read straight from their keys. Awake starts two independent paths: shared data leads to the
 * legacy copy and then the session counts, while user data fills the new-item and seen-kit lists.
 * Shared keys and user keys are saved by separate calls, so a change has to be followed by the
 * save for its own scope. Event tokens double as state, with zero meaning that no subscription is
 * held.
 */
#include "persistence/UserPlayerPrefsHandler.h"

#include <algorithm>
#include <charconv>

#include "core/extensions/StringExtensions.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"

namespace {
using Prefs = RYPlayerPref::PlayerPrefWrapper;

// Ids 3 and 7 become "3,7"; an empty list becomes an empty string.
std::string JoinIds(const std::vector<int32_t>& ids) {
  std::string text;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) text += ",";
    text += std::to_string(ids[i]);
  }
  return text;
}
}  // namespace

UserPlayerPrefsHandler::Hooks& UserPlayerPrefsHandler::hooks() {
  static Hooks instance;
  // The static initialiser registers the reset callback once, on the first call. A reset assigns a
  // fresh Hooks to the same object, so references handed out earlier stay valid but find the hooks
  // unbound.
  static const bool registered = (engine::OnEngineReset([] { instance = Hooks{}; }), true);
  (void)registered;
  return instance;
}

void UserPlayerPrefsHandler::Awake() {
  Manager<UserPlayerPrefsHandler>::Awake();
  ReloadNewItemsList();
  // The counts and the copy wait for the shared store: read earlier, they
  // would be defaults, and the default count written back would replace the stored one.
  if (Prefs::OnSharedDataLoadedPrioritizedDone()) {
    OnSharedLoaded();
  } else {
    sharedLoadedToken_ = Prefs::OnSharedDataLoadedPrioritized().Subscribe([this] { OnSharedLoaded(); });
  }
  // This subscription lasts until OnDestroy, so the seen kits are read again at each user load,
  // unlike the one-shot subscriptions for the shared store and the new items.
  userLoadedToken_ = Prefs::OnUserDataLoaded().Subscribe([this] { LoadNewOfficialKitsIds(); });
}

void UserPlayerPrefsHandler::OnDestroy() {
  // The handlers capture this, so they must be gone before the object is.
  if (sharedLoadedToken_ != 0) Prefs::OnSharedDataLoadedPrioritized().Unsubscribe(sharedLoadedToken_);
  if (userLoadedToken_ != 0) Prefs::OnUserDataLoaded().Unsubscribe(userLoadedToken_);
  if (reloadToken_ != 0) Prefs::OnUserDataLoaded().Unsubscribe(reloadToken_);
  if (migrationSavedToken_ != 0) Prefs::OnUserDataSaved().Unsubscribe(migrationSavedToken_);
  sharedLoadedToken_ = userLoadedToken_ = reloadToken_ = migrationSavedToken_ = 0;
  Manager<UserPlayerPrefsHandler>::OnDestroy();
}

void UserPlayerPrefsHandler::OnSharedLoaded() {
  if (sharedLoadedToken_ != 0) {
    Prefs::OnSharedDataLoadedPrioritized().Unsubscribe(sharedLoadedToken_);
    sharedLoadedToken_ = 0;
  }
  // A second pass would add another session to the count.
  if (sessionCountsRead_) return;
  // The copy first, so a legacy user's counts are the ones this session continues.
  DecideMigration();
  ReadSessionCounts();
}

void UserPlayerPrefsHandler::ReadSessionCounts() {
  // With nothing stored the default 1 gives 2 on the first launch, then 3 on the next. After the
  // badge has reset the key to 0, the following launch counts 1.
  guestFriendsSessionsCount = Prefs::GetSharedInt(sessionsCountTag, 1) + 1;
  lastVersion = Prefs::GetSharedInt(lastVersionTag, 0);
  lastCareerChaptersNum = Prefs::GetSharedInt(lastCareerChapterNumTag, -1);
  Prefs::SaveSharedInt(sessionsCountTag, guestFriendsSessionsCount);
  sessionCountsRead_ = true;
}

// ---------------------------------------------------------------- new items

bool UserPlayerPrefsHandler::ItemIsInList(int32_t itemId) const {
  return std::find(newItemsList.begin(), newItemsList.end(), itemId) != newItemsList.end();
}

// Changes memory only and does not check for duplicates; UpdateItemsList has to follow for the
// addition to be stored.
void UserPlayerPrefsHandler::AddNewItem(int32_t itemId) { newItemsList.push_back(itemId); }

void UserPlayerPrefsHandler::RemoveNewItem(int32_t itemId) {
  auto found = std::find(newItemsList.begin(), newItemsList.end(), itemId);
  // Erases the first match only, so an id added twice stays in the list once. The list is saved
  // even when nothing was found.
  if (found != newItemsList.end()) newItemsList.erase(found);
  UpdateItemsList();
}

void UserPlayerPrefsHandler::UpdateItemsList() {
  Prefs::SaveString(newItemTag, JoinIds(newItemsList));
  Prefs::SaveUserData();
}

void UserPlayerPrefsHandler::ReadNewItemsList() {
  newItemsList = StringExtensions::GetIntsFromCSV(Prefs::GetString(newItemTag, ""), ',');
}

void UserPlayerPrefsHandler::ReloadNewItemsList() {
  // Without a usable current user the read is put off until the user files load; until then the
  // list keeps its present content.
  if (Prefs::IsUserDataInitialized() && Prefs::IsCurrentUserOk()) {
    ReadNewItemsList();
    return;
  }
  if (reloadToken_ != 0) return;  // one reload already waits for the files
  reloadToken_ = Prefs::OnUserDataLoaded().Subscribe([this] {
    // One-shot: dropping the token lets a later ReloadNewItemsList subscribe again.
    Prefs::OnUserDataLoaded().Unsubscribe(reloadToken_);
    reloadToken_ = 0;
    ReadNewItemsList();
  });
}

void UserPlayerPrefsHandler::FreeNewItemsList() {
  newItemsList.clear();
  Prefs::DeleteUserKeyIfPresent(newItemTag);
  Prefs::SaveUserData();
}

// ---------------------------------------------------------------- official kits

bool UserPlayerPrefsHandler::IsOfficialKitNew(int32_t kitId) const {
  // A kit already seen is never new, whatever the catalogue says. An unbound hook or an unknown
  // kit also counts as not new.
  if (std::find(shownNewOfficialKitsIds.begin(), shownNewOfficialKitsIds.end(), kitId) !=
      shownNewOfficialKitsIds.end()) {
    return false;
  }
  if (!hooks().officialKitCanBeNew) return false;
  return hooks().officialKitCanBeNew(kitId).value_or(false);
}

void UserPlayerPrefsHandler::SetNewOfficialKitsIdShown(int32_t kitId) {
  // Negative ids and kits already recorded return before the save, so repeated calls cost no
  // write.
  if (kitId < 0) return;
  if (std::find(shownNewOfficialKitsIds.begin(), shownNewOfficialKitsIds.end(), kitId) !=
      shownNewOfficialKitsIds.end()) {
    return;
  }
  shownNewOfficialKitsIds.push_back(kitId);
  SaveNewOfficialKitsIds();
}

void UserPlayerPrefsHandler::SetNewOfficialKitsIdsShown(const std::vector<int32_t>* kitIds) {
  if (kitIds == nullptr || kitIds->empty()) return;
  for (int32_t id : *kitIds) {
    if (id < 0) continue;
    if (std::find(shownNewOfficialKitsIds.begin(), shownNewOfficialKitsIds.end(), id) !=
        shownNewOfficialKitsIds.end()) {
      continue;
    }
    // A kit the catalogue does not know is not recorded.
    if (hooks().officialKitCanBeNew && !hooks().officialKitCanBeNew(id).has_value()) {
      engine::Debug::LogWarning("UserPlayerPrefsHandler: official kit " + std::to_string(id) + " is unknown; skipped");
      continue;
    }
    shownNewOfficialKitsIds.push_back(id);
  }
  // One save for the whole batch, made even if every id was skipped.
  SaveNewOfficialKitsIds();
}

void UserPlayerPrefsHandler::SaveNewOfficialKitsIds() {
  Prefs::SaveString(newOfficialKitsIdsTag, JoinIds(shownNewOfficialKitsIds));
  Prefs::SaveUserData();
}

void UserPlayerPrefsHandler::LoadNewOfficialKitsIds() {
  shownNewOfficialKitsIds.clear();
  const std::string text = Prefs::GetString(newOfficialKitsIdsTag, "");
  size_t start = 0;
  // The end of the text counts as a final separator. For "4,9" the parts start at 0 and 2, then
  // start becomes 4, past the size of 3, and the loop ends. An empty text gives one empty part and
  // so an empty list.
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view part(text.data() + start, end - start);
    if (!part.empty()) {
      int32_t id = 0;
      const auto result = std::from_chars(part.data(), part.data() + part.size(), id);
      // The end pointer check rejects partly numeric parts such as "12a", and the error code
      // rejects numbers too large for 32 bits.
      if (result.ec == std::errc() && result.ptr == part.data() + part.size()) {
        shownNewOfficialKitsIds.push_back(id);
      } else {
        engine::Debug::LogWarning("UserPlayerPrefsHandler: seen official kit '" + std::string(part) +
                                  "' is no number; skipped");
      }
    }
    start = end + 1;
  }
}

// ---------------------------------------------------------------- single keys

int32_t UserPlayerPrefsHandler::GetGiftPopupCounter() const { return Prefs::GetInt(giftPopupCounterTag, 0); }
void UserPlayerPrefsHandler::SetGiftPopupCounter(int32_t value) { Prefs::SaveInt(giftPopupCounterTag, value); }
int32_t UserPlayerPrefsHandler::GetGiftPopupLastCounterUpdateDate() const {
  return Prefs::GetInt(giftPopupCounterLastUpdateDateTag, 0);
}
void UserPlayerPrefsHandler::SetGiftPopupLastCounterUpdateDate(int32_t utcTime) {
  Prefs::SaveInt(giftPopupCounterLastUpdateDateTag, utcTime);
}
void UserPlayerPrefsHandler::SetWorldChampionshipAutoOpenPopup() { Prefs::SaveInt(worldChampionshipAutoOpenInfoPopup, 1); }
bool UserPlayerPrefsHandler::GetWorldChampionshipAutoOpenPopup() const {
  // The stored 1 means the popup has had its turn, so the getter is inverted: true while it may
  // still open by itself.
  return Prefs::GetInt(worldChampionshipAutoOpenInfoPopup, 0) == 0;
}
void UserPlayerPrefsHandler::SetSpecialEventAutoOpenPopup() { Prefs::SaveInt(specialEventAutoOpenPopup, 1); }
bool UserPlayerPrefsHandler::GetSpecialEventAutoOpenPopup() const {
  return Prefs::GetInt(specialEventAutoOpenPopup, 0) == 0;
}
void UserPlayerPrefsHandler::SetWorldChampionshipSawFireworks(int32_t eventId) {
  // Each event has its own mark: event 12 uses the key "12_wcsf".
  Prefs::SaveInt(std::to_string(eventId) + "_" + worldChampionshipSawFireworks, 1);
}
bool UserPlayerPrefsHandler::GetWorldChampionshipSawFireworks(int32_t eventId) const {
  return Prefs::GetInt(std::to_string(eventId) + "_" + worldChampionshipSawFireworks, 0) != 0;
}
void UserPlayerPrefsHandler::SetLastTierId(int32_t gameplayType, int32_t tierId) {
  // Every gameplay type other than kPenaltykickGameplay shares the second key, so those types
  // overwrite each other's tier.
  Prefs::SaveInt(gameplayType == kPenaltykickGameplay ? lastFKTierTag : lastSRTierTag, tierId);
}
int32_t UserPlayerPrefsHandler::GetLastTierId(int32_t gameplayType) const {
  return Prefs::GetInt(gameplayType == kPenaltykickGameplay ? lastFKTierTag : lastSRTierTag, 0);
}
void UserPlayerPrefsHandler::SetIsInCustomize(bool value) { Prefs::SaveInt(isInCustomize, value ? 1 : 0); }
bool UserPlayerPrefsHandler::GetIsInCustomize() const { return Prefs::GetInt(isInCustomize, 0) == 1; }

// ---------------------------------------------------------------- career marks and badge

void UserPlayerPrefsHandler::SetGameDataOnCareerEnter() {
  // An unbound hook records 0. The version goes to the store alone, so GetLastVersionPlayed still
  // answers with the value read at load, while the chapter count is updated in memory too.
  const int32_t version = hooks().clientVersionId ? hooks().clientVersionId() : 0;
  lastCareerChaptersNum = hooks().careerChaptersCount ? hooks().careerChaptersCount() : 0;
  Prefs::SaveSharedInt(lastVersionTag, version);
  Prefs::SaveSharedInt(lastCareerChapterNumTag, lastCareerChaptersNum);
  Prefs::SaveSharedData();
}

bool UserPlayerPrefsHandler::GuestFriendBadgeShown() const {
  // Once written, the flag decides; before the counts are read it is still false.
  if (guestFriendsBadgeWritten_ || !sessionCountsRead_) return guestFriendsBadgeShown;
  const PlayerData* profile = PlayerData::Instance();
  // A missing profile takes the lower limit. With a count of 3, a level 5 player gets true and a
  // level 4 player false.
  const int32_t limit = profile != nullptr && profile->userData.level() >= 5 ? 5 : 2;
  return guestFriendsSessionsCount < limit;
}

void UserPlayerPrefsHandler::GuestFriendBadgeShown(bool shown) {
  if (shown) {
    // Showing the badge restarts the count in memory and in the store; passing false leaves the
    // count alone.
    guestFriendsSessionsCount = 0;
    Prefs::SaveSharedInt(sessionsCountTag, 0);
  }
  guestFriendsBadgeShown = shown;
  guestFriendsBadgeWritten_ = true;
}

ENGINE_REGISTER_TYPE(UserPlayerPrefsHandler, engine::Component);
