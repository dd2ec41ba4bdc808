/*
 * Lists the entry's scene fields for the engine and, on waking, looks up its button among the
 * children.
 */
#include "match_ui/modes/UIGameModeItem.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

void UIGameModeItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("tfLabel", tfLabel);
  v.Field("tfDescr", tfDescr);
  v.Field("badge", badge);
  v.Field("tfBadge", tfBadge);
  v.Field("descrDisabledColor", descrDisabledColor);
}

// `button` is not in Fields; without a child named "bt" it keeps its earlier value.
void UIGameModeItem::Awake() {
  if (engine::Transform* bt = gameObject()->transform()->Find("bt")) button = bt->gameObject()->GetComponent<engine::ui::Button>();
}

ENGINE_REGISTER_TYPE(UIGameModeItem, engine::Component);
