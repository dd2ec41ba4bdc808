#pragma once
// The analytics hub: created with the analytics client (also when analytics
// is off, so features may report), told of each session and of the install
// attribution, and told of the pages whose visits it times.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindAnalyticsHub(UnwiredList& waiting);
void StartAnalyticsHub();

}  // namespace freekick::app
