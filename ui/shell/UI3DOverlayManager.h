#pragma once
// A second menu 3D scene manager whose camera draws over the interface (the
// special-event cup presentation).

#include "ui/shell/UI3DManagerBase.h"

class UI3DOverlayManager : public UI3DManagerBase {
 public:
  // The instance, or the one found in the loaded scenes (then kept).
  static UI3DOverlayManager* Get();

  void Awake() override;
  void OnDestroy() override;
};
