#pragma once
// What prizes and the bag page read of the special events, which sit above
// them: whether one runs, and the tickets owned. Bound by the composition
// root; unbound, no event runs and no ticket is owned.

#include <cstdint>

#include "core/Hook.h"

struct PrizeEventServices {
  struct Hooks {
    FK_HOOKS_OF("PrizeEventServices::Hooks", Quillon::Core::Area::kEvents);
    FK_HOOK(hasActiveEvent, bool());
    FK_HOOK(ticketsQuantity, int32_t());
  };
  static Hooks& hooks();

  static bool HasActiveEvent();
  static int32_t TicketsQuantity();
};
