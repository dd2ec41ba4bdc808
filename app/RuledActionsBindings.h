#pragma once
// The configured rules and the attribution reports in the client: the game's
// happenings raise the rules' events, the rules read the game's state, and
// the attribution SDK is the desktop's.

#include "app/UnwiredList.h"

namespace freekick::app {

struct ClientOptions;

void BindRuledActions(UnwiredList& waiting);
// Starts the attribution SDK with the run's app token; the tokens are never logged.
void StartAttribution(const ClientOptions& options);

}  // namespace freekick::app
