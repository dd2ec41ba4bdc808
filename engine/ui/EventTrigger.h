#pragma once
// EventTrigger: a list of (pointer event type, callback) entries on a UI
// object; each pointer event the object gets calls the entries of its type,
// in list order. It answers the pointer events only (enter, exit, down, up,
// click), so a control inside a scroll view still lets drags through to it.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

enum class EventTriggerType : int32_t { PointerEnter = 0, PointerExit = 1, PointerDown = 2, PointerUp = 3, PointerClick = 4 };

class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
 public:
  // Calls set in data ({"eventID": "PointerEnter", "calls": [...]}) run
  // first, then the listeners added from code.
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    std::vector<PersistentCall> calls;
    std::vector<std::function<void(BaseEventData*)>> listeners;
    void Invoke(BaseEventData* e) const;
    void Fields(FieldVisitor& v);
  };

  std::vector<Entry> triggers;

  // Appends an entry; during an event it joins once the event is delivered.
  Entry& AddEntry(EventTriggerType eventID);

  void OnPointerEnter(PointerEventData& e) override { Execute(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Execute(EventTriggerType::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Execute(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Execute(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Execute(EventTriggerType::PointerClick, e); }
  void Fields(FieldVisitor& v) override;

 private:
  void Execute(EventTriggerType id, BaseEventData& e);
  bool executing_ = false;
  std::vector<Entry> added_;
};

}  // namespace engine::ui
