// The emotes read from outside: the configuration's "emotesList" rows as the
// catalogue parses them (first byte even), or an asset of a downloaded emote
// package (first byte odd). Any input must parse without a crash; the
// catalogue holds each id once with a known type, and the coming match always
// has an emote of each type for both players.
#include <cstddef>
#include <cstdint>
#include <string>

#include "config/ConfigurationArchive.h"
#include "customization/emotes/EmoteAssetReader.h"
#include "customization/emotes/EmoteScriptableBase.h"
#include "customization/emotes/EmoteSystem.h"
#include "fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  fuzz::FuzzEngine engine;
  if (data[0] % 2 == 1) {
    (void)EmoteAssetReader::Read(text, "fuzz");
    return 0;
  }
  ConfigurationArchive archive;
  ConfigValue value = QRT::JSON::Json::Deserialize("{\"emotesList\": " + text + "}");
  if (!value.IsObject()) return 0;
  archive.latestConfiguration = *value.AsObject();
  EmoteSystem& emotes = EmoteSystem::Instance();
  emotes.ParseEmotesFrom(archive, 3);
  std::vector<int32_t> ids;
  for (const EmoteConfigData& emote : emotes.GetEmotesAsList(std::nullopt)) {
    for (int32_t id : ids)
      if (id == emote.id) fuzz::Fail("an id stands twice in the catalogue");
    ids.push_back(emote.id);
    if (emotes.GetEmoteType(emote.id) < 0) fuzz::Fail("a catalogue emote has no type");
  }
  emotes.SetEquippedEmotes(ids);
  emotes.SetOpponentNextEmotes(ids);
  emotes.SetPlayerNextEmotes();
  for (auto type : {EmoteSystem::EmoteType::MatchMaking, EmoteSystem::EmoteType::Victory}) {
    if (emotes.GetNextEmotesToBePlayedID(EmoteSystem::EmotePlayer::Local, type) == 0 ||
        emotes.GetNextEmotesToBePlayedID(EmoteSystem::EmotePlayer::Opponent, type) == 0)
      fuzz::Fail("a player has no next emote of a type");
  }
  if (emotes.GetAllEquippedEmotesAsCsv().empty()) fuzz::Fail("the emote slot text is empty");
  return 0;
}
