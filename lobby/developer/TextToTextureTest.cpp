/*
 * Packs the component's members into a request and hands it to a TextToTexture renderer when Test
 * is called.
 */
#include "lobby/developer/TextToTextureTest.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"

// renderTexture, textPosition and textDefinition are not visited here, so they keep their defaults
// unless code sets them.
void TextToTextureTest::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("textToTextureScript", textToTextureScript);
  v.Field("text", text);
  v.Field("baseTexture", baseTexture);
  v.Field("blitMaterial", blitMaterial);
}

const engine::MessageTable& TextToTextureTest::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Test", &TextToTextureTest::Test)});
  return table;
}

void TextToTextureTest::Test() {
  // A renderer found by the search is kept for later calls; if none turns up, the null check below
  // ends the test without rendering.
  if (!textToTextureScript) textToTextureScript = engine::FindObjectOfType<TextToTexture>();
  TextToTexture* renderer = textToTextureScript.get();
  if (renderer == nullptr) return;
  TextToTexture::Request request;
  request.renderTexture = renderTexture;
  request.text = text;
  request.baseTexture = baseTexture;
  request.blitMaterial = blitMaterial;
  request.textPosition = textPosition;
  request.textDefinition = textDefinition;
  renderer->RenderText(request);
}

ENGINE_REGISTER_TYPE(TextToTextureTest, engine::Component);
