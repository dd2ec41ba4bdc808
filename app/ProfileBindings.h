#pragma once
// The player record's hooks: where its products go (the skills' and balls'
// keepers, the catalogue, the features that name product ids), where its
// broadcasts go (the interface manager) and where its picture comes from (the
// image cache), bound in one block of their own.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindProfileServices(UnwiredList& waiting);

}  // namespace freekick::app
