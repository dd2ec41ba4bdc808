/*
 * Draws a stored path on a line renderer and fades it by rewriting the alpha of the line's two end
 * colours. Points go in directly or through a cache, and Show then fits the texture to them and
 * switches the component on. From there Update moves currentAlpha toward DesiredShowIntensity or
 * toward zero, as shouldBeVisible says. Hide only flips that flag and leaves the fading to Update,
 * while ClearAndHide cuts the line off at once.
 */
#include "match/striker/GhostLineRenderer.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

ENGINE_REGISTER_TYPE(GhostLineRenderer, engine::Component);

void GhostLineRenderer::Awake() {
  if (!myLineRenderer) Initialize();
}

void GhostLineRenderer::Initialize() {
  myLineRenderer = GetComponent<engine::LineRenderer>();
  if (myLineRenderer) {
    // The line's own colours are kept here because ApplyAlpha overwrites them; red, green and blue
    // are taken from these copies from then on.
    startColor = myLineRenderer->startColor();
    endColor = myLineRenderer->endColor();
  }
  cachedPositions.reset();
}

engine::LineRenderer* GhostLineRenderer::Line() {
  if (!myLineRenderer) Initialize();
  return myLineRenderer.get();
}

void GhostLineRenderer::SetData(const std::vector<engine::Vector3>& positions) {
  if (engine::LineRenderer* line = Line()) line->SetPositions(positions);
}

void GhostLineRenderer::CacheData(std::vector<engine::Vector3> positions) { cachedPositions = std::move(positions); }

void GhostLineRenderer::SetCachedData() {
  // An empty cache still counts as a cache and empties the line; with no cache at all the line
  // keeps its points.
  if (cachedPositions) SetData(*cachedPositions);
}

void GhostLineRenderer::Show() {
  // The repeat is computed from the points the line holds now, so set them before calling Show.
  SetTiling();
  shouldBeVisible = true;
  SetEnabled(true);
  if (engine::LineRenderer* line = Line()) line->SetEnabled(true);
}

void GhostLineRenderer::Hide() { shouldBeVisible = false; }

void GhostLineRenderer::ClearAndHide() {
  shouldBeVisible = false;
  SetEnabled(false);
  if (engine::LineRenderer* line = Line()) {
    line->SetEnabled(false);
    line->SetPositionCount(0);
  }
  ApplyAlpha();
  cachedPositions = std::vector<engine::Vector3>{};
  currentAlpha = 0;
}

float GhostLineRenderer::Tiling(const std::vector<engine::Vector3>& points) {
  // Squared distances, as the curve was fitted to them.
  float s = 0;
  // One segment of 0.03 gives s = 0.0009 * 10000 = 9 and a repeat of about 9.285. The same stretch
  // cut into three equal segments gives only s = 3, so the point spacing matters as well as the
  // length.
  for (size_t i = 1; i < points.size(); ++i) s += (points[i] - points[i - 1]).sqrMagnitude() * 10000.0f;
  return 3.385773f + 0.6884609f * s - 0.003729076f * s * s + 0.000007587512f * s * s * s;
}

void GhostLineRenderer::SetTiling() {
  engine::LineRenderer* line = Line();
  if (line == nullptr) return;
  if (std::shared_ptr<engine::Material> material = line->sharedMaterial())
    material->SetMainTextureScale(engine::Vector2{Tiling(line->GetPositions()), 1});
}

void GhostLineRenderer::ApplyAlpha() {
  engine::LineRenderer* line = Line();
  if (line == nullptr) return;
  line->SetStartColor(engine::Color{startColor.r, startColor.g, startColor.b, currentAlpha});
  line->SetEndColor(engine::Color{endColor.r, endColor.g, endColor.b, currentAlpha});
}

void GhostLineRenderer::Update() {
  const float dt = engine::Time::deltaTime();
  if (shouldBeVisible) {
    if (currentAlpha < DesiredShowIntensity) {
      currentAlpha = std::min(DesiredShowIntensity, currentAlpha + dt * ShowSpeed);
      ApplyAlpha();
    }
    return;
  }
  if (currentAlpha > 0) {
    currentAlpha -= dt * ShowSpeed;
    if (currentAlpha < 0) {
      currentAlpha = 0;
      SetEnabled(false);
      if (engine::LineRenderer* line = Line()) line->SetEnabled(false);
    }
    ApplyAlpha();
  }
}

void GhostLineRenderer::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("DesiredShowIntensity", DesiredShowIntensity);
  v.Field("ShowSpeed", ShowSpeed);
}
