#pragma once
// The links of an item of an IntrusiveList, kept in the item itself. An item
// belongs to at most one list; both links are absent while it belongs to none.

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace QRT::Core {

template <class T>
class IntrusiveListNode : public engine::MonoBehaviour {
 public:
  engine::Ref<T> previous;
  engine::Ref<T> next;
};

}  // namespace QRT::Core
