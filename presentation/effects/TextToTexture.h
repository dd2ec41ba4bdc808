#pragma once
// Writes a text (a name on a shirt, a number on shorts) into a render
// texture: laid out with a 3D text mesh, shrunk to fit a width across font
// sizes, outlined, and rendered by a private orthographic camera over a
// base texture blitted first.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/RichTextLabel.h"
#include "engine/render/TextMesh.h"

namespace engine {
class Camera;
class CurvedText;
class Material;
class RenderTexture;
class Renderer;
class Texture;
class Transform;
}  // namespace engine

class TextMeshOutline;

class TextToTexture : public engine::Behaviour {
 public:
  struct TextRenderPosition {
    float cameraSize = 1.0f;
    engine::Vector2 offset;
    engine::ui::TextAnchor anchor = engine::ui::TextAnchor::MiddleCenter;
    TextRenderPosition Clone() const { return *this; }
    void Fields(engine::FieldVisitor& v);
  };

  struct TextRenderDefinition {
    static constexpr float DEFAULT_LINE_SPACING = 1.66f;
    static constexpr float DEFAULT_TAB_SIZE = 0.66f;
    static constexpr int32_t DEFAULT_MAX_NUMBER_OF_CHARACTER = 18;
    static constexpr bool DEFAULT_ENABLE_RICH_TEXT = false;

    bool changeAdvancedSettings = false;
    float characterSize = 1.0f;
    float lineSpacing = DEFAULT_LINE_SPACING;
    engine::TextAlignment alignment = engine::TextAlignment::Center;
    float tabSize = DEFAULT_TAB_SIZE;
    float widthBound = 0.0f;
    std::vector<int32_t> fontSizes;
    int32_t maxNumberOfCharacters = DEFAULT_MAX_NUMBER_OF_CHARACTER;
    engine::ui::FontStyle fontStyle = engine::ui::FontStyle::Normal;
    bool enableRichText = DEFAULT_ENABLE_RICH_TEXT;
    std::shared_ptr<engine::Material> fontMaterial;
    std::shared_ptr<engine::ui::Font> font;
    engine::Color color = engine::Color::white();
    bool showOutline = false;
    float outlineSize = 1.0f;
    engine::Color outlineColor = engine::Color::black();
    bool showOuterOutline = false;
    float outerOutlineSize = 1.0f;
    engine::Color outerOutlineColor = engine::Color::black();

    TextRenderDefinition Clone() const { return *this; }
    void Fields(engine::FieldVisitor& v);
  };

  struct Request {
    std::shared_ptr<engine::RenderTexture> renderTexture;
    std::shared_ptr<engine::Texture> baseTexture;
    std::shared_ptr<engine::Material> blitMaterial;
    std::string text;
    TextRenderPosition textPosition;
    TextRenderDefinition textDefinition;
  };

  // The rich-text settings of a font's conversion (with the kit's data).
  struct RichTextData {
    std::shared_ptr<engine::ui::Font> fontAsset;
    std::shared_ptr<engine::Material> fontMaterial;  // optional
    engine::ui::FontStyle fontStyle = engine::ui::FontStyle::Normal;
    float fontSize = 36.0f;
    float minFontSize = 0.0f;
    bool useVerticalOffsets = false;
    std::vector<engine::CountedValue> verticalOffsets;
    bool curvedText = false;
    engine::AnimationCurve curve;
    std::vector<engine::CountedValue> curveScales;
    void Fields(engine::FieldVisitor& v);
  };

  struct RichTextRequest : Request {
    RichTextData richTextData;
  };
  using TmpRequest = RichTextRequest;

  // Shrink steps allowed before the fitting gives up on a text.
  static constexpr int32_t kMaxFitSteps = 2000;

  engine::Ref<engine::Camera> renderCamera;
  engine::Ref<engine::TextMesh> textMesh;
  engine::Ref<TextMeshOutline> innerOutline;
  engine::Ref<TextMeshOutline> outerOutline;
  engine::Ref<engine::Transform> richTextParent;
  engine::Ref<engine::RichTextLabel> richTextLabel;
  // Found on the label by Initialize.
  engine::Ref<engine::Renderer> richTextRenderer;
  engine::Ref<engine::CurvedText> curvedRichText;

  void Initialize();
  // Renders now; returns what is left on the text mesh (always empty).
  std::string RenderText(const Request& request);
  // The same with the rich-text label; returns what is left on it (always empty).
  std::string RenderText(const RichTextRequest& request);

  // What the last render chose (for callers that check the fit).
  int32_t lastFontSize() const { return lastFontSize_; }
  float lastCharacterSize() const { return lastCharacterSize_; }

  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;

 private:
  // Shrinks the text across the font sizes; the size it ended at.
  int32_t Fit(engine::TextMesh& mesh, const TextRenderDefinition& def);
  // The request's text cut to the definition's maximum length.
  static std::string Cut(const Request& request);
  static void BlitBase(const Request& request);

  int32_t lastFontSize_ = 0;
  float lastCharacterSize_ = 0.0f;
};
