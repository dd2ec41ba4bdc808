/*
 * Connects the connection's static club hooks to the club server module. Binding stores one lambda
 * per kind of message; when a message arrives, its lambda finds the module through WithModule and
 * hands the message on in the same call.
 */
#include "app/ClubTrafficBindings.h"

#include <vector>

#include "clubs/CorvellClubManager.h"
#include "clubs/CorvellClubServerModule.h"
#include "net/FeatureServices.h"
#include "protocol/req.pb.h"

namespace freekick::app {

namespace {

template <class F>
void WithModule(F&& act) {
  // Looked up for each message, not at binding time, so the hooks may be bound before a manager
  // exists and survive its replacement. With no manager or module the message is dropped.
  if (CorvellClubManager* manager = CorvellClubManager::Get())
    if (CorvellClubServerModule* module = manager->GameServerModule()) act(*module);
}

void BindClubTraffic() {
  using Fs = net::FeatureServices;
  // Assignment replaces an earlier handler, so code that wraps a hook must do so after this has
  // run.
  Fs::clubResponse = [](const protocol::clubs_wrapper_response& answer, const net::ClubAnswerStatus& status) {
    WithModule([&](CorvellClubServerModule& m) { m.OnServerMessage(answer, status); });
  };
  Fs::clubNotification = [](const protocol::clubs_notification_event& event) {
    WithModule([&](CorvellClubServerModule& m) { m.OnServerMessageEvent(event); });
  };
  Fs::clubLeaguesClaim = [](const protocol::club_leagues_claim_response& answer) {
    WithModule([&](CorvellClubServerModule& m) { m.OnLeagueClaimResponse(answer); });
  };
  // The status is not passed on here; the module gets just the answer.
  Fs::clubLeaguesEntry = [](const protocol::club_leagues_entry_response& answer, const net::AnswerStatus&) {
    WithModule([&](CorvellClubServerModule& m) { m.OnLeagueEntryResponse(answer); });
  };
  Fs::systemMessages = [](const std::vector<protocol::system_message>& messages) {
    WithModule([&](CorvellClubServerModule& m) { m.OnSystemMessageResponse(messages); });
  };
  Fs::clubLeagues = [](const protocol::club_leagues_response& answer, const net::AnswerStatus&) {
    WithModule([&](CorvellClubServerModule& m) { m.OnLeagueResponse(answer); });
  };
}

}  // namespace

void BindClubAndMissionTraffic(UnwiredList& /*waiting*/) { BindClubTraffic(); }

}  // namespace freekick::app
