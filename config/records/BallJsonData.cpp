/*
 * Lower-cases the ball's tag on first use and looks up the localized name by it.
 */
#include "config/records/BallJsonData.h"

#include <cctype>

#include "persistence/LocalizationManager.h"

const std::string& BallJsonData::TagToLower() const {
  // Tag must be final before the first call, as the cached text is not refreshed.
  if (!tagToLower) {
    std::string lower = Tag;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    tagToLower = std::move(lower);
  }
  return *tagToLower;
}

std::string BallJsonData::BallName() const { return LocalizationManager::Localized(TagToLower()); }
