#pragma once
// Makes the profile of a computer-controlled opponent. So far only the switch
// the configuration sets.

namespace rerora {

class BotProfileCreator {
 public:
  static inline bool enableOpponentProfile = false;
};

}  // namespace rerora
