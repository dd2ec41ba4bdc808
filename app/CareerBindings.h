#pragma once
// The career's hooks: the session's career steps, the career status messages,
// the lives wait, when a kept status may be applied, and the stadium bundles.

#include "app/UnwiredList.h"

class ServerConnection;

namespace freekick::app {

void BindCareer(UnwiredList& waiting);
// Message handlers need the connection of the loaded scene.
void BindCareerHandlers(ServerConnection& connection);

}  // namespace freekick::app
