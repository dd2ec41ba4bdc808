/*
 * Draws one row of the club league board, either as a club or as a marker for the promotion or
 * relegation zone. Setup decides between the two: a row without an id whose rank sits on an active
 * threshold becomes a marker, other rows show the club's data. A tap on a club row subscribes to
 * the club manager's answer and error events and requests that club's record. The matching record
 * or the first error ends the wait through Unsubscribe, which also forgets the requested id.
 */
#include "clubs/league/UIClubsLeagueItem.h"

#include "clubs/ClubInfo.h"
#include "clubs/ClubManager.h"
#include "clubs/CorvellClubsLogoData.h"
#include "clubs/UIClubLogo.h"
#include "clubs/league/LeagueRankItem.h"
#include "clubs/pages/ClubPageTexts.h"
#include "clubs/pages/ClubPagesHooks.h"
#include "config/ConfigurationManager.h"
#include "core/qrt/StringUtils.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "protocol/club_wrappers.pb.h"
#include "ui/shell/UIData.h"
#include "ui/widgets/UICustomBalloon.h"

namespace {

// Changes the object only when its state differs, so refilling a row of the same kind causes no
// needless activation.
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// Skips the assignment when the image already has this sprite, as happens when a marker row is
// refilled as the same marker.
void SetSpriteIfDiffers(const engine::Ref<engine::ui::Image>& image, const std::shared_ptr<engine::Sprite>& sprite) {
  if (image && image->sprite() != sprite) image->SetSprite(sprite);
}

}  // namespace

void UIClubsLeagueItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("leagueZoneHolder", leagueZoneHolder);
  v.Field("leagueItemHolder", leagueItemHolder);
  v.Field("zoneImageLeft", zoneImageLeft);
  v.Field("zoneImageRight", zoneImageRight);
  v.Field("zoneText", zoneText);
  v.Field("promotionArrowSprite", promotionArrowSprite);
  v.Field("relegationArrowSprite", relegationArrowSprite);
  v.Field("bgOverlay", bgOverlay);
  v.Field("clubNameText", clubNameText);
  v.Field("clubMembersText", clubMembersText);
  v.Field("clubCoinsText", clubCoinsText);
  v.Field("clubFlag", clubFlag);
  v.Field("clubLogo", clubLogo);
  v.Field("leagueRankItem", leagueRankItem);
  v.Field("errorBalloon", errorBalloon);
}

const engine::MessageTable& UIClubsLeagueItem::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnClubProfileRelease", &UIClubsLeagueItem::Signal_OnClubProfileRelease)});
  return table;
}

// Amounts up to 9,999,998 are written in full with group separators; from 9,999,999 on the
// shortened form is used, which keeps the text narrow.
std::string UIClubsLeagueItem::FormatWinnings(uint64_t winnings) {
  if (winnings >= 9999999u) return QRT::Core::StringUtils::FormatGroupSeparatorMK(winnings, "F2");
  return QRT::Core::StringUtils::FormatGroupSeparator(winnings);
}

// Can be called again on the same row with other data, so it first clears the zone flags and an
// open error balloon left from the previous content.
void UIClubsLeagueItem::Setup(const RYClubs::ClubLeagueItem& row) {
  // Kept as a copy, since the profile tap needs the club's id later.
  item = row;
  isPromotionZone = isRelegationZone = false;
  if (UICustomBalloon* balloon = errorBalloon.get(); balloon != nullptr && balloon->gameObject()->activeSelf())
    balloon->gameObject()->SetActive(false);
  if (leagueZoneHolder && leagueItemHolder) {
    // An empty id marks a row that may stand for a zone border and not for a club.
    if (row.id.empty()) {
      const ConfigurationManager* config = ConfigurationManager::Instance();
      // The thresholds cannot be read before the league data is parsed, so a row without an id
      // goes no further until then.
      if (config == nullptr || !config->IsClubLeagueDataParsed()) return;
      const int32_t league = static_cast<int32_t>(row.currentLeague);
      const int32_t promotion = config->GetClubLeaguePromotionThreshold(league);
      // The relegation border is counted from the bottom: with 20 clubs and a threshold of 5 it
      // lies at rank 15.
      const int32_t relegationAt =
          config->GetClubLeagueTotalPlayers(league) - config->GetClubLeagueDemotionThreshold(league);
      // Widened to a signed type so that it compares with the signed thresholds without a sign
      // conversion.
      const auto rank = static_cast<int64_t>(row.rank);
      // Ranks count from 0, so a threshold of 5 puts the marker at rank 5, just below ranks 0 to
      // 4. Promotion is tested first and wins if both borders fall on the same rank.
      if (promotion >= 0 && rank == promotion && config->GetClubLeaguePromotionActive(league)) {
        SetupPromotionRelegationZones(true);
        return;
      }
      if (relegationAt >= 0 && rank == relegationAt && config->GetClubLeagueRelegationnActive(league)) {
        SetupPromotionRelegationZones(false);
        return;
      }
    }
    // Undoes a marker this row may have shown before; the two holders are never meant to be
    // visible together.
    Show(leagueZoneHolder, false);
    Show(leagueItemHolder, true);
  }
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  // Membership is checked before UserClub is dereferenced, and a missing manager simply leaves the
  // row without its highlight.
  isUserClub = manager != nullptr && manager->UserIsInAClub() && row.id == manager->UserClub()->Id;
  Show(bgOverlay, isUserClub);
  if (engine::ui::Text* name = clubNameText.get()) name->SetText(clubs_pages::Shown(row.name));
  if (engine::ui::Image* flag = clubFlag.get()) {
    const UIData* data = UIData::Get();
    if (data != nullptr) flag->SetSprite(data->GetCountryFlagSprite(row.countryCode));
  }
  if (engine::ui::Text* coins = clubCoinsText.get()) coins->SetText(FormatWinnings(row.winnings));
  // The rank counts from 0 while the badge shows a place from 1, so rank 0 is drawn as 1.
  if (LeagueRankItem* badge = leagueRankItem.get()) badge->SetRank(static_cast<int32_t>(row.rank) + 1);
  if (RYClubs::UIClubLogo* logo = clubLogo.get()) logo->Setup(std::make_shared<CorvellClubsLogoData>(row.logo), false);
  if (engine::ui::Text* members = clubMembersText.get()) {
    // The limit is shown as 0 when there is no club manager to ask.
    const int32_t max = manager != nullptr ? manager->MaxPlayerInClub() : 0;
    members->SetText(clubs_pages::Text(CLUB_MEMBERS_ID, std::to_string(row.members), std::to_string(max)));
  }
}

// Turns the row into a zone marker: hides the club part, puts the same arrow on both sides and
// sets exactly one of the two zone flags.
void UIClubsLeagueItem::SetupPromotionRelegationZones(bool isPromotion) {
  Show(leagueItemHolder, false);
  Show(leagueZoneHolder, true);
  isPromotionZone = isPromotion;
  isRelegationZone = !isPromotion;
  const std::shared_ptr<engine::Sprite>& arrow = isPromotion ? promotionArrowSprite : relegationArrowSprite;
  SetSpriteIfDiffers(zoneImageLeft, arrow);
  SetSpriteIfDiffers(zoneImageRight, arrow);
  if (engine::ui::Text* text = zoneText.get())
    text->SetText(clubs_pages::Text(isPromotion ? PROMOTION_ZONE_LOCALISATION_ID : RELEGATION_ZONE_LOCALISATION_ID));
}

// Ends a pending request on this side: both subscriptions, both tokens and the requested id go
// together. A token of 0 means not subscribed, so calling it with nothing pending is harmless.
void UIClubsLeagueItem::Unsubscribe() {
  if (RYClubs::ClubManager* manager = RYClubs::ClubManager::Get()) {
    if (infoToken_ != 0) manager->onClubInfoReceived.Unsubscribe(infoToken_);
    if (errorToken_ != 0) manager->onRequestError.Unsubscribe(errorToken_);
  }
  infoToken_ = errorToken_ = 0;
  requestedClubId_.clear();
}

// The callbacks capture this row, so they must not outlive it.
void UIClubsLeagueItem::OnDestroy() { Unsubscribe(); }

void UIClubsLeagueItem::Signal_OnClubProfileRelease() {
  // Rows without an id, zone markers among them, have no profile to open.
  if (!clubs_pages::InputAccepted() || item.id.empty()) return;
  clubs_pages::PlayClick();
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  if (manager == nullptr || manager->ServerModule() == nullptr) return;
  // A second tap replaces the first request, so the row holds at most one pair of subscriptions.
  Unsubscribe();
  // Kept apart from item, because Setup may give the row another club before the answer comes.
  requestedClubId_ = item.id;
  // Both events are subscribed before the request goes out, so an immediate answer or error is not
  // lost.
  errorToken_ = manager->onRequestError.Subscribe([this](int32_t code) { OnRequestError(code); });
  infoToken_ = manager->onClubInfoReceived.Subscribe([this](const RYClubs::ClubInfo& club) { OnClubInfoReceived(club); });
  manager->ServerModule()->RequestClubData(item.id);
}

void UIClubsLeagueItem::OnClubInfoReceived(const RYClubs::ClubInfo& club) {
  // Another club's record (the player's own club, another row's answer) is not this row's.
  if (requestedClubId_.empty() || club.Id != requestedClubId_) return;
  // Ended before the profile opens, so a later record of the same club does not open it again.
  Unsubscribe();
  if (const auto& show = ClubPagesHooks::Get().showClubInfo) show(club, std::string());
}

// An error event carries a code but no club id, so the first one after a tap ends this row's wait.
// The balloon appears only for the code that says the club's record is not available; other codes
// end the wait without a message here.
void UIClubsLeagueItem::OnRequestError(int32_t errorCode) {
  if (requestedClubId_.empty()) return;
  Unsubscribe();
  if (errorCode == protocol::clubs_wrapper_response::ClubInfoNotAvailable) {
    if (UICustomBalloon* balloon = errorBalloon.get()) balloon->Show("clubs_info_not_available", kBalloonSeconds);
  }
}

ENGINE_REGISTER_TYPE(UIClubsLeagueItem, engine::Component);
