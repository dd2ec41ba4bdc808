#pragma once
// The rating prompt in the client: what it reaches above the services (the
// tutorial, the server's idle time-out, its two popups) and who tells it of
// logins, sessions, matches and the data being ready.

#include "app/UnwiredList.h"

namespace protocol {
class session_state;
}

namespace freekick::app {

void BindRate(UnwiredList& waiting);
// Session step 18: the server's switch.
void RateItOnSessionState(const protocol::session_state& data);

}  // namespace freekick::app
