#pragma once
// A ready-made list on a ScrollerController: moves a container's entries
// into the strip, drives a previous and a next button and a row of paging
// dots, and freezes when there is one entry or none.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/QueuePool.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "ui/widgets/ScrollerController.h"
#include "ui/widgets/UIDotItem.h"

class UIListScroller : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> scrollerContent;
  engine::Ref<ScrollerController> scrollerController;
  engine::Ref<engine::ui::Button> btScrollLeft;
  engine::Ref<engine::ui::Button> btScrollRight;
  engine::Ref<engine::ui::LayoutGroup> dotsContainer;
  engine::Ref<UIDotItem> dotItemTemplate;
  bool disableDirectionInsteadOfInput = true;
  bool isHorizontal = true;
  bool isVertical = false;

  void InitScroller(engine::Transform* entriesContainer, int32_t forceIndex);
  void ClearScroller();
  void EnableDotsForScroller(bool enabled);
  void UpdateScrollButtonsState(int32_t idx);
  void InitOnAwake();

  void Signal_OnActualItemChanged(int32_t idx) { UpdateScrollButtonsState(idx); }
  void Signal_OnLeftRelease();
  void Signal_OnRightRelease();


  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  int32_t scrollTotItems = 1;
  std::vector<engine::Ref<engine::GameObject>> scrollerEntries;
  bool hasEntries = false;
  engine::Ref<engine::Transform> previousParent;
  std::unique_ptr<QueuePool<UIDotItem>> dotsQueuePool;
  bool initOnAwake = false;
};
