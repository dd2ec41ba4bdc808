#pragma once
// How the club pages open a picker from a tap: the click is played and the
// picker shown and remembered, so that its confirm action can read it back.

#include "clubs/pages/ClubPageTexts.h"
#include "engine/Ref.h"
#include "ui/shell/UIDynamicManager.h"

namespace clubs_pages {

// The shown picker, also kept in `remembered`; none while input is held back
// (no click then) or when it cannot show.
template <class Picker>
Picker* OpenPicker(engine::Ref<Picker>& remembered) {
  if (!InputAccepted()) return nullptr;
  PlayClick();
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  Picker* picker = dynamic != nullptr ? dynamic->template Show<Picker>() : nullptr;
  remembered = picker;
  return picker;
}

}  // namespace clubs_pages
