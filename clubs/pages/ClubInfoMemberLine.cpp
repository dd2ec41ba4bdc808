/*
 * Fills one member's line and opens that member's profile on a press. Setup writes the texts and
 * marks and passes the flag and place to SetupFlagImage and SetBadges; it also stores playerId,
 * which Signal_OnPlayerRelease relies on, so Setup has to run before a press means anything.
 */
#include "clubs/pages/ClubInfoMemberLine.h"

#include "clubs/pages/ClubPageViews.h"
#include "clubs/chat/UIAvatar.h"
#include "clubs/pages/ClubMemberTexts.h"
#include "clubs/pages/ClubPageTexts.h"
#include "config/ConfigurationManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIData.h"

namespace {
using clubs_pages::Label;
using clubs_pages::Shown;
}  // namespace

void ClubInfoMemberLine::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("avatarImage", avatarImage);
  v.Field("avatar", avatar);
  v.Field("playerName", playerName);
  v.Field("playerLevel", playerLevel);
  v.Field("playerLevelName", playerLevelName);
  v.Field("flagImage", flagImage);
  v.Field("badges", badges);
  v.Field("positionText", positionText);
  v.Field("totalCoinText", totalCoinText);
  v.Field("captainImage", captainImage);
  v.Field("viceCaptainImage", viceCaptainImage);
}

const engine::MessageTable& ClubInfoMemberLine::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnPlayerRelease", &ClubInfoMemberLine::Signal_OnPlayerRelease)});
  return table;
}

void ClubInfoMemberLine::Setup(const std::string& id, const std::string& name, const std::string& countryCode,
                               int32_t rank, uint64_t totalCoin, int32_t level, RYClubs::MemberRole role) {
  playerId = id;
  // The full name is kept here, while the label gets the form shortened by MemberName.
  displayName = name;
  Label(playerName, clubs_pages::Shown(clubs_pages::MemberName(name)));
  const UIData* images = UIData::Get();
  SetupFlagImage(images != nullptr ? images->GetCountryFlagSprite(countryCode) : nullptr);
  const PlayerData* player = PlayerData::Instance();
  // isPlayer can be true only when the player's record exists, which is what lets the title lookup
  // below use player unchecked.
  isPlayer = player != nullptr && id == player->userData.id;
  if (UIAvatar* picture = avatar.get()) picture->Setup(id, name);
  Label(playerLevel, std::to_string(level));
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // The player's own title follows the level in the local record; other members' titles follow the
  // level passed in.
  const int32_t titleLevel = isPlayer ? player->userData.level() : level;
  Label(playerLevelName, config != nullptr ? config->GetUserRank(titleLevel) : std::string());
  Label(totalCoinText, clubs_pages::MemberCoinsText(totalCoin));
  SetBadges(rank);
  // Both marks are set either way, so a line filled again doesn't keep the previous member's mark.
  Shown(captainImage, role == RYClubs::MemberRole::Captain);
  Shown(viceCaptainImage, role == RYClubs::MemberRole::ViceCaptain);
}

void ClubInfoMemberLine::SetupFlagImage(std::shared_ptr<engine::Sprite> sprite) {
  // Without an image the sprite is dropped; otherwise the image is switched on, even if it was
  // hidden before.
  if (!flagImage) return;
  flagImage->SetSprite(std::move(sprite));
  Shown(flagImage, true);
}

// Lights the badge whose index equals the place and hides the rest. With four badges, rank 1
// lights the second; rank 7 matches none in the loop, so the numbered badge is lit and reads "8".
// A rank of -1, which PlaceByCoins gives for an unknown member, lights none.
void ClubInfoMemberLine::SetBadges(int32_t rank) {
  for (size_t i = 0; i < badges.size(); ++i) Shown(badges[i].get(), static_cast<int32_t>(i) == rank);
  if (rank >= 3) {
    if (badges.size() > 3) Shown(badges[3].get(), true);
    Label(positionText, std::to_string(rank + 1));
  }
}

void ClubInfoMemberLine::Signal_OnPlayerRelease() {
  // Checked before the click sound, so a refused press stays silent.
  if (!clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  UIRoot::ShowUserInfoPanelForUserId(playerId, false, false);
}

ENGINE_REGISTER_TYPE(ClubInfoMemberLine, engine::Component);
