/*
 * Pushes one animated float into private copies of the images' materials. Update watches
 * parameterValue and hands a change to SetValue, which makes the copies when first needed and then
 * writes to them all; SetValue can also be called directly.
 */
#include "presentation/effects/UIMaterialFloatChanger.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

ENGINE_REGISTER_TYPE(UIMaterialFloatChanger, engine::Component);

void UIMaterialFloatChanger::Update() {
  // Both values start at 0, so a parameter left at 0 makes no copies and writes nothing until it
  // first moves.
  if (parameterValue == lastParamenterValue) return;
  lastParamenterValue = parameterValue;
  SetValue(parameterValue);
}

void UIMaterialFloatChanger::SetValue(float value) {
  // A change in the number of images rebuilds the whole list, and the new copies are taken from
  // whatever material each image carries by then.
  if (materials.empty() || materials.size() != images.size()) {
    materials.clear();
    for (auto& image : images) {
      // A missing image keeps its slot so the copies stay in image order.
      if (engine::ui::Image* img = image.get()) {
        auto copy = engine::Material::CopyOf(*img->material());
        img->SetMaterial(copy);
        materials.push_back(copy);
      } else {
        materials.push_back(nullptr);
      }
    }
  }
  for (auto& m : materials) {
    // Slots of missing images hold null and are passed over.
    if (m) m->SetFloat(parameterId, value);
  }
}

void UIMaterialFloatChanger::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v.Field("images", images);
  v.Field("parameterId", parameterId);
  v.Field("parameterValue", parameterValue);
}
