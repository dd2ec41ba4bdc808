/*
 * Ties an item's enabled time to its subscription. OnEnable hands the item to
 * StadiumPersonalization, which dresses it within that call if a configuration is current, so its
 * fields must be filled before it is enabled; OnDisable takes it off the list.
 */
#include "presentation/stage/StadiumPersonalizationItem.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

ENGINE_REGISTER_TYPE(StadiumPersonalizationItem, engine::Component);
ENGINE_REGISTER_ENUM(StadiumPersonalization::StadiumPersonalizationItemType, Smoke, SmallFlag, BigFlag, BackFlag,
                     Banner, Field, None);

void StadiumPersonalizationItem::OnEnable() {
  if (StadiumPersonalization* p = StadiumPersonalization::Get()) p->Subscribe(this);
}

void StadiumPersonalizationItem::OnDisable() {
  if (StadiumPersonalization* p = StadiumPersonalization::Get()) p->Unsubscribe(this);
}

void StadiumPersonalizationItem::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  // currentMesh and renderers are not visited, since ConfigureStadiumPersonalizationItem fills
  // them at run time.
  visitor.Field("stadiumPersonalizationItemType", stadiumPersonalizationItemType);
  visitor.Field("isOptional", isOptional);
  visitor.Field("changingTextureName", changingTextureName);
  visitor.Field("useCustomVertexColor", useCustomVertexColor);
  visitor.Field("vertexColorChannel", vertexColorChannel);
  visitor.Field("toggleMark", toggleMark);
}
