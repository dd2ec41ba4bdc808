#include "ui/widgets/UIBaseItem.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIBaseItem, engine::Component);

void UIBaseItem::Setup(const std::shared_ptr<IListItemData>&, int32_t) {
  if (engine::Animator* animator = anim.get()) animator->SetEnabled(false);
}

void UIBaseItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("anim", anim);
  v.Field("animIsPlaying", animIsPlaying);
  v.Field("isShowingFirstTime", isShowingFirstTime);
}
