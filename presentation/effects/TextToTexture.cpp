/*
 * Draws a short text into a render texture with a dedicated camera, using either a plain text mesh
 * or a rich-text label. Both RenderText overloads follow the same path: cut the text, apply the
 * request's style, settle the size, copy the base texture, render, then blank and hide the text
 * object. The camera, mesh and label are reused between requests, so each call has to set the
 * state it depends on. The size that was used is kept in lastFontSize_ and lastCharacterSize_.
 */
#include "presentation/effects/TextToTexture.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/CurvedText.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Font.h"
#include "platform/Utf8.h"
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

void TextToTexture::RichTextData::Fields(engine::FieldVisitor& v) {
  v.Field("fontAsset", fontAsset);
  v.Field("fontMaterial", fontMaterial);
  v.Field("fontStyle", fontStyle);
  v.Field("fontSize", fontSize);
  v.Field("minFontSize", minFontSize);
  v.Field("useVerticalOffsets", useVerticalOffsets);
  v.Field("verticalOffsets", verticalOffsets);
  v.Field("curvedText", curvedText);
  v.Field("curve", curve);
  v.Field("curveScales", curveScales);
}

void TextToTexture::Awake() { Initialize(); }

void TextToTexture::Initialize() {
  // The camera and mesh stay inactive between requests, so they don't draw into the scene by
  // themselves.
  if (engine::Camera* cam = renderCamera.get()) cam->gameObject()->SetActive(false);
  if (engine::TextMesh* mesh = textMesh.get()) mesh->gameObject()->SetActive(false);
  if (engine::RichTextLabel* label = richTextLabel.get()) {
    // Both are looked up on the label itself and may be missing; the rich-text path checks each
    // before use.
    richTextRenderer = engine::Ref<engine::Renderer>(label->GetComponent<engine::Renderer>());
    curvedRichText = engine::Ref<engine::CurvedText>(label->GetComponent<engine::CurvedText>());
  }
}

std::string TextToTexture::Cut(const Request& request) {
  const TextRenderDefinition& def = request.textDefinition;
  // A negative limit counts as 0 and gives an empty text. The request's own limit applies only
  // with the advanced settings on.
  const auto maxChars = static_cast<size_t>(std::max(
      def.changeAdvancedSettings ? def.maxNumberOfCharacters : TextRenderDefinition::DEFAULT_MAX_NUMBER_OF_CHARACTER,
      0));
  // Counted in characters, so an accented name is never cut inside a character.
  size_t end = 0;
  // The loop counts code points while end moves in bytes: with a limit of 3, "Élodie" gives end =
  // 4, since É takes two bytes, and the result is "Élo".
  for (size_t count = 0; count < maxChars && end < request.text.size(); ++count) {
    platform::Utf8::DecodeCodePoint(request.text, end);
  }
  return request.text.substr(0, end);
}

// Has to come before the camera renders, so that the text lands on top of the base picture.
// Without a base texture the target is left alone.
void TextToTexture::BlitBase(const Request& request) {
  if (request.baseTexture) TextureBlitter::Blit(request.renderTexture, request.baseTexture, request.blitMaterial, true);
}

// Finds the largest font size whose text fits widthBound, allowing the character size to shrink a
// little first. The sizes must not be empty and are expected in ascending order. The result is
// also left in the mesh, as its fontSize and characterSize.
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
  // Natural width of the text at each font size, with the character size unshrunk; the next loop
  // uses these as the point where a smaller font takes over.
  for (size_t i = 0; i < n; ++i) {
    mesh.fontSize = sizes[i];
    widths[i] = measure();
  }
  // Goes from the largest size down to index 1; index 0 has no smaller neighbour and is handled
  // after the loop. With a single size the loop is skipped.
  for (size_t i = n - 1; i >= 1; --i) {
    mesh.fontSize = sizes[i];
    mesh.characterSize = base;
    float w = base;
    for (int32_t step = 0; step < kMaxFitSteps; ++step) {
      // Once shrinking has made this size no wider than the next smaller one at full character
      // size, the smaller font is tried instead.
      if (measure() <= widths[i - 1]) break;
      mesh.characterSize = w;
      const float width = measure();
      // Each pass takes off 2%. With a natural width of 200 and a bound of 190 the widths are
      // about 200, 196, 192.1 and 188.2, so the fourth fits. The mesh keeps the character size
      // that was measured, not the already reduced w.
      w *= 0.98f;
      if (width <= def.widthBound) return sizes[i];
    }
  }
  mesh.fontSize = sizes[0];
  float w = base;
  // The smallest size can only be shrunk. If the step limit runs out, the text keeps the last size
  // tried, still too wide, and a warning is logged.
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
  // Text, font and style must all be on the mesh before Fit, which works by measuring it.
  mesh->text = Cut(request);

  float outlineScale = 1.0f;
  if (!def.fontSizes.empty()) {
    const int32_t chosen = Fit(*mesh, def);
    // Outlines shrink with the font: a chosen size of 20 out of a largest of 40 halves their pixel
    // size. A largest size of 0 would divide by zero, so the scale stays 1.
    outlineScale = def.fontSizes.back() != 0 ? static_cast<float>(chosen) / static_cast<float>(def.fontSizes.back()) : 1.0f;
  }
  lastFontSize_ = mesh->fontSize;
  lastCharacterSize_ = mesh->characterSize;

  BlitBase(request);
  cam->SetTargetTexture(request.renderTexture);
  mesh->gameObject()->SetActive(true);

  // References set in the scene come first. Missing ones are filled by component order, the first
  // outline being the inner and the second the outer.
  if (!innerOutline || !outerOutline) {
    std::vector<TextMeshOutline*> found = mesh->gameObject()->GetComponents<TextMeshOutline>();
    if (!innerOutline && !found.empty()) innerOutline = engine::Ref<TextMeshOutline>(found[0]);
    if (!outerOutline && found.size() > 1) outerOutline = engine::Ref<TextMeshOutline>(found[1]);
  }
  if (TextMeshOutline* inner = innerOutline.get()) {
    inner->pixelSize = outlineScale * def.outlineSize;
    inner->outlineColor = def.outlineColor;
    // Called directly because the camera renders within this same call and cannot wait for the
    // outline's LateUpdate.
    inner->Setup(def.showOutline);
  }
  if (TextMeshOutline* outer = outerOutline.get()) {
    outer->pixelSize = outlineScale * def.outerOutlineSize;
    outer->outlineColor = def.outerOutlineColor;
    outer->Setup(def.showOuterOutline);
  }

  cam->Render();
  // Detaches the caller's texture, so a later render by this camera does not draw into it.
  cam->SetTargetTexture(nullptr);
  mesh->text.clear();
  mesh->color = engine::Color::clear();
  mesh->gameObject()->SetActive(false);
  return mesh->text;
}

std::string TextToTexture::RenderText(const RichTextRequest& request) {
  engine::Camera* cam = renderCamera.get();
  engine::RichTextLabel* label = richTextLabel.get();
  if (cam == nullptr || label == nullptr) {
    engine::Debug::LogError("TextToTexture: no camera or rich-text label to render with");
    return {};
  }
  const TextRenderDefinition& def = request.textDefinition;
  const RichTextData& data = request.richTextData;
  cam->SetOrthographicSize(request.textPosition.cameraSize);
  label->text = Cut(request);
  // Counts the characters left after the cut, not bytes, because the vertical offset is chosen by
  // text length.
  const auto length = static_cast<int32_t>(engine::ui::DecodeUtf8(label->text).size());

  const float y = data.useVerticalOffsets
                      ? engine::ValueForCount(data.verticalOffsets, length, request.textPosition.offset.y)
                      : request.textPosition.offset.y;
  // The offset goes to the label's parent, so the label's own local position is untouched.
  if (engine::Transform* parent = richTextParent.get()) {
    parent->SetLocalPosition({request.textPosition.offset.x, y, 0.0f});
  }

  if (engine::Renderer* renderer = richTextRenderer.get()) renderer->SetSharedMaterial(def.fontMaterial);
  label->lineSpacing = def.changeAdvancedSettings ? def.lineSpacing : TextRenderDefinition::DEFAULT_LINE_SPACING;
  label->gameObject()->SetActive(false);
  label->gameObject()->SetActive(true);
  label->font = data.fontAsset;

  // Keeps the minimum between 0 and the font size; the inner max keeps the upper limit from
  // falling below the lower one, which std::clamp requires. A minimum of 50 with a size of 40
  // becomes 40, and automatic sizing is then turned off.
  const float minSize = std::clamp(data.minFontSize, 0.0f, std::max(data.fontSize, 0.0f));
  label->fontSize = data.fontSize;
  if (minSize == data.fontSize) {
    label->enableAutoSizing = false;
  } else {
    label->enableAutoSizing = true;
    label->fontSizeMin = minSize;
    label->fontSizeMax = data.fontSize;
  }
  label->fontStyle = data.fontStyle;
  label->richText = def.changeAdvancedSettings ? def.enableRichText : TextRenderDefinition::DEFAULT_ENABLE_RICH_TEXT;

  // A material of its own brings its own look, so the label is tinted white to leave those colours
  // unchanged, and the definition's colour and outline are not applied.
  if (data.fontMaterial) {
    label->fontSharedMaterial = data.fontMaterial;
    label->color = engine::Color::white();
  } else {
    label->color = def.color;
    if (def.showOutline) {
      label->outlineWidth = def.outlineSize;
      label->outlineColor = def.outlineColor;
    } else {
      // The label is reused, so an outline colour from an earlier request has to be cleared.
      label->outlineColor = engine::Color::clear();
    }
  }

  label->gameObject()->SetActive(true);
  if (engine::CurvedText* curved = curvedRichText.get()) {
    // Set both ways, because the label may still be curved from the previous request.
    curved->SetEnabled(data.curvedText);
    if (data.curvedText) {
      curved->Setup(data.curve, data.curveScales);
      curved->CurveText();
    }
  }
  // With automatic sizing this is the size the label settled on, cut down to a whole number. It is
  // read before the text is cleared.
  lastFontSize_ = static_cast<int32_t>(label->fontSizeUsed());
  lastCharacterSize_ = 1.0f;

  BlitBase(request);
  cam->SetTargetTexture(request.renderTexture);
  // Initialize left the camera object inactive; it is on just for this one render.
  cam->gameObject()->SetActive(true);
  cam->Render();
  cam->SetTargetTexture(nullptr);
  cam->gameObject()->SetActive(false);
  label->text.clear();
  label->color = engine::Color::clear();
  label->gameObject()->SetActive(false);
  return label->text;
}

// The renderer and curve references are not listed, because Initialize looks them up from
// richTextLabel.
void TextToTexture::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v.Field("renderCamera", renderCamera);
  v.Field("textMesh", textMesh);
  v.Field("innerOutline", innerOutline);
  v.Field("outerOutline", outerOutline);
  v.Field("richTextParent", richTextParent);
  v.Field("richTextLabel", richTextLabel);
}
