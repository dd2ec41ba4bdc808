/*
 * Holds the single set of hooks, made on first use.
 */
#include "clubs/pages/ClubPagesHooks.h"

ClubPagesHooks& ClubPagesHooks::Get() {
  static ClubPagesHooks hooks;
  return hooks;
}
