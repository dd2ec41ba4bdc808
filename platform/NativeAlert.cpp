/*
 * Holds at most one alert with its click handler in a single static state, and lets a caller
 * simulate pressing a button by its label. Showing another alert replaces both without calling the
 * earlier handler.
 */
#include "platform/NativeAlert.h"

#include <algorithm>

namespace platform {

namespace {

struct State {
  std::optional<NativeAlert::Alert> shown;
  NativeAlert::ClickHandler handler;
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

const std::optional<NativeAlert::Alert>& NativeAlert::Shown() { return Current().shown; }

void NativeAlert::Show(Alert alert, ClickHandler onClicked) {
  Current().shown = std::move(alert);
  Current().handler = std::move(onClicked);
}

bool NativeAlert::Click(const std::string& button) {
  State& state = Current();
  if (!state.shown) return false;
  const Alert& alert = *state.shown;
  const bool known = button == alert.cancelButton ||
                     std::find(alert.otherButtons.begin(), alert.otherButtons.end(), button) != alert.otherButtons.end();
  // An unknown label leaves the alert and its handler in place for a later click.
  if (!known) return false;
  // Closed before the handler runs, so that it may show another alert.
  ClickHandler handler = std::move(state.handler);
  // Ends the life of the object alert refers to, so alert must not be used below.
  state.shown.reset();
  state.handler = {};
  if (handler) handler(button);
  return true;
}

void NativeAlert::Reset() { Current() = State{}; }

}  // namespace platform
