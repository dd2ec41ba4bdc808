#pragma once
// Reads an emote asset of a downloaded emote package: the JSON data-asset form
// {"type": "EmoteScriptableVictory", "fields": {...}} of the packaged emotes.

#include <memory>
#include <string>
#include <string_view>

class EmoteScriptableBase;

class EmoteAssetReader {
 public:
  // Null, with the reason logged, for anything that is not an emote asset.
  static std::shared_ptr<EmoteScriptableBase> Read(std::string_view text, const std::string& where);
};
