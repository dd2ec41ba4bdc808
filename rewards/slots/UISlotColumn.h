#pragma once
// A slot-machine reel: a column of symbols three of which show at a time,
// scrolled endlessly (three repeated symbols at the bottom make the wrap
// seamless), that can stop with a given symbol centred.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "rewards/slots/UISlotItem.h"

class UISlotColumn : public engine::MonoBehaviour {
 public:
  static constexpr int32_t ITEMS_ON_SCREEN = 3;

  // ---- scene data ----
  engine::Ref<engine::GameObject> itemTemplate;
  float scrollAcc = 2000, scrollMaxVel = 3000, scrollDec = 1500, scrollMinVel = 300;

  void Initialize(const std::vector<SpinAndWinData::SlotItemType>& types);
  void StartSlot();
  void StopOnItemType(SpinAndWinData::SlotItemType type);
  void SetScrollAcc(float value) { scrollAcc = value; }
  void SetScrollMaxVel(float value) { scrollMaxVel = value; }
  void SetScrollDeceleration(float deceleration, float minVel) {
    scrollDec = deceleration;
    scrollMinVel = minVel;
  }
  void Advance(float dt);

  bool IsScrolling() const { return scrolling; }
  float ScrollValue() const { return scrollValue; }
  float ScrollValueStop() const { return scrollValueStop; }
  float ScrollLimit() const { return scrollLimit; }
  float ColumnHeight() const { return columnHeight; }

  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  std::vector<SpinAndWinData::SlotItemType> itemTypes;
  float columnHeight = 0, scrollValue = 0, scrollLimit = 0, scrollVel = 0, scrollValueStop = 0;
  bool scrolling = false, haveToStop = false;
};
