#include "customization/emotes/FooterBarEmotesBadge.h"

#include "config/ConfigurationManager.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"

#include <algorithm>

namespace {
// Every badge that exists, in the order it was made (the engine's one thread).
std::vector<FooterBarEmotesBadge*>& Made() {
  static std::vector<FooterBarEmotesBadge*> badges;
  return badges;
}
}  // namespace

FooterBarEmotesBadge::FooterBarEmotesBadge() { Made().push_back(this); }

FooterBarEmotesBadge::~FooterBarEmotesBadge() {
  auto& badges = Made();
  if (auto it = std::find(badges.begin(), badges.end(), this); it != badges.end()) badges.erase(it);
}

std::vector<FooterBarEmotesBadge*> FooterBarEmotesBadge::All() {
  std::vector<FooterBarEmotesBadge*> out;
  for (FooterBarEmotesBadge* badge : Made()) {
    // Read from a file but not yet created, or destroyed and kept until the frame ends.
    const engine::GameObject* go = badge->gameObject();
    if (go == nullptr || go->IsDestroyed() || badge->IsDestroyed()) continue;
    out.push_back(badge);
  }
  return out;
}

void FooterBarEmotesBadge::Setup() {
  const PlayerData* player = PlayerData::Instance();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const int32_t unlock = config != nullptr ? config->GetGeneralParameter("customizeEmotesUnlockLevel", 3) : 3;
  const bool shown = Shown(RYPlayerPref::PlayerPrefWrapper::GetInt(kOpenedKey, 0),
                           player != nullptr ? player->userData.level() : 0, unlock);
  if (gameObject()->activeSelf() != shown) gameObject()->SetActive(shown);
}

ENGINE_REGISTER_TYPE(FooterBarEmotesBadge, engine::MonoBehaviour);
