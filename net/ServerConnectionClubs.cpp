// The club traffic: every club answer, the membership notices and the club
// leagues go to the club module as they came. Only the outcome and the
// operation are read here, so that a value the client does not know reaches
// the module as no success and no operation rather than as the wire's
// defaults (Success, and the creation, which charges its cost).

#include <vector>

#include "net/ClubAnswerReading.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "protocol/req.pb.h"

using protocol::req;
using F = net::FeatureServices;

void ServerConnection::BindClubHandlers() {
  auto& h = handlers_;
  h[req::ClubResponse] = [](const req& r) {
    const protocol::clubs_wrapper_response& answer = r.clubs_wrapper_response_data();
    const net::ClubAnswerStatus status = net::ReadClubAnswer(answer);
    if (F::clubResponse) F::clubResponse(answer, status);
  };
  h[req::ClubsNotificationEvent] = [](const req& r) {
    if (F::clubNotification) F::clubNotification(r.clubs_notification_event_data());
  };
  h[req::ClubLeaguesClaimResponse] = [](const req& r) {
    if (F::clubLeaguesClaim) F::clubLeaguesClaim(r.club_leagues_claim_response_data());
  };
  h[req::ClubLeaguesEntryResponse] = [](const req& r) {
    using E = protocol::club_leagues_entry_response;
    const E& answer = r.club_leagues_entry_response_data();
    const net::AnswerStatus result =
        net::AnswerStatus::Read(answer.has_result(), answer.result(), {E::Success}, "a club league entry answer");
    if (F::clubLeaguesEntry) F::clubLeaguesEntry(answer, result);
  };
  h[req::SystemMessageResponse] = [](const req& r) {
    if (F::systemMessages) {
      F::systemMessages({r.system_message_response_data().begin(), r.system_message_response_data().end()});
    }
  };
  h[req::ClubLeaguesResponse] = [](const req& r) {
    using L = protocol::club_leagues_response;
    const L& answer = r.club_leagues_response_data();
    const net::AnswerStatus result = net::AnswerStatus::Read(answer.has_result(), answer.result(),
                                                             {L::Success, L::NoEntry}, "a club leagues answer");
    if (F::clubLeagues) F::clubLeagues(answer, result);
  };
}
