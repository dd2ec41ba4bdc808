// Pushed club events, the weekly club league and the club search.

#include <algorithm>

#include "clubs/ClubInfo.h"
#include "clubs/CorvellClubManager.h"
#include "clubs/CorvellClubServerModule.h"
#include "engine/Debug.h"
#include "net/RequestLedger.h"
#include "net/ServerConnection.h"
#include "persistence/GrantApplier.h"
#include "protocol/RequiredFields.h"
#include "protocol/req.pb.h"

namespace {

using W = protocol::clubs_wrapper_response;

// Turns a wire prize into its amount and the item id that PrizeItemId gives for its kind. Board
// prizes, a league change's top prize and an award's user prize all pass through here, so one kind
// maps to the same item in each. An absent prize message reads as the wire's defaults rather than
// failing.
RYClubs::ClubLeaguePrize Prize(const protocol::club_leagues_prize& prize) {
  return {prize.amount(), CorvellClubServerModule::PrizeItemId(prize.type())};
}

// Builds one leaderboard row, for the top entries and for the player's own club alike, so both
// ranks count from the same base: wire rank 1 becomes 0 and 3 becomes 2. A missing or zero rank
// stays 0 instead of going below it.
RYClubs::ClubLeagueItem Row(const protocol::club_leagues_entry& entry) {
  RYClubs::ClubLeagueItem item;
  item.id = entry.id();
  item.name = entry.name();
  item.logo = entry.avatar_id();
  item.members = static_cast<int32_t>(entry.members());
  item.countryCode = entry.country_code();
  item.winnings = entry.winnings();
  item.currentLeague = entry.league();
  // The server counts ranks from 1, the lists from 0.
  item.rank = entry.rank() > 0 ? entry.rank() - 1 : 0;
  return item;
}

}  // namespace

// ---------------------------------------------------------------- pushes

void CorvellClubServerModule::OnServerMessageEvent(const protocol::clubs_notification_event& event) {
  RYClubs::ClubManager* manager = managerRef;
  // The gate comes before the member list is touched, so an event for a disabled or locked feature
  // leaves the last message's data as it was.
  if (manager == nullptr || !manager->IsFeatureEnabled() || manager->ClubFeatureStatus == RYClubs::StatusType::Locked)
    return;
  // The members travel beside the club, not inside it. They must be stored before
  // ConvertServerClubInfoData runs below, as the conversion takes its member list from here.
  lastMessageMembersData.assign(event.members().begin(), event.members().end());
  // Fires for event types unknown to this client and for events without a club too, as both checks
  // come later.
  manager->onNewServerEventReceived();
  const std::string& type = event.type();
  const bool known = type == "kick_received" || type == "user_applied" || type == "application_accepted" ||
                     type == "role_changed" || type == "invite_received";
  if (!known) return;
  if (!event.has_club_data()) {
    // Without the club there is nobody to tell.
    engine::Debug::LogWarning("Club event \"" + type + "\" came without its club; ignored");
    return;
  }
  if (type == "invite_received") {
    // Stays in place when the event's member list does not hold the inviter; the invitation is
    // still delivered, under this name.
    std::string from = "Unknown";
    for (const protocol::wrapped_member_data& m : event.members()) {
      if (m.user_id() == event.user_from_id()) {
        from = m.display_name();
        break;
      }
    }
    // An invitation never starts the inviting club's chat.
    protocol::club_info data = event.club_data();
    // The event is const, so the chat record is removed from a copy, and before the conversion,
    // which therefore never sees it.
    data.clear_chat_info();
    auto club = ConvertServerClubInfoData(&data);
    RYClubs::ClubSearchItemInvite invite;
    invite.id = club->Id;
    invite.name = club->Name;
    invite.logo = data.avatar_id();
    invite.userFromId = event.user_from_id();
    invite.userFromName = from;
    manager->OnInviteReceived(invite, club);
    return;
  }
  // One converted club serves the four checks below. The type matches exactly one of them, since
  // unknown types and invitations have already returned.
  auto club = ConvertServerClubInfoData(&event.club_data());
  if (type == "kick_received") manager->OnUserKickedFromClub(club);
  if (type == "user_applied") manager->OnUserAppliedToClub(club);
  if (type == "application_accepted") manager->OnApplicationToClubAccepted(club);
  if (type == "role_changed") manager->OnRoleChanged(club);
}

// ---------------------------------------------------------------- leagues

void CorvellClubServerModule::RequestLeague(bool lastWeek) {
  // League requests have their own request type and go straight to Send, without the club wrapper.
  // The answer arrives in OnLeagueResponse, which reads the week from the answer itself, so this
  // call keeps no state.
  protocol::req r;
  r.set_type(protocol::req::ClubLeaguesRequest);
  r.mutable_club_leagues_request_data()->set_week(lastWeek ? protocol::LastWeek : protocol::ThisWeek);
  Send(r);
}

void CorvellClubServerModule::RequestLeagueEntry(const std::string& clubId) {
  protocol::req r;
  r.set_type(protocol::req::ClubLeaguesEntryRequest);
  r.mutable_club_leagues_entry_request_data()->set_club_id(clubId);
  // OnLeagueEntryResponse drops answers for another board, so the type asked for here must match
  // its check.
  r.mutable_club_leagues_entry_request_data()->set_type(protocol::ClubLeague);
  Send(r);
}

void CorvellClubServerModule::RequestLeagueClaim(const std::vector<std::string>& claimIds) {
  protocol::req r;
  r.set_type(protocol::req::ClubLeaguesClaimRequest);
  // The claim record is created by the first id added; an empty list sends the request without
  // one.
  for (const std::string& id : claimIds) r.mutable_club_leagues_claim_request_data()->add_claim_ids(id);
  Send(r);
}

// Asks for the player's system messages. OnSystemMessageResponse picks the claimable ids out of
// the answer, and RequestLeagueClaim sends such ids back.
void CorvellClubServerModule::RequestSystemMessage() {
  protocol::req r;
  r.set_type(protocol::req::SystemMessageRequest);
  Send(r);
}

void CorvellClubServerModule::OnLeagueResponse(const protocol::club_leagues_response& data) {
  // An absent result, or one this client does not list, would read as the wire's default, Success.
  if (managerRef == nullptr || !data.has_result() || data.result() == protocol::club_leagues_response::Failure) return;
  std::vector<RYClubs::ClubLeagueItem> items;
  std::optional<RYClubs::ClubLeagueItem> own;
  std::vector<RYClubs::ClubLeaguePrize> prizes;
  // An absent leagues record reads as an empty one. With no league board in the answer, the
  // manager is still called, with empty lists and no own row.
  const auto& boards = data.leagues().boards();
  // The answer can hold several boards; the first of the club league type is used and the others
  // are ignored.
  const auto board = std::find_if(boards.begin(), boards.end(),
                                  [](const protocol::club_leagues_board_info& b) { return b.type() == protocol::ClubLeague; });
  if (board != boards.end()) {
    for (const protocol::club_leagues_entry& entry : board->top_entries()) items.push_back(Row(entry));
    // Presence is checked because an absent entry would otherwise become a row of empty values, as
    // if the club were ranked.
    if (board->has_club_entry()) own = Row(board->club_entry());
    for (const protocol::club_leagues_prize& prize : board->prizes()) prizes.push_back(Prize(prize));
  }
  managerRef->SaveLeaderboardFromServer(std::move(items), std::move(own), std::move(prizes),
                                        data.leagues().end_timestamp(), data.week() == protocol::LastWeek);
}

void CorvellClubServerModule::OnLeagueEntryResponse(const protocol::club_leagues_entry_response& data) {
  // Only an explicit success passes: an absent result would read as the wire's default, which is
  // Success.
  if (managerRef == nullptr || !data.has_result() || data.result() != protocol::club_leagues_entry_response::Success)
    return;
  if (data.board_type() != protocol::ClubLeague) return;
  RYClubs::ClubLeagueEntry entry;
  entry.winnings = data.entry().winnings();
  // Kept as the server counts it, from 1, unlike the leaderboard rows: wire rank 4 stays 4.
  entry.rank = data.entry().rank();
  entry.leagueIndex = data.entry().league();
  // An absent time would read as 0 and wipe the known end of the competition. It is set before the
  // entry is saved, so whatever the save triggers already sees the new end.
  if (data.has_end_timestamp()) managerRef->endCompetitionTimestamp = data.end_timestamp();
  managerRef->SaveLeagueEntryFromServer(entry);
}

void CorvellClubServerModule::OnLeagueClaimResponse(const protocol::club_leagues_claim_response& data) {
  if (managerRef == nullptr) return;
  // The award a balance pays names it (the season's time and the ranks), else
  // the claim it answers; each balance of the answer is its own line.
  std::string paid;
  if (!data.awards().empty()) {
    // The server's first award, read before the sorting below, so the key does not depend on that
    // order.
    const protocol::club_leagues_award& award = data.awards(0);
    paid = GrantApplier::Key("club_league", award.club_id() + "." + std::to_string(award.timestamp()) + "." +
                                                std::to_string(static_cast<int32_t>(award.type())) + "." +
                                                std::to_string(award.club_rank()) + "." + std::to_string(award.user_rank()));
  } else {
    paid = net::RequestLedger::KeyOfAnswer("club_league");
  }
  int32_t line = 0;
  // The line number is the update's position in the answer: two updates under one key K are
  // granted as K.0 and K.1. It advances even without a grant hook, so the numbering stays tied to
  // the position.
  for (const protocol::user_info_update& update : data.balance_updates()) {
    if (CorvellClubManager::hooks().grantPrize) CorvellClubManager::hooks().grantPrize(update, paid + "." + std::to_string(line));
    ++line;
  }
  // Newest first; equal times keep the server's order.
  std::vector<const protocol::club_leagues_league_change*> changes;
  // The pointers refer into `data`, which outlives this call, so sorting moves no messages.
  for (const auto& change : data.league_changes()) changes.push_back(&change);
  std::stable_sort(changes.begin(), changes.end(), [](auto* a, auto* b) { return a->timestamp() > b->timestamp(); });
  if (!changes.empty()) {
    // Only the newest change is told; older ones in the same answer are dropped.
    if (auto change = ConvertServerClubLeagueChange(changes.front())) managerRef->OnLeagueChangeReceived(*change);
  }
  std::vector<const protocol::club_leagues_award*> awards;
  for (const auto& award : data.awards()) awards.push_back(&award);
  std::stable_sort(awards.begin(), awards.end(), [](auto* a, auto* b) { return a->timestamp() > b->timestamp(); });
  // After the sort, the first league award is the newest one. A country award with a later time is
  // passed over, not chosen in its place.
  const auto league = std::find_if(awards.begin(), awards.end(), [](auto* a) { return a->type() == protocol::ClubLeague; });
  // Called without an award too, so the manager learns that the claim held none for the league.
  managerRef->EvaluateLeagueAward(league != awards.end() ? ConvertServerClubLeagueAward(*league) : std::nullopt);
}

void CorvellClubServerModule::OnSystemMessageResponse(const std::vector<protocol::system_message>& messages) {
  if (managerRef == nullptr) return;
  std::vector<std::string> ids;
  for (const protocol::system_message& m : messages) {
    if (!m.has_system_message_club_league_data()) continue;
    const protocol::system_message_club_league& league = m.system_message_club_league_data();
    // A kind this client does not list arrives unset and would read as the award: it is not ours to claim.
    if (!league.has_type()) continue;
    if (league.type() == protocol::system_message_club_league::ClubLeagueAward ||
        league.type() == protocol::system_message_club_league::ClubLeagueChanged)
      ids.push_back(m.id());
  }
  // The list is handed over even when empty, which lets the manager replace ids kept from an
  // earlier answer.
  managerRef->OnMessageIdsReceived(ids);
}

std::optional<RYClubs::ClubLeagueChange> CorvellClubServerModule::ConvertServerClubLeagueChange(
    const protocol::club_leagues_league_change* data) {
  if (data == nullptr) {
    engine::Debug::LogError("Null conversion in ConvertServerClubLeagueChange");
    return std::nullopt;
  }
  // The values are matched by position, so their order must follow that of ClubLeagueChange.
  return RYClubs::ClubLeagueChange{data->club_id(), data->previous_league(), data->next_league(), Prize(data->top_prize()),
                                   data->timestamp()};
}

std::optional<RYClubs::ClubLeagueAward> CorvellClubServerModule::ConvertServerClubLeagueAward(
    const protocol::club_leagues_award* data) {
  if (data == nullptr) {
    engine::Debug::LogError("Null conversion in ConvertServerClubLeagueAward");
    return std::nullopt;
  }
  RYClubs::ClubLeagueAward award;
  award.country = data->country();
  award.clubId = data->club_id();
  award.league = data->league();
  award.clubRank = data->club_rank();
  award.clubsWinnings = data->clubs_winnings();
  award.userRank = data->user_rank();
  award.userPrize = Prize(data->user_prize());
  award.timestamp = data->timestamp();
  return award;
}

// ---------------------------------------------------------------- search

void CorvellClubServerModule::SetClubSearchSettings(const protocol::club_settings& settings) {
  // Keeps its own copy, so the caller's message may go. The default search is not rebuilt here;
  // that happens when PopulateDefaultSearchData runs.
  clubSearchSettings_ = std::make_unique<protocol::club_settings>(settings);
}

// The reference points at the kept settings and ends with the next SetClubSearchSettings. Before
// any settings arrive it is a fallback, built once, with winnings enabled.
const protocol::club_settings& CorvellClubServerModule::ClubSearchSettings() const {
  if (clubSearchSettings_) return *clubSearchSettings_;
  static const protocol::club_settings fallback = [] {
    protocol::club_settings s;
    s.set_enable_winnings(true);
    return s;
  }();
  return fallback;
}

void CorvellClubServerModule::PopulateDefaultSearchData() {
  const protocol::club_settings& settings = ClubSearchSettings();
  if (!settings.has_default_search()) {
    clubDefaultSearchData_ = RYClubs::ClubSearchData(50);
    return;
  }
  const protocol::search_club_start& start = settings.default_search();
  // Starts from the constructor's values; a group the server leaves out mostly keeps them, while
  // levels and winnings are set to 0 explicitly.
  RYClubs::ClubSearchData data(start.n());
  const protocol::search_club_filter& f = start.filter();
  if (f.has_league()) {
    data.leagueFrom = f.league().from();
    data.leagueTo = f.league().to();
  }
  data.levelFrom = data.levelTo = 0;
  if (f.has_location()) data.location = f.location();
  if (f.has_members()) {
    data.membersFrom = f.members().from();
    data.membersTo = f.members().to();
  }
  if (f.has_name()) data.name = f.name();
  if (f.types_size() > 0) {
    // The starting types are dropped only when the server names some. Types unknown to this client
    // are skipped, so a list of nothing but those ends up empty and RequestSearchClub then sends
    // no type filter.
    data.inviteTypes.clear();
    for (int32_t t : f.types())
      if (auto type = FromWire(t)) data.inviteTypes.push_back(*type);
  }
  // Zero for both bounds is how RequestSearchClub recognises that no winnings filter is wanted.
  data.requirementsFrom = f.has_winnings() ? f.winnings().from() : 0;
  data.requirementsTo = f.has_winnings() ? f.winnings().to() : 0;
  const protocol::search_club_sort& sort = start.sort();
  data.isRandom = sort.random();
  if (sort.has_members()) {
    data.sortMembersFrom = sort.members().from();
    data.sortMembersTo = sort.members().to();
  }
  if (sort.has_location()) data.sortLocation = sort.location();
  clubDefaultSearchData_ = data;
}

void CorvellClubServerModule::RequestSearchClub(const std::optional<RYClubs::ClubSearchData>& search,
                                                const std::optional<RYClubs::ClubFetchdata>& fetch) {
  // A new search takes precedence when both arguments are given; with neither, nothing is sent or
  // counted.
  if (search) {
    protocol::search_club_start start;
    protocol::search_club_filter* f = start.mutable_filter();
    f->mutable_league()->set_from(search->leagueFrom);
    f->mutable_league()->set_to(search->leagueTo);
    if (!search->location.empty()) f->set_location(search->location);
    f->mutable_members()->set_from(search->membersFrom);
    f->mutable_members()->set_to(search->membersTo);
    if (!search->name.empty()) f->set_name(search->name);
    for (RYClubs::ClubInviteType type : search->inviteTypes) f->add_types(ToWire(type));
    if (search->requirementsFrom != 0 || search->requirementsTo != 0) {
      f->mutable_winnings()->set_from(search->requirementsFrom);
      f->mutable_winnings()->set_to(search->requirementsTo);
    }
    protocol::search_club_sort* sort = start.mutable_sort();
    // A random order excludes the others: location and member sorting are sent only when it is
    // off.
    if (search->isRandom) {
      sort->set_random(true);
    } else {
      sort->set_random(false);
      if (!search->sortLocation.empty()) sort->set_location(search->sortLocation);
      sort->mutable_members()->set_from(search->sortMembersFrom);
      sort->mutable_members()->set_to(search->sortMembersTo);
    }
    start.set_n(search->count);
    SendServerMessage(protocol::clubs_wrapper_request::ReqSearchClubStart, &start);
    ++searchesSent_;
  } else if (fetch) {
    protocol::search_club_fetch next;
    next.set_n(fetch->count);
    // The cursor is the one OnSearchClubResponse handed on with the previous page.
    next.set_cursor(fetch->cursor);
    SendServerMessage(protocol::clubs_wrapper_request::ReqSearchClubFetch, &next);
    ++searchesSent_;
  }
}

void CorvellClubServerModule::OnSearchClubResponse(const protocol::search_club_response* data) {
  // Counted before the checks, so a failed or empty answer also balances its request in
  // searchesSent_.
  ++searchesAnswered_;
  if (!LastMessageSuccessful() || data == nullptr) {
    engine::Debug::LogError(std::string("Club search: ") + W::club_wrapper_request_outcome_Name(lastMessageOutcome));
    return;
  }
  std::vector<std::shared_ptr<RYClubs::ClubEntryItem>> entries;
  for (const protocol::search_club_result& result : data->results()) {
    std::shared_ptr<RYClubs::ClubEntryItem> entry;
    // A type this client does not know arrives unset and would read as the default, open.
    if (!result.has_type()) {
      engine::Debug::LogError("type of club undefined");
      // Leaves the whole method, not just this result: the clubs already gathered are dropped and
      // the manager hears nothing of the page.
      return;
    }
    if (result.type() == protocol::ClubTypeOpen) {
      entry = std::make_shared<RYClubs::ClubSearchItemJoin>();
    } else if (result.type() == protocol::ClubTypeInviteOnly || result.type() == protocol::ClubTypeClosed) {
      // Invite-only and closed clubs share the entry that asks to join; only an open club gets the
      // direct one.
      entry = std::make_shared<RYClubs::ClubSearchItemRequestJoin>();
    } else {
      engine::Debug::LogError("type of club undefined");
      return;
    }
    entry->id = result.id();
    entry->members = static_cast<int32_t>(result.members());
    entry->name = result.name();
    entry->logo = result.avatar_id();
    entry->winnings_required = result.winnings_required();
    entries.push_back(entry);
  }
  if (managerRef != nullptr) managerRef->onClubSearchResponseReceived(entries, data->cursor());
}
