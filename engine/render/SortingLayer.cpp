/*
 * Keeps the sorting layers as one list of names in which a layer's index is both its id and its
 * draw position. Ids therefore hold only while the list grows at its end.
 */
#include "engine/render/SortingLayer.h"

#include "engine/Engine.h"

namespace engine {

namespace {

std::vector<std::string>& Names() {
  static std::vector<std::string> names{"Default"};
  static const bool hooked = [] {
    OnEngineReset([] { SortingLayer::Reset(); });
    return true;
  }();
  (void)hooked;
  return names;
}

}  // namespace

int32_t SortingLayer::Define(std::string_view name) {
  // Looking first keeps names unique: with only Default present, a new name gets 1, and defining
  // it again returns 1.
  const int32_t id = NameToID(name);
  if (id >= 0) return id;
  Names().emplace_back(name);
  return static_cast<int32_t>(Names().size()) - 1;
}

int32_t SortingLayer::NameToID(std::string_view name) {
  const auto& names = Names();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int32_t>(i);
  return -1;
}

std::string SortingLayer::IDToName(int32_t id) {
  const auto& names = Names();
  return id >= 0 && static_cast<size_t>(id) < names.size() ? names[static_cast<size_t>(id)] : std::string();
}

int32_t SortingLayer::GetLayerValueFromID(int32_t id) {
  return id >= 0 && static_cast<size_t>(id) < Names().size() ? id : -1;
}

std::vector<std::string> SortingLayer::layers() { return Names(); }

// Ids above 0 become unknown until their layers are defined again.
void SortingLayer::Reset() { Names() = {"Default"}; }

}  // namespace engine
