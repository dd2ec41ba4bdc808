// The match's calls that the interface shell answers.

#include "app/GameMatchServices.h"
#include "core/GameUtils.h"
#include "ui/UIRoot.h"

namespace freekick::app {

void GameMatchServices::SendGoalsChangedEvent(bool isPlayer) { UIRoot::SendGoalsChangedEvent(isPlayer); }

bool GameMatchServices::IsPointerOverUIObject(float x, float y) { return GameUtils::IsPointerOverUIObject(x, y); }

}  // namespace freekick::app
