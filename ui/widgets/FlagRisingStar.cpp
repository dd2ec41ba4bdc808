/*
 * Picks the emblem's colours when the component is enabled. Init loads the flags database, looks
 * up the player's country code in it and sets the start colour of the three gradients, or the
 * database's fallback colours if the code is not found. The loaded database is kept for later
 * lookups.
 */
#include "ui/widgets/FlagRisingStar.h"

#include <cctype>
#include <string_view>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"
#include "persistence/PlayerData.h"

ENGINE_REGISTER_TYPE(FlagRisingStar, engine::Component);

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The cast is needed because tolower is undefined for negative values, which a plain char can
    // hold outside ASCII.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

void FlagRisingStar::FlagGradients::Fields(engine::FieldVisitor& v) {
  v.Field("left", left);
  v.Field("center", center);
  v.Field("right", right);
}

FlagsDatabaseSO* FlagRisingStar::Database() {
  // Loaded on first use. After a failed load the pointer stays null, so the next call tries and
  // logs again.
  if (!database && !flagsDatabase.empty()) {
    database = engine::Resources::Load<FlagsDatabaseSO>(flagsDatabase);
    if (!database) engine::Debug::LogError("FlagRisingStar " + name() + ": no flags database '" + flagsDatabase + "'");
  }
  return database.get();
}

void FlagRisingStar::Init() {
  if (isInitialized) return;
  FlagsDatabaseSO* db = Database();
  if (db == nullptr) return;
  const PlayerData* player = PlayerData::Instance();
  const std::string code = player != nullptr ? player->userData.country_code : std::string{};
  const std::optional<FlagsDatabaseSO::FlagData> found = GetFlagDataById(code);
  SetColorsFlag(found ? found->colors : db->fallback);
  // Set only after the colours are in place: without a database Init returns earlier, and the next
  // enabling gets another try.
  isInitialized = true;
}

// Compares whole codes and returns a copy of the first nation that matches. For "es, fr" and FR,
// the part es fails, four characters are cut off, and fr matches. A lone f fails on length.
std::optional<FlagsDatabaseSO::FlagData> FlagRisingStar::GetFlagDataById(const std::string& languageId) {
  FlagsDatabaseSO* db = Database();
  if (db == nullptr) return std::nullopt;
  for (const FlagsDatabaseSO::FlagData& nation : db->nations) {
    std::string_view rest = nation.id;
    while (!rest.empty()) {
      const size_t cut = rest.find(", ");
      const std::string_view part = rest.substr(0, cut);
      if (!part.empty() && EqualsIgnoreCase(part, languageId)) return nation;
      if (cut == std::string_view::npos) break;
      rest.remove_prefix(cut + 2);
    }
  }
  return std::nullopt;
}

void FlagRisingStar::SetColorsFlag(const FlagsDatabaseSO::FlagDataColors& colors) {
  // A stripe without a gradient is skipped. Refresh follows the new colour so that the gradient is
  // drawn with it.
  const auto set = [](Gradient* g, engine::Color c) {
    if (g == nullptr) return;
    g->StartColor = c;
    g->Refresh();
  };
  set(gradients.left.get(), colors.left);
  set(gradients.center.get(), colors.center);
  set(gradients.right.get(), colors.right);
}

void FlagRisingStar::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("flagsDatabase", flagsDatabase);
  v.Field("gradients", gradients);
}
