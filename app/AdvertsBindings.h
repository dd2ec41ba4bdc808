#pragma once
// The advert stack: the desktop advertising SDK behind the platform's
// interface, the ads wrapper's diagnostics in the game's log, and the game's
// advert manager fed by the configuration.

#include <functional>

#include "app/UnwiredList.h"

namespace freekick::app {

// The reward page's notice of a finished match: the adverts' match count,
// then the other notices (kept across a second binding of the root).
struct MatchPlayedNotice {
  std::function<void(bool)> others;
  void operator()(bool won) const;
};

void BindAdverts(UnwiredList& waiting);
// Before the configuration's steps are listed.
void BindAdvertSheets();

}  // namespace freekick::app
