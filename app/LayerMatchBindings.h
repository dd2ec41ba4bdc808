#pragma once
// What the match asks of the features above it: whether the opponent is the
// computer, a ball's category for the match's end, and (through the match
// services) the targets, the lucky shot and the challenges of the match scene.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindLayerMatch(UnwiredList& waiting);

}  // namespace freekick::app
