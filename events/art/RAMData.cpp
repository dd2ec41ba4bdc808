/*
 * Keeps the record of which listeners want a piece of event art, together with its package name
 * and, in the derived records, the asset. Listeners are compared by pointer, kept in the order
 * they were added and held at most once. The list does not own them, so each must be removed
 * before it is destroyed.
 */
#include "events/art/RAMData.h"

#include <algorithm>
#include <typeinfo>

#include <cxxabi.h>

#include "events/art/SpecialEventCupSO.h"
#include "events/art/SpecialEventDataSO.h"

namespace {

// typeid on a reference gives the listener's concrete type. The demangled text is allocated with
// malloc, so it is copied into name before being freed; when demangling fails the raw name is
// used.
std::string TypeNameOf(const ISpecialEventStateListener& listener) {
  const char* mangled = typeid(listener).name();
  int status = 0;
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && readable != nullptr ? readable : mangled;
  std::free(readable);
  return name;
}

}  // namespace

RAMData::RAMData(std::string packageName_, ISpecialEventStateListener* initialListener)
    : packageName(std::move(packageName_)) {
  if (initialListener != nullptr) listeners.push_back(initialListener);
}

void RAMData::AddListenerIfNotPresent(ISpecialEventStateListener* listener) {
  if (listener == nullptr) return;
  if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) listeners.push_back(listener);
}

// False for an empty list too, so true means that removing this listener would leave none.
bool RAMData::HasThisOnlyListener(const ISpecialEventStateListener* listener) const {
  return listeners.size() == 1 && listeners.front() == listener;
}

// Removing a listener that is not present changes nothing, and the others keep their order.
void RAMData::RemoveListener(const ISpecialEventStateListener* listener) {
  listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

std::string RAMData::ToString() const {
  std::string text = "RAM DATA for package " + packageName + ", listeners = ";
  for (const ISpecialEventStateListener* listener : listeners) text += TypeNameOf(*listener) + ", ";
  return text;
}

SpecialEventRAMData::SpecialEventRAMData(std::string packageName_, int32_t eventId_,
                                         ISpecialEventStateListener* initialListener,
                                         std::shared_ptr<SpecialEventDataSO> dataAsset_)
    : RAMData(std::move(packageName_), initialListener), eventId(eventId_), dataAsset(std::move(dataAsset_)) {}

CupRAMData::CupRAMData(std::string packageName_, ISpecialEventStateListener* initialListener,
                       std::shared_ptr<SpecialEventCupSO> dataAsset_)
    : RAMData(std::move(packageName_), initialListener), dataAsset(std::move(dataAsset_)) {}
