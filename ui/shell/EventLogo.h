#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "ui/shell/UIData.h"

// The logo an event's match shows: the country competition's phases show
// their own, the world cup the cup icon, every other event its art's logo.
inline std::shared_ptr<engine::Sprite> EventLogoForTag(const std::string& tag, std::shared_ptr<engine::Sprite> logo,
                                                       const std::shared_ptr<engine::Sprite>& phaseLogo) {
  if (tag == "world_group_phase" || tag == "world_final_phase") return phaseLogo;
  if (tag == "world_cup") {
    const UIData* data = UIData::Get();
    if (auto cup = data != nullptr ? data->GetSpecialEventCupIcon() : nullptr) return cup;
  }
  return logo;
}
