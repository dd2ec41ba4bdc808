// The match's calls that the interface shell answers.

#include "app/GameMatchServices.h"
#include "ui/UIRoot.h"

namespace freekick::app {

void GameMatchServices::SendGoalsChangedEvent(bool isPlayer) { UIRoot::SendGoalsChangedEvent(isPlayer); }

}  // namespace freekick::app
