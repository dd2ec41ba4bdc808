/*
 * Keeps the user's club facts in the engine's key-value store and mirrors them in the lastSession
 * fields. The Update methods take the current value from the manager, or a count from the caller,
 * and write it at once; ReadInformation loads the stored values back into the fields.
 * HasLastSessionPendingEvent compares those fields with the manager's live state, so ask it before
 * UpdateAllPref overwrites them with that same state.
 */
#include "clubs/ClubPersistency.h"

#include "clubs/ClubManager.h"
#include "engine/PlayerPrefs.h"

namespace RYClubs {

void ClubPersistency::ReadInformation() {
  // The default -1 stands for a key never written, as UpdateIsInClubPref stores 1 or 0: -1 means
  // no last-session data, 0 means data without a club.
  const int32_t inClub = ReadFromPlayerPref(PP_CLUB, -1);
  hasLastSessiondata = inClub != -1;
  lastSessionWasInAClub = inClub == 1;
  lastSessionClubLogo = ReadFromPlayerPref(PP_LOGO, 0);
  lastSessionClubName = ReadFromPlayerPref(PP_CNAME, std::string());
  lastSessionInvCount = ReadFromPlayerPref(PP_INV_COUNT, 0);
  lastSessionReqCount = ReadFromPlayerPref(PP_REQ_COUNT, 0);
  lastSessionRole = static_cast<MemberRole>(ReadFromPlayerPref(PP_ROLE, static_cast<int32_t>(MemberRole::Member)));
}

void ClubPersistency::SaveMessageId(const std::vector<std::string>& ids) {
  std::string joined;
  // An id must not contain a bar, because GetMessageIds splits at each one and would return it as
  // two.
  for (size_t i = 0; i < ids.size(); ++i) joined += (i == 0 ? "" : "|") + ids[i];
  SaveIntoPlayerPref(PP_MSG_ID, joined);
}

std::vector<std::string> ClubPersistency::GetMessageIds() {
  const std::string stored = ReadFromPlayerPref(PP_MSG_ID, std::string());
  std::vector<std::string> ids;
  // Without this return the loop below would turn an empty string into a list holding one empty
  // id.
  if (stored.empty()) return ids;
  size_t start = 0;
  while (true) {
    const size_t bar = stored.find('|', start);
    // For "a|b" the first pass finds the bar at 1 and takes one character; the second starts at 2,
    // finds none and takes the rest.
    ids.push_back(stored.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return ids;
}

void ClubPersistency::RemoveMessageIds() { RemoveFromPlayerPref(PP_MSG_ID); }

void ClubPersistency::SaveIntoPlayerPref(const std::string& key, int32_t value) {
  engine::PlayerPrefs::SetInt(key, value);
  engine::PlayerPrefs::Save();
}

void ClubPersistency::SaveIntoPlayerPref(const std::string& key, const std::string& value) {
  engine::PlayerPrefs::SetString(key, value);
  engine::PlayerPrefs::Save();
}

int32_t ClubPersistency::ReadFromPlayerPref(const std::string& key, int32_t defaultValue) {
  return engine::PlayerPrefs::GetInt(key, defaultValue);
}

std::string ClubPersistency::ReadFromPlayerPref(const std::string& key, const std::string& defaultValue) {
  return engine::PlayerPrefs::GetString(key, defaultValue);
}

void ClubPersistency::RemoveFromPlayerPref(const std::string& key) { engine::PlayerPrefs::DeleteKey(key); }

void ClubPersistency::UpdateIsInClubPref() { SaveIntoPlayerPref(PP_CLUB, managerRef->UserIsInAClub() ? 1 : 0); }

void ClubPersistency::UpdateLogoPref() {
  const ClubInfo* club = managerRef->UserClub().get();
  SaveIntoPlayerPref(PP_LOGO, club != nullptr && club->LogoData ? club->LogoData->CreateServerId() : 0);
}

void ClubPersistency::UpdateClubNamePref() {
  const ClubInfo* club = managerRef->UserClub().get();
  SaveIntoPlayerPref(PP_CNAME, club != nullptr ? club->Name : std::string());
}

void ClubPersistency::UpdateRolePref() {
  SaveIntoPlayerPref(PP_ROLE, static_cast<int32_t>(managerRef->GetUserRole(managerRef->GetUserId())));
}

void ClubPersistency::UpdateInviteCountPref(int32_t inviteCount) {
  SaveIntoPlayerPref(PP_INV_COUNT, inviteCount);
  // The field follows the stored count here, while the role, club, logo and name updates leave
  // theirs until the next ReadInformation.
  lastSessionInvCount = inviteCount;
}

void ClubPersistency::UpdateApplicationCountPref(int32_t applicationCount) {
  SaveIntoPlayerPref(PP_REQ_COUNT, applicationCount);
  lastSessionReqCount = applicationCount;
}

void ClubPersistency::UpdateAllPref() {
  UpdateRolePref();
  UpdateIsInClubPref();
  UpdateLogoPref();
  UpdateClubNamePref();
  // Reading back sets hasLastSessiondata and makes the fields match the live state, so no event is
  // pending until that state moves again.
  ReadInformation();
}

bool ClubPersistency::HasLastSessionPendingEvent(ServerEventType forType) const {
  if (!hasLastSessiondata) return false;
  const bool inClub = managerRef->UserIsInAClub();
  if (forType == ServerEventType::RoleChanged && inClub &&
      managerRef->GetUserRole(managerRef->GetUserId()) != lastSessionRole)
    return true;
  // Was in a club and now is not: a kick. The line below takes the opposite case, was out and now
  // is in: an acceptance.
  if (lastSessionWasInAClub) return forType == ServerEventType::UserKicked && !inClub;
  return forType == ServerEventType::ApplicationAccepted && inClub;
}

}  // namespace RYClubs
