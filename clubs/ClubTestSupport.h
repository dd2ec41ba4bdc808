/*
 * Lets tests drive the club library without a server or game screens. The manager creates a
 * scripted server module whose requests append short lines to sent and produce no answer, so a
 * test has to play the server's part itself. Popups append to shown in the same way, and the hooks
 * for the player, the pages and the popups return fields that a test can change between calls.
 * MakeClub builds the club records that go with them.
 */
#pragma once
// A scripted club server module that notes every request, and a club manager
// whose game hooks are plain fields a test sets and whose popups are noted.
// The app's journey test uses the same pair standing where the game's
// manager will.

#include <memory>
#include <string>
#include <vector>

#include "clubs/ClubManager.h"
#include "clubs/CorvellClubsLogoData.h"
#include "core/state/AppStateManager.h"
#include "core/gameevents/GameEventTriggerData.h"

namespace club_test_support {

// Notes each minor state the app's state manager announces, in order.
struct MinorRecorder : StateManagement::AppStateManager::IStateListener {
  void OnMajorStateChanged(StateManagement::State, StateManagement::State) override {}
  void OnMinorStateChanged(const StateManagement::MinorState&, const StateManagement::MinorState& minor) override {
    heard.push_back(minor.value_or("<none>"));
  }
  std::vector<std::string> heard;
};

// A line names the request and the main ids it was given. Logos, roles, search terms, id lists and
// the league's week flag are left out, so a test cannot check those through sent.
class ScriptedClubServerModule : public RYClubs::ClubServerModule {
 public:
  using ClubServerModule::ClubServerModule;
  std::vector<std::string> sent;

  void HandleErrorResponse(const std::string& customMessage) override { sent.push_back("error " + customMessage); }
  // A creation is noted by the club's name, an edit by its id.
  void RequestClubCreation(const RYClubs::ClubInfo& club) override { sent.push_back("create " + club.Name); }
  void RequestDeleteClub(const std::string& clubId) override { sent.push_back("delete " + clubId); }
  void RequestClubEdit(const RYClubs::ClubInfo& club) override { sent.push_back("edit " + club.Id); }
  void RequestClubData(const std::string& clubId) override { sent.push_back("club " + clubId); }
  void RequestUserClubData(const std::string& forUser) override { sent.push_back("userClub " + forUser); }
  void RequestJoinClub(const std::string& clubId, const RYClubs::ClubLogoData*) override { sent.push_back("join " + clubId); }
  void RequestApplyToClub(const std::string& clubId, const RYClubs::ClubLogoData*) override {
    sent.push_back("apply " + clubId);
  }
  void RequestLeaveClub(const std::string& clubId) override { sent.push_back("leave " + clubId); }
  void RequestInviteUserToClub(const std::string& clubId, const std::vector<RYClubs::UserInviteData>& users) override {
    // The base's filter runs here, so repeats show as missing lines: inviting a, a and b notes two
    // invitations, and inviting a again notes none until the session's list is reset.
    for (const auto& user : TakeNewInvitees(users)) sent.push_back("invite " + clubId + " " + user.userId);
  }
  void RequestAdmitUserToClub(const std::string& clubId, const std::string& user) override {
    sent.push_back("admit " + clubId + " " + user);
  }
  void RequestAcceptJoinInvitation(const std::string& clubId) override { sent.push_back("accept " + clubId); }
  void RequestKickUserFromClub(const std::string& clubId, const std::string& user) override {
    sent.push_back("kick " + clubId + " " + user);
  }
  void RequestSetUserRole(const std::string& clubId, const std::string& user, RYClubs::MemberRole) override {
    sent.push_back("role " + clubId + " " + user);
  }
  void RequestDismissInvitationOfUser(const std::string& clubId, const std::string& user) override {
    sent.push_back("dismiss " + clubId + " " + user);
  }
  void RequestRecallInvitationOfUser(const std::string& clubId, const std::string& user, const std::string&) override {
    sent.push_back("recall " + clubId + " " + user);
  }
  void RequestDeleteApplicationToClub(const std::string& clubId) override { sent.push_back("withdraw " + clubId); }
  void RequestRejectApplicationOfUser(const std::string& clubId, const std::string& user) override {
    sent.push_back("reject " + clubId + " " + user);
  }
  void RequestListOfApplicationForClub(const std::string& clubId) override { sent.push_back("applications " + clubId); }
  void RequestListOfInvitesAndApplicationsForUser() override { sent.push_back("invites"); }
  // The base's search counters are not touched, so with this module SearchesSent and
  // SearchesAnswered both stay at 0.
  void RequestSearchClub(const std::optional<RYClubs::ClubSearchData>&, const std::optional<RYClubs::ClubFetchdata>&) override {
    sent.push_back("search");
  }
  void RequestGetClubsData(const std::vector<std::string>&) override { sent.push_back("clubs"); }
  void RequestTransferLeadership(const std::string& clubId, const std::string& user) override {
    sent.push_back("transfer " + clubId + " " + user);
  }
  void RequestLeague(bool) override { sent.push_back("league"); }
  void RequestLeagueClaim(const std::vector<std::string>&) override { sent.push_back("claim"); }
  void RequestLeagueEntry(const std::string& clubId) override { sent.push_back("leagueEntry " + clubId); }
  void RequestSystemMessage() override { sent.push_back("systemMessages"); }
};

// A manager standing where the game's will: pages, popups and the player are fields.
class ScriptedClubManager : public RYClubs::ClubManager {
 public:
  std::string userId = "me";
  int32_t level = 10;
  bool abTest = true;
  bool mainPage = false;
  bool clubsPage = false;
  // Starts true while both page flags start false: a fresh manager says it can push popups but is
  // on neither page.
  bool canPush = true;
  std::vector<std::string> shown;
  int32_t serverEventUpdates = 0;

  // The cast is unchecked and relies on CreateClubServerModule below making this very type. The
  // module must exist before the first call, as the pointer is dereferenced without a test.
  ScriptedClubServerModule& server() { return static_cast<ScriptedClubServerModule&>(*clubServerModule); }

  std::string GetUserId() override { return userId; }
  // The module keeps a plain pointer back to this manager, which owns it, so the module must not
  // be used after the manager is gone.
  void CreateClubServerModule() override { clubServerModule = std::make_unique<ScriptedClubServerModule>(this); }
  // This is the ordinary persistence class and not a scripted one, so what it saves goes through
  // engine::PlayerPrefs.
  void CreateClubPersistencyModule() override { clubPersistency = std::make_unique<RYClubs::ClubPersistency>(this); }
  // This hook adds no requirements; a test that needs some has to supply them itself.
  void FillClubsRequirementData() override {}
  int32_t GetPlayerLevel() override { return level; }
  bool ABTestEnabled() override { return abTest; }
  bool IsInMainPage() override { return mainPage; }
  bool IsInClubsPage() override { return clubsPage; }
  bool CanPushPopup() override { return canPush; }
  void ShowRoleChangedPopup(RYClubs::MemberRole now, RYClubs::MemberRole before, const RYClubs::ClubInfo& club) override {
    // The old role is written first although the new one is the first parameter. Roles appear as
    // enum numbers, so a change from 0 to 2 in Lions reads "role 0->2 Lions".
    shown.push_back("role " + std::to_string(static_cast<int>(before)) + "->" + std::to_string(static_cast<int>(now)) +
                    " " + club.Name);
  }
  void ShowUserKickedPopup(const RYClubs::ClubLogoData* logo, const std::string& name, bool online) override {
    // The logo may be null. When there is one, its CreateServerId number is added at the end,
    // which lets a test tell which logo the popup was given.
    shown.push_back(std::string("kicked ") + name + (online ? " online" : " offline") +
                    (logo != nullptr ? " logo " + std::to_string(logo->CreateServerId()) : ""));
  }
  void ShowUserAcceptedInClubPopup(const RYClubs::ClubInfo& club) override { shown.push_back("accepted " + club.Name); }
  void ShowInviteReceivedToast(const std::string& from, const RYClubs::ClubInfo& club) override {
    shown.push_back("invite " + from + " " + club.Name);
  }
  // Counts the calls only; what changed has to be read from the manager.
  void OnServerEventUpdate() override { ++serverEventUpdates; }
  // A bundle as if the logo download manager had loaded it.
  void AddLoadedBundle(const std::string& name, std::shared_ptr<RYClubs::ClubLogoBundle> bundle) {
    // Stores straight into the manager's map and replaces a bundle of the same name. No download
    // is started by this.
    loadedClubData[name] = std::move(bundle);
  }
  // The game packs stored logos in its own layout.
  std::shared_ptr<RYClubs::ClubLogoData> LogoFromStoredValue(int32_t value) override {
    return std::make_shared<CorvellClubsLogoData>(value);
  }
};

// Without further arguments the club is open and has no members. The strings and the member list
// are taken by value, so the caller's own copies stay unchanged.
inline std::shared_ptr<RYClubs::ClubInfo> MakeClub(std::string id, std::string name,
                                                   std::vector<std::pair<std::string, RYClubs::MemberRole>> members = {},
                                                   RYClubs::ClubInviteType type = RYClubs::ClubInviteType::Open) {
  auto club = std::make_shared<RYClubs::ClubInfo>();
  club->Id = std::move(id);
  club->Name = std::move(name);
  club->ClubType = type;
  // The logo numbers and the requirement are fixed, so two clubs with the same name and type
  // compare equal until a test changes one. Each call makes its own logo object, so replacing or
  // changing one club's logo does not reach another club.
  club->LogoData = std::make_shared<CorvellClubsLogoData>(1, std::vector<int32_t>{1, 2}, 1, std::vector<int32_t>{2}, 1,
                                                          std::vector<int32_t>{2});
  club->RequirementIds = {0};
  // Members keep the order given and use their id as display name. Nothing is checked here: a list
  // without a captain, or with the same id twice, is built as it stands.
  for (auto& [memberId, role] : members) {
    RYClubs::MemberDatas member;
    member.memberId = memberId;
    member.displayName = memberId;
    member.role = role;
    club->MembersList.push_back(member);
  }
  return club;
}

}  // namespace club_test_support
