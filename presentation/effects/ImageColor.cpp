/*
 * Looks the image up once in Start and writes ImgColor to it in every Update; on an object without
 * an image, Update does nothing.
 */
#include "presentation/effects/ImageColor.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"

ENGINE_REGISTER_TYPE(ImageColor, engine::Component);

void ImageColor::Start() { m_pImage = GetComponent<engine::ui::Image>(); }

void ImageColor::Update() {
  if (m_pImage != nullptr) m_pImage->SetColor(ImgColor);
}

void ImageColor::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v.Field("ImgColor", ImgColor);
}
