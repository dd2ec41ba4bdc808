#pragma once
// Renders the text set in the scene into a texture once, when a developer calls Test.

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "presentation/effects/TextToTexture.h"

namespace engine {
class Material;
class RenderTexture;
class Texture;
}  // namespace engine

class TextToTextureTest : public engine::MonoBehaviour {
 public:
  engine::Ref<TextToTexture> textToTextureScript;
  std::shared_ptr<engine::RenderTexture> renderTexture;
  std::string text;
  std::shared_ptr<engine::Texture> baseTexture;
  std::shared_ptr<engine::Material> blitMaterial;
  TextToTexture::TextRenderPosition textPosition;
  TextToTexture::TextRenderDefinition textDefinition;

  void Fields(engine::FieldVisitor& v) override;
  // "Test" by name, for a button of the developer page.
  const engine::MessageTable& Messages() const override;
  // Without a renderer of its own scene, the loaded one serves.
  void Test();
};
