#pragma once
// The reminders scheduled while the game is away: the features that answer
// them, the reminders sheet, the notification title and the journey line.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindReminders(UnwiredList& waiting);

}  // namespace freekick::app
