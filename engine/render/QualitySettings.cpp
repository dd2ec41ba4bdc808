/*
 * Keeps the quality levels and a working copy of the chosen one in a single static State, reached
 * through S(). Choosing a level copies its preset into `active`; the accessors for single settings
 * then read and change only that copy, so the stored levels stay as they were and choosing a level
 * again drops such changes. Reset puts the built-in levels back, and is also handed to
 * OnEngineReset the first time the state is used.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_ENUM(engine::ShadowQuality, Disable, HardOnly, All);
ENGINE_REGISTER_ENUM(engine::AnisotropicFiltering, Disable, Enable, ForceEnable);

namespace engine {

namespace {

std::vector<QualityLevel> DefaultLevels() {
  std::vector<QualityLevel> levels(6);
  const char* names[] = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  for (size_t i = 0; i < levels.size(); ++i) {
    QualityLevel& l = levels[i];
    l.name = names[i];
    const auto n = static_cast<int32_t>(i);
    // Gives 0, 0, 1, 3, 4 and 5 lights for the six levels: the extra light from index 3 on makes
    // the step from Medium to High two lights instead of one.
    l.pixelLightCount = std::max(0, n - 1) + (n >= 3 ? 1 : 0);
    l.shadows = n == 0 ? ShadowQuality::Disable : (n < 3 ? ShadowQuality::HardOnly : ShadowQuality::All);
    l.shadowDistance = 15.0f + 25.0f * static_cast<float>(n);
    l.antiAliasing = n < 3 ? 0 : (n == 3 ? 2 : (n == 4 ? 4 : 8));
    l.anisotropicFiltering = n == 0 ? AnisotropicFiltering::Disable : AnisotropicFiltering::Enable;
    l.lodBias = 0.3f + 0.3f * static_cast<float>(n);
    l.masterTextureLimit = n == 0 ? 1 : 0;
    l.vSyncCount = n >= 2 ? 1 : 0;
    l.softParticles = n >= 3;
  }
  return levels;
}

// `names` repeats the level names so that names() can return a reference; it has to be rebuilt
// whenever `levels` changes. `active` is a copy, not a reference into `levels`.
struct State {
  std::vector<QualityLevel> levels = DefaultLevels();
  std::vector<std::string> names;
  int32_t current = 0;
  QualityLevel active;
};

State Initial() {
  State s;
  for (const auto& l : s.levels) s.names.push_back(l.name);
  // The index and the copied preset must name the same level, here and wherever either is set.
  s.current = 3;  // High
  s.active = s.levels[3];
  return s;
}

State& S() {
  static State state = Initial();
  // A static initialiser runs once, so the reset callback is registered a single time however
  // often S() is called.
  static const bool hooked = [] {
    OnEngineReset([] { QualitySettings::Reset(); });
    return true;
  }();
  (void)hooked;
  return state;
}

}  // namespace

const std::vector<std::string>& QualitySettings::names() { return S().names; }
int32_t QualitySettings::GetQualityLevel() { return S().current; }

void QualitySettings::SetQualityLevel(int32_t index, bool /*applyExpensiveChanges*/) {
  State& s = S();
  if (index < 0 || static_cast<size_t>(index) >= s.levels.size()) {
    Debug::LogError("QualitySettings: no quality level " + std::to_string(index));
    return;
  }
  s.current = index;
  s.active = s.levels[static_cast<size_t>(index)];
}

// Rejects an empty list before touching any state, so the old levels stay in use.
void QualitySettings::SetLevels(std::vector<QualityLevel> levels, int32_t current) {
  if (levels.empty()) {
    Debug::LogError("QualitySettings: at least one quality level is needed");
    return;
  }
  State& s = S();
  s.levels = std::move(levels);
  s.names.clear();
  for (const auto& l : s.levels) s.names.push_back(l.name);
  s.current = -1;
  // Clamping keeps the index valid, so this call always succeeds and replaces both the -1 above
  // and the old `active`. With three levels, a `current` of 7 selects index 2.
  SetQualityLevel(std::clamp(current, 0, static_cast<int32_t>(s.levels.size()) - 1));
}

int32_t QualitySettings::pixelLightCount() { return S().active.pixelLightCount; }
void QualitySettings::SetPixelLightCount(int32_t count) { S().active.pixelLightCount = std::max(count, 0); }
ShadowQuality QualitySettings::shadows() { return S().active.shadows; }
void QualitySettings::SetShadows(ShadowQuality quality) { S().active.shadows = quality; }
float QualitySettings::shadowDistance() { return S().active.shadowDistance; }
void QualitySettings::SetShadowDistance(float distance) { S().active.shadowDistance = std::max(distance, 0.0f); }
int32_t QualitySettings::antiAliasing() { return S().active.antiAliasing; }
void QualitySettings::SetAntiAliasing(int32_t samples) {
  // So 16 becomes 8, 6 becomes 4, and 1 or a negative count becomes 0.
  S().active.antiAliasing = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
}
AnisotropicFiltering QualitySettings::anisotropicFiltering() { return S().active.anisotropicFiltering; }
void QualitySettings::SetAnisotropicFiltering(AnisotropicFiltering mode) { S().active.anisotropicFiltering = mode; }
float QualitySettings::lodBias() { return S().active.lodBias; }
void QualitySettings::SetLodBias(float bias) { S().active.lodBias = bias; }
int32_t QualitySettings::maximumLODLevel() { return S().active.maximumLODLevel; }
void QualitySettings::SetMaximumLODLevel(int32_t level) { S().active.maximumLODLevel = std::max(level, 0); }
int32_t QualitySettings::masterTextureLimit() { return S().active.masterTextureLimit; }
void QualitySettings::SetMasterTextureLimit(int32_t limit) { S().active.masterTextureLimit = std::max(limit, 0); }
int32_t QualitySettings::vSyncCount() { return S().active.vSyncCount; }
void QualitySettings::SetVSyncCount(int32_t count) { S().active.vSyncCount = std::clamp(count, 0, 4); }
bool QualitySettings::softParticles() { return S().active.softParticles; }
void QualitySettings::SetSoftParticles(bool value) { S().active.softParticles = value; }

void QualitySettings::Reset() { S() = Initial(); }

}  // namespace engine
