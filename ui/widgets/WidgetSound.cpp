/*
 * Accepts a sound name and returns without using it.
 */
#include "ui/widgets/WidgetSound.h"

namespace WidgetSound {
void Play(const std::string&) {}
}  // namespace WidgetSound
