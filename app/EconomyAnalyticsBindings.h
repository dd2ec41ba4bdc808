#pragma once
// The economy analytics: rewarded videos watched, free coins granted and the
// piggy bank's progress and claims.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindEconomyAnalytics(UnwiredList& waiting);

}  // namespace freekick::app
