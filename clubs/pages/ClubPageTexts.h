#pragma once
// What the club pages share: localised texts with "$" filled in, the click
// sound, the input guard of their buttons and rich-text-safe names.

#include <string>

namespace clubs_pages {

std::string Text(const std::string& key);
// The localised text with every "$" (or "$1", "$2") replaced.
std::string Text(const std::string& key, const std::string& dollar);
std::string Text(const std::string& key, const std::string& first, const std::string& second);
void PlaySound(const std::string& name);
inline void PlayClick() { PlaySound("click"); }
// One input per frame, and the interface's input switch on.
bool InputAccepted();
// A name from outside shown in a label that reads tags.
std::string Shown(const std::string& name);

}  // namespace clubs_pages
