/*
 * Renders a step as text from the state name and AppState's separator.
 */
#include "core/state/StepDescription.h"

#include "core/state/AppState.h"

namespace StateManagement {

std::string StepDescription::ToString() const {
  // The qualifier is needed because this member hides the free ToString function.
  std::string text = StateManagement::ToString(major);
  if (minor) {
    text += AppState::STR_SEPARATOR;
    text += *minor;
  }
  return text;
}

}  // namespace StateManagement
