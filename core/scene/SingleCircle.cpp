/*
 * Controls a round target whose rings, glow and hit effect are drawn through material properties.
 * Initialize must come first: it scales the object to the largest radius and stores each ring as a
 * fraction of it, and later radius and glow changes rely on those fractions. Rings are numbered
 * from 1 at the outside. SetHole either starts a routine that animates the hole and its waves over
 * several frames, or puts the effect back to its start values.
 */
#include "core/scene/SingleCircle.h"

#include <string>

#include "core/qrt/QRTEasing.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Random.h"

using QRT::Math::QRTEasing;

void SingleCircle::Awake() {
  // Its own copy: the next target may have fewer rings than this one.
  if (engine::Renderer* renderer = meshRenderer.get()) materialRef = renderer->material();
}

// Returns the shared material, so a tint set through it shows on everything else that uses the
// same material. Null without a renderer.
engine::Material* SingleCircle::GlowMaterial() const {
  engine::Renderer* renderer = glowRenderer.get();
  return renderer != nullptr ? renderer->sharedMaterial().get() : nullptr;
}

// Expects the radii in ascending order, because the last one is taken as the largest and becomes
// the divisor for the rest. An empty list or a last radius of 0 is logged and refused before
// anything changes.
bool SingleCircle::Initialize(const std::vector<float>& radiuses) {
  if (radiuses.empty() || radiuses.back() == 0) {
    engine::Debug::LogError("SingleCircle " + name() + ": rings need a largest radius above 0");
    return false;
  }
  maxSize = radiuses.back();
  transform()->SetLocalScale(engine::Vector3(maxSize, maxSize, 1));
  // Matches ring 1, whose fraction is 1, so the glow starts at baseScale with the first glow
  // colour.
  if (engine::Transform* glow = glowTransform.get()) glow->SetLocalScale(engine::Vector3(baseScale, baseScale, 1));
  if (engine::Material* glow = GlowMaterial(); glow != nullptr && !glowColors.empty()) {
    glow->SetColor("_TintColor", glowColors[0]);
  }
  const size_t n = radiuses.size();
  for (size_t i = 0; i < n; ++i) {
    // Numbers the rings from the outside in. Radii {1, 2, 4} give _Diameter3 = 0.25, _Diameter2 =
    // 0.5 and _Diameter1 = 1.
    if (materialRef) materialRef->SetFloat("_Diameter" + std::to_string(n - i), radiuses[i] / maxSize);
  }
  SetHole(engine::Vector3(0, 0, 0), 0);
  return true;
}

// The radius is in the same units as those given to Initialize: with a largest radius of 4, a
// radius of 3 is stored as 0.75. Before Initialize maxSize may be 0, and the check avoids dividing
// by it.
void SingleCircle::SetRadius(int32_t index, float radius) {
  if (materialRef && maxSize != 0) materialRef->SetFloat("_Diameter" + std::to_string(index), radius / maxSize);
}

void SingleCircle::SetColor(int32_t index, engine::Color colour) {
  if (materialRef) materialRef->SetColor("_Color" + std::to_string(index), colour);
}

// Reads the ring's current fraction back from the material, so the glow follows earlier SetRadius
// calls. With forceZero the glow shrinks to nothing but still takes the ring's colour. An index
// outside glowColors leaves the tint as it was.
void SingleCircle::SetGlow(int32_t index, bool forceZero) {
  const float diameter = materialRef ? materialRef->GetFloat("_Diameter" + std::to_string(index)) : 0.0f;
  const float s = forceZero ? 0.0f : diameter * baseScale;
  if (engine::Transform* glow = glowTransform.get()) glow->SetLocalScale(engine::Vector3(s, s, 1));
  if (index >= 1 && index <= static_cast<int32_t>(glowColors.size())) {
    if (engine::Material* glow = GlowMaterial()) glow->SetColor("_TintColor", glowColors[static_cast<size_t>(index - 1)]);
  }
}

void SingleCircle::SetHole(engine::Vector3 worldPoint, float scale) {
  // The shader offset is in the target's own space, so the world point is converted first.
  const engine::Vector3 local = transform()->InverseTransformPoint(worldPoint);
  if (scale > 0) {
    StartRoutine(HoleAnimation(local.x, local.y, scale));
    return;
  }
  if (materialRef) materialRef->SetVector("_HoleOffset", engine::Vector4(10, 10, 0, 0));
  ResetShaderProp();
}

void SingleCircle::ResetShaderProp() {
  if (!materialRef) return;
  materialRef->SetFloat("_HoleDisplAmount", holeDisplAmountStart);
  materialRef->SetFloat("_BigWaveAmount", bigWaveAmountStart);
  materialRef->SetFloat("_WaveAmount", waveAmountStart);
  materialRef->SetFloat("_WaveSpeed", waveSpeedStart);
}

engine::Routine SingleCircle::HoleAnimation(float posX, float posY, float scale) {
  // The coroutine holds its own reference, which keeps the material alive across the frames it
  // waits.
  std::shared_ptr<engine::Material> material = materialRef;
  if (!material) co_return;
  material->SetVector("_HoleOffset", engine::Vector4(posX, posY, 0, 0));
  material->SetFloat("_HoleScale", scale);
  material->SetFloat("_HoleRotation", engine::Random::Range(0.0f, 6.0f));
  ResetShaderProp();
  float t = 0;
  bool running = true;
  // Each property runs on its own duration, and the loop goes on while at least one is still
  // within it. With durations of 0.5 and 2, the first stops changing after 0.5 while the second
  // continues until t passes 2.
  while (running) {
    running = false;
    if (t <= holeDisplAmountTime) {
      material->SetFloat("_HoleDisplAmount", QRTEasing::EaseOutQuad(t, holeDisplAmountStart,
                                                                    holeDisplAmountEnd - holeDisplAmountStart,
                                                                    holeDisplAmountTime));
      running = true;
    }
    // The big wave rises in the first third of its time and falls back in the rest. With a time of
    // 3 it climbs from 0 to 1 and returns from 1 to 3.
    const float b = bigWaveAmountTime / 3.0f;
    if (t <= b) {
      material->SetFloat("_BigWaveAmount",
                         QRTEasing::EaseOutQuad(t, bigWaveAmountStart, bigWaveAmountEnd - bigWaveAmountStart, b));
      running = true;
    } else if (t <= bigWaveAmountTime) {
      // Time is counted from the peak here, and start and end are swapped, so the curve picks up
      // at the value the rise leads to.
      material->SetFloat("_BigWaveAmount", QRTEasing::EaseOutQuad(t - b, bigWaveAmountEnd,
                                                                  bigWaveAmountStart - bigWaveAmountEnd,
                                                                  bigWaveAmountTime - b));
      running = true;
    }
    if (t <= waveAmountTime) {
      material->SetFloat("_WaveAmount",
                         QRTEasing::EaseOutQuad(t, waveAmountStart, waveAmountEnd - waveAmountStart, waveAmountTime));
      running = true;
    }
    if (t <= waveSpeedTime) {
      material->SetFloat("_WaveSpeed",
                         QRTEasing::EaseOutQuad(t, waveSpeedStart, waveSpeedEnd - waveSpeedStart, waveSpeedTime));
      running = true;
    }
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
}

// maxSize and materialRef aren't listed, as Initialize and Awake set them at run time.
void SingleCircle::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("meshRenderer", meshRenderer);
  v.Field("glowRenderer", glowRenderer);
  v.Field("glowTransform", glowTransform);
  v.Field("glowColors", glowColors);
  v.Field("baseScale", baseScale);
  v.Field("holeDisplAmountStart", holeDisplAmountStart);
  v.Field("holeDisplAmountEnd", holeDisplAmountEnd);
  v.Field("holeDisplAmountTime", holeDisplAmountTime);
  v.Field("bigWaveAmountStart", bigWaveAmountStart);
  v.Field("bigWaveAmountEnd", bigWaveAmountEnd);
  v.Field("bigWaveAmountTime", bigWaveAmountTime);
  v.Field("waveAmountStart", waveAmountStart);
  v.Field("waveAmountEnd", waveAmountEnd);
  v.Field("waveAmountTime", waveAmountTime);
  v.Field("waveSpeedStart", waveSpeedStart);
  v.Field("waveSpeedEnd", waveSpeedEnd);
  v.Field("waveSpeedTime", waveSpeedTime);
}

ENGINE_REGISTER_TYPE(SingleCircle, engine::Component);
