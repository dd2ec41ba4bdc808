/*
 * Turns one decoded request into zero or more reply messages, with the server's state held in one
 * object behind one mutex. Answer is the way in: it checks Handles, then either runs a replaced
 * answerer or resolves the connection to a user id and passes through AnswerLocked to the method
 * of the request's family. Those methods run with the mutex held, read and change the table copy
 * and the per-user maps, and append their own replies. Pay-outs go through a wallet that other
 * answer classes may share. Identify has to come before a connection's requests, or they count as
 * the fallback player's.
 */
#pragma once
// The game server's side of the club, club league, advert, mission,
// achievement, event and leaderboard traffic, for loopback servers (the test
// peers and freekick_devserver): every request of these families gets its
// answer from the data of testing/FeatureTrafficTable.h.
//
// - Club requests (ClubRequest) are answered under the response's inner type
//   (request 19 and 20 by 20 and 19, both searches by one, later ones one
//   lower), with an outcome and the members of the club answered, over a
//   small in-memory directory: create, edit, get, for a user, several,
//   delete, join, apply, leave, kick, roles and transfer change it; the other
//   operations (invitations, lists, bans, gifts) are answered with an empty
//   payload. An unknown club is ClubInfoNotAvailable. A player who leaves his
//   club is sent the table's invitation to another (inviteOnLeave) after the answer.
// - Club leagues: the board, the club's entry, the system messages that name
//   the award and the league change, and their claim with its balance update.
// - Adverts: a token per request, and the reward of the placement that the
//   token's session id named; the ladder's reset.
// - Missions (two and the big chest), achievements, the event status, the
//   country competition and the weekly leaderboards.
//
// What it keeps is bounded by the table (clubs, members, players). A test
// replaces any answer with Replace; Notification and BareEventStatus build
// the messages it pushes unasked. Tokens are never part of a log line: the
// server logs only kinds (Describe).
//
// Header only: the suites and the dev server that use it link the game.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Base64.h"
#include "protocol/RequiredFields.h"
#include "protocol/req.pb.h"
#include "testing/FeatureTrafficTable.h"
#include "testing/PlayerWallets.h"

namespace freekick::testing {

// The public methods that touch the table or the maps take mutex_, and the private ones expect it
// to be held; the mutex is not recursive, so a private method must not call a locking one.
// Progress is kept by user id and not by connection, so a player who comes back on another
// connection and is identified again finds his missions, ladder step and claims as he left them.
class FeatureTrafficAnswers {
 public:
  using W = protocol::clubs_wrapper_response;
  using Q = protocol::clubs_wrapper_request;
  // Answers one request in place of the built-in answer.
  using Answerer = std::function<void(const protocol::req& request, std::vector<protocol::req>& replies)>;

  // Cuts the given table down to its own limits, dropping clubs and members from the end. Later
  // code only tests `size() >= max` before it adds one more, so the bounds hold only if the table
  // starts within them.
  explicit FeatureTrafficAnswers(FeatureTrafficTable table = SampleFeatureTraffic()) : table_(std::move(table)) {
    if (table_.clubs.size() > table_.maxClubs) table_.clubs.resize(table_.maxClubs);
    for (TrafficClub& club : table_.clubs) {
      if (club.members.size() > table_.maxMembersPerClub) club.members.resize(table_.maxMembersPerClub);
    }
  }

  // The player behind a connection; requests of an unnamed connection are the fallback player's.
  void Identify(int32_t connection, const std::string& userId) {
    std::lock_guard lock(mutex_);
    // At the limit a new connection is ignored and goes on being answered as the fallback player;
    // a connection already known can still change its user.
    if (players_.size() >= table_.maxPlayers && !players_.contains(connection)) return;
    players_[connection] = userId;
  }
  void SetFallbackPlayer(const std::string& userId) {
    std::lock_guard lock(mutex_);
    fallbackPlayer_ = userId;
  }

  // The placement states a session starts with: the player's ladder step, the
  // cooldowns run out, and interstitials after one skipped session.
  protocol::video_ads SessionAdverts(const std::string& user) {
    protocol::video_ads ads;
    int32_t index = 0;
    {
      // The lock covers just the ladder lookup. WriteLadder below runs without it, which works
      // because it reads only the ladder part of the table, and nothing changes that part after
      // construction. The lookup uses find, so asking for a session adds no entry for the user.
      std::lock_guard lock(mutex_);
      auto it = ladderIndex_.find(user);
      if (it != ladderIndex_.end()) index = it->second;
    }
    WriteLadder(*ads.mutable_video_progressive_reward_data(), index);
    // Must follow WriteLadder, which has just written the table's cooldown into the same field;
    // the other way round the session would start with that cooldown.
    ads.mutable_video_progressive_reward_data()->set_cooldown(-1);
    ads.mutable_video_open_timed_bag_data()->set_cooldown(0);
    ads.mutable_video_cup_event_data()->set_cooldown(0);
    protocol::video_interstitial* pacing = ads.mutable_video_interstitial_data();
    pacing->set_num_sessions_to_skip(1);
    pacing->set_max_per_session(3);
    pacing->set_match_rate(2);
    return ads;
  }

  // Replaces the answer to requests of `kind`.
  void Replace(protocol::req::type_enum kind, Answerer answerer) {
    std::lock_guard lock(mutex_);
    // A second call for the same kind overwrites the first. A kind that Handles does not list is
    // never looked up here, because Answer returns before it gets to the map.
    replaced_[kind] = std::move(answerer);
  }

  // Adds the answers to `replies` and returns true when the request is of
  // these families; leaves other requests alone.
  bool Answer(int32_t connection, const protocol::req& request, std::vector<protocol::req>& replies) {
    // Held for the whole answer, a replaced answerer included. An answerer must therefore not call
    // Answer, Replace, Notification, Clubs or any other locking method of this object, or it would
    // wait for itself; it has the request and the reply list to work with.
    std::lock_guard lock(mutex_);
    if (!Handles(request.type())) return false;
    // The list may already hold replies from other answer classes; the closing loop starts here
    // and leaves those alone.
    const size_t before = replies.size();
    // An empty answerer gives the kind its own answers back.
    if (auto it = replaced_.find(request.type()); it != replaced_.end() && it->second) {
      it->second(request, replies);
    } else {
      AnswerLocked(PlayerOf(connection), request, replies);
    }
    // Runs over a replaced answerer's messages as well as the built-in ones.
    for (size_t i = before; i < replies.size(); ++i) protocol::RequiredFields::FillDefaults(replies[i]);
    return true;
  }
  // Speaks for connection 0: the player identified under that number if there is one, otherwise
  // the fallback player.
  bool Answer(const protocol::req& request, std::vector<protocol::req>& replies) { return Answer(0, request, replies); }

  // The kinds these answers are for.
  static bool Handles(protocol::req::type_enum type) {
    using R = protocol::req;
    // True means that Answer takes the request over, not that a reply is certain. A kind added
    // here also needs a case in one of the family methods: AnswerLocked sends whatever it does not
    // name to AnswerProgression, whose default returns without a reply.
    switch (type) {
      case R::ClubRequest: case R::ClubLeaguesRequest: case R::ClubLeaguesEntryRequest: case R::ClubLeaguesClaimRequest:
      case R::SystemMessageRequest: case R::VideoAdsTokenRequest: case R::VideoAdsEndRequest:
      case R::VideoAdsResetProgressiveRequest: case R::GetMissionsRequest: case R::ScoreMissionRequest:
      case R::ReplaceMissionRequest: case R::ClaimMissionRequest: case R::NewAchievements:
      case R::AchievementRewardRequest: case R::CupEventStatusRequest: case R::CupEventTicketRequest:
      case R::SeasonalLeaderboardRequest: case R::SeasonalLeaderboardCountryRequest:
      case R::SeasonalLeaderboardAwardRequest: case R::GetLeaderboardRequest: case R::CollectFreeCoinsRequest:
        return true;
      default:
        return false;
    }
  }

  // The club answer's inner type for a request's.
  static int32_t ResponseInnerType(int32_t requestInnerType) {
    // The swapped pair is picked out before the general rule gets to see it.
    if (requestInnerType == Q::ReqListInvitesForUser) return W::ResListInvitesForUserResponse;
    if (requestInnerType == Q::ReqListApplyToForClub) return W::ResListApplyToForClubResponse;
    // Up to the first search the two numberings agree. The second search shares the first one's
    // response, so from there on the response is one lower: if the first search is S, request S +
    // 1 gives S and S + 2 gives S + 1.
    if (requestInnerType <= Q::ReqSearchClubStart) return requestInnerType;
    return requestInnerType - 1;
  }

  // A line for a log: the kinds only, never a payload.
  static std::string Describe(const protocol::req& request, const std::vector<protocol::req>& replies) {
    std::string line = protocol::req::type_enum_Name(request.type());
    if (request.type() == protocol::req::ClubRequest) {
      line += " " + Q::inner_type_request_enum_Name(request.clubs_wrapper_request_data().inner_type());
    }
    line += " answered";
    for (const protocol::req& reply : replies) {
      line += " " + protocol::req::type_enum_Name(reply.type());
      // A refused club operation still comes back as a ClubResponse, so only the outcome's name
      // tells it from a success in the log.
      if (reply.type() == protocol::req::ClubResponse) {
        line += " " + W::club_wrapper_request_outcome_Name(reply.clubs_wrapper_response_data().outcome());
      }
    }
    return line;
  }

  // ---- messages a test pushes unasked ----
  // A notice of the player's membership: "invite_received", "kick_received", ...
  // about a club of the directory; `fromUser` caused it.
  protocol::req Notification(const std::string& type, const std::string& clubId, const std::string& fromUser) const {
    std::lock_guard lock(mutex_);
    return NotificationLocked(type, clubId, fromUser);
  }
  // The caller holds mutex_. InviteOnLeave gets here from inside Answer, where the locking
  // Notification would wait for itself.
  protocol::req NotificationLocked(const std::string& type, const std::string& clubId, const std::string& fromUser) const {
    protocol::req r;
    r.set_type(protocol::req::ClubsNotificationEvent);
    protocol::clubs_notification_event* e = r.mutable_clubs_notification_event_data();
    e->set_type(type);
    e->set_user_from_id(fromUser);
    // An unknown club still gives a notice, with its type and sender but without club data and
    // members.
    if (const TrafficClub* club = FindClub(clubId)) {
      WriteClub(*club, *e->mutable_club_data());
      WriteMembers(*club, *e->mutable_members());
    }
    // Needed here because Notification hands the message straight to the test, past the closing
    // pass in Answer.
    protocol::RequiredFields::FillDefaults(r);
    return r;
  }
  // The end of the player's event: a status update without a status.
  static protocol::req BareEventStatus() {
    // Also the starting point of the answers to the event status and ticket requests, which stay
    // this bare when the table holds no event.
    protocol::req r;
    r.set_type(protocol::req::CupEventStatusUpdate);
    return r;
  }

  // The directory as it stands.
  std::vector<TrafficClub> Clubs() const {
    std::lock_guard lock(mutex_);
    // A copy made under the lock, so the test can read it while other threads go on changing the
    // directory.
    return table_.clubs;
  }

  // The server's wallet as its pay-outs left it.
  int64_t Coins() const { return wallet_().Coins(); }
  // With a shared wallet the balance also holds what the other answers paid in or took out.
  int64_t Cash() const { return wallet_().Cash(); }
  // Counts from `wallet`, shared with other answers, instead of its own.
  void UseWallet(Wallet& wallet) { wallet_.Share(wallet); }

  // Puts a player in a club as it stands (once; not past the club's size).
  void Enlist(const std::string& clubId, const TrafficMember& member) {
    std::lock_guard lock(mutex_);
    TrafficClub* club = FindClub(clubId);
    // An unknown club or a repeated member is passed over in silence; a test that needs to be sure
    // can look at Clubs afterwards. The member is stored as given, role included, unlike a player
    // who joins and is built by NewMember.
    if (club == nullptr || MemberOf(*club, member.userId) != nullptr) return;
    if (club->members.size() >= table_.maxMembersPerClub) return;
    club->members.push_back(member);
  }

 private:
  // One player's own copy of the table's missions. Scoring, replacing and claiming change this
  // copy only, so the table stays the fresh start for the next player.
  struct MissionState {
    std::vector<TrafficMission> missions;
    TrafficMission bigChest;
    // The one free replacement. It is spent by the first unpaid replacement and nothing sets it
    // back; replacements that carry a purchase id neither need it nor use it up.
    bool canReplace = true;
  };

  // Call with mutex_ held. Several connections may lead to the same user, and they then share his
  // state.
  std::string PlayerOf(int32_t connection) const {
    auto it = players_.find(connection);
    return it != players_.end() ? it->second : fallbackPlayer_;
  }

  // ---------------------------------------------------------------- clubs

  TrafficClub* FindClub(const std::string& id) {
    // The result points into the vector of clubs, so it goes stale as soon as a club is added or
    // erased. Callers finish with it first or take a new pointer afterwards.
    auto it = std::find_if(table_.clubs.begin(), table_.clubs.end(), [&](const TrafficClub& c) { return c.id == id; });
    return it != table_.clubs.end() ? &*it : nullptr;
  }
  // Reuses the search above, which changes nothing, and makes the result const again.
  const TrafficClub* FindClub(const std::string& id) const { return const_cast<FeatureTrafficAnswers*>(this)->FindClub(id); }
  // Membership is read from the member lists each time and not kept in an index of its own, so
  // there is nothing else to update when a member is added or removed. Null means that the player
  // has no club.
  TrafficClub* ClubOf(const std::string& userId) {
    for (TrafficClub& club : table_.clubs) {
      if (MemberOf(club, userId) != nullptr) return &club;
    }
    return nullptr;
  }
  // Points into club.members and goes stale when that list changes. The erase calls turn it back
  // into a position by subtracting data().
  static TrafficMember* MemberOf(TrafficClub& club, const std::string& userId) {
    auto it = std::find_if(club.members.begin(), club.members.end(), [&](const TrafficMember& m) { return m.userId == userId; });
    return it != club.members.end() ? &*it : nullptr;
  }
  // Roles 4 and 3 may edit, kick, admit and ban. Deleting the club, setting roles and handing over
  // the captaincy ask for role 4 itself and do not use this test.
  static bool Leads(TrafficClub& club, const std::string& userId) {
    const TrafficMember* m = MemberOf(club, userId);
    return m != nullptr && (m->role == 4 || m->role == 3);
  }
  TrafficMember NewMember(const std::string& userId, uint32_t role) const {
    return {userId, role, table_.unknownPlayerName, "", 0, 1};
  }

  static void WriteClub(const TrafficClub& club, protocol::club_info& out) {
    out.set_id(club.id);
    out.set_name(club.name);
    out.set_avatar_id(club.avatarId);
    out.set_description(club.description);
    out.set_location(club.location);
    // The table keeps the type as a plain number. One outside the enum goes out as an open club,
    // since a generated enum field should not be given a value it does not define.
    out.set_type(protocol::club_type_IsValid(club.type) ? static_cast<protocol::club_type>(club.type)
                                                        : protocol::ClubTypeOpen);
    out.set_winnings_required(club.winningsRequired);
    // Not stored but taken from the first place in the member list. It passes on when that member
    // leaves, and a handover of the captaincy alone does not change it.
    out.set_creator(club.members.empty() ? std::string() : club.members.front().userId);
    out.set_club_tier(club.tier);
    out.set_weekly_winnings(club.weeklyWinnings);
    out.set_total_winnings(club.totalWinnings);
    out.set_league(club.league);
    protocol::chat_info* chat = out.mutable_chat_info();
    chat->set_host("127.0.0.1");
    chat->set_port(club.chatPort);
    chat->set_path("/chat");
    // The reason why club payloads must stay out of log lines: the chat token travels inside them.
    chat->set_token(club.chatToken);
    chat->set_room_id("room-" + club.id);
  }
  static void WriteMembers(const TrafficClub& club, google::protobuf::RepeatedPtrField<protocol::wrapped_member_data>& out) {
    // Appends without clearing, so `out` has to be a fresh list or the members would appear twice.
    for (const TrafficMember& m : club.members) {
      protocol::wrapped_member_data* w = out.Add();
      w->set_user_id(m.userId);
      w->set_role(m.role);
      w->set_display_name(m.displayName);
      w->set_country_code(m.countryCode);
      w->set_winnings(m.winnings);
      w->set_level(m.level);
    }
  }

  // The payload message of a response inner type, made present.
  static google::protobuf::Message* Payload(W& answer, int32_t innerType) {
    // Derives the payload's field number from the inner type: n + 4 up to ResGetClubsDataResponse
    // and n + 6 after it, because the field numbers jump by two more there. A new response type
    // has to fit this rule or needs a case of its own.
    const int32_t tag = innerType <= W::ResGetClubsDataResponse ? innerType + 4 : innerType + 6;
    const google::protobuf::FieldDescriptor* field = W::descriptor()->FindFieldByNumber(tag);
    // No field under that number: the answer then goes out without a payload.
    if (field == nullptr) return nullptr;
    // Asking for the mutable message is what marks it present, even if nothing is ever written to
    // it. The field must be a single message for this reflection call.
    return answer.GetReflection()->MutableMessage(&answer, field);
  }

  void AnswerClub(const std::string& user, const Q& request, std::vector<protocol::req>& replies) {
    // No reply is added here, yet Answer still reports the request as taken.
    if (!request.has_inner_type()) return;  // an operation this server does not know
    const int32_t inner = request.inner_type();
    protocol::req r;
    r.set_type(protocol::req::ClubResponse);
    W* answer = r.mutable_clubs_wrapper_response_data();
    const int32_t responseType = ResponseInnerType(inner);
    answer->set_inner_type(static_cast<W::inner_type_response_enum>(responseType));
    answer->set_outcome(W::Success);
    // Made before the switch, so that refusals and operations that keep nothing carry their
    // payload message too.
    google::protobuf::Message* payload = Payload(*answer, responseType);
    // The club whose member list is attached after the switch. It points into the directory, so
    // cases that erase the club leave it null.
    const TrafficClub* answered = nullptr;
    bool inviteAfter = false;
    auto fail = [&](W::club_wrapper_request_outcome outcome) {
      answer->set_outcome(outcome);
      // A refusal carries no member list, even if a club had already been chosen.
      answered = nullptr;
    };
    // Sets the failure itself when the club is unknown, so a caller that gets null only has to
    // break.
    auto clubFor = [&](const std::string& id) -> TrafficClub* {
      TrafficClub* club = FindClub(id);
      if (club == nullptr) fail(W::ClubInfoNotAvailable);
      return club;
    };

    switch (inner) {
      case Q::ReqCreateClub: {
        const protocol::create_club& c = request.create_club_request();
        if (ClubOf(user) != nullptr) { fail(W::UserHasClub); break; }
        if (table_.clubs.size() >= table_.maxClubs) { fail(W::GenericFailure); break; }
        TrafficClub club;
        // The counter only goes up, so the id of a deleted club is not given out again. The first
        // one made is "club-new-1".
        club.id = "club-new-" + std::to_string(++created_);
        club.name = c.name();
        club.avatarId = c.avatar_id();
        club.description = c.description();
        club.location = c.location();
        club.type = c.type();
        club.winningsRequired = c.winnings_required();
        // The creator comes in as captain and as first member, which also makes him the creator
        // that WriteClub reports.
        club.members.push_back(NewMember(user, 4));
        // Gives a new club the table's applicants at once, so that admitting and rejecting can be
        // tried without a second player.
        club.applicants = table_.newClubApplicants;
        club.chatToken = "chat-secret-" + club.id;
        club.chatPort = table_.newClubChatPort;
        table_.clubs.push_back(club);
        // Taken after push_back and from the stored club: the push may move the whole vector, and
        // the local `club` ends with this block.
        answered = &table_.clubs.back();
        WriteClub(*answered, *answer->mutable_create_club_response()->mutable_created_club_info());
        break;
      }
      case Q::ReqEditClub: {
        const protocol::edit_club& e = request.edit_club_request();
        TrafficClub* club = clubFor(e.club_id());
        if (club == nullptr) break;
        if (!Leads(*club, user)) { fail(W::NoPermission); break; }
        // Only the fields present in the request are changed. An edit that carries just a name
        // keeps the avatar, type and the rest, while a field sent as empty does overwrite the old
        // value.
        if (e.has_name()) club->name = e.name();
        if (e.has_avatar_id()) club->avatarId = e.avatar_id();
        if (e.has_description()) club->description = e.description();
        if (e.has_location()) club->location = e.location();
        if (e.has_type()) club->type = e.type();
        if (e.has_winnings_required()) club->winningsRequired = e.winnings_required();
        answered = club;
        WriteClub(*club, *answer->mutable_edit_club_response()->mutable_edited_club_info());
        break;
      }
      case Q::ReqGetClubData:
        if (TrafficClub* club = clubFor(request.get_club_data_request().club_id())) {
          answered = club;
          WriteClub(*club, *answer->mutable_get_club_data_response()->mutable_club_data());
        }
        break;
      case Q::ReqGetClubDataForUser:
        // A player without a club is no failure: the outcome stays Success with an empty payload
        // and no members, unlike the request by club id above.
        if (TrafficClub* club = ClubOf(request.get_club_data_for_user_request().user_id())) {
          answered = club;
          WriteClub(*club, *answer->mutable_get_club_data_for_user_response()->mutable_club_data());
        }
        break;
      case Q::ReqDeleteClub: {
        TrafficClub* club = clubFor(request.delete_club_request().club_id());
        if (club == nullptr) break;
        const TrafficMember* m = MemberOf(*club, user);
        if (m == nullptr || m->role != 4) { fail(W::NoPermission); break; }
        // Leaves `club` dangling, which is why `answered` is not set in this case.
        table_.clubs.erase(table_.clubs.begin() + (club - table_.clubs.data()));
        break;
      }
      case Q::ReqJoinClub:
      case Q::ReqApplyToClub: {
        const bool join = inner == Q::ReqJoinClub;
        TrafficClub* club = clubFor(join ? request.join_club_request().club_id() : request.apply_to_club_request().club_id());
        if (club == nullptr) break;
        if (ClubOf(user) != nullptr) { fail(W::UserHasClub); break; }
        if (club->members.size() >= table_.maxMembersPerClub) { fail(W::ClubFull); break; }
        // A closed club turns both requests away; an invite-only club turns away a join but lets
        // an application go on.
        if (club->type == protocol::ClubTypeClosed || (join && club->type == protocol::ClubTypeInviteOnly)) {
          fail(W::ClubConditionsNotMet);
          break;
        }
        protocol::club_info* data = join ? answer->mutable_join_club_response()->mutable_club_data()
                                         : answer->mutable_apply_to_club_response()->mutable_club_data();
        // Only an application can get here, since a join was refused above. The club data was made
        // present a few lines earlier and has to be cleared again, because its presence would tell
        // the client that it is in.
        if (club->type == protocol::ClubTypeInviteOnly) {
          // The application waits: no club in the answer.
          if (!join) answer->mutable_apply_to_club_response()->clear_club_data();
          break;
        }
        // In a club that is neither closed nor invite-only, an application admits the player at
        // once, just as a join does.
        club->members.push_back(NewMember(user, 1));
        answered = club;
        WriteClub(*club, *data);
        break;
      }
      case Q::ReqLeaveClub: {
        TrafficClub* club = clubFor(request.leave_club_request().club_id());
        if (club == nullptr) break;
        TrafficMember* m = MemberOf(*club, user);
        if (m == nullptr) { fail(W::UserNotInClub); break; }
        // Saved before the erase, which leaves `m` pointing at another member or past the end.
        const bool wasCaptain = m->role == 4;
        club->members.erase(club->members.begin() + (m - club->members.data()));
        // Worked out while `club` is still valid, since the next step may erase it. There is no
        // invitation back into the club that he has just left.
        inviteAfter = !table_.inviteOnLeave.clubId.empty() && table_.inviteOnLeave.clubId != club->id;
        // The last member takes the club with him. The answer then has no club data and no member
        // list.
        if (club->members.empty()) {
          table_.clubs.erase(table_.clubs.begin() + (club - table_.clubs.data()));
          break;
        }
        // A club is not left without a captain: whoever is now first in the list takes over.
        if (wasCaptain) club->members.front().role = 4;
        answered = club;
        WriteClub(*club, *answer->mutable_leave_club_response()->mutable_club_data());
        break;
      }
      case Q::ReqKickUsers: {
        const protocol::kick_users& k = request.kick_users_request();
        TrafficClub* club = clubFor(k.club_id());
        if (club == nullptr) break;
        if (!Leads(*club, user)) { fail(W::NoPermission); break; }
        protocol::kick_users_response* out = answer->mutable_kick_users_response();
        for (const std::string& id : k.user_ids()) {
          TrafficMember* m = MemberOf(*club, id);
          // Strangers, the captain and the caller himself are reported back and not kicked. The
          // others still go, so the outcome stays Success even if nobody was removed.
          if (m == nullptr || m->role == 4 || id == user) {
            out->add_users_not_kicked(id);
            continue;
          }
          club->members.erase(club->members.begin() + (m - club->members.data()));
        }
        answered = club;
        WriteClub(*club, *out->mutable_club_data());
        break;
      }
      case Q::ReqAdmitUsers: {
        const protocol::admit_users& a = request.admit_users_request();
        TrafficClub* club = clubFor(a.club_id());
        if (club == nullptr) break;
        if (!Leads(*club, user)) { fail(W::NoPermission); break; }
        protocol::admit_users_response* out = answer->mutable_admit_users_response();
        for (const std::string& id : a.user_ids()) {
          // Tested afresh for each id, as the list grows on the way: with two places free and
          // three ids that qualify, the first two are admitted and the third is reported back.
          // Membership of any club, this one included, also rules a player out.
          if (ClubOf(id) != nullptr || club->members.size() >= table_.maxMembersPerClub) {
            out->add_users_not_admitted(id);
            continue;
          }
          const auto applied = std::find_if(club->applicants.begin(), club->applicants.end(),
                                            [&](const TrafficMember& m) { return m.userId == id; });
          // A player who never applied can be admitted too, with NewMember's defaults; one who
          // applied keeps the name, level and winnings of his application.
          club->members.push_back(applied != club->applicants.end() ? *applied : NewMember(id, 1));
          // The applicant's record may carry another role from the table; everyone starts as a
          // plain member.
          club->members.back().role = 1;
          // Comes after the copy above, which still reads through `applied`.
          if (applied != club->applicants.end()) club->applicants.erase(applied);
        }
        answered = club;
        WriteClub(*club, *out->mutable_club_data());
        break;
      }
      case Q::ReqSetUsersRoles: {
        const protocol::set_users_roles& s = request.set_users_roles_request();
        TrafficClub* club = clubFor(s.club_id());
        if (club == nullptr) break;
        const TrafficMember* self = MemberOf(*club, user);
        // Stricter than Leads: role 3 may not hand out roles.
        if (self == nullptr || self->role != 4) { fail(W::NoPermission); break; }
        protocol::set_users_roles_response* out = answer->mutable_set_users_roles_response();
        for (const protocol::user_role& role : s.new_user_roles()) {
          TrafficMember* m = MemberOf(*club, role.user_id());
          // The captaincy moves only by a transfer.
          if (m == nullptr || m->role == 4 || (role.role_id() != 1 && role.role_id() != 3)) {
            out->add_unchanged_users(role.user_id());
            continue;
          }
          // Reached only for a member who is not captain and a new role of 1 or 3, so this step
          // neither makes nor removes a captain.
          m->role = role.role_id();
        }
        answered = club;
        WriteClub(*club, *out->mutable_club_data());
        break;
      }
      case Q::ReqTransferLeadership: {
        const protocol::transfer_leadership& t = request.transfer_leadership_request();
        TrafficClub* club = clubFor(t.club_id());
        if (club == nullptr) break;
        TrafficMember* self = MemberOf(*club, user);
        TrafficMember* next = MemberOf(*club, t.user_id());
        if (self == nullptr || self->role != 4) { fail(W::NoPermission); break; }
        if (next == nullptr) { fail(W::UserNotInClub); break; }
        // The order matters if a captain names himself: both pointers are then the same member,
        // who is set to 1 and straight back to 4. In any other case the old captain becomes a
        // plain member.
        self->role = 1;
        next->role = 4;
        answered = club;
        WriteClub(*club, *answer->mutable_transfer_leadership_response()->mutable_club_data());
        break;
      }
      case Q::ReqGetClubsData:
        for (const std::string& id : request.get_clubs_data_request().club_ids()) {
          // Ids without a club are left out and the outcome stays Success, so the client has to
          // match the results by club id and not by position.
          if (const TrafficClub* club = FindClub(id)) {
            WriteClub(*club, *answer->mutable_get_clubs_data_response()->add_clubs_data());
          }
        }
        break;
      case Q::ReqBanUsers:
      case Q::ReqUnbanUsers: {
        const std::string& id = inner == Q::ReqBanUsers ? request.ban_users_request().club_id()
                                                        : request.unban_users_request().club_id();
        // The permission is checked and the club sent back as it is; no ban is recorded and nobody
        // is removed.
        if (TrafficClub* club = clubFor(id)) {
          if (!Leads(*club, user)) { fail(W::NoPermission); break; }
          answered = club;
          WriteClub(*club, inner == Q::ReqBanUsers ? *answer->mutable_ban_users_response()->mutable_club_data()
                                                   : *answer->mutable_unban_users_response()->mutable_club_data());
        }
        break;
      }
      case Q::ReqSearchClubStart:
      case Q::ReqSearchClubFetch: {
        const bool start = inner == Q::ReqSearchClubStart;
        const std::string name = start ? request.search_club_start_request().filter().name() : std::string();
        std::vector<const TrafficClub*> found;
        for (const TrafficClub& club : table_.clubs) {
          // A plain substring match that minds upper and lower case; an empty name finds the whole
          // directory.
          if (name.empty() || club.name.find(name) != std::string::npos) found.push_back(&club);
        }
        // Pages by cursor "page-N" (N from 0); a cursor it never gave is an empty page.
        size_t first = 0;
        size_t count = found.size();
        // A page size of 0 turns paging off: one answer then holds everything found and no cursor
        // is sent.
        if (table_.searchPageSize > 0) {
          if (!start) {
            const std::string& cursor = request.search_club_fetch_request().cursor();
            // Starts at the end, so a cursor that fails the test below yields an empty page.
            first = found.size();
            // Lets through "page-" and one to three digits only, so that std::stoul can neither
            // throw nor overflow.
            if (cursor.rfind("page-", 0) == 0 && cursor.size() > 5 && cursor.size() < 9 &&
                cursor.find_first_not_of("0123456789", 5) == std::string::npos) {
              // A page number past the end is pulled back to the end, which gives an empty page
              // and keeps the subtraction below from wrapping.
              first = std::min(found.size(), std::stoul(cursor.substr(5)) * table_.searchPageSize);
            }
          }
          count = std::min<size_t>(table_.searchPageSize, found.size() - first);
        }
        protocol::search_club_response* out = answer->mutable_search_club_response();
        for (size_t i = first; i < first + count; ++i) {
          const TrafficClub& club = *found[i];
          protocol::search_club_result* result = out->add_results();
          result->set_id(club.id);
          result->set_name(club.name);
          result->set_members(static_cast<uint32_t>(club.members.size()));
          result->set_league(club.league);
          result->set_avatar_id(club.avatarId);
          result->set_type(protocol::club_type_IsValid(club.type) ? static_cast<protocol::club_type>(club.type)
                                                                  : protocol::ClubTypeOpen);
          result->set_winnings_required(static_cast<uint32_t>(club.winningsRequired));
        }
        // A cursor is sent only while results remain. With five clubs and a page size of 2, the
        // start sends clubs 0 and 1 with "page-1", the next fetch 2 and 3 with "page-2", and the
        // last one club 4 without a cursor. The division is exact, because a page followed by more
        // is full.
        if (table_.searchPageSize > 0 && first + count < found.size())
          out->set_cursor("page-" + std::to_string((first + count) / table_.searchPageSize));
        break;
      }
      case Q::ReqAcceptInvitation: {
        TrafficClub* club = clubFor(request.accept_invitation_request().club_id());
        if (club == nullptr) break;
        // An invitation without an addressee is open to everyone; one with an addressee serves
        // that player alone.
        auto invited = std::find_if(table_.invitations.begin(), table_.invitations.end(), [&](const TrafficInvitation& i) {
          return i.clubId == club->id && (i.toUserId.empty() || i.toUserId == user);
        });
        if (invited == table_.invitations.end()) { fail(W::ClubConditionsNotMet); break; }
        if (ClubOf(user) != nullptr) { fail(W::UserHasClub); break; }
        if (club->members.size() >= table_.maxMembersPerClub) { fail(W::ClubFull); break; }
        // Only after the checks, so a refused acceptance keeps its invitation. A personal one is
        // used up here, an open one stays for the next player.
        if (!invited->toUserId.empty()) table_.invitations.erase(invited);
        club->members.push_back(NewMember(user, 1));
        answered = club;
        WriteClub(*club, *answer->mutable_accept_invitation_response()->mutable_club_data());
        break;
      }
      case Q::ReqListInvitesAndApplicationsForUser: {
        protocol::list_invites_and_applications_for_user_response* out =
            answer->mutable_list_invites_and_applications_for_user_response();
        for (const TrafficInvitation& invitation : table_.invitations) {
          const TrafficClub* club = FindClub(invitation.clubId);
          // Invitations from clubs that have since gone are passed over, though they stay in the
          // table.
          if (club == nullptr || (!invitation.toUserId.empty() && invitation.toUserId != user)) continue;
          // Each invitation adds one row to each of three lists, the invitation, its club and its
          // sender, so that equal positions belong together. Skipping a row in one of them would
          // shift the rest.
          protocol::user_invitation* i = out->add_invites_list();
          i->set_user_from_id(invitation.fromUserId);
          i->set_user_to_id(user);
          i->set_club_id(club->id);
          i->set_sent_time(invitation.sentTime);
          protocol::short_club_info* c = out->add_club_infos();
          c->set_id(club->id);
          c->set_name(club->name);
          c->set_avatar_id(club->avatarId);
          protocol::short_member_info* m = out->add_member_infos();
          m->set_user_id(invitation.fromUserId);
          const auto from = std::find_if(club->members.begin(), club->members.end(),
                                         [&](const TrafficMember& member) { return member.userId == invitation.fromUserId; });
          m->set_display_name(from != club->members.end() ? from->displayName : table_.unknownPlayerName);
          m->set_level(from != club->members.end() ? static_cast<int32_t>(from->level) : 1);
        }
        break;
      }
      case Q::ReqListApplyToForClubEnriched: {
        // Uses FindClub and not clubFor, so an unknown club gives a Success with empty lists and
        // no failure outcome.
        const TrafficClub* club = FindClub(request.list_apply_to_for_club_enriched_request().club_id());
        if (club == nullptr) break;
        protocol::list_apply_to_for_club_enriched_response* out = answer->mutable_list_apply_to_for_club_enriched_response();
        for (const TrafficMember& m : club->applicants) {
          protocol::member_application* a = out->add_applications_list();
          a->set_user_id(m.userId);
          // Filled in step with the applications: position i of both lists is the same applicant.
          a->set_club_id(club->id);
          a->set_sent_time(1800000000);
          protocol::short_member_info* info = out->add_member_infos();
          info->set_user_id(m.userId);
          info->set_display_name(m.displayName);
          info->set_level(static_cast<int32_t>(m.level));
        }
        break;
      }
      case Q::ReqRejectApplication: {
        if (TrafficClub* club = FindClub(request.reject_application_request().club_id())) {
          const std::string& id = request.reject_application_request().user_id();
          // Someone who had not applied, like an unknown club, changes nothing and is still a
          // Success.
          std::erase_if(club->applicants, [&](const TrafficMember& m) { return m.userId == id; });
        }
        break;
      }
      default:
        // Invitations and gifts: answered, nothing kept.
        break;
    }
    (void)payload;
    // After the switch, so the list shows the members as the operation left them.
    if (answered != nullptr) WriteMembers(*answered, *answer->mutable_members());
    replies.push_back(std::move(r));
    if (inviteAfter) InviteOnLeave(user, replies);
  }

  // The table's invitation to a player who just left his club: kept for him
  // once, and pushed while the inviting club stands.
  void InviteOnLeave(const std::string& user, std::vector<protocol::req>& replies) {
    // A copy, because the addressee is filled in for this player and the table's own entry has to
    // stay as it was for the next one who leaves.
    TrafficInvitation invitation = table_.inviteOnLeave;
    if (FindClub(invitation.clubId) == nullptr) return;
    invitation.toUserId = user;
    // A player may leave clubs many times; without this test he would collect the same invitation
    // again and again. The notice below is sent each time all the same.
    const bool kept = std::any_of(table_.invitations.begin(), table_.invitations.end(), [&](const TrafficInvitation& i) {
      return i.clubId == invitation.clubId && i.fromUserId == invitation.fromUserId && i.toUserId == user;
    });
    if (!kept && table_.invitations.size() < table_.maxPlayers) table_.invitations.push_back(invitation);
    replies.push_back(NotificationLocked("invite_received", invitation.clubId, invitation.fromUserId));
  }

  // ---------------------------------------------------------------- club leagues

  static void WritePrize(const TrafficCurrencyPrize& prize, protocol::club_leagues_prize& out) {
    // Type 2 is cash and any other number counts as coins. The claim's pay-out makes the same
    // test, and the two have to agree or the client would be shown one currency and paid in
    // another.
    out.set_type(prize.type == 2 ? protocol::club_leagues_prize::Cash : protocol::club_leagues_prize::Coins);
    out.set_amount(prize.amount);
  }
  static void WriteRow(const TrafficBoardRow& row, protocol::club_leagues_entry& out) {
    out.set_id(row.clubId);
    out.set_name(row.name);
    out.set_avatar_id(row.avatarId);
    out.set_rank(row.rank);
    out.set_winnings(row.winnings);
    out.set_members(row.members);
    out.set_country_code(row.countryCode);
    out.set_league(row.league);
  }
  // The board is a list of its own beside the directory, so a club that exists may well have no
  // row, and null is an ordinary result.
  const TrafficBoardRow* RowOf(const std::string& clubId) const {
    for (const TrafficBoardRow& row : table_.board) {
      if (row.clubId == clubId) return &row;
    }
    return nullptr;
  }

  void AnswerClubLeagues(const std::string& user, const protocol::req& request, std::vector<protocol::req>& replies) {
    using R = protocol::req;
    R r;
    switch (request.type()) {
      case R::ClubLeaguesRequest: {
        r.set_type(R::ClubLeaguesResponse);
        protocol::club_leagues_response* out = r.mutable_club_leagues_response_data();
        out->set_result(protocol::club_leagues_response::Success);
        out->set_week(request.club_leagues_request_data().week());
        out->mutable_leagues()->set_end_timestamp(table_.leagueWeekEnds);
        protocol::club_leagues_board_info* board = out->mutable_leagues()->add_boards();
        board->set_type(protocol::ClubLeague);
        for (const TrafficCurrencyPrize& prize : table_.boardPrizes) WritePrize(prize, *board->add_prizes());
        for (const TrafficBoardRow& row : table_.board) WriteRow(row, *board->add_top_entries());
        // The club's own entry is there only if the player has a club and that club is on the
        // board; otherwise the field stays absent.
        if (const TrafficClub* club = ClubOf(user)) {
          if (const TrafficBoardRow* own = RowOf(club->id)) WriteRow(*own, *board->mutable_club_entry());
        }
        break;
      }
      case R::ClubLeaguesEntryRequest: {
        r.set_type(R::ClubLeaguesEntryResponse);
        protocol::club_leagues_entry_response* out = r.mutable_club_leagues_entry_response_data();
        out->set_board_type(protocol::ClubLeague);
        out->set_end_timestamp(table_.leagueWeekEnds);
        const TrafficBoardRow* row = RowOf(request.club_leagues_entry_request_data().club_id());
        // A club that is not on the board is a Failure, though the board type and the end of the
        // week are sent with it.
        out->set_result(row != nullptr ? protocol::club_leagues_entry_response::Success
                                       : protocol::club_leagues_entry_response::Failure);
        if (row != nullptr) WriteRow(*row, *out->mutable_entry());
        break;
      }
      case R::SystemMessageRequest: {
        r.set_type(R::SystemMessageResponse);
        // A lookup with find, so that reading messages takes up none of the limited places in
        // claimed_.
        const auto claimed = claimed_.find(user);
        auto add = [&](const std::string& id, uint32_t timestamp, protocol::system_message_club_league::message_type type) {
          // A message comes back in each answer until this player claims it. A message without an
          // id in the table counts as not there.
          if (id.empty() || (claimed != claimed_.end() && claimed->second.contains(id))) return;
          protocol::system_message* m = r.add_system_message_response_data();
          m->set_id(id);
          m->set_timestamp(timestamp);
          m->mutable_system_message_club_league_data()->set_type(type);
        };
        add(table_.award.systemMessageId, table_.award.timestamp, protocol::system_message_club_league::ClubLeagueAward);
        add(table_.leagueChange.systemMessageId, table_.leagueChange.timestamp,
            protocol::system_message_club_league::ClubLeagueChanged);
        break;
      }
      case R::ClubLeaguesClaimRequest: {
        r.set_type(R::ClubLeaguesClaimResponse);
        protocol::club_leagues_claim_response* out = r.mutable_club_leagues_claim_response_data();
        // With the map full, a player who has no entry yet gets a claim answer without awards;
        // those already in it can go on claiming.
        if (claimed_.size() >= table_.maxPlayers && !claimed_.contains(user)) break;
        std::set<std::string>& claimed = claimed_[user];
        for (const std::string& id : request.club_leagues_claim_request_data().claim_ids()) {
          // Makes a claim pay once: an id sent again later, or twice in the same request, is
          // skipped. Ids that match neither message are ignored too and not recorded.
          if (claimed.contains(id)) continue;
          if (id == table_.award.systemMessageId) {
            claimed.insert(id);
            const TrafficLeagueAward& a = table_.award;
            protocol::club_leagues_award* award = out->add_awards();
            award->set_club_id(a.clubId);
            award->set_type(protocol::ClubLeague);
            // The award has no league of its own here; it is read from the club's board row and is
            // 0 when the club has none.
            award->set_league(static_cast<int32_t>(RowOf(a.clubId) != nullptr ? RowOf(a.clubId)->league : 0));
            award->set_club_rank(a.clubRank);
            award->set_clubs_winnings(a.clubWinnings);
            award->set_user_rank(a.userRank);
            WritePrize(a.prize, *award->mutable_user_prize());
            award->set_timestamp(a.timestamp);
            // The amount goes to the wallet together with the reply's new balance row, so the
            // client is told about the same pay-out that the server books.
            wallet_().Pay(*out->add_balance_updates(), a.prize.type == 2 ? Wallet::Currency::Cash : Wallet::Currency::Coins,
                          static_cast<int64_t>(a.prize.amount));
          } else if (id == table_.leagueChange.systemMessageId) {
            claimed.insert(id);
            const TrafficLeagueChange& c = table_.leagueChange;
            protocol::club_leagues_league_change* change = out->add_league_changes();
            change->set_club_id(c.clubId);
            change->set_previous_league(c.previousLeague);
            change->set_next_league(c.nextLeague);
            WritePrize(c.topPrize, *change->mutable_top_prize());
            change->set_timestamp(c.timestamp);
          }
        }
        break;
      }
      default:
        return;
    }
    replies.push_back(std::move(r));
  }

  // ---------------------------------------------------------------- adverts

  void AnswerAdverts(const std::string& user, const protocol::req& request, std::vector<protocol::req>& replies) {
    using R = protocol::req;
    using V = protocol::video_ads_response;
    R r;
    switch (request.type()) {
      case R::VideoAdsTokenRequest: {
        r.set_type(R::VideoAdsTokenResponse);
        const std::string& sid = request.video_ads_token_request_data().sid();
        // The placement sits between the user id and the provider: "<user>_<placement>_<provider>[_<slot>]".
        V::placement_id placement = V::Unknown;
        // Tries each placement name against the session id and does not split at underscores,
        // since a user id may contain some itself.
        for (int32_t value = V::placement_id_MIN; value <= V::placement_id_MAX; ++value) {
          // Enum values may have gaps between the smallest and the largest.
          if (!V::placement_id_IsValid(value)) continue;
          const std::string name = V::placement_id_Name(static_cast<V::placement_id>(value));
          // The underscores on both sides stop a name from matching inside a longer one.
          // "u-7_openTimedBag_admob" contains "_openTimedBag_" and so gives that placement; an id
          // without any known name stays Unknown.
          if (sid.find("_" + name + "_") != std::string::npos) placement = static_cast<V::placement_id>(value);
        }
        // Keeps abandoned adverts from piling up. The entry dropped is the first in key order, not
        // by age.
        if (tokens_.size() >= table_.maxPlayers * 4) tokens_.erase(tokens_.begin());
        // The raw token is Base64 of JSON; the advert SDK gets the inner "admob_token_data".
        const std::string token = platform::Base64::Encode(
            "{\"c\":{\"admob_token_data\":\"ad-token-" + std::to_string(++issued_) + "\"}}");
        // Kept under the encoded form, which is what the end request has to send back. The counter
        // inside makes each token different.
        tokens_[token] = placement;
        r.mutable_video_ads_token_response_data()->set_token(token);
        break;
      }
      case R::VideoAdsEndRequest: {
        r.set_type(R::VideoAdsResponse);
        V* out = r.mutable_video_ads_response_data();
        auto it = tokens_.find(request.video_ads_end_request_data().token());
        // A token that was never issued, was dropped or has been used already pays nothing.
        if (it == tokens_.end()) {
          out->set_result(V::NotEligible);
          out->set_placement(V::Unknown);
          break;
        }
        // Copied first, because the erase below invalidates `it`. Erasing before paying makes the
        // token good for a single reward.
        const V::placement_id placement = it->second;
        tokens_.erase(it);
        out->set_result(V::Success);
        out->set_placement(placement);
        protocol::video_ads* data = out->mutable_video_ads_data();
        switch (placement) {
          case V::progressiveReward: {
            // When a new player meets a full map, the whole map is emptied, which puts each
            // player's ladder back to its first prize.
            if (ladderIndex_.size() >= table_.maxPlayers && !ladderIndex_.contains(user)) ladderIndex_.clear();
            int32_t& index = ladderIndex_[user];
            protocol::video_progressive* ladder = data->mutable_video_progressive_reward_data();
            // Describes the ladder after this prize, while the prize below is still chosen by the
            // old index. On the first video the index is 0: the record names prize 2 as the next
            // one and ladder[0] is given.
            WriteLadder(*ladder, index + 1);
            // After the last prize a video gives nothing more, though the index still counts on.
            if (index < static_cast<int32_t>(table_.ladder.size())) {
              const TrafficLadderPrize& prize = table_.ladder[static_cast<size_t>(index)];
              // A bag's video gives the bag's cards, never the bag's own id.
              const std::vector<TrafficLadderCard> given =
                  prize.cards.empty() ? std::vector<TrafficLadderCard>{{prize.itemsId, prize.quantity}} : prize.cards;
              // Each card is listed for the client, but only the coin and cash products change the
              // server's wallet.
              for (const TrafficLadderCard& card : given) {
                protocol::item_won* item = ladder->add_given_items();
                item->set_items_id(card.itemsId);
                item->set_quantity(card.quantity);
                if (card.itemsId == Wallet::kCoinsProduct) wallet_().Add(Wallet::Currency::Coins, card.quantity);
                if (card.itemsId == Wallet::kCashProduct) wallet_().Add(Wallet::Currency::Cash, card.quantity);
              }
            }
            ++index;
            break;
          }
          case V::openTimedBag:
            // This placement and the cup event one only start their cooldown; the answer names no
            // prize.
            data->mutable_video_open_timed_bag_data()->set_cooldown(table_.placementCooldown);
            break;
          case V::Cupevent:
            data->mutable_video_cup_event_data()->set_cooldown(table_.placementCooldown);
            break;
          // The card goes into the indexed prizes and not into the advert data, which is present
          // but empty here.
          case V::bagcommoncard: {
            protocol::item_won* card = out->add_indexed_prizes_result();
            card->set_items_id(table_.commonBagCardId);
            card->set_quantity(1);
            break;
          }
          // The remaining placements, Unknown among them, are answered with Success and empty
          // advert data.
          default:
            break;
        }
        break;
      }
      case R::CollectFreeCoinsRequest: {
        // The bonus is paid and the next one starts its interval.
        r.set_type(R::CollectFreeCoinsResponse);
        protocol::collect_free_coins_result* out = r.mutable_collect_free_coins_response_data();
        out->mutable_next_bonus()->set_secs_since_last(0);
        out->mutable_next_bonus()->set_interval_in_secs(table_.freeCoinsInterval);
        out->mutable_next_bonus()->set_delta_amount(table_.freeCoinsAmount);
        // Paid whenever the request comes; the interval above is only told to the client.
        wallet_().Pay(*out->mutable_result(), Wallet::Currency::Coins, table_.freeCoinsAmount);
        break;
      }
      case R::VideoAdsResetProgressiveRequest: {
        using P = protocol::video_ads_reset_progressive_response;
        r.set_type(R::VideoAdsResetProgressiveResponse);
        P* out = r.mutable_video_ads_reset_progressive_response_data();
        out->set_result(P::Success);
        out->set_placement(P::progressiveReward);
        // Same as setting the step to 0, since a missing entry is read as 0 wherever it is used,
        // and it frees a place in the map.
        ladderIndex_.erase(user);
        WriteLadder(*out->mutable_video_ads_data()->mutable_video_progressive_reward_data(), 0);
        break;
      }
      default:
        return;
    }
    replies.push_back(std::move(r));
  }

  // `collected` prizes paid so far; the record names the next one from 1.
  void WriteLadder(protocol::video_progressive& ladder, int32_t collected) const {
    ladder.set_cooldown(table_.ladderCooldown);
    // Counts from 1: nothing collected gives 1, two collected give 3. The number can pass the
    // length of the list when the ladder is finished.
    ladder.set_prize_index(collected + 1);
    for (const TrafficLadderPrize& prize : table_.ladder) {
      protocol::prize_item* item = ladder.add_prize_list();
      item->set_type(prize.type);
      item->set_items_id(prize.itemsId);
      item->set_quantity(prize.quantity);
    }
  }

  // ---------------------------------------------------------------- missions

  MissionState* MissionsOf(const std::string& user) {
    auto it = missions_.find(user);
    if (it == missions_.end()) {
      // No room for another player. Callers have to allow for null, which they answer as a failure
      // or as an empty list.
      if (missions_.size() >= table_.maxPlayers) return nullptr;
      // The player's copy is made at his first mission request of any kind. A std::map does not
      // move its entries, so the pointer returned stays good when other players are added.
      it = missions_.emplace(user, MissionState{table_.missions, table_.bigChest, true}).first;
    }
    return &it->second;
  }
  static void WriteMission(const TrafficMission& m, protocol::mission& out) {
    out.set_slot_id(m.slotId);
    out.set_id(m.id);
    out.set_current_progression(m.progress);
    out.set_goal(m.goal);
    out.set_big_chest_points(m.bigChestPoints);
    protocol::prize* prize = out.add_prizes();
    prize->set_type(protocol::prize::Coins);
    prize->set_amount(m.prizeCoins);
  }
  // Looks through the ordinary missions only. The big chest has a slot id too, but lies outside
  // the list, so a claim has to test for it separately.
  static TrafficMission* SlotOf(MissionState& state, const std::string& slot) {
    for (TrafficMission& m : state.missions) {
      if (m.slotId == slot) return &m;
    }
    return nullptr;
  }

  void AnswerMissions(const std::string& user, const protocol::req& request, std::vector<protocol::req>& replies) {
    using R = protocol::req;
    MissionState* state = MissionsOf(user);
    R r;
    switch (request.type()) {
      case R::GetMissionsRequest: {
        r.set_type(R::GetMissionsResponse);
        protocol::get_missions_response* out = r.mutable_get_missions_response_data();
        out->set_secs_to_next_timestamp(table_.secsToNextMissions);
        out->set_can_replace(state != nullptr && state->canReplace);
        if (state == nullptr) break;
        for (const TrafficMission& m : state->missions) WriteMission(m, *out->add_missions());
        // The client gets the big chest as one more mission, in the last place of the same list.
        WriteMission(state->bigChest, *out->add_missions());
        break;
      }
      case R::ScoreMissionRequest: {
        using S = protocol::score_mission_response;
        r.set_type(R::ScoreMissionResponse);
        const protocol::score_mission_request& score = request.score_mission_request_data();
        TrafficMission* m = state != nullptr ? SlotOf(*state, score.slot_id()) : nullptr;
        r.mutable_score_mission_response_data()->set_status(m != nullptr ? S::Success : S::Failure);
        if (m == nullptr) break;
        // The value is the new total and not an increment, and is capped at the goal: with a goal
        // of 3, a value of 5 is stored as 3. A smaller value than before lowers the progress.
        m->progress = std::min(score.value(), m->goal);
        WriteMission(*m, *r.mutable_score_mission_response_data()->mutable_mission());
        break;
      }
      case R::ReplaceMissionRequest: {
        using P = protocol::replace_mission_response;
        r.set_type(R::ReplaceMissionResponse);
        const protocol::replace_mission_request& replace = request.replace_mission_request_data();
        P* out = r.mutable_replace_mission_response_data();
        TrafficMission* m = state != nullptr ? SlotOf(*state, replace.slot_id()) : nullptr;
        // A bought mission fills a free slot with the replacement mission.
        if (m == nullptr && state != nullptr && replace.type() == protocol::replace_mission_request::NewMission &&
            replace.has_purchase_id() && replace.slot_id().rfind("slot_", 0) == 0) {
          // A slot is free because a claim takes its mission out of the list. The reply below is
          // written from back(), the stored mission.
          state->missions.push_back({replace.slot_id(), table_.replacementMissionId, 0, 3, 100, 10});
          out->set_status(P::Success);
          WriteMission(state->missions.back(), *out->mutable_mission());
          break;
        }
        if (m == nullptr) {
          out->set_status(P::Failure);
          break;
        }
        const bool paid = replace.has_purchase_id();
        // Only an unpaid replacement asks for the free one; a purchase id gets past this test as
        // often as it comes.
        if (!paid && !state->canReplace) {
          out->set_status(P::NotAllowed);
          break;
        }
        if (!paid) state->canReplace = false;
        // The slot, goal and prize of the old mission stay; only the id changes and the progress
        // starts again.
        m->id = table_.replacementMissionId;
        m->progress = 0;
        out->set_status(P::Success);
        WriteMission(*m, *out->mutable_mission());
        break;
      }
      case R::ClaimMissionRequest: {
        using C = protocol::claim_mission_response;
        r.set_type(R::ClaimMissionResponse);
        C* out = r.mutable_claim_mission_response_data();
        // The answer from the start; each early break below leaves it standing and pays nothing.
        out->set_status(C::Failure);
        if (state == nullptr) break;
        const std::string& slot = request.claim_mission_request_data().slot_id();
        auto coins = [&](uint32_t amount) {
          wallet_().Pay(*out->add_prizes(), Wallet::Currency::Coins, amount);
        };
        if (slot == state->bigChest.slotId) {
          if (state->bigChest.progress < state->bigChest.goal) break;
          // The chest starts over and can be filled and claimed again, while an ordinary mission
          // is removed by its claim.
          state->bigChest.progress = 0;
          out->set_status(C::Success);
          coins(state->bigChest.prizeCoins);
          out->set_secs_to_next_timestamp(table_.secsToNextMissions);
          break;
        }
        TrafficMission* m = SlotOf(*state, slot);
        if (m == nullptr || m->progress < m->goal) break;
        out->set_status(C::Success);
        const uint32_t before = state->bigChest.progress;
        // The chest does not overflow: with a goal of 100, 95 points before and a mission worth
        // 10, it stands at 100 and the reported gain is 5, the points really added. The rest is
        // lost.
        state->bigChest.progress = std::min(state->bigChest.goal, before + m->bigChestPoints);
        protocol::user_info_update* points = out->add_prizes();
        points->set_type(protocol::user_info_update::BigChestPoint);
        points->set_delta_amount(static_cast<int32_t>(state->bigChest.progress - before));
        points->set_final_amount(static_cast<int32_t>(state->bigChest.progress));
        coins(m->prizeCoins);
        out->set_secs_to_next_timestamp(table_.secsToNextMissions);
        // Comes last, because `m` points into this list and is still read for the coins above.
        state->missions.erase(state->missions.begin() + (m - state->missions.data()));
        break;
      }
      default:
        return;
    }
    replies.push_back(std::move(r));
  }

  // ---------------------------------------------------------------- the rest

  void WriteStatus(protocol::cup_event_status_data& out, bool entered) const {
    // Precondition: the table has an event. The caller tests for it before it makes the status
    // present.
    const TrafficEventStatus& e = *table_.event;
    out.set_current_chapter_id(e.eventId);
    out.set_current_stage_id(e.stageId);
    out.set_secs_to_coming_soon(0);
    out.set_secs_to_start(0);
    out.set_secs_to_end(e.secsToEnd);
    out.set_secs_to_end_session(e.secsToEndSession);
    out.set_secs_to_last_continue(e.secsToLastContinue);
    // `entered` is true only in the answer to a ticket request. Nothing is stored, so a status
    // asked for afterwards shows the free ticket and the playing flag as the table has them,
    // without the entry.
    out.set_free_ticket_available(e.freeTicketAvailable && !entered);
    out.set_lives(e.lives);
    out.set_is_playing(entered);
    out.set_max_stage_id(e.maxStageId);
    // Stage 0 has no stage before it and reports 0, so the subtraction cannot go below zero.
    out.set_previous_stage_id(e.stageId > 0 ? e.stageId - 1 : 0);
  }
  static void WriteEntry(const TrafficLeaderboardRow& row, protocol::leaderboard_entry& out) {
    out.set_user_id(row.userId);
    out.set_display_name(row.displayName);
    out.set_level(row.level);
    out.set_rank(row.rank);
    out.set_winnings(row.winnings);
    out.set_country_code(row.countryCode);
    out.set_league(row.league);
  }

  void AnswerProgression(const std::string& user, const protocol::req& request, std::vector<protocol::req>& replies) {
    using R = protocol::req;
    R r;
    switch (request.type()) {
      case R::NewAchievements:
        r.set_type(R::NewAchievementResponse);
        r.mutable_new_achievement_response_data()->set_id(request.achievement_id());
        r.mutable_new_achievement_response_data()->set_status(protocol::new_achievement_response::Success);
        break;
      case R::AchievementRewardRequest: {
        r.set_type(R::AchievementRewardResponse);
        protocol::achievement_reward_response* out = r.mutable_achievement_reward_response_data();
        out->set_id(request.achievement_id());
        out->set_status(protocol::achievement_reward_response::Success);
        // Neither this nor the case above keeps a record of achievements: the id is sent back and
        // the reward paid each time it is asked for.
        wallet_().Pay(*out->mutable_reward(), Wallet::Currency::Coins, table_.achievementRewardCoins);
        break;
      }
      case R::CupEventStatusRequest:
      case R::CupEventTicketRequest:
        r = BareEventStatus();
        // Without an event in the table both requests get the bare update, which the client reads
        // as the end of the event.
        if (table_.event) WriteStatus(*r.mutable_cup_event_status_update_data(), request.type() == R::CupEventTicketRequest);
        break;
      case R::SeasonalLeaderboardRequest: {
        r.set_type(R::SeasonalLeaderboardResponse);
        protocol::seasonal_leaderboard_response* out = r.mutable_seasonal_leaderboard_response_data();
        uint32_t rank = 0;
        for (const TrafficLeaderboardRow& row : table_.leaderboard) {
          protocol::leaderboard_country_entry* country = out->add_country_leaderboard();
          // The place in the table, counted from 1, not the rank stored in the player's row.
          country->set_rank(++rank);
          country->set_country_code(row.countryCode);
          country->set_winnings(row.winnings);
          // A player who is not in the table gets no entry of his own in this answer.
          if (row.userId == user) WriteEntry(row, *out->mutable_user_leaderboard());
        }
        out->set_secs_to_next_update(600);
        out->mutable_seasonal_leaderboard_registration_data()->set_seasonal_leaderboard_id(table_.seasonalLeaderboardId);
        out->mutable_seasonal_leaderboard_registration_data()->set_country_code(table_.leaderboardCountry);
        break;
      }
      case R::SeasonalLeaderboardCountryRequest: {
        r.set_type(R::SeasonalLeaderboardCountryResponse);
        protocol::seasonal_leaderboard_country_result* out = r.mutable_seasonal_leaderboard_country_response_data();
        out->set_country_code(request.seasonal_leaderboard_country_code());
        // The same rows are sent whatever country was asked for; only the code above follows the
        // request.
        for (const TrafficLeaderboardRow& row : table_.leaderboard) WriteEntry(row, *out->add_top_contributors());
        break;
      }
      case R::SeasonalLeaderboardAwardRequest: {
        r.set_type(R::SeasonalLeaderboardAwardResponse);
        protocol::seasonal_leaderboard_result* out = r.mutable_seasonal_leaderboard_result_data();
        // For a player who is not in the table: placed right behind the last row, so rank 4 after
        // three rows, with no winnings. The loop below puts his real row in its place if there is
        // one.
        TrafficLeaderboardRow own{user, table_.unknownPlayerName, 1, static_cast<uint32_t>(table_.leaderboard.size() + 1),
                                  0, table_.leaderboardCountry, table_.leaderboardLeague};
        for (const TrafficLeaderboardRow& row : table_.leaderboard) {
          if (row.userId == user) own = row;
        }
        WriteEntry(own, *out->mutable_user_leaderboard());
        out->mutable_award()->set_type(protocol::leaderboard_award::Coins);
        out->mutable_award()->set_amount(table_.seasonalAwardCoins);
        // Add and not Pay, since this answer states the award in a field of its own and has no
        // balance row to fill.
        wallet_().Add(Wallet::Currency::Coins, table_.seasonalAwardCoins);
        break;
      }
      case R::GetLeaderboardRequest: {
        r.set_type(R::GetLeaderboardResponse);
        protocol::leaderboard* out = r.mutable_get_leaderboard_response_data();
        for (const TrafficLeaderboardRow& row : table_.leaderboard) {
          // One table serves the friends, country, world and league boards alike, so each row is
          // written four times.
          for (auto* list : {out->mutable_top_friends_leaderboard(), out->mutable_top_country_leaderboard(),
                             out->mutable_top_world_leaderboard(), out->mutable_top_league_leaderboard()}) {
            WriteEntry(row, *list->Add());
          }
        }
        out->set_country(table_.leaderboardCountry);
        out->set_league(table_.leaderboardLeague);
        break;
      }
      default:
        return;
    }
    replies.push_back(std::move(r));
  }

  void AnswerLocked(const std::string& user, const protocol::req& request, std::vector<protocol::req>& replies) {
    using R = protocol::req;
    switch (request.type()) {
      case R::ClubRequest:
        AnswerClub(user, request.clubs_wrapper_request_data(), replies);
        return;
      case R::ClubLeaguesRequest: case R::ClubLeaguesEntryRequest: case R::ClubLeaguesClaimRequest:
      case R::SystemMessageRequest:
        AnswerClubLeagues(user, request, replies);
        return;
      case R::VideoAdsTokenRequest: case R::VideoAdsEndRequest: case R::VideoAdsResetProgressiveRequest:
      case R::CollectFreeCoinsRequest:
        AnswerAdverts(user, request, replies);
        return;
      case R::GetMissionsRequest: case R::ScoreMissionRequest: case R::ReplaceMissionRequest:
      case R::ClaimMissionRequest:
        AnswerMissions(user, request, replies);
        return;
      // Achievements, events and leaderboards. AnswerProgression adds nothing for a kind that it
      // does not know.
      default:
        AnswerProgression(user, request, replies);
        return;
    }
  }

  // Mutable so that the const readers can lock it. It does not guard the wallet calls made from
  // outside through Coins, Cash and UseWallet.
  mutable std::mutex mutex_;
  // Settings and live state in one: the clubs and invitations change as requests come in, the
  // other parts stay as the constructor left them.
  FeatureTrafficTable table_;
  std::map<int32_t, std::string> players_;
  std::string fallbackPlayer_ = "u-sample";
  // May hold an empty answerer, which Answer treats like no entry at all.
  std::map<protocol::req::type_enum, Answerer> replaced_;
  std::map<std::string, MissionState> missions_;
  // The system message ids that each user has claimed. It both hides these messages and stops a
  // second pay-out.
  std::map<std::string, std::set<std::string>> claimed_;
  // How many ladder prizes a user has collected, which is also the index of his next one.
  std::map<std::string, int32_t> ladderIndex_;
  // Tokens handed out and not yet used, each with the placement it will pay for.
  std::map<std::string, protocol::video_ads_response::placement_id> tokens_;
  int32_t created_ = 0;
  int32_t issued_ = 0;
  WalletSlot wallet_;
};

}  // namespace freekick::testing
