#pragma once
// The game's club server module: every club operation travels as one wrapped
// club request; each wrapped answer is kept (outcome, members, specific data)
// and handed to the handler of its inner type, which converts the server's
// records and tells the managers and pages. Pushed club events, the weekly
// club league and the club search come through the same class. Main thread.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clubs/ClubEntryItem.h"
#include "clubs/ClubServerModule.h"

namespace google::protobuf {
class Message;
}

class CorvellClubManager;
namespace net {
struct ClubAnswerStatus;
}
// The messages are named only by reference or pointer here, so the generated
// headers stay with the sources that read them.
namespace protocol {
class req;
class club_info;
class club_leagues_award;
class club_leagues_claim_response;
class club_leagues_entry_response;
class club_leagues_league_change;
class club_leagues_response;
class club_settings;
class clubs_notification_event;
class clubs_wrapper_response;
class invite_users_response;
class list_apply_to_for_club_enriched_response;
class list_invites_and_applications_for_user_response;
class search_club_response;
class system_message;
class wrapped_application_specific_data;
class wrapped_member_data;
enum club_type : int;
enum clubs_wrapper_request_inner_type_request_enum : int;
enum clubs_wrapper_response_club_wrapper_request_outcome : int;
}  // namespace protocol

class CorvellClubServerModule : public RYClubs::ClubServerModule {
 public:
  using Outcome = protocol::clubs_wrapper_response_club_wrapper_request_outcome;
  using InnerRequest = protocol::clubs_wrapper_request_inner_type_request_enum;
  // Round trips at or above this show the waiting panel instead of the bare input blocker.
  static constexpr float kSlowRoundTripMs = 500.0f;

  explicit CorvellClubServerModule(RYClubs::ClubManager* manager);
  ~CorvellClubServerModule() override;

  std::vector<protocol::wrapped_member_data> lastMessageMembersData;
  std::vector<protocol::wrapped_application_specific_data> lastMessageSpecificData;
  // Success until the first answer (set by the constructor).
  Outcome lastMessageOutcome;
  std::shared_ptr<RYClubs::ClubLogoData> cachedLogoData;
  // Where requests go; empty: the game-server connection.
  std::function<void(const protocol::req&)> sender;

  // ---- requests ----
  void HandleErrorResponse(const std::string& customMessage) override;
  void RequestClubCreation(const RYClubs::ClubInfo& club) override;
  void RequestDeleteClub(const std::string& clubId) override;
  void RequestClubEdit(const RYClubs::ClubInfo& club) override;
  void RequestClubData(const std::string& clubId) override;
  void RequestUserClubData(const std::string& forUser) override;
  void RequestJoinClub(const std::string& clubId, const RYClubs::ClubLogoData* logoData) override;
  void RequestApplyToClub(const std::string& clubId, const RYClubs::ClubLogoData* logoData) override;
  void RequestLeaveClub(const std::string& clubId) override;
  void RequestInviteUserToClub(const std::string& clubId, const std::vector<RYClubs::UserInviteData>& users) override;
  void RequestAdmitUserToClub(const std::string& clubId, const std::string& userToAdmit) override;
  void RequestAcceptJoinInvitation(const std::string& clubId) override;
  void RequestKickUserFromClub(const std::string& clubId, const std::string& userId) override;
  void RequestSetUserRole(const std::string& clubId, const std::string& userId, RYClubs::MemberRole role) override;
  void RequestDismissInvitationOfUser(const std::string& clubId, const std::string& userId) override;
  void RequestRecallInvitationOfUser(const std::string& clubId, const std::string& userId,
                                     const std::string& onBehalfOf) override;
  void RequestDeleteApplicationToClub(const std::string& clubId) override;
  void RequestRejectApplicationOfUser(const std::string& clubId, const std::string& userId) override;
  void RequestListOfApplicationForClub(const std::string& clubId) override;
  void RequestListOfInvitesAndApplicationsForUser() override;
  void RequestSearchClub(const std::optional<RYClubs::ClubSearchData>& search,
                         const std::optional<RYClubs::ClubFetchdata>& fetch) override;
  void RequestGetClubsData(const std::vector<std::string>& clubIds) override;
  void RequestTransferLeadership(const std::string& clubID, const std::string& userID) override;
  void RequestLeague(bool lastWeek) override;
  void RequestLeagueClaim(const std::vector<std::string>& claimIds) override;
  void RequestLeagueEntry(const std::string& clubId) override;
  void RequestSystemMessage() override;

  // Wraps `data` under `type` and sends it; a payload of another kind is left out.
  void SendServerMessage(InnerRequest type, const google::protobuf::Message* data);

  // ---- answers ----
  // `status` is the connection's reading of the answer: an outcome or inner
  // type it does not know is no success and no operation, never the wire's
  // defaults. The one-argument form reads it the same way.
  void OnServerMessage(const protocol::clubs_wrapper_response& response, const net::ClubAnswerStatus& status);
  void OnServerMessage(const protocol::clubs_wrapper_response& response);
  bool LastMessageSuccessful() const;
  void HandleWaiting(bool isWaiting);
  // The waiting indicator is up and its time has run out: it goes, a message says so and the failure is told.
  void CheckWaitingTimeout(double now);
  // A request in flight never gets its answer once the connection is gone: its wait ends, the failure is told.
  void OnConnectionLost();
  bool IsWaiting() const { return waitingSince_.has_value(); }

  std::shared_ptr<RYClubs::ClubInfo> ConvertServerClubInfoData(const protocol::club_info* data);
  std::vector<std::shared_ptr<RYClubs::ClubEntryItem>> ConvertServerClubInvitesAndApplications(
      const protocol::list_invites_and_applications_for_user_response& data);
  static std::optional<RYClubs::ClubLeagueChange> ConvertServerClubLeagueChange(
      const protocol::club_leagues_league_change* data);
  static std::optional<RYClubs::ClubLeagueAward> ConvertServerClubLeagueAward(const protocol::club_leagues_award* data);

  // ---- pushes and leagues ----
  void OnServerMessageEvent(const protocol::clubs_notification_event& event);
  void OnLeagueResponse(const protocol::club_leagues_response& data);
  void OnLeagueEntryResponse(const protocol::club_leagues_entry_response& data);
  void OnLeagueClaimResponse(const protocol::club_leagues_claim_response& data);
  void OnSystemMessageResponse(const std::vector<protocol::system_message>& messages);

  // ---- search ----
  const protocol::club_settings& ClubSearchSettings() const;
  void SetClubSearchSettings(const protocol::club_settings& settings);
  void PopulateDefaultSearchData();
  RYClubs::ClubSearchData GetDefaultSearchData() const { return clubDefaultSearchData_; }
  void OnSearchClubResponse(const protocol::search_club_response* data);

  static protocol::club_type ToWire(RYClubs::ClubInviteType type);
  static std::optional<RYClubs::ClubInviteType> FromWire(int32_t type);
  static int32_t PrizeItemId(int32_t prizeType);
  void Send(protocol::req& r) const;

 private:
  CorvellClubManager* Game() const;
  bool Succeeded(const google::protobuf::Message* payload) const;
  void OnJoinOrApply(const protocol::club_info* club, bool apply);
  // The club's information panel (at once) and the user profile panel go.
  void CloseMemberPanels();
  // One handler per answer type; `ok` is the answer's success reading.
  void OnClubCreationResponse(const protocol::clubs_wrapper_response& response, bool ok);
  void OnDeleteClubResponse();
  void OnClubEditResponse(const protocol::clubs_wrapper_response& response, bool ok);
  void OnClubDataResponse(const protocol::clubs_wrapper_response& response, bool ok);
  void OnUserClubDataResponse(const protocol::clubs_wrapper_response& response, bool ok);
  void OnJoinClubResponse(const protocol::clubs_wrapper_response& response, bool ok);
  void OnApplyToClubResponse(const protocol::clubs_wrapper_response& response, bool ok);
  void OnInviteUserToClubResponse(const protocol::invite_users_response* data);
  void OnLeaveClubResponse(bool ok);
  void OnAdmitUserToClubResponse(const protocol::clubs_wrapper_response& response, bool ok);
  void OnAcceptJoinInvitationResponse(const protocol::clubs_wrapper_response& response, bool ok);
  void OnKickUserFromClubResponse(const protocol::clubs_wrapper_response& response, bool ok);
  void OnSetUserRoleResponse(const protocol::clubs_wrapper_response& response, bool ok);
  void OnTransferLeadershipResponse(const protocol::clubs_wrapper_response& response, bool ok);
  // Kick, role and captaincy answers: the updated club, and the profile panel goes.
  void OnMemberChanged(const protocol::club_info* data);
  void OnDismissInvitationOfUserResponse(bool ok);
  void OnRecallInvitationOfUserResponse(bool ok);
  void OnDeleteApplicationToClubResponse(bool ok);
  void OnRejectApplicationOfUserResponse(bool ok);
  void OnListOfInvitesAndApplicationsForUserResponse(const protocol::clubs_wrapper_response& response, bool ok);
  void OnGetClubsDataResponse(const protocol::clubs_wrapper_response& response, bool ok);
  void OnListOfApplicationForClubResponse(const protocol::list_apply_to_for_club_enriched_response* data);
  void LogOutcome(const char* operation) const;
  void EndUnansweredWait();

  // Null until the server sends the search settings.
  std::unique_ptr<protocol::club_settings> clubSearchSettings_;
  RYClubs::ClubSearchData clubDefaultSearchData_{0, false};
  std::optional<double> waitingSince_;
  // Creations sent and not answered yet, oldest first: each with its own key
  // for the charge and the price the player was shown.
  struct CreationSent {
    std::string chargeKey;
    int32_t cost = 0;
  };
  std::deque<CreationSent> creationsSent_;
  // The users of each invitation sent and not answered yet, oldest first.
  std::deque<std::vector<RYClubs::UserInviteData>> invitesSent_;
  // The applicant of each admission sent and not answered yet, oldest first.
  std::deque<std::string> admitsSent_;
};
