/*
 * Turns club actions into protocol requests, and the server's answers into club state, popups and
 * hook calls. A Request method fills its message, SendServerMessage wraps it, and OnServerMessage
 * passes the answer to the handler for its operation. HandleWaiting shows and hides one shared
 * indicator, which a timeout or a lost connection also ends. Creations, invitations and admissions
 * are queued too, because their answers are matched to requests by order. Outcome, members and
 * specific data of the latest answer sit in the lastMessage fields, which the next answer
 * overwrites.
 */
#include "clubs/CorvellClubServerModule.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "clubs/ClubInfo.h"
#include "clubs/CorvellClubChatManager.h"
#include "clubs/CorvellClubManager.h"
#include "clubs/CorvellClubsLogoData.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "net/ClubAnswerReading.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "persistence/GrantApplier.h"
#include "persistence/PlayerData.h"
#include "platform/Crypto.h"
#include "protocol/RequiredFields.h"
#include "protocol/req.pb.h"

namespace {

using W = protocol::clubs_wrapper_response;
using Q = protocol::clubs_wrapper_request;

// toupper is undefined for negative arguments other than EOF, and a plain char may be negative, so
// each byte passes through unsigned char first. The code es becomes ES.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The payload member that carries an inner request type; none for the types without one.
const char* PayloadFieldOf(Q::inner_type_request_enum type) {
  // The names must equal the field names of clubs_wrapper_request, because SendServerMessage looks
  // them up by reflection. A misspelt name finds no slot, and the request would go out without its
  // payload.
  static const std::map<int32_t, const char*> fields = {
      {Q::ReqCreateClub, "create_club_request"}, {Q::ReqEditClub, "edit_club_request"},
      {Q::ReqGetClubData, "get_club_data_request"}, {Q::ReqGetClubDataForUser, "get_club_data_for_user_request"},
      {Q::ReqDeleteClub, "delete_club_request"}, {Q::ReqInviteUsers, "invite_users_request"},
      {Q::ReqJoinClub, "join_club_request"}, {Q::ReqApplyToClub, "apply_to_club_request"},
      {Q::ReqLeaveClub, "leave_club_request"}, {Q::ReqAdmitUsers, "admit_users_request"},
      {Q::ReqAcceptInvitation, "accept_invitation_request"}, {Q::ReqKickUsers, "kick_users_request"},
      {Q::ReqBanUsers, "ban_users_request"}, {Q::ReqUnbanUsers, "unban_users_request"},
      {Q::ReqSetUsersRoles, "set_users_roles_request"}, {Q::ReqDismissInvitation, "dismiss_invitation_request"},
      {Q::ReqRecallInvitation, "recall_invitation_request"}, {Q::ReqDeleteApplication, "delete_application_request"},
      {Q::ReqRejectApplication, "reject_application_request"}, {Q::ReqSearchClubStart, "search_club_start_request"},
      {Q::ReqSearchClubFetch, "search_club_fetch_request"}, {Q::ReqRequestClubGift, "request_club_gift"},
      {Q::ReqSendClubGift, "send_club_gift"}, {Q::ReqOpenClubGift, "open_club_gift"},
      {Q::ReqGetClubGifts, "get_club_gifts"}, {Q::ReqTransferLeadership, "transfer_leadership_request"},
      {Q::ReqGetClubsData, "get_clubs_data_request"},
      {Q::ReqListInvitesAndApplicationsForUser, "list_invites_and_applications_for_user_request"},
      {Q::ReqListApplyToForClubEnriched, "list_apply_to_for_club_enriched_request"},
  };
  const auto found = fields.find(type);
  return found != fields.end() ? found->second : nullptr;
}

CorvellClubManager::Hooks& H() { return CorvellClubManager::hooks(); }

}  // namespace

CorvellClubServerModule::CorvellClubServerModule(RYClubs::ClubManager* manager)
    : ClubServerModule(manager), lastMessageOutcome(W::Success) {
  clubDefaultSearchData_.inviteTypes.clear();
}

CorvellClubServerModule::~CorvellClubServerModule() = default;

// Null when the manager is missing or is not the game's own, so callers test it before using
// game-only methods.
CorvellClubManager* CorvellClubServerModule::Game() const { return dynamic_cast<CorvellClubManager*>(managerRef); }

// A type without a case of its own is sent as open, so the result is one of these three wire
// values.
protocol::club_type CorvellClubServerModule::ToWire(RYClubs::ClubInviteType type) {
  switch (type) {
    case RYClubs::ClubInviteType::InviteOnly: return protocol::ClubTypeInviteOnly;
    case RYClubs::ClubInviteType::Closed: return protocol::ClubTypeClosed;
    default: return protocol::ClubTypeOpen;
  }
}

// Unlike ToWire, an unknown number gives no value and leaves the fallback to the caller;
// ConvertServerClubInfoData chooses Open.
std::optional<RYClubs::ClubInviteType> CorvellClubServerModule::FromWire(int32_t type) {
  switch (type) {
    case protocol::ClubTypeOpen: return RYClubs::ClubInviteType::Open;
    case protocol::ClubTypeInviteOnly: return RYClubs::ClubInviteType::InviteOnly;
    case protocol::ClubTypeClosed: return RYClubs::ClubInviteType::Closed;
    default: return std::nullopt;
  }
}

// Every prize type other than Cash is mapped to the soft currency.
int32_t CorvellClubServerModule::PrizeItemId(int32_t prizeType) {
  return prizeType == protocol::club_leagues_prize::Cash ? PlayerData::HARD_CURRENCY_PRODUCT_ID : PlayerData::SOFT_CURRENCY_PRODUCT_ID;
}

// ---------------------------------------------------------------- sending

void CorvellClubServerModule::SendServerMessage(InnerRequest type, const google::protobuf::Message* data) {
  protocol::req r;
  r.set_type(protocol::req::ClubRequest);
  Q* wrapper = r.mutable_clubs_wrapper_request_data();
  // Set whatever becomes of the payload, so a request type without a payload still reaches the
  // server under its own operation.
  wrapper->set_inner_type(type);
  const char* field = PayloadFieldOf(type);
  // Looking the slot up by name lets one function serve all request types. The data is copied into
  // the wrapper, so callers can pass a message from their own stack.
  const google::protobuf::FieldDescriptor* slot =
      field != nullptr ? wrapper->GetDescriptor()->FindFieldByName(field) : nullptr;
  // A payload of another kind is left out rather than sent in the wrong slot.
  if (data != nullptr && slot != nullptr && slot->message_type() == data->GetDescriptor())
    wrapper->GetReflection()->MutableMessage(wrapper, slot)->CopyFrom(*data);
  Send(r);
}

void CorvellClubServerModule::Send(protocol::req& r) const {
  // Runs last, when the payload is in place, so that required fields nobody set are covered inside
  // it too.
  protocol::RequiredFields::FillDefaults(r);
  // A sender, when set, takes the place of the connection. With neither, the request goes nowhere,
  // and a wait started for it ends through the timeout.
  if (sender) {
    sender(r);
  } else if (ServerConnection* connection = ServerConnection::Instance()) {
    connection->SendRequest(r, false, true);
  }
}

// ---------------------------------------------------------------- requests

void CorvellClubServerModule::RequestClubCreation(const RYClubs::ClubInfo& club) {
  protocol::create_club c;
  c.set_name(club.Name);
  // A club without a logo goes out with avatar id 0.
  c.set_avatar_id(club.LogoData ? club.LogoData->CreateServerId() : 0);
  c.set_description(club.Description);
  c.set_location(Upper(club.CountryCode));
  c.set_type(ToWire(club.ClubType));
  // Widened with its sign, as the server reads it.
  c.set_winnings_required(static_cast<uint64_t>(static_cast<int64_t>(club.FirstRequirement())));
  SendServerMessage(Q::ReqCreateClub, &c);
  // The server charges the creation; its answer carries no balance, so the
  // local charge is keyed by this request and applied once, when it succeeds.
  const RYClubs::ClubConfigurationData* config = managerRef != nullptr ? managerRef->CurrentConfiguration() : nullptr;
  // The random part gives each request its own key, so two creations are charged separately while
  // a repeat of one can be recognised. The cost is recorded now, so a configuration reloaded
  // before the answer does not alter the charge. Without a configuration it is 0, and nothing is
  // charged.
  creationsSent_.push_back({GrantApplier::Key("club_creation", platform::Crypto::ToHex(platform::Crypto::RandomBytes(8))),
                            config != nullptr ? config->ClubCreationCost : 0});
  HandleWaiting(true);
}

// Sends the edited club as a whole, not the differences. The early return comes before
// HandleWaiting, so an edit that sends nothing also starts no wait that only the timeout could
// end.
void CorvellClubServerModule::RequestClubEdit(const RYClubs::ClubInfo& club) {
  const auto& mine = managerRef != nullptr ? managerRef->UserClub() : nullptr;
  // Nothing changed, nothing sent.
  if (!mine || club == *mine) return;
  protocol::edit_club e;
  e.set_club_id(club.Id);
  e.set_name(club.Name);
  e.set_avatar_id(club.LogoData ? club.LogoData->CreateServerId() : 0);
  e.set_description(club.Description);
  e.set_location(Upper(club.CountryCode));
  e.set_type(ToWire(club.ClubType));
  // Converted as in RequestClubCreation: a requirement of -1 goes out with all 64 bits set.
  e.set_winnings_required(static_cast<uint64_t>(static_cast<int64_t>(club.FirstRequirement())));
  SendServerMessage(Q::ReqEditClub, &e);
  HandleWaiting(true);
}

// Sent without the waiting indicator, and OnClubDataResponse accordingly ends no wait. The two
// belong together: a wait started only here would stay up until the timeout.
void CorvellClubServerModule::RequestClubData(const std::string& clubId) {
  protocol::get_club_data m;
  m.set_club_id(clubId);
  SendServerMessage(Q::ReqGetClubData, &m);
}

void CorvellClubServerModule::RequestUserClubData(const std::string& forUser) {
  protocol::get_club_data_for_user m;
  m.set_user_id(forUser);
  SendServerMessage(Q::ReqGetClubDataForUser, &m);
}

void CorvellClubServerModule::RequestDeleteClub(const std::string& clubId) {
  protocol::delete_club m;
  m.set_club_id(clubId);
  SendServerMessage(Q::ReqDeleteClub, &m);
  HandleWaiting(true);
}

// Leaves out users already invited in this session and sends the rest in one request. The same
// users are queued in invitesSent_, where OnInviteUserToClubResponse finds the names for the ids
// the server refuses.
void CorvellClubServerModule::RequestInviteUserToClub(const std::string& clubId,
                                                      const std::vector<RYClubs::UserInviteData>& users) {
  protocol::invite_users m;
  std::vector<RYClubs::UserInviteData> invitees;
  // A user counts as invited only once the server says so (see the response).
  for (const RYClubs::UserInviteData& user : users) {
    if (IsUserAlreadyBeenInvitedInThisSession(user.userId)) continue;
    invitees.push_back(user);
    m.add_user_ids(user.userId);
  }
  // With everybody already invited there is nothing to ask the server. The callback reports
  // success straight away, and neither a queue entry nor a wait is made, since no answer would
  // remove them.
  if (m.user_ids_size() == 0) {
    if (managerRef != nullptr) managerRef->onUserInvitedToClub(true);
    return;
  }
  m.set_on_behalf_of(managerRef != nullptr ? managerRef->GetUserId() : std::string());
  m.set_club_id(clubId);
  SendServerMessage(Q::ReqInviteUsers, &m);
  // The answer names users of its own request, which a late answer's successor does not share.
  invitesSent_.push_back(std::move(invitees));
  HandleWaiting(true);
}

void CorvellClubServerModule::RequestJoinClub(const std::string& clubId, const RYClubs::ClubLogoData* logoData) {
  // Kept for the popup that OnJoinOrApply shows when the server only records the request, as such
  // an answer brings no club. It is rebuilt from its id because the raw pointer need not live
  // until the answer comes.
  cachedLogoData = logoData != nullptr ? std::make_shared<CorvellClubsLogoData>(logoData->CreateServerId()) : nullptr;
  protocol::join_club m;
  m.set_club_id(clubId);
  SendServerMessage(Q::ReqJoinClub, &m);
  HandleWaiting(true);
}

void CorvellClubServerModule::RequestApplyToClub(const std::string& clubId, const RYClubs::ClubLogoData* logoData) {
  // Replaces a logo kept by an earlier request. OnApplyToClubResponse drops it once the popup has
  // been built.
  cachedLogoData = logoData != nullptr ? std::make_shared<CorvellClubsLogoData>(logoData->CreateServerId()) : nullptr;
  protocol::apply_to_club m;
  m.set_club_id(clubId);
  SendServerMessage(Q::ReqApplyToClub, &m);
  HandleWaiting(true);
}

void CorvellClubServerModule::RequestLeaveClub(const std::string& clubId) {
  if (CorvellClubChatManager* chat = CorvellClubChatManager::Instance()) chat->DisconnectFromChat();
  protocol::leave_club m;
  m.set_club_id(clubId);
  SendServerMessage(Q::ReqLeaveClub, &m);
  HandleWaiting(true);
}

// Records the applicant after sending, since the handler needs the id for AdmittedUserResponse. It
// takes ids from the front of admitsSent_, so each request sent must add exactly one entry.
void CorvellClubServerModule::RequestAdmitUserToClub(const std::string& clubId, const std::string& userToAdmit) {
  protocol::admit_users m;
  m.set_club_id(clubId);
  m.add_user_ids(userToAdmit);
  SendServerMessage(Q::ReqAdmitUsers, &m);
  // A late answer is for its own applicant, not for the one admitted after its wait gave up.
  admitsSent_.push_back(userToAdmit);
  HandleWaiting(true);
}

void CorvellClubServerModule::RequestAcceptJoinInvitation(const std::string& clubId) {
  protocol::accept_invitation m;
  m.set_club_id(clubId);
  SendServerMessage(Q::ReqAcceptInvitation, &m);
  HandleWaiting(true);
}

void CorvellClubServerModule::RequestKickUserFromClub(const std::string& clubId, const std::string& userId) {
  protocol::kick_users m;
  m.set_club_id(clubId);
  m.add_user_ids(userId);
  SendServerMessage(Q::ReqKickUsers, &m);
  HandleWaiting(true);
}

void CorvellClubServerModule::RequestSetUserRole(const std::string& clubId, const std::string& userId,
                                                 RYClubs::MemberRole role) {
  // The captaincy moves only by transfer_leadership, which also steps the old captain down.
  if (role == RYClubs::MemberRole::Captain) {
    engine::Debug::LogError("Club role change to captain refused: the captaincy is handed over by a transfer");
    // Returns before HandleWaiting: nothing was sent, so no answer would end a wait.
    return;
  }
  protocol::set_users_roles m;
  m.set_club_id(clubId);
  protocol::user_role* entry = m.add_new_user_roles();
  entry->set_user_id(userId);
  // The enum's number is sent as it stands, so MemberRole has to keep to the server's numbering.
  // In member records the conversion below reads 3 as vice-captain and 4 as captain.
  entry->set_role_id(static_cast<uint32_t>(role));
  SendServerMessage(Q::ReqSetUsersRoles, &m);
  HandleWaiting(true);
}

void CorvellClubServerModule::RequestDismissInvitationOfUser(const std::string& clubId, const std::string& userId) {
  protocol::dismiss_invitation m;
  m.set_club_id(clubId);
  m.set_user_id(userId);
  SendServerMessage(Q::ReqDismissInvitation, &m);
  HandleWaiting(true);
}

void CorvellClubServerModule::RequestRecallInvitationOfUser(const std::string& clubId, const std::string& userId,
                                                            const std::string& onBehalfOf) {
  protocol::recall_invitation m;
  m.set_club_id(clubId);
  m.set_user_id(userId);
  m.set_on_behalf_of(onBehalfOf);
  SendServerMessage(Q::ReqRecallInvitation, &m);
  HandleWaiting(true);
}

void CorvellClubServerModule::RequestDeleteApplicationToClub(const std::string& clubId) {
  protocol::delete_application m;
  m.set_club_id(clubId);
  SendServerMessage(Q::ReqDeleteApplication, &m);
  HandleWaiting(true);
}

void CorvellClubServerModule::RequestRejectApplicationOfUser(const std::string& clubId, const std::string& userId) {
  protocol::reject_application m;
  m.set_club_id(clubId);
  m.set_user_id(userId);
  SendServerMessage(Q::ReqRejectApplication, &m);
  HandleWaiting(true);
}

// This list and the two fetches that follow load without the waiting indicator, and their handlers
// do not touch it either.
void CorvellClubServerModule::RequestListOfApplicationForClub(const std::string& clubId) {
  protocol::list_apply_to_for_club_enriched m;
  m.set_club_id(clubId);
  SendServerMessage(Q::ReqListApplyToForClubEnriched, &m);
}

void CorvellClubServerModule::RequestListOfInvitesAndApplicationsForUser() {
  protocol::list_invites_and_applications_for_user m;
  SendServerMessage(Q::ReqListInvitesAndApplicationsForUser, &m);
}

void CorvellClubServerModule::RequestGetClubsData(const std::vector<std::string>& clubIds) {
  protocol::get_clubs_data m;
  for (const std::string& id : clubIds) m.add_club_ids(id);
  SendServerMessage(Q::ReqGetClubsData, &m);
}

void CorvellClubServerModule::RequestTransferLeadership(const std::string& clubID, const std::string& userID) {
  protocol::transfer_leadership m;
  m.set_club_id(clubID);
  m.set_user_id(userID);
  SendServerMessage(Q::ReqTransferLeadership, &m);
  HandleWaiting(true);
}

// ---------------------------------------------------------------- waiting and errors

void CorvellClubServerModule::HandleWaiting(bool isWaiting) {
  if (isWaiting) {
    // An unbound hook counts as a round trip of 0. A value equal to kSlowRoundTripMs already
    // counts as slow.
    const float rtt = H().roundTripMs ? H().roundTripMs() : 0.0f;
    if (H().showWaiting) H().showWaiting(rtt >= kSlowRoundTripMs);
    // There is one clock for all requests, and a new request restarts it. With a limit of 15
    // seconds and requests at 0 and 10, the wait gives up at 25, not at 15.
    waitingSince_ = engine::Time::unscaledTime();
    return;
  }
  // An empty waitingSince_ means that no wait is open. CheckWaitingTimeout and OnConnectionLost
  // return on it, and OnClubCreationResponse takes it as the sign of a late answer.
  waitingSince_.reset();
  if (H().hideWaiting) H().hideWaiting();
}

// Driven by the manager's Update. With a limit of 15 seconds, a wait begun at 100 ends on the
// first call with 115 or more. Only the wait ends here: the queued creations, invitations and
// admissions stay, so a late answer still finds its own record.
void CorvellClubServerModule::CheckWaitingTimeout(double now) {
  const CorvellClubManager* game = Game();
  if (!waitingSince_ || game == nullptr || now - *waitingSince_ < game->waitingTimeoutSeconds) return;
  // The server's silence is the outside world's failure, not ours: the player is told and has the page back.
  engine::Debug::LogWarning("Club request got no answer in time; the waiting indicator goes");
  // Clears waitingSince_ before the message is shown, so the next update returns early and the
  // player is told once for each wait.
  EndUnansweredWait();
  if (H().showFeedback)
    H().showFeedback("club_notification_title",
                     H().localized ? H().localized("feedback_transient_error") : std::string("feedback_transient_error"),
                     "menu_continue");
}

void CorvellClubServerModule::OnConnectionLost() {
  // Searches, creations, invitations and admissions gone with the connection are never answered.
  searchesAnswered_ = searchesSent_;
  // A record left in one of these queues would be paired with the first answer of its kind on the
  // next connection, and every pairing after it would be off by one.
  creationsSent_.clear();
  invitesSent_.clear();
  admitsSent_.clear();
  // Without an open wait the queues are still cleared above, but no error is reported.
  if (!waitingSince_) return;
  // The request went with the connection; the connection's own screens speak to the player.
  engine::Debug::LogWarning("Club request lost with the connection; the waiting indicator goes");
  EndUnansweredWait();
}

// The indicator goes first and the error is reported second. In the other order, a listener that
// answers the error with a new request would have its fresh wait closed here.
void CorvellClubServerModule::EndUnansweredWait() {
  HandleWaiting(false);
  if (managerRef != nullptr) managerRef->onRequestError(W::GenericFailure);
}

void CorvellClubServerModule::HandleErrorResponse(const std::string& customMessage) {
  // customMessage serves only the log line for an answer without specific data. Otherwise the
  // first entry's failure reason is passed on and any further entries are not looked at.
  if (lastMessageSpecificData.empty()) {
    engine::Debug::LogError("Club response " + customMessage + " failed");
    return;
  }
  onErrorResponse(lastMessageSpecificData.front().failure_reason());
}

// Both outcomes pass, so a true result does not show that the answer brought its payload.
// Succeeded adds that test.
bool CorvellClubServerModule::LastMessageSuccessful() const {
  return lastMessageOutcome == W::Success || lastMessageOutcome == W::ApplicationSpecific;
}

bool CorvellClubServerModule::Succeeded(const google::protobuf::Message* payload) const {
  return LastMessageSuccessful() && payload != nullptr;
}

void CorvellClubServerModule::LogOutcome(const char* operation) const {
  // Told only of failures: a successful outcome here came without what it answers.
  engine::Debug::LogError(std::string("Club ") + operation + ": " + W::club_wrapper_request_outcome_Name(lastMessageOutcome) +
                          (LastMessageSuccessful() ? " without its payload" : ""));
}

// ---------------------------------------------------------------- conversions

std::shared_ptr<RYClubs::ClubInfo> CorvellClubServerModule::ConvertServerClubInfoData(const protocol::club_info* data) {
  // No record gives no club: the error is reported here, and the caller gets null.
  if (data == nullptr) {
    HandleErrorResponse("ConvertServerClubInfoData");
    return nullptr;
  }
  auto club = std::make_shared<RYClubs::ClubInfo>();
  club->Description = data->description();
  club->Id = data->id();
  club->Name = data->name();
  // A club type this client does not know is taken as open.
  club->ClubType = FromWire(data->type()).value_or(RYClubs::ClubInviteType::Open);
  club->CountryCode = data->location();
  club->CurrentLeague = data->league();
  club->LeagueRank = data->club_tier();
  // Narrowing to 32 bits undoes the widening done on sending, so a requirement of -1 comes back as
  // -1.
  club->RequirementIds = {static_cast<int32_t>(data->winnings_required())};
  club->TotalWinnings = data->total_winnings();
  club->WeeklyWinnings = data->weekly_winnings();
  club->LogoData = std::make_shared<CorvellClubsLogoData>(data->avatar_id());
  // Converting a record has this side effect: chat data in it is passed on to the chat manager,
  // which then tries to connect. Whatever the chat must know beforehand has to be set before the
  // conversion, as OnJoinOrApply does.
  if (data->has_chat_info()) {
    if (CorvellClubManager* game = Game()) game->OnChatInfoReceived(data->chat_info());
  }
  // Members come with the answer, not with the club record; a second conversion gets none.
  for (const protocol::wrapped_member_data& m : lastMessageMembersData) {
    RYClubs::MemberDatas member;
    member.memberId = m.user_id();
    member.countryCode = m.country_code();
    member.level = static_cast<int32_t>(m.level());
    member.displayName = m.display_name();
    member.totalCoins = m.winnings();
    // Any other number leaves the member with the role MemberDatas starts with. The captain lists
    // are filled in the same pass, so they agree with the roles in MembersList.
    if (m.role() == 4) {
      member.role = RYClubs::MemberRole::Captain;
      club->CaptainIDs.push_back(m.user_id());
    } else if (m.role() == 3) {
      member.role = RYClubs::MemberRole::ViceCaptain;
      club->ViceCaptainIDs.push_back(m.user_id());
    }
    club->MembersList.push_back(member);
  }
  // OnGetClubsDataResponse converts several records from one answer; without this, every club in
  // it would be given the same members.
  lastMessageMembersData.clear();
  return club;
}

std::vector<std::shared_ptr<RYClubs::ClubEntryItem>> CorvellClubServerModule::ConvertServerClubInvitesAndApplications(
    const protocol::list_invites_and_applications_for_user_response& data) {
  // Both maps point into data and are good only during this call. emplace keeps the first record
  // when an id occurs twice.
  std::map<std::string, const protocol::short_club_info*> clubs;
  for (const protocol::short_club_info& c : data.club_infos()) clubs.emplace(c.id(), &c);
  std::map<std::string, const protocol::short_member_info*> members;
  for (const protocol::short_member_info& m : data.member_infos()) members.emplace(m.user_id(), &m);
  std::vector<std::shared_ptr<RYClubs::ClubEntryItem>> entries;
  for (const protocol::user_invitation& invite : data.invites_list()) {
    auto item = std::make_shared<RYClubs::ClubSearchItemInvite>();
    item->id = invite.club_id();
    // An invitation whose club record is missing stays in the list without the name and logo from
    // that record, and its id still identifies the club.
    if (auto c = clubs.find(invite.club_id()); c != clubs.end()) {
      item->name = c->second->name();
      item->logo = c->second->avatar_id();
    }
    // The inviter names the invitation (its dismissal, its repeats) even when the club's record is missing.
    item->userFromId = invite.user_from_id();
    if (auto m = members.find(invite.user_from_id()); m != members.end()) {
      item->userFromName = m->second->display_name();
      item->club_region_id = m->second->club_region_id();
    }
    entries.push_back(item);
  }
  // Applications are added after all invitations, so the result is grouped by kind, each kind in
  // the order the server sent.
  for (const protocol::member_application& application : data.applications_list()) {
    auto item = std::make_shared<RYClubs::ClubSearchItemPendingJoin>();
    item->id = application.club_id();
    if (auto c = clubs.find(application.club_id()); c != clubs.end()) {
      item->name = c->second->name();
      item->logo = c->second->avatar_id();
    }
    entries.push_back(item);
  }
  return entries;
}

// ---------------------------------------------------------------- answers

void CorvellClubServerModule::OnServerMessage(const W& response) {
  OnServerMessage(response, net::ReadClubAnswer(response));
}

void CorvellClubServerModule::OnServerMessage(const W& response, const net::ClubAnswerStatus& status) {
  // Kept as copies because the conversion and the error handling read them from the fields and not
  // from the response. They replace the previous answer's data even when this answer is dropped
  // further down.
  lastMessageMembersData.assign(response.members().begin(), response.members().end());
  lastMessageSpecificData.assign(response.specific_data().begin(), response.specific_data().end());
  // An outcome this client does not list is a failure, not the wire's default Success.
  lastMessageOutcome = status.outcome.value && W::club_wrapper_request_outcome_IsValid(*status.outcome.value)
                           ? static_cast<Outcome>(*status.outcome.value)
                           : W::GenericFailure;
  // The outcome and data above are recorded even without a manager. Past this line the handlers
  // may use managerRef without a test of their own.
  if (managerRef == nullptr) return;
  if (!status.operation) {
    // Read as the wire's default it would be a creation, which charges its cost.
    engine::Debug::LogError(std::string("Club answer for an unknown operation (") +
                            W::club_wrapper_request_outcome_Name(lastMessageOutcome) + "): dropped");
    return;
  }
  const bool ok = status.success;
  // The number may be one without a case below; it then reaches the default branch and is ignored.
  const auto operation = static_cast<W::inner_type_response_enum>(*status.operation);
  switch (operation) {
    case W::ResCreateClubResponse: OnClubCreationResponse(response, ok); return;
    case W::ResDeleteClubResponse: OnDeleteClubResponse(); return;
    case W::ResEditClubResponse: OnClubEditResponse(response, ok); return;
    case W::ResGetClubDataResponse: OnClubDataResponse(response, ok); return;
    case W::ResGetClubDataForUserResponse: OnUserClubDataResponse(response, ok); return;
    case W::ResJoinClubResponse: OnJoinClubResponse(response, ok); return;
    case W::ResApplyToClubResponse: OnApplyToClubResponse(response, ok); return;
    case W::ResInviteUsersResponse:
      // Failure and a missing payload both become null, so the handler needs one test for the two.
      OnInviteUserToClubResponse(ok && response.has_invite_users_response() ? &response.invite_users_response()
                                                                            : nullptr);
      return;
    case W::ResLeaveClubResponse: OnLeaveClubResponse(ok); return;
    case W::ResAdmitUsersResponse: OnAdmitUserToClubResponse(response, ok); return;
    case W::ResAcceptInvitationResponse: OnAcceptJoinInvitationResponse(response, ok); return;
    case W::ResKickUsersResponse: OnKickUserFromClubResponse(response, ok); return;
    case W::ResSetUsersRolesResponse: OnSetUserRoleResponse(response, ok); return;
    case W::ResTransferLeadershipResponse: OnTransferLeadershipResponse(response, ok); return;
    case W::ResDismissInvitationResponse: OnDismissInvitationOfUserResponse(ok); return;
    case W::ResRecallInvitationResponse: OnRecallInvitationOfUserResponse(ok); return;
    case W::ResDeleteApplicationResponse: OnDeleteApplicationToClubResponse(ok); return;
    case W::ResRejectApplicationResponse: OnRejectApplicationOfUserResponse(ok); return;
    case W::ResListApplyToForClubEnrichedResponse:
      OnListOfApplicationForClubResponse(ok && response.has_list_apply_to_for_club_enriched_response()
                                             ? &response.list_apply_to_for_club_enriched_response()
                                             : nullptr);
      return;
    case W::ResListInvitesAndApplicationsForUserResponse:
      OnListOfInvitesAndApplicationsForUserResponse(response, ok);
      return;
    case W::ResGetClubsDataResponse: OnGetClubsDataResponse(response, ok); return;
    case W::ResSearchClubResponse:
      // Unlike the invitation and application list cases, success is not part of this test: a
      // payload that is present is passed on whatever the outcome.
      OnSearchClubResponse(response.has_search_club_response() ? &response.search_club_response() : nullptr);
      return;
    default:
      // Bans, gifts and the old lists: no handling.
      return;
  }
}

// Completes the oldest creation still waiting: makes the new club the player's own, shows the
// popup, applies the recorded charge and lets the pages refresh.
void CorvellClubServerModule::OnClubCreationResponse(const W& response, bool ok) {
  RYClubs::ClubManager* manager = managerRef;
  CorvellClubManager* game = Game();
  // Answers of one kind come in the order of their requests. One with no
  // creation waiting (a repeat, or one whose request went with its
  // connection) answers nothing this client asked: it neither charges nor
  // ends another request's wait.
  if (creationsSent_.empty()) {
    engine::Debug::LogWarning("Club creation answer with no creation waiting: dropped");
    return;
  }
  // Copied and taken off the queue before the result is known, because a refusal also uses up its
  // request. A record left behind would lend its key and cost to the next answer.
  const CreationSent answered = creationsSent_.front();
  creationsSent_.pop_front();
  // Has to be read before HandleWaiting empties waitingSince_, otherwise every answer would count
  // as late. Late means the wait had already ended, for example through the timeout.
  const bool late = !waitingSince_;
  HandleWaiting(false);
  // Reading an absent sub-message gives protobuf's default instance, so the reference may be bound
  // before any test. The has_ checks decide whether its content counts; the handlers below follow
  // the same pattern.
  const auto& r = response.create_club_response();
  // Success, the payload and the club record must all be there. If one is missing, the error path
  // returns before anything is charged.
  auto club = ok && response.has_create_club_response() && r.has_created_club_info()
                  ? ConvertServerClubInfoData(&r.created_club_info())
                  : nullptr;
  if (!club) {
    HandleErrorResponse(W::club_wrapper_request_outcome_Name(lastMessageOutcome));
    return;
  }
  // The club is handed over first, because the two refreshes after it concern the player's
  // membership and role in that club.
  manager->OnUserClubInfoReceived(club);
  manager->RefreshUserIsInClubPref();
  manager->RefreshOwnRolePref();
  if (game != nullptr)
    game->ShowPopup({"popup_created_club_title", "popup_created_club_main", "menu_continue", club->LogoData, club->Name, {}});
  // Uses the cost recorded with the request, not the current setting. A cost of 500 becomes a coin
  // line of -500, and a cost of 0 makes no charge at all.
  if (answered.cost > 0) {
    Payout charge;
    charge.kind = "club_creation";
    charge.key = answered.chargeKey;
    charge.source = "club_creation";
    charge.late = late;
    charge.lines.push_back(GrantLine::Delta(GrantLine::Target::Coins, -static_cast<int64_t>(answered.cost)));
    GrantApplier::Instance().Apply(charge);
  }
  // Comes after the charge, so that pages redrawing now read the balance with the cost taken off.
  if (H().updateInterface) H().updateInterface();
  if (H().reportCustomized) H().reportCustomized(*club, false);
}

void CorvellClubServerModule::OnDeleteClubResponse() { HandleWaiting(false); }

void CorvellClubServerModule::OnClubEditResponse(const W& response, bool ok) {
  HandleWaiting(false);
  const auto& r = response.edit_club_response();
  auto club = ok && r.has_edited_club_info() ? ConvertServerClubInfoData(&r.edited_club_info()) : nullptr;
  if (!club) {
    HandleErrorResponse("editing");
    return;
  }
  managerRef->onClubEditReceived(*club);
  if (H().reportCustomized) H().reportCustomized(*club, true);
}

void CorvellClubServerModule::OnClubDataResponse(const W& response, bool ok) {
  const auto& r = response.get_club_data_response();
  // Two results are acted on: a club is saved, and ClubInfoNotAvailable is reported as an error.
  // Any other failure changes nothing.
  if (auto club = ok && r.has_club_data() ? ConvertServerClubInfoData(&r.club_data()) : nullptr) {
    managerRef->SaveClubInfo(club);
  } else if (lastMessageOutcome == W::ClubInfoNotAvailable) {
    managerRef->onRequestError(W::ClubInfoNotAvailable);
  }
}

void CorvellClubServerModule::OnUserClubDataResponse(const W& response, bool ok) {
  const auto& r = response.get_club_data_for_user_response();
  if (auto club = ok && r.has_club_data() ? ConvertServerClubInfoData(&r.club_data()) : nullptr) {
    managerRef->OnUserClubInfoReceived(club);
  } else {
    HandleErrorResponse("UserClubData");
  }
}

void CorvellClubServerModule::OnJoinClubResponse(const W& response, bool ok) {
  const auto& r = response.join_club_response();
  // Without its payload a success says nothing: not even that a request was recorded.
  if (ok && response.has_join_club_response()) {
    // Success without a club record means that the server only noted a request to join. The null
    // pointer tells OnJoinOrApply to take that path.
    OnJoinOrApply(r.has_club_data() ? &r.club_data() : nullptr, false);
  } else if (lastMessageOutcome == W::ClubFull || lastMessageOutcome == W::ClubConditionsNotMet) {
    // These two refusals are passed on under their own outcome; other failures just end the wait
    // below.
    managerRef->onRequestError(lastMessageOutcome);
  }
  HandleWaiting(false);
}

void CorvellClubServerModule::OnApplyToClubResponse(const W& response, bool ok) {
  const auto& r = response.apply_to_club_response();
  if (ok && response.has_apply_to_club_response()) {
    // Closed here for an accepted application with or without club data, which is why
    // OnJoinOrApply closes the panels only for a join.
    CloseMemberPanels();
    OnJoinOrApply(r.has_club_data() ? &r.club_data() : nullptr, true);
  } else if (lastMessageOutcome == W::ClubFull || lastMessageOutcome == W::ClubConditionsNotMet ||
             lastMessageOutcome == W::CooledDown) {
    managerRef->onRequestError(lastMessageOutcome);
  }
  // The popup holds its own reference by now, so dropping this one does not take the logo away
  // from it.
  cachedLogoData.reset();
  HandleWaiting(false);
}

void CorvellClubServerModule::OnLeaveClubResponse(bool ok) {
  if (ok) {
    // The manager deals with the leave before the popup, panel and page are touched, so a club
    // page shown again below comes after the change.
    managerRef->OnLeaveClubResponse();
    if (CorvellClubChatManager* chat = CorvellClubChatManager::Instance()) chat->ClearAllMessages();
    if (CorvellClubManager* game = Game()) game->RemoveAllClubApplications();
    if (H().hideLeaveClubPopup) H().hideLeaveClubPopup();
    if (H().hideClubInfoPanel) H().hideClubInfoPanel(true);
    // Shown again only while it is the active page; a player who has moved elsewhere is not pulled
    // back.
    if (H().clubPageActive && H().clubPageActive() && H().showClubPage) H().showClubPage();
  } else {
    LogOutcome("leave");
  }
  HandleWaiting(false);
}

void CorvellClubServerModule::OnAdmitUserToClubResponse(const W& response, bool ok) {
  // Answers of one kind come in the order of their requests.
  if (admitsSent_.empty()) {
    engine::Debug::LogWarning("Club admission answer with no admission waiting: dropped");
    return;
  }
  // Copied rather than bound by reference, because pop_front destroys the element.
  const std::string applicant = admitsSent_.front();
  admitsSent_.pop_front();
  const auto& r = response.admit_users_response();
  if (auto club = ok && r.has_club_data() ? ConvertServerClubInfoData(&r.club_data()) : nullptr) {
    // An answer with club data can still name users who were not admitted, so the manager gets
    // that list together with the applicant's id.
    managerRef->AdmittedUserResponse(club, {r.users_not_admitted().begin(), r.users_not_admitted().end()}, applicant);
  } else {
    onErrorResponse(lastMessageOutcome);
  }
  // A later admission still waits for its own answer.
  if (admitsSent_.empty()) HandleWaiting(false);
}

void CorvellClubServerModule::OnAcceptJoinInvitationResponse(const W& response, bool ok) {
  RYClubs::ClubManager* manager = managerRef;
  const auto& r = response.accept_invitation_response();
  // A ban timestamp other than 0 counts as a refusal, even when the answer is a success and
  // carries club data.
  auto club = ok && r.ban_timestamp() == 0 && r.has_club_data() ? ConvertServerClubInfoData(&r.club_data()) : nullptr;
  if (club) {
    manager->OnUserClubInfoReceived(club);
    manager->RefreshUserIsInClubPref();
    if (CorvellClubManager* game = Game())
      game->ShowPopup({"popup_joined_club_title", "popup_joined_club_main", "menu_continue", club->LogoData, club->Name, {}});
    if (H().clubPageActive && H().clubPageActive() && H().showClubPage) H().showClubPage();
    // The two arguments go in pairs: a joined club comes with -1, a refusal with a null club and
    // the number of its outcome.
    manager->onAcceptJoinInvitation(club.get(), -1);
    manager->DismissInvitationToClub(club->Id);
  } else {
    const int32_t outcome = lastMessageOutcome;
    // The callback hears of these three refusals only. Any other failure ends the wait and does no
    // more.
    const bool told = outcome == W::ClubFull || outcome == W::ClubInfoNotAvailable || outcome == W::ClubConditionsNotMet;
    if (told) manager->onAcceptJoinInvitation(nullptr, outcome);
  }
  HandleWaiting(false);
}

void CorvellClubServerModule::OnKickUserFromClubResponse(const W& response, bool ok) {
  const auto& r = response.kick_users_response();
  OnMemberChanged(ok && r.has_club_data() ? &r.club_data() : nullptr);
}

void CorvellClubServerModule::OnSetUserRoleResponse(const W& response, bool ok) {
  const auto& r = response.set_users_roles_response();
  OnMemberChanged(ok && r.has_club_data() ? &r.club_data() : nullptr);
}

void CorvellClubServerModule::OnTransferLeadershipResponse(const W& response, bool ok) {
  const auto& r = response.transfer_leadership_response();
  const bool handedOver = ok && r.has_club_data();
  OnMemberChanged(handedOver ? &r.club_data() : nullptr);
  // Runs after OnMemberChanged has handed over the new club, because the transfer can change the
  // player's own role and the preference should follow the new state.
  if (handedOver && managerRef != nullptr) managerRef->RefreshOwnRolePref();
}

// The common end of kicks, role changes and transfers. The club record from the answer is handed
// over as a whole, so no single member or role is edited locally. A null record stands for
// failure: it is logged, and the club stays as it was. The wait ends either way.
void CorvellClubServerModule::OnMemberChanged(const protocol::club_info* data) {
  if (auto club = data != nullptr ? ConvertServerClubInfoData(data) : nullptr) {
    managerRef->OnUserClubInfoReceived(club);
    if (H().closeUserProfilePanel) H().closeUserProfilePanel();
  } else {
    LogOutcome("member change");
  }
  HandleWaiting(false);
}

// This handler and the two after it end the wait and log a failure; none of them changes a local
// list.
void CorvellClubServerModule::OnDismissInvitationOfUserResponse(bool ok) {
  HandleWaiting(false);
  if (!ok) LogOutcome("dismiss invitation");
}

void CorvellClubServerModule::OnRecallInvitationOfUserResponse(bool ok) {
  HandleWaiting(false);
  if (!ok) LogOutcome("recall invitation");
}

void CorvellClubServerModule::OnDeleteApplicationToClubResponse(bool ok) {
  HandleWaiting(false);
  if (!ok) LogOutcome("delete application");
}

void CorvellClubServerModule::OnRejectApplicationOfUserResponse(bool ok) {
  if (ok) {
    // The stored count is updated only after the server has confirmed the rejection.
    managerRef->UpdateApplicationCountPref();
  } else {
    LogOutcome("reject");
  }
  HandleWaiting(false);
}

void CorvellClubServerModule::OnListOfInvitesAndApplicationsForUserResponse(const W& response, bool ok) {
  // A payload with no entries is a valid answer and is passed on as an empty list, unlike a
  // missing payload, which is logged.
  if (ok && response.has_list_invites_and_applications_for_user_response()) {
    managerRef->OnUserClubInvitesAndApplicationsReceived(
        ConvertServerClubInvitesAndApplications(response.list_invites_and_applications_for_user_response()));
  } else {
    LogOutcome("invitations and applications");
  }
}

void CorvellClubServerModule::OnGetClubsDataResponse(const W& response, bool ok) {
  if (!ok) {
    LogOutcome("clubs");
    return;
  }
  for (const protocol::club_info& info : response.get_clubs_data_response().clubs_data()) {
    if (auto club = ConvertServerClubInfoData(&info)) managerRef->SaveClubInfo(club);
  }
}

// With a club record the player is a member, and the club is taken over and shown. Without one the
// request was only noted: the popup uses the logo kept when the request was sent. In both cases
// the callback for the original action, join or apply, runs at the end.
void CorvellClubServerModule::OnJoinOrApply(const protocol::club_info* data, bool apply) {
  RYClubs::ClubManager* manager = managerRef;
  CorvellClubManager* game = Game();
  if (data != nullptr) {
    // Set before the conversion, because ConvertServerClubInfoData may start the chat connection
    // from the record's chat data.
    if (CorvellClubChatManager* chat = CorvellClubChatManager::Instance()) chat->justJoinedClub = true;
    auto club = ConvertServerClubInfoData(data);
    manager->OnUserClubInfoReceived(club);
    manager->RefreshUserIsInClubPref();
    // An application had its panels closed in OnApplyToClubResponse before this call.
    if (!apply) CloseMemberPanels();
    if (H().showClubPage) H().showClubPage();
    if (game != nullptr)
      game->ShowPopup({"popup_joined_club_title", "popup_joined_club_main", "menu_continue", club->LogoData, club->Name, {}});
  } else {
    // The server only recorded the request.
    if (game != nullptr)
      game->ShowPopup({"popup_join_club_title", "popup_join_club_main", "menu_continue", cachedLogoData, "", {}});
    // Asks for the list again, so that the request just noted can appear among the pending
    // entries.
    RequestListOfInvitesAndApplicationsForUser();
  }
  if (apply) {
    manager->onApplySuccessful();
  } else {
    manager->onJoinSuccessful();
  }
}

// Passes false to close the info panel without animation; leaving a club passes true.
void CorvellClubServerModule::CloseMemberPanels() {
  if (H().hideClubInfoPanel) H().hideClubInfoPanel(false);
  if (H().closeUserProfilePanel) H().closeUserProfilePanel();
}

void CorvellClubServerModule::OnInviteUserToClubResponse(const protocol::invite_users_response* data) {
  RYClubs::ClubManager* manager = managerRef;
  // Answers of one kind come in the order of their requests: this one answers
  // the oldest invitation waiting, even when its wait gave up and another followed.
  if (invitesSent_.empty()) {
    engine::Debug::LogWarning("Club invitation answer with no invitation waiting: dropped");
    return;
  }
  // The queue's front is moved into the member and then removed. Both ways out below clear
  // invitedUsers, so users of this answer do not carry over to the next.
  invitedUsers = std::move(invitesSent_.front());
  invitesSent_.pop_front();
  // A later invitation still waits for its own answer.
  const bool lastWaiting = invitesSent_.empty();
  if (data == nullptr) {
    LogOutcome("invite");
    if (lastWaiting) HandleWaiting(false);
    invitedUsers.clear();
    return;
  }
  // The server names refused users by id only, so their display names are looked up among the
  // users of this request. An id not found there adds no name.
  if (data->users_not_invited_size() > 0 && !invitedUsers.empty()) {
    std::string names;
    for (const std::string& id : data->users_not_invited()) {
      for (const RYClubs::UserInviteData& user : invitedUsers) {
        if (user.userId != id) continue;
        names += (names.empty() ? "" : ", ") + user.displayName;
      }
    }
    std::string text = H().localized ? H().localized("club_invite_failed") : std::string("club_invite_failed");
    // Replaces every $ in the text: with the names A and B, x $ y becomes x A, B y. The search
    // goes on behind the inserted names, so a $ inside a player's name is not replaced again and
    // the loop comes to an end.
    for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + names.size())) text.replace(at, 1, names);
    if (H().showFeedback) H().showFeedback("club_notification_title", text, "menu_ok");
  }
  // Only users the server did not refuse are remembered, so a refused one can be invited again in
  // this session. The second test prevents duplicates, since two requests waiting at the same time
  // may name the same user.
  for (const RYClubs::UserInviteData& user : invitedUsers) {
    const auto& refused = data->users_not_invited();
    if (std::find(refused.begin(), refused.end(), user.userId) == refused.end() &&
        !IsUserAlreadyBeenInvitedInThisSession(user.userId))
      alreadyInvitedUsersThisSession.push_back(user);
  }
  if (data->has_club_data()) {
    manager->OnUserClubInfoReceived(ConvertServerClubInfoData(&data->club_data()));
    manager->RefreshUserIsInClubPref();
  }
  // Reports success only if nobody was refused. With one refusal among five users it reports
  // false, although the other four have been remembered as invited.
  manager->onUserInvitedToClub(data->users_not_invited_size() == 0 && !invitedUsers.empty());
  if (lastWaiting) HandleWaiting(false);
  invitedUsers.clear();
}

void CorvellClubServerModule::OnListOfApplicationForClubResponse(
    const protocol::list_apply_to_for_club_enriched_response* data) {
  // Null stands for a failed answer as well as one without its payload. Returning here leaves the
  // applications already held as they are.
  if (data == nullptr) {
    LogOutcome("applications");
    return;
  }
  std::map<std::string, const protocol::short_member_info*> members;
  // The map points into data, which outlives it here. A repeated id keeps its first record.
  for (const protocol::short_member_info& m : data->member_infos()) members.emplace(m.user_id(), &m);
  std::vector<RYClubs::UserApplicationData> applications;
  for (const protocol::member_application& a : data->applications_list()) {
    RYClubs::UserApplicationData entry;
    entry.userId = a.user_id();
    const auto m = members.find(a.user_id());
    // An applicant without a member record is still listed, with the user id in place of the name
    // and level 0, so the application does not vanish from the list.
    entry.displayName = m != members.end() ? m->second->display_name() : a.user_id();
    entry.level = m != members.end() ? m->second->level() : 0;
    applications.push_back(entry);
  }
  managerRef->OnApplicationsReceived(std::move(applications));
}
