/*
 * Fills one member's view from a single call and reports a tap on it. Setup stores the member's id
 * first, since the online circle and the tap both look the member up by it, and decides whether
 * the member is the local player before the colours are chosen. The badge and the place number
 * come from a 0-based rank. The online circle can be refreshed later on its own, without another
 * Setup.
 */
#include "clubs/pages/FieldPlayerElement.h"

#include "clubs/pages/ClubPageViews.h"
#include "clubs/CorvellClubChatManager.h"
#include "clubs/chat/UIAvatar.h"
#include "clubs/pages/ClubMemberTexts.h"
#include "clubs/pages/ClubPageTexts.h"
#include "core/qrt/StringUtils.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"

namespace {
using clubs_pages::Label;
using clubs_pages::Shown;
}  // namespace

void FieldPlayerElement::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("IndexInScroller", IndexInScroller);
  v.Field("avatarImage", avatarImage);
  v.Field("avatar", avatar);
  v.Field("playerName", playerName);
  v.Field("playerLevel", playerLevel);
  v.Field("badges", badges);
  v.Field("positionText", positionText);
  v.Field("totalCoinText", totalCoinText);
  v.Field("captainImage", captainImage);
  v.Field("viceCaptainImage", viceCaptainImage);
  v.Field("outlineBg", outlineBg);
  v.Field("bg", bg);
  v.Field("playerOnlyGo", playerOnlyGo);
  v.Field("goldColor", goldColor);
  v.Field("greenColor", greenColor);
  v.Field("darkGreenColor", darkGreenColor);
  v.Field("onlineCircle", onlineCircle);
}

const engine::MessageTable& FieldPlayerElement::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnPlayerRelease", &FieldPlayerElement::Signal_OnPlayerRelease)});
  return table;
}

void FieldPlayerElement::Setup(const std::string& id, const std::string& name, int32_t rank, uint64_t totalCoin,
                               int32_t level, RYClubs::MemberRole role) {
  playerId = id;
  displayName = name;
  Label(playerName, clubs_pages::Shown(clubs_pages::MemberName(name)));
  const PlayerData* player = PlayerData::Instance();
  // Without player data nobody counts as the local player. This must be set before SetupMyUser
  // reads it for the colours.
  isPlayer = player != nullptr && id == player->userData.id;
  if (UIAvatar* picture = avatar.get()) picture->Setup(id, name);
  Label(totalCoinText, QRT::Core::StringUtils::FormatGroupSeparator(totalCoin));
  Label(playerLevel, std::to_string(level));
  SetBadges(rank);
  Shown(captainImage, role == RYClubs::MemberRole::Captain);
  Shown(viceCaptainImage, role == RYClubs::MemberRole::ViceCaptain);
  SetupMyUser();
  UpdateOnlineStatus();
}

// Without a chat manager the circle is hidden rather than left as it was, which matters when the
// view is reused for another member.
void FieldPlayerElement::UpdateOnlineStatus() {
  const CorvellClubChatManager* chat = CorvellClubChatManager::Instance();
  Shown(onlineCircle.get(), chat != nullptr && chat->IsUserOnline(playerId));
}

// Rank is 0-based. Rank 1 shows badges[1] alone and leaves the place text untouched. With four
// badges, rank 5 matches none in the loop, so badges[3] is switched on afterwards and the text
// reads 6. The order matters: the loop would hide badges[3] again if it ran second.
void FieldPlayerElement::SetBadges(int32_t rank) {
  for (size_t i = 0; i < badges.size(); ++i) Shown(badges[i].get(), static_cast<int32_t>(i) == rank);
  if (rank >= 3) {
    if (badges.size() > 3) Shown(badges[3].get(), true);
    Label(positionText, std::to_string(rank + 1));
  }
}

void FieldPlayerElement::SetupMyUser() {
  if (playerName) playerName->SetColor(isPlayer ? goldColor : engine::Color::white());
  if (outlineBg) outlineBg->effectColor = isPlayer ? goldColor : greenColor;
  if (bg) bg->SetColor(isPlayer ? greenColor : darkGreenColor);
  for (const auto& go : playerOnlyGo) Shown(go.get(), isPlayer);
}

void FieldPlayerElement::Signal_OnPlayerRelease() {
  if (!clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  UIRoot::ShowUserInfoPanelForUserId(playerId, false, true);
}

ENGINE_REGISTER_TYPE(FieldPlayerElement, engine::Component);
