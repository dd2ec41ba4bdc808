// A preference file as the store's read thread loads it at start, shared and
// per user, with every key read back as each type the game asks for. After a
// save (the one at quit) the file must still hold every value it held: the
// store writes back what it read.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/FuzzHarness.h"
#include "fuzz/PrefsFuzz.h"
#include "persistence/Json.h"
#include "persistence/PlayerPrefWrapper.h"
#include "platform/Utf8.h"

namespace fs = std::filesystem;
using RYPlayerPref::PlayerPrefWrapper;
using P = PlayerPrefWrapper;

namespace {

constexpr const char* kUser = "fz";

// Negative zero is written "-0", which the file format reads as the integer 0.
void ZeroWithoutSign(RYPlayerPref::Json::Value& value) {
  using Core = Quillon::Core::Json;
  if (double* d = value.TryAs<double>(); d && *d == 0.0) {
    value = Core::Value(int64_t{0});
  } else if (Core::List* list = value.TryAs<Core::List>()) {
    for (auto& item : *list) ZeroWithoutSign(item);
  } else if (Core::Dictionary* table = value.TryAs<Core::Dictionary>()) {
    for (const std::string& key : std::vector<std::string>(table->keys())) ZeroWithoutSign(*table->Find(key));
  }
}

// The file's table as text, without the key the harness wrote.
std::optional<std::string> TableText(const std::string& text) {
  std::optional<RYPlayerPref::Json::Table> table = RYPlayerPref::Json::Deserialize(text);
  if (!table) return std::nullopt;
  table->Remove("fuzz-written");
  RYPlayerPref::Json::Value whole(std::move(*table));
  ZeroWithoutSign(whole);
  return RYPlayerPref::Json::Serialize(whole.As<RYPlayerPref::Json::Table>());
}

void ReadEveryKey(const RYPlayerPref::Json::Table& table) {
  for (const std::string& key : table.keys()) {
    P::GetShared<int32_t>(key, 0);
    P::GetShared<int64_t>(key, 0);
    P::GetShared<float>(key, 0.0f);
    P::GetShared<std::string>(key, "");
    P::GetUser<int32_t>(key, 0);
    P::GetUser<int64_t>(key, 0);
    P::GetUser<float>(key, 0.0f);
    P::GetUser<std::string>(key, "");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzz::AsText(data, size));
  fuzz::FuzzEngine engine;
  const fs::path shared = fuzz::SharedPrefsFile(engine.persistentPath());
  const fs::path user = fuzz::UserPrefsFile(engine.persistentPath(), kUser);
  fuzz::WriteFile(shared, text);
  fuzz::WriteFile(user, text);

  fuzz::LoadPrefs(kUser);

  std::optional<std::string> before = TableText(text);
  // Bytes that are no UTF-8 are written as U+FFFD, so two such keys may be
  // written alike and read back as one: compare with the table as a first save
  // and load leave it.
  if (before && !platform::Utf8::IsValid(text))
    before = TableText(RYPlayerPref::Json::Serialize(*RYPlayerPref::Json::Deserialize(text)));
  if (std::optional<RYPlayerPref::Json::Table> table = RYPlayerPref::Json::Deserialize(text)) ReadEveryKey(*table);

  P::SaveSharedInt("fuzz-written", 7);
  P::SaveInt("fuzz-written", 7);
  P::OnDestroy();  // quit: the saves run now

  if (!before) return 0;  // an unreadable file starts empty; the next save replaces it
  for (const fs::path& file : {shared, user}) {
    const std::optional<std::string> after = TableText(fuzz::ReadFile(file));
    if (after != before)
      fuzz::Fail("a save changed the values of " + file.filename().string() + ":\n" + *before + "\n" + after.value_or("(unreadable)"));
  }
  return 0;
}
