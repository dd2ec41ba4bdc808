#pragma once
// The emote preview panel's showing, told with its caller's placement so that
// the analytics start the preview's visit; bound by the composition root.
// Apart from UIRoot so that the shell's wide header does not carry it.

#include <string>

#include "core/Hook.h"
#include "core/HookAreas.h"

struct EmotePreviewReports {
  FK_HOOKS_OF("EmotePreviewReports", Quillon::Core::Area::kShell);
  FK_STATIC_HOOK(shown, void(const std::string& placement));
};
