/*
 * Holds the club state of a session and changes it as server answers arrive. A session state
 * clears what belonged to the last one, then asks for the player's club or, without one, for the
 * player's invites and applications. A received club ends in SaveClubInfo, which caches it by id
 * and raises the event. Requests go through clubServerModule and stored values through
 * clubPersistency, both set up by the hooks called in Awake and tested for null before use. Update
 * counts down the request timers, then runs the notice checks. Typed names and descriptions are
 * checked by length and by a configured pattern.
 */
#include "clubs/ClubManager.h"

#include <algorithm>

#include "clubs/ClubLogosDownloadManager.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "platform/Regex.h"

namespace RYClubs {

namespace {

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. For "é",
// stored as C3 A9, C3 & C0 gives C0 and counts, while A9 & C0 gives 80 and does not, so the result
// is 1.
int32_t CharacterCount(const std::string& text) {
  int32_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0u) != 0x80u) ++count;
  return count;
}

}  // namespace

ClubManager::ClubManager() = default;
ClubManager::~ClubManager() = default;

void ClubManager::Awake() {
  CreateClubServerModule();
  CreateClubPersistencyModule();
}

void ClubManager::Start() {
  if (ClubLogosDownloadManager* downloads = ClubLogosDownloadManager::Get()) downloads->AddListener(this);
}

// Unregisters before the base teardown, so the download manager is not left with a pointer to a
// destroyed listener.
void ClubManager::OnDestroy() {
  if (ClubLogosDownloadManager* downloads = ClubLogosDownloadManager::Get()) downloads->RemoveListener(this);
  Manager<ClubManager>::OnDestroy();
}

void ClubManager::Update() {
  const float dt = engine::Time::deltaTime();
  // A timer stops at or just below zero, so the request methods compare with <= 0 or > 0 and never
  // test for exactly zero.
  for (float* timer : {&reloadLeaderboardsTimer, &reloadClubdataTimer, &reloadClubApplicationsTimer})
    if (*timer > 0.0f) *timer -= dt;
  CheckPendingEvents();
  CheckOfflinePendingEvents();
}

// ---------------------------------------------------------------- feature

bool ClubManager::IsFeatureEnabled() { return featureEnabledFromServer && ABTestEnabled(); }

void ClubManager::FillClubConfigurationData(std::shared_ptr<ClubConfigurationData> data) {
  currentConfigurationData = std::move(data);
}

int32_t ClubManager::MaxPlayerInClub() const {
  return currentConfigurationData ? currentConfigurationData->ClubMaxMemberCount : 0;
}

bool ClubManager::ClubUnlocked() {
  return currentConfigurationData != nullptr && GetPlayerLevel() >= currentConfigurationData->UnlockLevel;
}

// The status is stored, not worked out on reading. A session state or OnLevelUp runs this;
// FillClubConfigurationData and SetFeatureEnabledFromServer do not, so a change made through them
// shows after the next run.
void ClubManager::EvaluateClubFeatureStatus(int32_t pLevel) {
  if (!IsFeatureEnabled()) {
    ClubFeatureStatus = StatusType::Disabled;
    return;
  }
  // Without a configuration the threshold is 0, so a player of level 0 or more counts as unlocked
  // here, while ClubUnlocked answers false in that state.
  const int32_t unlockLevel = currentConfigurationData ? currentConfigurationData->UnlockLevel : 0;
  ClubFeatureStatus = pLevel >= unlockLevel ? StatusType::Unlocked : StatusType::Locked;
}

// ---------------------------------------------------------------- player and clubs

bool ClubManager::UserIsInMyClub(const std::string& userId) const {
  if (!userClub) return false;
  return std::any_of(userClub->MembersList.begin(), userClub->MembersList.end(),
                     [&](const MemberDatas& m) { return m.memberId == userId; });
}

// Without a club the answer is Member, the same as for a plain member, so a caller that must tell
// the two apart has to test userClub first.
MemberRole ClubManager::GetUserRole(const std::string& id) const {
  return userClub ? userClub->GetUserRole(id) : MemberRole::Member;
}

// A club with no region takes everyone. Otherwise the first two characters of the player's region
// must equal the club's region, case included: a player with "FR-75" fits a club with "FR" but not
// one with "fr".
bool ClubManager::IsRegionValid(const std::string& otherClubRegion) const {
  if (otherClubRegion.empty() || otherClubRegion == "undefined") return true;
  // A player region shorter than two characters is compared whole.
  return currentUserRegionForClub.substr(0, 2) == otherClubRegion;
}

// A cached club is returned however old it is. A miss returns null at once after asking the
// server; SaveClubInfo fills the map and raises onClubInfoReceived, so a caller can wait for that
// event and ask again.
std::shared_ptr<ClubInfo> ClubManager::GetOrRequestClubInfo(const std::string& clubId) {
  if (clubId.empty()) return nullptr;
  if (auto found = clubInfoByClubId.find(clubId); found != clubInfoByClubId.end()) return found->second;
  if (clubServerModule) clubServerModule->RequestClubData(clubId);
  return nullptr;
}

// ---------------------------------------------------------------- session

void ClubManager::OnSessionStateReceived(const std::string& clubId, bool userChanged) {
  // The session may bring another club or none, so until its answer comes the player counts as
  // having no club.
  userClub.reset();
  shouldReadInformation = true;
  EvaluateClubFeatureStatus(GetPlayerLevel());
  clubApplicationsReceived.clear();
  userInvitesAndApplicationsReceived.clear();
  if (clubServerModule) clubServerModule->ResetInvitedUsersThisSession();
  // Queued notices outlive a new session of the same player, but must not reach a different one.
  if (userChanged) {
    pendingServerEvents.clear();
    if (clubPersistency) clubPersistency->ResetOnUserChange();
  }
  // The checks of the last read wait for this session's read: until the
  // player's club comes again, a member would read as removed.
  checkOfflineEventsMainPage = false;
  checkOfflineEventsClubsPage = false;
  InitializeTimers();
  cachedLeagueEntry.reset();
  endCompetitionTimestamp = 0;
  // While the feature is locked or disabled nothing is requested and both offline checks stay off;
  // shouldReadInformation stays true for a club answer that comes later.
  if (ClubFeatureStatus != StatusType::Unlocked) return;
  // Without a club there is no club answer to trigger ReadInformation, so it runs right here.
  if (clubId.empty()) {
    if (clubServerModule) clubServerModule->RequestListOfInvitesAndApplicationsForUser();
    ReadInformation();
    return;
  }
  TryRequestUserClubData(false);
  if (clubServerModule) clubServerModule->RequestSystemMessage();
}

// Arms both offline checks and clears shouldReadInformation, so refreshing the club within the
// same session does not read the stored values again.
void ClubManager::ReadInformation() {
  if (clubPersistency) clubPersistency->ReadInformation();
  checkOfflineEventsMainPage = true;
  checkOfflineEventsClubsPage = true;
  shouldReadInformation = false;
}

void ClubManager::OnUserClubInfoReceived(std::shared_ptr<ClubInfo> cInfo) {
  if (!cInfo) {
    if (clubServerModule) clubServerModule->HandleErrorResponse("OnUserClubInfoReceived");
    return;
  }
  // Reading comes before the pref updates below, so it gets what the last session left and not
  // values written for the club that has just arrived.
  if (shouldReadInformation) ReadInformation();
  userClub = cInfo;
  // Each answer replaces the whole club object, so the known rank and league are copied onto the
  // new one before listeners see it.
  if (cachedLeagueEntry) {
    userClub->LeagueRank = cachedLeagueEntry->rank;
    userClub->CurrentLeague = cachedLeagueEntry->leagueIndex;
  }
  // Runs after userClub is set, so a listener of onClubInfoReceived already finds the new club
  // through UserClub().
  SaveClubInfo(cInfo);
  CheckUnusedBundles();
  if (clubPersistency) {
    clubPersistency->UpdateLogoPref();
    clubPersistency->UpdateClubNamePref();
  }
  // Being in the club settles the invites and applications for it. Walking backwards keeps the
  // indexes still to be visited valid after an erase.
  for (size_t i = userInvitesAndApplicationsReceived.size(); i-- > 0;)
    if (userInvitesAndApplicationsReceived[i] && userInvitesAndApplicationsReceived[i]->id == cInfo->Id)
      userInvitesAndApplicationsReceived.erase(userInvitesAndApplicationsReceived.begin() + static_cast<std::ptrdiff_t>(i));
}

void ClubManager::OnUserClubInvitesAndApplicationsReceived(std::vector<std::shared_ptr<ClubEntryItem>> data) {
  SaveClubInvitesAndApplications(std::move(data));
}

void ClubManager::OnLeaveClubResponse() {
  userClub.reset();
  RefreshUserIsInClubPref();
}

// Null goes to the error handler and raises no event. A later answer for the same id replaces the
// cached pointer, while holders of the earlier one keep their object.
void ClubManager::SaveClubInfo(std::shared_ptr<ClubInfo> cInfo) {
  if (!cInfo) {
    if (clubServerModule) clubServerModule->HandleErrorResponse("SaveClubInfo");
    return;
  }
  clubInfoByClubId[cInfo->Id] = cInfo;
  onClubInfoReceived(*cInfo);
}

void ClubManager::SaveClubInvitesAndApplications(std::vector<std::shared_ptr<ClubEntryItem>> data) {
  userInvitesAndApplicationsReceived = data;
  // Listeners get the argument, a separate copy of the member's list, so a handler that dismisses
  // an invite does not change the vector it is reading.
  onClubInvitesAndApplicationsListReceived(data, std::string());
}

// ---------------------------------------------------------------- timers

void ClubManager::InitializeTimers() {
  // Countdowns at zero let the first request of each kind pass at once; the base values are the
  // pauses started after a request.
  reloadLeaderboardsTimer = reloadClubdataTimer = reloadClubApplicationsTimer = 0.0f;
  reloadLeaderboardsBaseTimer = reloadClubdataBaseTimer = reloadClubApplicationsBaseTimer = kDefaultTimerPeriod;
}

// Changes the pauses for later requests only. With clubDataTimer 30, a countdown now at 4 still
// ends after 4 seconds, and the request after that starts one of 30.
void ClubManager::SetTimers(float leaderboardTimer, float clubDataTimer, float clubApplicationTimer) {
  reloadLeaderboardsBaseTimer = leaderboardTimer;
  reloadClubdataBaseTimer = clubDataTimer;
  reloadClubApplicationsBaseTimer = clubApplicationTimer;
}

void ClubManager::TryRequestUserClubData(bool requestAlsoLeagueEntry) {
  if (reloadClubdataTimer <= 0.0f) {
    if (clubServerModule) clubServerModule->RequestUserClubData(GetUserId());
    reloadClubdataTimer = reloadClubdataBaseTimer;
    if (requestAlsoLeagueEntry) TryRequestLeagueEntry(true);
  }
  if (requestAlsoLeagueEntry) TryRequestLeagueEntry(false);
}

void ClubManager::TryRequestLeagueEntry(bool force) {
  if (!userClub || !clubServerModule) return;
  // With time left in the week and no force, listeners get the cached entry again instead of a new
  // request. If nothing is cached either, nothing happens.
  if (force || GetLeaderboardRemainingTime() < 0.0f) {
    clubServerModule->RequestLeagueEntry(userClub->Id);
  } else if (cachedLeagueEntry) {
    onClubLeagueEntryReceived(*cachedLeagueEntry);
  }
}

void ClubManager::TryRequestListOfApplicationForClub() {
  // Each early return leaves the countdown untouched, so a member who is promoted later does not
  // wait for a pause that no request started.
  if (!userClub || GetUserRole(GetUserId()) == MemberRole::Member) return;
  if (reloadClubApplicationsTimer > 0.0f || userClub->ClubType != ClubInviteType::InviteOnly) return;
  if (clubServerModule) clubServerModule->RequestListOfApplicationForClub(userClub->Id);
  reloadClubApplicationsTimer = reloadClubApplicationsBaseTimer;
}

// ---------------------------------------------------------------- invitations and applications

std::vector<UserApplicationData> ClubManager::GetAllClubApplications() const {
  // Keeps the first application of each user in order of arrival: users A, B, A give A, B. The
  // unseen counts use this list too, so a user who applied twice counts once.
  std::vector<UserApplicationData> distinct;
  for (const UserApplicationData& application : clubApplicationsReceived) {
    const bool seen = std::any_of(distinct.begin(), distinct.end(),
                                  [&](const UserApplicationData& d) { return d.userId == application.userId; });
    if (!seen) distinct.push_back(application);
  }
  return distinct;
}

// Matches both club and sender, because several users can invite to the same club: dismissing the
// invite from one leaves the invite from another. The entry goes at once, without waiting for the
// server's answer.
void ClubManager::DismissInvitationOfUser(const ClubSearchItemInvite& inviteData) {
  if (clubServerModule) clubServerModule->RequestDismissInvitationOfUser(inviteData.id, inviteData.userFromId);
  std::erase_if(userInvitesAndApplicationsReceived, [&](const std::shared_ptr<ClubEntryItem>& entry) {
    const auto* invite = dynamic_cast<const ClubSearchItemInvite*>(entry.get());
    return invite != nullptr && invite->id == inviteData.id && invite->userFromId == inviteData.userFromId;
  });
  UpdateInviteCountPref();
}

void ClubManager::DeleteApplicationToClub(const ClubEntryItem& data) {
  if (clubServerModule) clubServerModule->RequestDeleteApplicationToClub(data.id);
  std::erase_if(userInvitesAndApplicationsReceived, [&](const std::shared_ptr<ClubEntryItem>& entry) {
    // The cast is tested first, which skips null entries before id is read and keeps an invite to
    // the same club in the list.
    return dynamic_cast<const ClubSearchItemPendingJoin*>(entry.get()) != nullptr && entry->id == data.id;
  });
  UpdateInviteCountPref();
}

void ClubManager::DismissInvitationToClub(const std::string& clubId) {
  // The server request names the sender, so every invite to this club needs its own. They go out
  // in a first pass, while the entries still hold the sender ids, and the erase follows.
  for (const std::shared_ptr<ClubEntryItem>& entry : userInvitesAndApplicationsReceived) {
    const auto* invite = dynamic_cast<const ClubSearchItemInvite*>(entry.get());
    if (invite != nullptr && invite->id == clubId && clubServerModule)
      clubServerModule->RequestDismissInvitationOfUser(clubId, invite->userFromId);
  }
  std::erase_if(userInvitesAndApplicationsReceived, [&](const std::shared_ptr<ClubEntryItem>& entry) {
    return dynamic_cast<const ClubSearchItemInvite*>(entry.get()) != nullptr && entry->id == clubId;
  });
}

void ClubManager::AdmitUserToClub(const UserApplicationData& data) {
  // Kept because an answer without a user id is matched against it in AdmittedUserResponse; a
  // further call replaces it.
  pendingApplication = data;
  if (userClub && clubServerModule) clubServerModule->RequestAdmitUserToClub(userClub->Id, data.userId);
}

// clubInfo may be null: the current club then stays as it is, the application is still removed,
// and listeners get a null pointer they must test.
void ClubManager::AdmittedUserResponse(std::shared_ptr<ClubInfo> clubInfo,
                                       const std::vector<std::string>& usersNotAdmitted,
                                       const std::string& admittedUserId) {
  if (clubInfo) OnUserClubInfoReceived(clubInfo);
  if (admittedUserId.empty()) {
    std::erase(clubApplicationsReceived, pendingApplication);
  } else {
    std::erase_if(clubApplicationsReceived,
                  [&](const UserApplicationData& application) { return application.userId == admittedUserId; });
  }
  UpdateApplicationCountPref();
  onUserAdmittedToClub(clubInfo.get(), usersNotAdmitted);
}

// Removes the application and tells the listeners at once, without waiting for the server's
// answer.
void ClubManager::RejectApplicationOfUserToClub(const UserApplicationData& data) {
  if (userClub && clubServerModule) clubServerModule->RequestRejectApplicationOfUser(userClub->Id, data.userId);
  std::erase(clubApplicationsReceived, data);
  UpdateApplicationCountPref();
  onApplicationsForClubReceived(clubApplicationsReceived);
}

void ClubManager::OnApplicationsReceived(std::vector<UserApplicationData> applications) {
  clubApplicationsReceived = applications;
  // Passes the argument, not the member, so a handler that rejects an application does not change
  // the vector it is reading.
  onApplicationsForClubReceived(applications);
  OnServerEventUpdate();
}

void ClubManager::RefreshUserIsInClubPref() { StorePref(&ClubPersistency::UpdateIsInClubPref); }

// Call this once userClub holds the new role, since GetUserRole reads it from there.
void ClubManager::RefreshOwnRolePref() {
  if (!clubPersistency) return;
  clubPersistency->UpdateRolePref();
  clubPersistency->UpdateLastSessionRole(GetUserRole(GetUserId()));
}

void ClubManager::StorePref(void (ClubPersistency::*update)()) {
  if (clubPersistency) (clubPersistency.get()->*update)();
}

// ---------------------------------------------------------------- validation

bool ClubManager::MatchesPattern(const std::string& pattern, const std::string& text, const char* what) const {
  try {
    return platform::Regex(pattern, platform::RegexOptions::None, kPatternMatchLimit).IsMatch(text);
  } catch (const platform::RegexError& error) {
    // A pattern that does not compile, or runs past its budget, rejects the text.
    engine::Debug::LogError(std::string("Club ") + what + " check: " + error.what());
    return true;
  }
}

NameValidation ClubManager::CheckNameValid(const std::string& clubName) const {
  // Defaults stand in until a configuration arrives, so there are limits to check against from the
  // start.
  const ClubConfigurationData defaults;
  const ClubConfigurationData& config = currentConfigurationData ? *currentConfigurationData : defaults;
  const int32_t length = CharacterCount(clubName);
  // Empty is tested before the minimum so that it gets its own message, and both limits are
  // themselves allowed. With limits 3 and 5, "ab" is TOO_SHORT, "abc" and "abcde" go on to the
  // pattern, and "abcdef" is TOO_LONG.
  if (length == 0) return NameValidation::EMPTY;
  if (length < config.minimumClubNameLength) return NameValidation::TOO_SHORT;
  if (length > config.maximumClubNameLength) return NameValidation::TOO_LONG;
  // The pattern describes what is forbidden, so a match rejects: with [0-9], "Club7" is INVALID
  // and "Club" passes.
  if (MatchesPattern(config.ClubNameValidationRegex, clubName, "name")) return NameValidation::INVALID;
  return NameValidation::SUCCESS;
}

// Follows the order of CheckNameValid, with the description's own limits and pattern; a match
// rejects here too.
DescriptionValidation ClubManager::CheckDescriptionValid(const std::string& description) const {
  const ClubConfigurationData defaults;
  const ClubConfigurationData& config = currentConfigurationData ? *currentConfigurationData : defaults;
  const int32_t length = CharacterCount(description);
  if (length == 0) return DescriptionValidation::EMPTY;
  if (length < config.minimumClubDescriptionLength) return DescriptionValidation::TOO_SHORT;
  if (length > config.maximumClubDescriptionLength) return DescriptionValidation::TOO_LONG;
  if (MatchesPattern(config.ClubDescriptionValidationRegex, description, "description"))
    return DescriptionValidation::INVALID;
  return DescriptionValidation::SUCCESS;
}

// Gives a text key, not a finished message. SUCCESS has no key and yields an empty string.
std::string ClubManager::GetValidationResponseString(NameValidation result) {
  switch (result) {
    case NameValidation::TOO_SHORT: return CLUB_NAME_TOO_SHORT;
    case NameValidation::TOO_LONG: return CLUB_NAME_TOO_LONG;
    case NameValidation::EMPTY: return CLUB_NAME_EMPTY;
    case NameValidation::CONTAINS_PROFANITY: return CLUB_NAME_PROFANITY;
    case NameValidation::INVALID: return CLUB_NAME_INVALID;
    default: return "";
  }
}

std::string ClubManager::GetValidationResponseString(DescriptionValidation result) {
  switch (result) {
    case DescriptionValidation::TOO_SHORT: return CLUB_DESCRIPTION_TOO_SHORT;
    case DescriptionValidation::TOO_LONG: return CLUB_DESCRIPTION_TOO_LONG;
    case DescriptionValidation::EMPTY: return CLUB_DESCRIPTION_EMPTY;
    case DescriptionValidation::CONTAINS_PROFANITY: return CLUB_DESCRIPTION_PROFANITY;
    default: return "";
  }
}

// Cuts out every match of the pattern that CheckNameValid rejects: with [0-9], "Club7" becomes
// "Club". Length is not looked at, so the result can be empty or too short and still needs the
// name check.
std::string ClubManager::FilterStringForWriting(const std::string& originalString) const {
  const std::string pattern = currentConfigurationData ? currentConfigurationData->ClubNameValidationRegex : "";
  try {
    return platform::Regex(pattern, platform::RegexOptions::None, kPatternMatchLimit).Replace(originalString, "");
  } catch (const platform::RegexError& error) {
    // Typed text stays as it is; the name check rejects it.
    engine::Debug::LogError(std::string("Club text filter: ") + error.what());
    return originalString;
  }
}

// Builds a new object on each call, so a caller can change its logo without touching another's.
std::shared_ptr<ClubLogoData> ClubManager::GenerateDefaultLogo() {
  return std::make_shared<ClubLogoData>(1, std::vector<int32_t>{1, 2}, 1, std::vector<int32_t>{2}, 1,
                                        std::vector<int32_t>{2});
}

std::shared_ptr<ClubLogoData> ClubManager::LogoFromStoredValue(int32_t value) {
  return std::make_shared<ClubLogoData>(value);
}

}  // namespace RYClubs
