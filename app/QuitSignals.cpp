/*
 * One lock-free flag joins the two sides: the handler sets it and the main loop polls it through
 * Requested, so signal context runs nothing but an atomic exchange and _exit.
 */
#include "app/QuitSignals.h"

#include <unistd.h>

#include <atomic>
#include <csignal>

namespace freekick::app::QuitSignals {

namespace {

std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read and written in a signal handler");

void OnSignal(int signal) {
  // exchange returns the old value, so the first signal falls through and a second exits: SIGINT
  // (2) gives 130, SIGTERM (15) gives 143.
  if (requested.exchange(true)) ::_exit(128 + signal);
}

}  // namespace

void Install() {
  struct sigaction action {};
  action.sa_handler = &OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool Requested() { return requested.load(); }

}  // namespace freekick::app::QuitSignals
