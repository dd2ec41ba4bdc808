#pragma once
// What the club pages share: localised texts with "$" filled in, the click
// sound, the input guard of their buttons, rich-text-safe names and the
// plain menu background they stand on.

#include <string>

namespace clubs_pages {

std::string Text(const std::string& key);
// The localised text with every "$" (or "$1", "$2") replaced.
std::string Text(const std::string& key, const std::string& dollar);
std::string Text(const std::string& key, const std::string& first, const std::string& second);
void PlaySound(const std::string& name);
void PlaySound(const std::string& name, float volume);
inline void PlayClick() { PlaySound("click"); }
// One input per frame, and the interface's input switch on.
bool InputAccepted();
// A name from outside shown in a label that reads tags.
std::string Shown(const std::string& name);
// The club pages stand on the plain background: no 3D menu (hidden at once),
// no menu lighting, the standard material, no logo.
void PlainBackground();
// A club popup closing hands the minor state back to the step it opened over.
void RestorePreviousMinorState();

}  // namespace clubs_pages
