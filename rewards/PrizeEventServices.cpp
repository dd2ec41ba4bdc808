/*
 * Keeps the hooks in a function-local static, built on first use, and tests each one before
 * calling it.
 */
#include "rewards/PrizeEventServices.h"

PrizeEventServices::Hooks& PrizeEventServices::hooks() {
  static Hooks h;
  return h;
}

bool PrizeEventServices::HasActiveEvent() {
  const auto& running = hooks().hasActiveEvent;
  return running && running();
}

int32_t PrizeEventServices::TicketsQuantity() {
  const auto& tickets = hooks().ticketsQuantity;
  return tickets ? tickets() : 0;
}
