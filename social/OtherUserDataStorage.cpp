#include "social/OtherUserDataStorage.h"

#include "engine/Engine.h"
#include "engine/math/Random.h"
#include "match/bots/BotProfileCreator.h"
#include "match/control/BotMatchServices.h"
#include "platform/Crypto.h"

OtherUserDataStorage& OtherUserDataStorage::Instance() {
  static OtherUserDataStorage store;
  static const bool registered = (engine::OnEngineReset([] { store = OtherUserDataStorage(); }), true);
  (void)registered;
  return store;
}

void OtherUserDataStorage::SetBotOpponent(const std::string& fakeAvatarId, const std::string& displayName,
                                          int32_t botLevel, const std::string& difficulty, int32_t levelLock) {
  Rerora::BotMatchServices& services = Rerora::BotMatchServices::Get();
  isBot_ = true;
  fakeAvatarId_ = fakeAvatarId;
  opponentId_ = "bot-" + platform::Crypto::ToHex(platform::Crypto::RandomBytes(6));
  if (!displayName.empty()) {
    displayName_ = displayName;
  } else {
    // The number at the end of the player's own guest name is never the bot's.
    const std::string own = services.Player().displayName;
    const std::string prefix = services.GuestPrefix();
    int32_t number = 0;
    for (int32_t tries = 0; tries < 100; ++tries) {
      number = engine::Random::Range(services.BotNameMin(), services.BotNameMax());
      if (own != prefix + "_" + std::to_string(number)) break;
    }
    displayName_ = prefix + "_" + std::to_string(number);
  }
  level_ = botLevel >= 1 ? botLevel : rerora::BotProfileCreator::GetRandomBotLevel(levelLock);
  skill_ = ::Rerora::Rerora::AISkillLevelFromName(difficulty);
}
