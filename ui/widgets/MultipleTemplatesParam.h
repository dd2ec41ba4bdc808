#pragma once
// The parameters of a list with several row kinds: the other rows' templates
// beside the view's own one, checked when the view starts.

#include <vector>

#include "engine/FieldVisitor.h"
#include "engine/Ref.h"
#include "engine/ui/RecyclingView.h"
#include "engine/ui/RectTransform.h"

struct MultipleTemplatesParam {
  std::vector<engine::Ref<engine::ui::RectTransform>> alternativeTemplates;

  void Fields(engine::FieldVisitor& v) { v.Field("alternativeTemplates", alternativeTemplates); }

  // The view's own template and every alternative one present need a width
  // and a height (a flat row would never fill the view); false, logged, when
  // one has none.
  bool InitIfNeeded(const engine::ui::RecyclingView& view) const;
};
