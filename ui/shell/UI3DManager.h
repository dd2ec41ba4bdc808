#pragma once
// The main menu 3D scene manager: lobby, match, customise, emote, reward and
// event pages show their characters through it.

#include "ui/shell/UI3DManagerBase.h"

class UI3DManager : public UI3DManagerBase {
 public:
  // The instance, or the one found in the loaded scenes (then kept).
  static UI3DManager* Get();

  // Also lights the scene for the 3D menu.
  void ShowScene(const std::string& sceneName, bool forceExit, bool dontPlayEnterAnimIfNoOtherSceneIsShowing) override;
  void Awake() override;
  void OnDestroy() override;
};
