#pragma once
#include <string>
// Whether this build carries the developer tools (the CMake option
// FREEKICK_DEVELOPER_TOOLS; off for the shipped client).

namespace Development {
#if defined(FREEKICK_DEVELOPER_TOOLS) && FREEKICK_DEVELOPER_TOOLS
inline constexpr bool kDeveloperBuild = true;
#else
inline constexpr bool kDeveloperBuild = false;
#endif

// The tools' switch at run time: starts at the build setting. Tests of the
// tools set it; when it is off each tool removes its object when created.
inline bool toolsEnabled = kDeveloperBuild;

// True while a debugger is attached to this process (never on a device build).
bool IsDebuggerAttached();
// Pauses in an attached debugger; does nothing without one.
void DebugBreakIfAttached();
// A plain relative name: no root, drive, "..", "." or empty parts, and no
// control characters. Capture folders and file names from data must be one.
bool IsPlainRelativeName(const std::string& name, bool allowEmpty);
}  // namespace Development
