/*
 * Delivers pointer events to the entries whose eventID matches, in list order. Every handler ends
 * in Execute, which walks triggers with executing_ set; AddEntry then fills added_ instead, and
 * the outermost Execute appends those entries once its walk is over, so AddEntry can't reallocate
 * the vector being walked.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

namespace engine::ui {

ENGINE_REGISTRATION {
  using T = EventTriggerType;
  TypeRegistry::Instance().RegisterEnum<T>("EventTriggerType", {{"PointerEnter", T::PointerEnter},
                                                                {"PointerExit", T::PointerExit},
                                                                {"PointerDown", T::PointerDown},
                                                                {"PointerUp", T::PointerUp},
                                                                {"PointerClick", T::PointerClick}});
}
ENGINE_REGISTER_TYPE(engine::ui::EventTrigger, engine::Behaviour);

void EventTrigger::Entry::Invoke(BaseEventData* e) const {
  for (const PersistentCall& call : calls) call.Invoke(MessageArg{});
  for (const auto& listener : listeners) {
    if (listener) listener(e);
  }
}

void EventTrigger::Entry::Fields(FieldVisitor& v) {
  v.Field("eventID", eventID);
  v.Field("calls", calls);
}

// The returned reference holds only until its list grows again or, for an entry in added_, until
// the merge moves it out.
EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType eventID) {
  std::vector<Entry>& list = executing_ ? added_ : triggers;
  list.emplace_back();
  list.back().eventID = eventID;
  return list.back();
}

void EventTrigger::Execute(EventTriggerType id, BaseEventData& e) {
  const bool outermost = !executing_;
  executing_ = true;
  for (Entry& entry : triggers) {
    if (entry.eventID == id) entry.Invoke(&e);
  }
  // A callback may raise another event on this object; that inner call leaves the merge to the
  // outer one, which is still iterating over triggers.
  if (!outermost) return;
  executing_ = false;
  for (Entry& entry : added_) triggers.push_back(std::move(entry));
  added_.clear();
}

void EventTrigger::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v.Field("triggers", triggers);
}

}  // namespace engine::ui
