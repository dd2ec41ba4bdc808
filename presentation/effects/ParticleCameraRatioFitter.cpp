/*
 * Fits a camera's viewport, orthographic size and height between the header and footer of a
 * canvas. Awake finds the camera and the canvas rect once, from the reference set by then.
 * OnEnable calls Fit when both flags are on, and Fit changes nothing while a reference, a rect or
 * the margins are missing.
 */
#include "presentation/effects/ParticleCameraRatioFitter.h"

#include <memory>

#include "core/GameUtils.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_TYPE(ParticleCameraRatioFitter, engine::Component);

ParticleCameraRatioFitter::Hooks& ParticleCameraRatioFitter::hooks() {
  static std::unique_ptr<Hooks> storage;
  // Runs on the first call only, so the reset callback is registered once; a call after a reset
  // builds new, empty hooks.
  static const bool hooked = (engine::OnEngineReset([] { storage.reset(); }), true);
  (void)hooked;
  if (!storage) storage = std::make_unique<Hooks>();
  return *storage;
}

void ParticleCameraRatioFitter::Awake() {
  myCamera = GetComponent<engine::Camera>();
  if (engine::Component* ref = uiRatioReference.get()) {
    if (engine::ui::Canvas* canvas = GameUtils::GetCanvas(ref->transform())) {
      canvasRect = engine::ui::RectTransform::Of(canvas->gameObject());
    }
  }
}

void ParticleCameraRatioFitter::OnEnable() {
  if (autoFit && fitterEnabled) Fit();
}

void ParticleCameraRatioFitter::Fit() {
  engine::Component* ref = uiRatioReference.get();
  if (myCamera == nullptr || ref == nullptr || canvasRect == nullptr) return;
  const std::optional<Margins> margins = hooks().margins ? hooks().margins(*ref) : std::nullopt;
  if (!margins) return;
  const float H = canvasRect->rect().height;
  if (!(H > 0.0f)) return;  // a canvas not laid out yet has nothing to fit between
  const float b = (margins->bottom + FOOTER_HEIGHT) / H;
  const float h = 1.0f - (margins->top + HEADER_HEIGHT) / H - b;
  myCamera->SetRect(engine::Rect{0.0f, b, 1.0f, h});
  myCamera->SetOrthographicSize(5.0f * h);
  engine::Vector3 p = transform()->position();
  // The viewport's centre, b + h/2, on a scale of -1 to 1: b = 0.1 and h = 0.8 give 0, and a
  // taller footer moves the camera up.
  p.y = 2.0f * b + h - 1.0f;
  transform()->SetPosition(p);
}

void ParticleCameraRatioFitter::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v.Field("uiRatioReference", uiRatioReference);
  v.Field("autoFit", autoFit);
  v.Field("fitterEnabled", fitterEnabled);
}
