#pragma once
// The bag and prize-wheel sheets answering the pages and the server traffic
// that name bags by id.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindPrizeSheets(UnwiredList& waiting);

}  // namespace freekick::app
