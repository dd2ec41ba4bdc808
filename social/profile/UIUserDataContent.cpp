#include "social/profile/UIUserDataContent.h"

#include <cmath>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "social/profile/ProfileClub.h"

ENGINE_REGISTER_TYPE(UIUserDataContent, engine::MonoBehaviour);

namespace {

std::string T(const std::string& key) { return LocalizationManager::Localized(key); }

std::string Replace(std::string text, const std::string& mark, const std::string& value) {
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
    text.replace(at, mark.size(), value);
  return text;
}

void Set(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

void UIUserDataContent::Fields(engine::FieldVisitor& v) {
  v.Field("clubSectionGo", clubSectionGo);
  v.Field("btClubInfoGo", btClubInfoGo);
  v.Field("btJoinClubGo", btJoinClubGo);
  v.Field("btInviteToClubGo", btInviteToClubGo);
  v.Field("invitedFeedbackGo", invitedFeedbackGo);
  v.Field("tfTotalWinningsLabel", tfTotalWinningsLabel);
  v.Field("tfTotalWinningsValue", tfTotalWinningsValue);
  v.Field("tfWinRate", tfWinRate);
  v.Field("tfWinStreak", tfWinStreak);
  v.Field("tfWorldRank", tfWorldRank);
  v.Field("tfCountryRank", tfCountryRank);
  v.Field("tfShootingRaceRecord", tfShootingRaceRecord);
  v.Field("tfCareerStars", tfCareerStars);
  v.Field("loadingInfo", loadingInfo);
  v.Field("StarsIcon", StarsIcon);
  v.Field("colorLabel", colorLabel);
  v.Field("colorInfo", colorInfo);
  v.Field("sizeInfo", sizeInfo);
}

std::string UIUserDataContent::Row(const std::string& caption, const std::string& value, const char* after) const {
  return "<size=" + sizeInfo + "><color=" + colorLabel + ">" + caption + after + "</color></size><size=" + sizeInfo +
         "><color=" + colorInfo + ">" + value + "</color></size>";
}

std::string UIUserDataContent::WinRate(int32_t won, int32_t played) {
  if (played < 1) return "0%";
  const float rate = static_cast<float>(won) / static_cast<float>(played) * 100.0f;
  return std::to_string(static_cast<int64_t>(std::nearbyint(rate))) + "%";
}

std::string UIUserDataContent::Rank(int32_t rank) { return rank == -1 ? "-" : "#" + std::to_string(rank); }

std::string UIUserDataContent::Grouped(uint64_t value) {
  std::string digits = std::to_string(value);
  for (int64_t at = static_cast<int64_t>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return digits;
}

std::pair<std::string, int64_t> UIUserDataContent::LastOnline(int64_t e) {
  const int64_t minutes = e / 60, hours = e / 3600, days = e / 86400;
  if (minutes < 2) return {"user_club_minute", 0};
  if (minutes < 60) return {"user_club_last_online_minutes", minutes};
  if (hours < 2) return {"user_club_last_online_hour", 0};
  if (hours < 24) return {"user_club_last_online_hours", hours};
  if (days < 2) return {"user_club_last_online_day", 0};
  if (days <= 6) return {"user_club_last_online_days", days};
  if (days <= 13) return {"user_club_last_online_week", 0};
  if (days <= 30) return {"user_club_last_online_weeks", days / 7};
  if (days <= 60) return {"user_club_last_online_month", 0};
  if (days <= 365) return {"user_club_last_online_months", days / 30};
  if (days <= 730) return {"user_club_last_online_year", 0};
  return {"user_club_last_online_years", days / 365};
}

UIUserDataContent::ClubButtons UIUserDataContent::ClubButtonsFor(MemberRole viewer, MemberRole player) {
  ClubButtons b;
  if (viewer == MemberRole::ViceCaptain) {
    b.kick = player == MemberRole::Member;
    b.scrolling = true;
  } else if (viewer == MemberRole::Captain) {
    if (player == MemberRole::ViceCaptain) {
      b.promoteToCaptain = b.demoteToMember = true;
    } else {
      b.promoteToViceCaptain = true;
    }
    b.kick = true;
    b.scrolling = true;
  }
  return b;
}

void UIUserDataContent::ResetData() {
  for (const auto* label : {&tfTotalWinningsLabel, &tfTotalWinningsValue, &tfWinRate, &tfWinStreak, &tfWorldRank, &tfCountryRank,
                            &tfShootingRaceRecord, &tfCareerStars})
    Set(*label, "");
  if (StarsIcon) StarsIcon->SetActive(false);
  if (loadingInfo) loadingInfo->SetActive(true);
}

void UIUserDataContent::FillData(const protocol::user_data& userData, bool forceSameClub) {
  ResetData();
  cachedUserData = userData;
  forceIsInSameClub = forceSameClub;
  const std::string S = sizeInfo;
  Set(tfTotalWinningsLabel, "<size=" + S + "><color=" + colorLabel + ">" + T("profile_total_winnings") + ":</color></size>");
  Set(tfTotalWinningsValue, "<size=" + S + "><color=" + colorInfo + ">" + Grouped(userData.total_winnings()) + "</color></size>");
  if (userData.career_stars() == -1) {
    Set(tfCareerStars, "");
  } else {
    Set(tfCareerStars, "<size=" + S + "><color=" + colorInfo + ">" + std::to_string(userData.career_stars()) + "</color></size>");
    if (StarsIcon) StarsIcon->SetActive(true);
  }
  const std::string won = Replace(Replace(T("profile_games_won_value"), "$W", std::to_string(userData.games_won())), "$P",
                                  std::to_string(userData.games_played()));
  Set(tfWinRate, Row(T("profile_win_percentage"), WinRate(userData.games_won(), userData.games_played()) + " (" + won + ")"));
  Set(tfWinStreak, Row(T("profile_win_streak"), Replace(Replace(T("profile_win_streak_value"), "$V", std::to_string(userData.win_streak())),
                                                        "$R", std::to_string(userData.best_win_streak()))));
  Set(tfWorldRank, Row(T("profile_world_rank_record"), Rank(userData.best_rank_global())));
  Set(tfCountryRank, Row(T("profile_country_rank_record"), Rank(userData.best_rank_country())));
  Set(tfShootingRaceRecord,
      Row(T("profile_shooting_race_record"), userData.best_shots().empty() ? "0" : userData.best_shots(), ":  "));
  if (loadingInfo) loadingInfo->SetActive(false);
  ShowClubRow(userData);
}

void UIUserDataContent::ShowClubRow(const protocol::user_data& userData) {
  const ProfileClubs::Hooks& clubs = ProfileClubs::hooks();
  const std::optional<ProfileClub> mine = clubs.userClub ? clubs.userClub() : std::nullopt;
  const std::string& club = userData.club_id();
  const bool userInClub = !club.empty() && club != "unavailable";
  const bool sameClub = forceIsInSameClub || (mine && userInClub && mine->id == club);
  auto show = [](const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
  };
  show(clubSectionGo, userInClub || mine.has_value());
  show(btClubInfoGo, userInClub);
  show(btJoinClubGo, userInClub && !mine);
  show(btInviteToClubGo, mine.has_value() && !userInClub && !sameClub);
  show(invitedFeedbackGo, false);
}

void UIUserDataContent::ShowInvitedFeedback(bool shown) {
  if (invitedFeedbackGo) invitedFeedbackGo->SetActive(shown);
}
