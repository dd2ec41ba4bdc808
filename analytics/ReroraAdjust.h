#pragma once
// The attribution service's wrapper. So far it keeps the event tokens the
// configuration gives; reporting events comes with the analytics area.

#include <map>
#include <string>

class ReroraAdjust {
 public:
  // The single wrapper; its tokens are dropped when the engine is torn down.
  static ReroraAdjust& Instance();
  // Replaces the tokens, by the game's event id.
  void SetEventToken(std::map<std::string, std::string> eventTokensById) { tokens_ = std::move(eventTokensById); }
  const std::map<std::string, std::string>& EventTokens() const { return tokens_; }

 private:
  std::map<std::string, std::string> tokens_;
};
