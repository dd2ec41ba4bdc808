/*
 * Decides whether a footer badge shows, from a stored opened flag, the player's level and the
 * configured unlock level. Constructor and destructor keep a shared list of badges, so Find needs
 * no scene search.
 */
#include "customization/emotes/FooterBarEmotesBadge.h"

#include "config/ConfigurationManager.h"
#include "engine/GameObject.h"
#include "engine/InstanceList.h"
#include "engine/TypeRegistry.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"

namespace {
// Never freed: a badge may outlive the statics at exit.
engine::InstanceList<FooterBarEmotesBadge>& Made() {
  static auto* badges = new engine::InstanceList<FooterBarEmotesBadge>();
  return *badges;
}
}  // namespace

FooterBarEmotesBadge::FooterBarEmotesBadge() { Made().Add(this); }
FooterBarEmotesBadge::~FooterBarEmotesBadge() { Made().Remove(this); }
std::vector<FooterBarEmotesBadge*> FooterBarEmotesBadge::Find(bool includeInactive) { return Made().Find(includeInactive); }

void FooterBarEmotesBadge::Setup() {
  const PlayerData* player = PlayerData::Instance();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // The level must match exactly: with unlock level 3, a player on level 4 sees no badge. Without
  // player data the level counts as 0, which 3 also hides.
  const int32_t unlock = config != nullptr ? config->GetGeneralParameter("customizeEmotesUnlockLevel", 3) : 3;
  const bool shown = Shown(RYPlayerPref::PlayerPrefWrapper::GetInt(kOpenedKey, 0),
                           player != nullptr ? player->userData.level() : 0, unlock);
  if (gameObject()->activeSelf() != shown) gameObject()->SetActive(shown);
}

ENGINE_REGISTER_TYPE(FooterBarEmotesBadge, engine::MonoBehaviour);
