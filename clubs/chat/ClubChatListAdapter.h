#pragma once
// The chat list's adapter: a row kind per record kind, the sender grouping
// worked out at each binding, and each row measured by its content once
// (again after the viewport changes size).

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "ui/widgets/GenericListAdapter.h"
#include "ui/widgets/MultipleTemplatesParam.h"

class ClubChatListAdapter : public GenericListAdapter<MultipleTemplatesParam> {
 public:
  // Every binding measures its row again.
  bool forceSizeChanges = false;

  void ScrollToBottom();
  bool IsLastItemVisible() const;
  bool IsFistItemVisible() const;
  bool IsSecondToLastItemVisible() const;
  // Measured sizes take effect now rather than at the next frame.
  void ApplyMeasuredSizes();
  float GetItemSize(int32_t itemIndex) const override;

  std::unique_ptr<engine::ui::ViewsHolder> CreateViewsHolder(int32_t itemIndex) override;
  bool IsRecyclable(const engine::ui::ViewsHolder& holder, int32_t itemIndex) const override;
  void UpdateViewsHolder(engine::ui::ViewsHolder& holder) override;
  void LateUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  // The template of a kind: the main one for sent texts, then the alternatives.
  engine::ui::RectTransform* TemplateFor(int32_t itemIndex) const;
  void OnViewportSizeChanged();

  std::unordered_map<const IListItemData*, float> measured_;
  bool relayout_ = false;
  float lastViewportWidth_ = -1.0f, lastViewportHeight_ = -1.0f;
};
