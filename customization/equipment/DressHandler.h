#pragma once
// Puts a slot's items and shirt texts on a body, the texts filtered as the
// catalogue writes them. Shared by the player's and the opponent's appliers.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CharacterCustomizationHandler;

namespace rerora {

void DressHandler(CharacterCustomizationHandler& handler, const std::optional<std::vector<int32_t>>& items,
                  std::optional<std::vector<std::string>> texts);

}  // namespace rerora
