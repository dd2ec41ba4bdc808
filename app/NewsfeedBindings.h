#pragma once
// The newsfeed board in the client: the main page's mail button, badge and
// urgent check, the back key, the input-blocking popup, the music and the
// server's idle time-out; the session tells it whether the player pays.

#include "app/UnwiredList.h"

namespace protocol {
class session_state;
}

namespace freekick::app {

void BindNewsfeed(UnwiredList& waiting);
// Session step 39.
void NewsfeedOnSessionState(const protocol::session_state& data);

}  // namespace freekick::app
