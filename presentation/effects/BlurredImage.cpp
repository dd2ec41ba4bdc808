/*
 * Captures the screen on enabling, blurs a copy and shows it as the sprite of the image on the
 * same object. Awake looks that image up first; without an image or a capture, OnEnable leaves
 * everything as it was.
 */
#include "presentation/effects/BlurredImage.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenCapture.h"
#include "presentation/effects/LinearBlur.h"

ENGINE_REGISTER_TYPE(BlurredImage, engine::Component);

void BlurredImage::Awake() { myImage = GetComponent<engine::ui::Image>(); }

void BlurredImage::OnEnable() {
  if (myImage == nullptr) return;
  std::shared_ptr<engine::Texture2D> screen = engine::ui::ScreenCapture::CaptureScreenshotAsTexture();
  if (!screen) return;
  // The screen's colours only: a 24-bit copy.
  auto pixels = std::make_shared<engine::Texture2D>(screen->width(), screen->height(), engine::TextureFormat::RGB24);
  pixels->SetPixels32(screen->GetPixels32());
  pixels->Apply();
  LinearBlur blur;
  std::shared_ptr<engine::Texture2D> blurred = blur.Blur(pixels, radius, iterations);
  // The sprite covers the whole blurred texture, with its pivot at the centre.
  myImage->SetSprite(engine::Sprite::Create(
      blurred, engine::Rect{0.0f, 0.0f, static_cast<float>(blurred->width()), static_cast<float>(blurred->height())},
      {0.5f, 0.5f}));
  // A white tint shows the picture's own colours, whatever tint the image had before.
  myImage->SetColor(engine::Color::white());
}

void BlurredImage::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v.Field("radius", radius);
  v.Field("iterations", iterations);
}
