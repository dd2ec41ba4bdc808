#pragma once
// The dressed characters: what the match chat asks of a character's body, and
// the journey's note once the lobby's bodies first wear everything.

#include <string>

#include "app/UnwiredList.h"
#include "engine/Behaviour.h"

namespace freekick::app {

void BindCharacters(UnwiredList& waiting);

// Beside the journey log: logs "characters dressed: ..." once, when every body
// of the player's applier first reports all its items and layers in place.
class CharactersDressedWatch : public engine::MonoBehaviour {
 public:
  // With --snapshots: the textures the bodies drew their layers into are saved
  // there too ("<body>-<object>.png"), since pages picture only the interface.
  static inline std::string snapshotFolder;

  void LateUpdate() override;

 private:
  bool logged_ = false;
};

}  // namespace freekick::app
