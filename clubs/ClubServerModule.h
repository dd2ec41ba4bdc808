#pragma once
// The club library's boundary to the game server: the library calls these
// requests; a concrete module sends them and hands each answer back to the
// manager on the main thread. The answers' handlers and the converters of
// server records belong to the concrete module, whose payloads are the game
// protocol's messages.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clubs/ClubEntryItem.h"
#include "clubs/ClubTypes.h"
#include "engine/Event.h"

namespace RYClubs {

class ClubInfo;
class ClubLogoData;
class ClubManager;

class ClubServerModule {
 public:
  ClubManager* managerRef = nullptr;
  std::vector<UserInviteData> invitedUsers;
  std::vector<UserInviteData> alreadyInvitedUsersThisSession;
  engine::Event<int32_t> onErrorResponse;

  explicit ClubServerModule(ClubManager* manager) : managerRef(manager) {}
  virtual ~ClubServerModule() = default;

  void ResetInvitedUsersThisSession() { alreadyInvitedUsersThisSession.clear(); }

  // Reports a failed response: the pages hear the server's reason, else the message is logged.
  virtual void HandleErrorResponse(const std::string& customMessage) = 0;
  virtual void RequestClubCreation(const ClubInfo& club) = 0;
  virtual void RequestDeleteClub(const std::string& clubId) = 0;
  virtual void RequestClubEdit(const ClubInfo& club) = 0;
  virtual void RequestClubData(const std::string& clubId) = 0;
  virtual void RequestUserClubData(const std::string& forUser) = 0;
  virtual void RequestJoinClub(const std::string& clubId, const ClubLogoData* logoData) = 0;
  virtual void RequestApplyToClub(const std::string& clubId, const ClubLogoData* logoData) = 0;
  virtual void RequestLeaveClub(const std::string& clubId) = 0;
  virtual void RequestInviteUserToClub(const std::string& clubId, const std::vector<UserInviteData>& users) = 0;
  virtual void RequestAdmitUserToClub(const std::string& clubId, const std::string& userToAdmit) = 0;
  virtual void RequestAcceptJoinInvitation(const std::string& clubId) = 0;
  virtual void RequestKickUserFromClub(const std::string& clubId, const std::string& userId) = 0;
  virtual void RequestSetUserRole(const std::string& clubId, const std::string& userId, MemberRole role) = 0;
  virtual void RequestDismissInvitationOfUser(const std::string& clubId, const std::string& userId) = 0;
  virtual void RequestRecallInvitationOfUser(const std::string& clubId, const std::string& userId,
                                             const std::string& onBehalfOf) = 0;
  virtual void RequestDeleteApplicationToClub(const std::string& clubId) = 0;
  virtual void RequestRejectApplicationOfUser(const std::string& clubId, const std::string& userId) = 0;
  virtual void RequestListOfApplicationForClub(const std::string& clubId) = 0;
  virtual void RequestListOfInvitesAndApplicationsForUser() = 0;
  virtual void RequestSearchClub(const std::optional<ClubSearchData>& search,
                                 const std::optional<ClubFetchdata>& fetch) = 0;
  virtual void RequestGetClubsData(const std::vector<std::string>& clubIds) = 0;
  virtual void RequestTransferLeadership(const std::string& clubID, const std::string& userID) = 0;
  virtual void RequestLeague(bool lastWeek) = 0;
  virtual void RequestLeagueClaim(const std::vector<std::string>& claimIds) = 0;
  virtual void RequestLeagueEntry(const std::string& clubId) = 0;
  virtual void RequestSystemMessage() = 0;

  // Compares user ids only.
  virtual bool IsUserAlreadyBeenInvitedInThisSession(const std::string& userId) const;

  // Club searches sent and answers had (failed ones too). Answers come in the
  // order of the searches, so one is to the latest search exactly when, as it
  // arrives, the two counts are equal.
  int64_t SearchesSent() const { return searchesSent_; }
  int64_t SearchesAnswered() const { return searchesAnswered_; }

 protected:
  int64_t searchesSent_ = 0;
  int64_t searchesAnswered_ = 0;
  // The users of an invitation not yet invited this session; they are noted
  // as invited. A concrete module sends only these.
  std::vector<UserInviteData> TakeNewInvitees(const std::vector<UserInviteData>& users);
};

}  // namespace RYClubs
