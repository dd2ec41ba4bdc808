/*
 * Measures the screen once and answers every conversion from that one kept record. Get fills the
 * record on first use, with substitutes for a missing density or size, and an engine reset drops
 * it so that the next call measures again.
 */
#include "match/striker/InputUtils.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Screen.h"

namespace Rerora::Player {

InputUtils::Values& InputUtils::Get() {
  static std::optional<Values> values;
  // The static initializer registers the reset callback a single time, however often Get runs.
  static const bool hook = (engine::OnEngineReset([] { values.reset(); }), true);
  (void)hook;
  if (!values) {
    Values v;
    // A device that reports no density gets the engine's default one.
    if (engine::Screen::reportedDpi() <= 0)
      engine::Debug::Log("InputUtils: the screen reports no density; using " +
                                std::to_string(engine::Screen::kFallbackDpi) + " dpi");
    v.dpi = engine::Screen::dpi();
    v.oodpi = 1.0f / v.dpi;
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    v.screenInches = std::sqrt(w * w + h * h) * v.oodpi;
    // Written as a negated comparison so that NaN is caught along with zero and negative values.
    if (!(v.screenInches > 0) || !std::isfinite(v.screenInches)) {
      // No size yet (or nonsense): measure as on the match's reference
      // screen, so a swipe's length stays a number.
      engine::Debug::LogError("InputUtils: the screen reports a size of " + std::to_string(engine::Screen::width()) +
                              "x" + std::to_string(engine::Screen::height()) + "; using a " +
                              std::to_string(kFallbackScreenInches) + "-inch diagonal");
      v.screenInches = kFallbackScreenInches;
    }
    values = v;
  }
  return *values;
}

float InputUtils::dpi() { return Get().dpi; }
float InputUtils::oodpi() { return Get().oodpi; }
float InputUtils::screenInches() { return Get().screenInches; }
float InputUtils::baseScreenInches() { return Get().baseScreenInches; }
// This changes the kept record, so the value lasts until an engine reset brings back the default
// of 4.
void InputUtils::SetBaseScreenInches(float inches) { Get().baseScreenInches = inches; }
float InputUtils::screenToUnits() {
  const Values& v = Get();
  // At 400 dpi with a 5-inch diagonal and a base of 4, a pixel is 1/400 * 4/5 = 0.002 units, so
  // the 2000-pixel diagonal measures 4.
  return v.oodpi * (v.baseScreenInches / v.screenInches);
}
float InputUtils::unitsToScreen() {
  const Values& v = Get();
  return (v.screenInches / v.baseScreenInches) * v.dpi;
}

}  // namespace Rerora::Player
