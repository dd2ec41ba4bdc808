#pragma once
// One row of the club league board: a club (place badge, logo, flag, name,
// members, the week's coins, a highlight on the player's club) or, for a row
// without a club id, the divider where the promotion zone ends or the
// relegation zone begins. A tap on a club asks for its information and opens
// its panel when the answer for that club arrives.

#include <cstdint>
#include <memory>
#include <string>

#include "clubs/ClubEntryItem.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace RYClubs {
class ClubInfo;
class UIClubLogo;
}  // namespace RYClubs
class LeagueRankItem;
class UICustomBalloon;

class UIClubsLeagueItem : public engine::MonoBehaviour {
 public:
  static constexpr float kBalloonSeconds = 5.0f;
  static constexpr const char* PROMOTION_ZONE_LOCALISATION_ID = "leaderboard_promotion_zone";
  static constexpr const char* RELEGATION_ZONE_LOCALISATION_ID = "leaderboard_relegation_zone";
  static constexpr const char* CLUB_MEMBERS_ID = "clubs_members_count";

  engine::Ref<engine::GameObject> leagueZoneHolder, leagueItemHolder;
  engine::Ref<engine::ui::Image> zoneImageLeft, zoneImageRight;
  engine::Ref<engine::ui::Text> zoneText;
  std::shared_ptr<engine::Sprite> promotionArrowSprite, relegationArrowSprite;
  engine::Ref<engine::GameObject> bgOverlay;
  engine::Ref<engine::ui::Text> clubNameText, clubMembersText, clubCoinsText;
  engine::Ref<engine::ui::Image> clubFlag;
  engine::Ref<RYClubs::UIClubLogo> clubLogo;
  engine::Ref<LeagueRankItem> leagueRankItem;
  engine::Ref<UICustomBalloon> errorBalloon;

  RYClubs::ClubLeagueItem item;
  bool isPromotionZone = false;
  bool isRelegationZone = false;
  bool isUserClub = false;

  void Setup(const RYClubs::ClubLeagueItem& row);
  void RetrieveData() {}
  void SetupPromotionRelegationZones(bool isPromotion);
  bool IsPromotionZone() const { return isPromotionZone; }
  bool IsRelegationZone() const { return isRelegationZone; }
  uint32_t GetRankPosition() const { return item.rank; }
  // The week's coins as a row shows them.
  static std::string FormatWinnings(uint64_t winnings);
  // The club whose information this row waits for; empty when none.
  const std::string& RequestedClubId() const { return requestedClubId_; }

  void Signal_OnClubProfileRelease();
  void OnClubInfoReceived(const RYClubs::ClubInfo& club);
  void OnRequestError(int32_t errorCode);

  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void Unsubscribe();
  engine::EventToken infoToken_ = 0, errorToken_ = 0;
  std::string requestedClubId_;
};
