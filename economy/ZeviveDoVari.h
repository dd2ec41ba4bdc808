#pragma once
// The game's in-app purchase manager, as far as the interface asks it.

#include "core/Manager.h"

class ZeviveDoVari : public Manager<ZeviveDoVari> {
 public:
  // The existing manager, or null.
  static ZeviveDoVari* Instance() { return Get(); }

  // True while a store purchase is being processed.
  bool PurchaseIsInProgress = false;
};
