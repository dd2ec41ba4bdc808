#include "net/ServerConnection.h"

// The requests of a match. The in-process fake server answers those sent
// with avoidFakeServer false during bot matches.

using protocol::req;

void ServerConnection::SendQuitGame() {
  req r;
  r.set_type(req::QuitGame);
  SendRequest(r, false, false);
}


void ServerConnection::SendGoalkeeperOutcome(const protocol::goalkeeper_outcome& outcome, bool isBot) {
  req r;
  r.set_type(req::GoalkeeperOutcome);
  *r.mutable_goalkeeper_outcome_data() = outcome;
  SendRequest(r, isBot, false);
}
