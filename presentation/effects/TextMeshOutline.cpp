/*
 * Draws an outline by keeping a ring of coloured copies of a text mesh around the original. Awake
 * creates the copies as child objects, and Setup brings their text, style, colour and position in
 * line with the source. LateUpdate repeats Setup each frame, and other code can call it directly
 * when the result is needed at once.
 */
#include "presentation/effects/TextMeshOutline.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"

ENGINE_REGISTER_TYPE(TextMeshOutline, engine::Component);

void TextMeshOutline::Awake() {
  textMesh = GetComponent<engine::TextMesh>();
  meshRenderer = GetComponent<engine::MeshRenderer>();
  for (int32_t i = 0; i < SN; ++i) {
    engine::GameObject* copy = engine::GameObject::Create("outline", gameObject());
    copy->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    copy->SetLayer(gameObject()->layer());
    auto* renderer = copy->AddComponent<engine::MeshRenderer>();
    if (meshRenderer != nullptr) {
      renderer->SetSharedMaterial(meshRenderer->sharedMaterial());
      renderer->SetSortingLayerID(meshRenderer->sortingLayerID());
      renderer->SetSortingLayerName(meshRenderer->sortingLayerName());
    }
    renderer->SetShadowCastingMode(engine::ShadowCastingMode::Off);
    outlines_.push_back(copy->AddComponent<engine::TextMesh>());
  }
}

// Always asks for a visible outline, so the effect of a direct Setup(false) lasts until this next
// runs.
void TextMeshOutline::LateUpdate() { Setup(true); }

engine::Vector3 TextMeshOutline::GetOffset(int32_t i) {
  static constexpr float kOffsets[SN][2] = {{0, 1},  {0.5f, 1},   {1, 1},   {1, 0.5f},  {1, 0},  {1, -0.5f},
                                            {1, -1}, {0.5f, -1},  {0, -1},  {-0.5f, -1}, {-1, -1}, {-1, -0.5f},
                                            {-1, 0}, {-1, 0.5f}, {-1, 1}, {-0.5f, 1}};
  // Wraps any index into the table, negative ones too: 17 becomes 1, and -1 becomes (-1 + 16) % 16
  // = 15.
  const int32_t k = ((i % SN) + SN) % SN;
  return {kOffsets[k][0], kOffsets[k][1], 0.0f};
}

void TextMeshOutline::Setup(bool showOutline) {
  if (textMesh == nullptr) return;
  engine::Camera* cam = refCamera.get();
  // With a camera the offsets are added in screen space and so count in pixels; without one they
  // are added to the world position and count in world units.
  const engine::Vector3 screen = cam != nullptr ? cam->WorldToScreenPoint(transform()->position()) : transform()->position();
  const float alpha = textMesh->color.a;
  // Replaces any alpha the caller put in outlineColor. Squaring makes the outline fade faster than
  // the text: at a text alpha of 0.5 it has 0.25. Hidden copies stay in place with alpha 0.
  outlineColor.a = showOutline ? alpha * alpha : 0.0f;
  float size = pixelSize;
  // One side above the limit is enough, and the comparison is strict: at a limit of 1024, a width
  // of 1024 keeps the size and 1025 doubles it.
  if (resolutionDependant && (engine::Screen::width() > doubleResolution || engine::Screen::height() > doubleResolution)) {
    size *= 2.0f;
  }
  for (int32_t i = 0; i < static_cast<int32_t>(outlines_.size()); ++i) {
    engine::TextMesh* copy = outlines_[static_cast<size_t>(i)];
    copy->color = outlineColor;
    copy->text = textMesh->text;
    copy->alignment = textMesh->alignment;
    copy->anchor = textMesh->anchor;
    copy->characterSize = textMesh->characterSize;
    copy->font = textMesh->font;
    copy->fontSize = textMesh->fontSize;
    copy->fontStyle = textMesh->fontStyle;
    copy->richText = textMesh->richText;
    copy->tabSize = textMesh->tabSize;
    copy->lineSpacing = textMesh->lineSpacing;
    copy->offsetZ = textMesh->offsetZ;
    const engine::Vector3 point = screen + GetOffset(i) * size;
    engine::Transform* t = copy->transform();
    t->SetPosition(cam != nullptr ? cam->ScreenToWorldPoint(point) : point);
    engine::Vector3 local = t->localPosition();
    // Setting the world position also changed the local depth, so the depth is put back last; it
    // keeps the copies at a fixed distance from the text.
    local.z = textDepth;
    t->SetLocalPosition(local);
    if (meshRenderer != nullptr) {
      if (auto* r = copy->GetComponent<engine::MeshRenderer>()) {
        // Read again on each call because the source's material can change after Awake, as
        // TextToTexture does for each request.
        r->SetSharedMaterial(meshRenderer->sharedMaterial());
        r->SetSortingLayerID(meshRenderer->sortingLayerID());
      }
    }
  }
}

void TextMeshOutline::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v.Field("refCamera", refCamera);
  v.Field("pixelSize", pixelSize);
  v.Field("outlineColor", outlineColor);
  v.Field("resolutionDependant", resolutionDependant);
  v.Field("doubleResolution", doubleResolution);
  v.Field("textDepth", textDepth);
}
