/*
 * Builds a reel of n symbols plus three copies and spins it by moving its anchored y. Initialize
 * has to run first: it sets the column height and wrap distance the rest relies on. StartSlot
 * spins from the current position and drops a pending stop, so StopOnItemType, which only sets the
 * target, has to follow it. Advance then brakes and lands there.
 */
#include "rewards/slots/UISlotColumn.h"

#include <algorithm>
#include <string>

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

void UISlotColumn::Initialize(const std::vector<SpinAndWinData::SlotItemType>& types) {
  itemTypes = types;
  const int32_t n = static_cast<int32_t>(types.size());
  const float rows = static_cast<float>(n + ITEMS_ON_SCREEN);
  engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(gameObject());
  if (rect != nullptr) {
    // Stretched before the height is read: with 4 symbols, 7 rows in a 300 tall parent give 700,
    // so one symbol stays a third of the window.
    rect->SetAnchorMax({rect->anchorMax().x, rows / ITEMS_ON_SCREEN});
    columnHeight = rect->rect().height;
  }
  scrollValue = 0;
  scrollLimit = n > 0 ? columnHeight * static_cast<float>(n) / rows : 0;
  for (int32_t i = 0; i < n + ITEMS_ON_SCREEN; ++i) {
    std::string name = "item_" + std::to_string(i);
    if (i >= n) name += "_aux";
    engine::GameObject* go = itemTemplate ? engine::Instantiate(*itemTemplate, gameObject())
                                          : engine::GameObject::Create(name, gameObject());
    go->SetName(name);
    go->SetActive(true);
    if (auto* itemRect = engine::ui::RectTransform::Of(go)) {
      itemRect->SetAnchorMin({0, static_cast<float>(i) / rows});
      itemRect->SetAnchorMax({1, static_cast<float>(i + 1) / rows});
    }
    UISlotItem* item = go->GetComponent<UISlotItem>();
    if (item == nullptr) item = go->AddComponent<UISlotItem>();
    // The three extra symbols repeat the first three.
    if (n > 0) item->Setup(types[static_cast<size_t>(i < n ? i : (i - n) % n)]);
  }
}

void UISlotColumn::StartSlot() {
  scrollVel = 0;
  scrolling = true;
  haveToStop = false;
}

void UISlotColumn::StopOnItemType(SpinAndWinData::SlotItemType type) {
  const int32_t n = static_cast<int32_t>(itemTypes.size());
  auto at = std::find(itemTypes.begin(), itemTypes.end(), type);
  const int32_t i = at == itemTypes.end() ? 0 : static_cast<int32_t>(at - itemTypes.begin());
  haveToStop = true;
  // The first symbols centre on their repeated copy at the bottom.
  const int32_t j = static_cast<float>(i) < ITEMS_ON_SCREEN / 2.0f ? i + n : i;
  // The window starts at row j - 1, so symbol j sits in the middle. With 4 symbols of height 100,
  // index 0 becomes 4 and stops at 300; index 2 stops at 100.
  scrollValueStop = columnHeight * static_cast<float>(j - 1) / static_cast<float>(n + ITEMS_ON_SCREEN);
}

void UISlotColumn::Update() { Advance(TimeManager::deltaTime()); }

void UISlotColumn::Advance(float dt) {
  if (!scrolling) return;
  if (haveToStop) {
    scrollVel = std::max(scrollVel - scrollDec * dt, scrollMinVel);
  } else {
    scrollVel = std::min(scrollVel + scrollAcc * dt, scrollMaxVel);
  }
  float step = scrollVel * dt;
  // Lands only at minimum speed and short of the target; once past it, the reel runs on through
  // the wrap. At 300 per second and 1/60 s a step is 5, so with 3 left it is cut to 3.
  if (haveToStop && scrollVel <= scrollMinVel && scrollValue <= scrollValueStop) {
    const float left = scrollValueStop - scrollValue;
    if (step >= left) {
      step = left;
      scrolling = false;
    }
  }
  scrollValue += step;
  // Equality does not wrap, since the stop for index 1 of 4 lies exactly at the limit, 400.
  if (scrollValue > scrollLimit) scrollValue -= scrollLimit;
  if (auto* rect = engine::ui::RectTransform::Of(gameObject()))
    rect->SetAnchoredPosition({rect->anchoredPosition().x, -scrollValue});
}

void UISlotColumn::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("itemTemplate", itemTemplate);
  visitor.Field("scrollAcc", scrollAcc);
  visitor.Field("scrollMaxVel", scrollMaxVel);
  visitor.Field("scrollDec", scrollDec);
  visitor.Field("scrollMinVel", scrollMinVel);
}

ENGINE_REGISTER_TYPE(UISlotColumn, engine::MonoBehaviour);
