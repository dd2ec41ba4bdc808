// What a bot wears: its ball and trail by the configuration's row for its
// level, and a random look per opponent slot. The draws run on the engine's
// shared generator set aside for the purpose: seeded from its state at the
// match start and put back afterwards, so a seeded match repeats with the same
// look and its shots draw exactly what they drew before bots were dressed.
// A look may name items whose bundle is only on disk: the bodies load them.
#include "app/GameBotMatchServices.h"

#include "customization/BallsManager.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/equipment/OpponentCustomizationDataManager.h"
#include "engine/math/Random.h"

namespace freekick::app {

namespace {

// One choice's draws on a generator of their own, derived from the shared one.
class LookDraws {
 public:
  explicit LookDraws(uint32_t salt) : saved_(engine::Random::state()) {
    engine::Random::InitState(static_cast<int>(saved_.s0 ^ saved_.s3 ^ (salt * 2654435761u)));
  }
  ~LookDraws() { engine::Random::setState(saved_); }
  LookDraws(const LookDraws&) = delete;
  LookDraws& operator=(const LookDraws&) = delete;

 private:
  engine::Random::State saved_;
};

const CustomizationBotConfiguration* BotRow(int32_t botLevel) {
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  return catalogue != nullptr ? catalogue->FindBotConfiguration(CharacterFilterFlag::All, botLevel) : nullptr;
}

}  // namespace

int32_t GameBotMatchServices::ChooseBallForBot(int32_t botLevel, int32_t skillLevel) {
  const BallsManager* balls = BallsManager::Get();
  const CustomizationBotConfiguration* row = BotRow(botLevel);
  if (balls == nullptr || row == nullptr) return BallsManager::kFallbackCommonBallID;
  const LookDraws draws(1);
  return balls->ChooseBallForBot(botLevel, *row, skillLevel);
}

std::string GameBotMatchServices::ChooseBallCosmeticForBot(int32_t botLevel, int32_t skillLevel) {
  const BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
  const CustomizationBotConfiguration* row = BotRow(botLevel);
  if (cosmetics == nullptr || row == nullptr) return std::to_string(BallsCustomizationDataManager::DEFAULT_TRAIL_ID);
  const LookDraws draws(2);
  return cosmetics->ChooseCustomizationItemForBot(botLevel, *row, skillLevel);
}

std::vector<Rerora::BotMatchServices::SlotLook> GameBotMatchServices::BotCharacterLook(int32_t botLevel) {
  std::vector<SlotLook> looks;
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  const rerora::OpponentCustomizationDataManager* opponent = rerora::OpponentCustomizationDataManager::Get();
  if (catalogue == nullptr || opponent == nullptr || !opponent->MyCharacters) return looks;
  const LookDraws draws(3);
  for (const SlotToCharacterCustomizationHandler& row : opponent->MyCharacters->Associations) {
    if (row.Character == CharacterFilterFlag::None) continue;
    looks.push_back({row.SlotId, catalogue->GenerateRandomEquipmentSetCSV(row.Character, botLevel, true),
                     catalogue->GenerateWritingSet(row.Character, botLevel)});
  }
  return looks;
}

std::string GameBotMatchServices::BotActiveSlots(int32_t botLevel) {
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  const LookDraws draws(4);
  return catalogue != nullptr ? catalogue->GenerateRandomActiveSlots(CharacterFilterFlag::All, botLevel) : std::string();
}

// The bot's matchmaking and victory emotes, by its level's row.
std::vector<int32_t> GameBotMatchServices::BotEmotes(int32_t botLevel) {
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  if (catalogue == nullptr) return {};
  const LookDraws draws(5);
  return catalogue->GenerateRandomEmotesSet(CharacterFilterFlag::All, botLevel, true);
}

}  // namespace freekick::app
