/*
 * Keeps one process-wide table of layer names, where an empty string marks an unnamed layer, and
 * looks it up by index or by name.
 */
#include "engine/Layers.h"

#include <array>

#include "engine/Debug.h"

namespace engine {

namespace {

std::array<std::string, Layers::kCount> Defaults() {
  std::array<std::string, Layers::kCount> names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

std::array<std::string, Layers::kCount>& Names() {
  // Built on first use, so a call made during another file's static initialization still finds the
  // built-in names.
  static std::array<std::string, Layers::kCount> names = Defaults();
  return names;
}

}  // namespace

std::string Layers::LayerToName(int32_t layer) {
  if (layer < 0 || layer >= kCount) return {};
  return Names()[layer];
}

int32_t Layers::NameToLayer(std::string_view name) {
  // Without this, an empty name would match the first unnamed slot, layer 3 by default.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int32_t i = 0; i < kCount; ++i) {
    if (names[i] == name) return i;
  }
  return -1;
}

void Layers::SetLayerName(int32_t layer, std::string name) {
  if (layer < 0 || layer >= kCount) {
    Debug::LogError("Layer index out of range [0..31]: " + std::to_string(layer));
    return;
  }
  Names()[layer] = std::move(name);
}

void Layers::Reset() {
  Names() = Defaults();
}

}  // namespace engine
