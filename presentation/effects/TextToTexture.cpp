#include "presentation/effects/TextToTexture.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "presentation/effects/TextMeshOutline.h"
#include "presentation/stage/TextureBlitter.h"

ENGINE_REGISTER_TYPE(TextToTexture, engine::Component);

void TextToTexture::TextRenderPosition::Fields(engine::FieldVisitor& v) {
  v.Field("cameraSize", cameraSize);
  v.Field("offset", offset);
  v.Field("anchor", anchor);
}

void TextToTexture::TextRenderDefinition::Fields(engine::FieldVisitor& v) {
  v.Field("changeAdvancedSettings", changeAdvancedSettings);
  v.Field("characterSize", characterSize);
  v.Field("lineSpacing", lineSpacing);
  v.Field("alignment", alignment);
  v.Field("tabSize", tabSize);
  v.Field("widthBound", widthBound);
  v.Field("fontSizes", fontSizes);
  v.Field("maxNumberOfCharacters", maxNumberOfCharacters);
  v.Field("fontStyle", fontStyle);
  v.Field("enableRichText", enableRichText);
  v.Field("fontMaterial", fontMaterial);
  v.Field("font", font);
  v.Field("color", color);
  v.Field("showOutline", showOutline);
  v.Field("outlineSize", outlineSize);
  v.Field("outlineColor", outlineColor);
  v.Field("showOuterOutline", showOuterOutline);
  v.Field("outerOutlineSize", outerOutlineSize);
  v.Field("outerOutlineColor", outerOutlineColor);
}

void TextToTexture::Awake() { Initialize(); }

void TextToTexture::Initialize() {
  if (engine::Camera* cam = renderCamera.get()) cam->gameObject()->SetActive(false);
  if (engine::TextMesh* mesh = textMesh.get()) mesh->gameObject()->SetActive(false);
}

int32_t TextToTexture::Fit(engine::TextMesh& mesh, const TextRenderDefinition& def) {
  const std::vector<int32_t>& sizes = def.fontSizes;
  const size_t n = sizes.size();
  const float base = def.characterSize;
  if (!(def.widthBound > 0.0f)) {
    // Nothing is narrow enough for a bound of zero: keep the largest size unfitted.
    engine::Debug::LogWarning("TextToTexture: widthBound " + std::to_string(def.widthBound) +
                              " is not positive, the text is not fitted");
    mesh.fontSize = sizes.back();
    return sizes.back();
  }
  const auto measure = [&mesh] { return mesh.bounds().size().x; };
  std::vector<float> widths(n);
  mesh.characterSize = base;
  for (size_t i = 0; i < n; ++i) {
    mesh.fontSize = sizes[i];
    widths[i] = measure();
  }
  for (size_t i = n - 1; i >= 1; --i) {
    mesh.fontSize = sizes[i];
    mesh.characterSize = base;
    float w = base;
    for (int32_t step = 0; step < kMaxFitSteps; ++step) {
      if (measure() <= widths[i - 1]) break;
      mesh.characterSize = w;
      const float width = measure();
      w *= 0.98f;
      if (width <= def.widthBound) return sizes[i];
    }
  }
  mesh.fontSize = sizes[0];
  float w = base;
  for (int32_t step = 0; step < kMaxFitSteps; ++step) {
    mesh.characterSize = w;
    const float width = measure();
    w *= 0.98f;
    if (width <= def.widthBound) return sizes[0];
  }
  engine::Debug::LogWarning("TextToTexture: \"" + mesh.text + "\" does not fit " + std::to_string(def.widthBound));
  return sizes[0];
}

std::string TextToTexture::RenderText(const Request& request) {
  engine::Camera* cam = renderCamera.get();
  engine::TextMesh* mesh = textMesh.get();
  if (cam == nullptr || mesh == nullptr) {
    engine::Debug::LogError("TextToTexture: no camera or text mesh to render with");
    return {};
  }
  const TextRenderDefinition& def = request.textDefinition;
  cam->SetOrthographicSize(request.textPosition.cameraSize);
  mesh->transform()->SetLocalPosition({request.textPosition.offset.x, request.textPosition.offset.y, 0.0f});
  mesh->anchor = request.textPosition.anchor;

  mesh->characterSize = def.characterSize;
  mesh->alignment = def.alignment;
  mesh->fontStyle = def.fontStyle;
  if (auto* renderer = mesh->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(def.fontMaterial);
  mesh->font = def.font;
  mesh->color = def.color;
  mesh->lineSpacing = def.changeAdvancedSettings ? def.lineSpacing : TextRenderDefinition::DEFAULT_LINE_SPACING;
  mesh->tabSize = def.changeAdvancedSettings ? def.tabSize : TextRenderDefinition::DEFAULT_TAB_SIZE;
  mesh->richText = def.changeAdvancedSettings ? def.enableRichText : TextRenderDefinition::DEFAULT_ENABLE_RICH_TEXT;
  const int32_t maxChars =
      def.changeAdvancedSettings ? def.maxNumberOfCharacters : TextRenderDefinition::DEFAULT_MAX_NUMBER_OF_CHARACTER;
  mesh->text = request.text.size() > static_cast<size_t>(std::max(maxChars, 0))
                   ? request.text.substr(0, static_cast<size_t>(std::max(maxChars, 0)))
                   : request.text;

  float outlineScale = 1.0f;
  if (!def.fontSizes.empty()) {
    const int32_t chosen = Fit(*mesh, def);
    outlineScale = def.fontSizes.back() != 0 ? static_cast<float>(chosen) / static_cast<float>(def.fontSizes.back()) : 1.0f;
  }
  lastFontSize_ = mesh->fontSize;
  lastCharacterSize_ = mesh->characterSize;

  if (request.baseTexture) TextureBlitter::Blit(request.renderTexture, request.baseTexture, request.blitMaterial, true);
  cam->SetTargetTexture(request.renderTexture);
  mesh->gameObject()->SetActive(true);

  if (!innerOutline || !outerOutline) {
    std::vector<TextMeshOutline*> found = mesh->gameObject()->GetComponents<TextMeshOutline>();
    if (!innerOutline && !found.empty()) innerOutline = engine::Ref<TextMeshOutline>(found[0]);
    if (!outerOutline && found.size() > 1) outerOutline = engine::Ref<TextMeshOutline>(found[1]);
  }
  if (TextMeshOutline* inner = innerOutline.get()) {
    inner->pixelSize = outlineScale * def.outlineSize;
    inner->outlineColor = def.outlineColor;
    inner->Setup(def.showOutline);
  }
  if (TextMeshOutline* outer = outerOutline.get()) {
    outer->pixelSize = outlineScale * def.outerOutlineSize;
    outer->outlineColor = def.outerOutlineColor;
    outer->Setup(def.showOuterOutline);
  }

  cam->Render();
  cam->SetTargetTexture(nullptr);
  mesh->text.clear();
  mesh->color = engine::Color::clear();
  mesh->gameObject()->SetActive(false);
  return mesh->text;
}

void TextToTexture::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v.Field("renderCamera", renderCamera);
  v.Field("textMesh", textMesh);
  v.Field("innerOutline", innerOutline);
  v.Field("outerOutline", outerOutline);
}
