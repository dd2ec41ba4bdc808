/*
 * Reads and writes the last session's club values and a list of message ids through
 * PlayerPrefWrapper. ReadInformation and GetMessageIds first ask StoreReady: when it says no, the
 * former leaves its fields untouched and the latter returns an empty list. Each save or removal is
 * followed by SaveUserData, so callers need no separate commit.
 */
#include "clubs/CorvellClubPersistency.h"

#include "persistence/PlayerPrefWrapper.h"

using Prefs = RYPlayerPref::PlayerPrefWrapper;

CorvellClubPersistency::~CorvellClubPersistency() {
  // The callback captures this, so an open subscription must not outlive the object.
  if (waitingForStore_) Prefs::OnUserDataLoaded().Unsubscribe(storeToken_);
}

bool CorvellClubPersistency::StoreReady() { return Prefs::IsUserDataInitialized() && Prefs::AreCurrentUserDataReady(); }

void CorvellClubPersistency::ReadInformation() {
  if (!StoreReady()) return;
  // The default of -1 separates a value that was not saved from a stored 0, which means a session
  // outside any club.
  const int32_t inClub = ReadFromPlayerPref(PP_CLUB, -1);
  hasLastSessiondata = inClub != -1;
  lastSessionWasInAClub = inClub == 1;
  lastSessionClubLogo = ReadFromPlayerPref(PP_LOGO, 0);
  lastSessionClubName = ReadFromPlayerPref(PP_CNAME, std::string());
  lastSessionInvCount = ReadFromPlayerPref(PP_INV_COUNT, 0);
  lastSessionReqCount = ReadFromPlayerPref(PP_REQ_COUNT, 0);
  lastSessionRole = static_cast<RYClubs::MemberRole>(ReadFromPlayerPref(PP_ROLE, 1));
}

std::vector<std::string> CorvellClubPersistency::GetMessageIds() {
  if (!StoreReady()) {
    // One subscription is enough. Its callback only closes it again, so the caller has to ask for
    // the ids once more.
    if (!waitingForStore_) {
      waitingForStore_ = true;
      storeToken_ = Prefs::OnUserDataLoaded().Subscribe([this] {
        Prefs::OnUserDataLoaded().Unsubscribe(storeToken_);
        waitingForStore_ = false;
      });
    }
    return {};
  }
  const std::string stored = ReadFromPlayerPref(PP_MSG_ID, std::string());
  std::vector<std::string> ids;
  if (stored.empty()) return ids;
  size_t start = 0;
  // For a|b the loop adds a and the line after it adds b; text without a bar is added there whole.
  for (size_t bar = stored.find('|'); bar != std::string::npos; bar = stored.find('|', start)) {
    ids.push_back(stored.substr(start, bar - start));
    start = bar + 1;
  }
  ids.push_back(stored.substr(start));
  return ids;
}

void CorvellClubPersistency::SaveIntoPlayerPref(const std::string& key, int32_t value) {
  Prefs::SaveInt(key, value);
  Prefs::SaveUserData();
}

void CorvellClubPersistency::SaveIntoPlayerPref(const std::string& key, const std::string& value) {
  Prefs::SaveString(key, value);
  Prefs::SaveUserData();
}

int32_t CorvellClubPersistency::ReadFromPlayerPref(const std::string& key, int32_t defaultValue) {
  return Prefs::GetInt(key, defaultValue);
}

std::string CorvellClubPersistency::ReadFromPlayerPref(const std::string& key, const std::string& defaultValue) {
  return Prefs::GetString(key, defaultValue);
}

void CorvellClubPersistency::RemoveFromPlayerPref(const std::string& key) {
  Prefs::DeleteUserKeyIfPresent(key);
  Prefs::SaveUserData();
}
