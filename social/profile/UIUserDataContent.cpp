/*
 * Fills the statistics, ball and club parts of a profile from one user_data record. FillData
 * clears the previous player through ResetData, writes the text rows, then hands over to FillBall
 * and SetupClubSection. Two things can arrive late: the ball's icon, through the downloads
 * listener, and the club's record, through the club watch, which runs SetupClubSection again on
 * the cached record. ResetData drops both subscriptions before each fill, while the watch on
 * invitations lasts until OnDestroy.
 */
#include "social/profile/UIUserDataContent.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "config/ReroraABTests.h"
#include "core/TextPlaceholders.h"
#include "core/TimeManager.h"
#include "customization/BallsManager.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "missions/AchievementsManager.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "platform/DateTime.h"
#include "social/friends/FriendPresence.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(UIUserDataContent, engine::MonoBehaviour);

UIUserDataContent::Hooks& UIUserDataContent::hooks() {
  static Hooks h;
  // A static initialiser runs once, so the callback is registered on the first call only. It puts
  // back an empty table, so no bound function stays in it after an engine reset.
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

namespace {

using Quillon::Core::ReplacedAll;

std::string T(const std::string& key) { return LocalizationManager::Localized(key); }

void Set(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// Takes a game object or a component. A component is shown by switching its whole object, so
// whatever else sits on that object goes with it. An empty reference is skipped, which lets a
// scene leave parts out.
template <typename T>
void Show(const engine::Ref<T>& ref, bool on) {
  if (!ref) return;
  if constexpr (std::is_same_v<T, engine::GameObject>) ref->SetActive(on);
  else ref->gameObject()->SetActive(on);
}

// A member-management button shows and hides with its parent.
void ShowWithParent(const engine::Ref<engine::ui::Button>& button, bool on) {
  if (!button) return;
  button->gameObject()->SetActive(on);
  if (engine::Transform* parent = button->transform()->parent()) parent->gameObject()->SetActive(on);
}

const ProfileClubs::Hooks& Clubs() { return ProfileClubs::hooks(); }

// Empty when there is no player data; SetupClubSection tests for that before it compares ids.
std::string ViewerId() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.id : std::string();
}

// A user who is not on the club's list counts as a plain Member, which gives no management
// buttons. The stored number is cast as it is, so the values of MemberRole have to match the role
// numbers in ProfileClubMember.
UIUserDataContent::MemberRole RoleIn(const ProfileClub& club, const std::string& userId) {
  for (const ProfileClubMember& m : club.members)
    if (m.id == userId) return static_cast<UIUserDataContent::MemberRole>(m.role);
  return UIUserDataContent::MemberRole::Member;
}

std::string Upper(std::string text) {
  // std::toupper is defined only for values that fit an unsigned char (or EOF); a plain char may
  // be negative for bytes outside ASCII.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

void UIUserDataContent::Fields(engine::FieldVisitor& v) {
  v.Field("tfTotalWinningsLabel", tfTotalWinningsLabel);
  v.Field("tfTotalWinningsValue", tfTotalWinningsValue);
  v.Field("tfCareerProgress", tfCareerProgress);
  v.Field("tfCareerStars", tfCareerStars);
  v.Field("StarsIcon", StarsIcon);
  v.Field("tfWinRate", tfWinRate);
  v.Field("tfWinStreak", tfWinStreak);
  v.Field("tfWorldRank", tfWorldRank);
  v.Field("tfCountryRank", tfCountryRank);
  v.Field("tfShootingRaceRecord", tfShootingRaceRecord);
  v.Field("tfAchievements", tfAchievements);
  v.Field("ballIcon", ballIcon);
  v.Field("tfBallLabel", tfBallLabel);
  v.Field("tfBallDescription", tfBallDescription);
  v.Field("BallRoot", BallRoot);
  v.Field("loadingInfo", loadingInfo);
  v.Field("loadingBall", loadingBall);
  v.Field("careerRow", careerRow);
  v.Field("shootingRaceRecordRow", shootingRaceRecordRow);
  v.Field("clubsRoot", clubsRoot);
  v.Field("lockedGO", lockedGO);
  v.Field("notInAClubGO", notInAClubGO);
  v.Field("inAClubGO", inAClubGO);
  v.Field("inMyClubGO", inMyClubGO);
  v.Field("invitedInMyClubGO", invitedInMyClubGO);
  v.Field("clubLogo", clubLogo);
  v.Field("tfClubUnlockedAt", tfClubUnlockedAt);
  v.Field("tfClubName", tfClubName);
  v.Field("tfClubMembers", tfClubMembers);
  v.Field("clubCountry", clubCountry);
  v.Field("tfOtherUserNotInClub", tfOtherUserNotInClub);
  v.Field("inviteToClubBt", inviteToClubBt);
  v.Field("inviteToClubBtImage", inviteToClubBtImage);
  v.Field("clubBtnEnabled", clubBtnEnabled);
  v.Field("clubBtnDisabled", clubBtnDisabled);
  v.Field("joinClubBt", joinClubBt);
  v.Field("joinClubBtImage", joinClubBtImage);
  v.Field("requestJoinClubBt", requestJoinClubBt);
  v.Field("requestJoinClubBtImage", requestJoinClubBtImage);
  v.Field("badges", badges);
  v.Field("captainGo", captainGo);
  v.Field("viceCaptainGo", viceCaptainGo);
  v.Field("positionText", positionText);
  v.Field("tfLastSeenMember", tfLastSeenMember);
  v.Field("tfTotalCoinsMember", tfTotalCoinsMember);
  v.Field("scroll", scroll);
  v.Field("scrollerContent", scrollerContent);
  v.Field("scrollbar", scrollbar);
  v.Field("promoteToCaptainBt", promoteToCaptainBt);
  v.Field("promoteToViceCaptainBt", promoteToViceCaptainBt);
  v.Field("demoteToMemberBt", demoteToMemberBt);
  v.Field("kickBt", kickBt);
  v.Field("badgeHolder", badgeHolder);
  v.Field("colorLabel", colorLabel);
  v.Field("colorInfo", colorInfo);
  v.Field("sizeInfo", sizeInfo);
}

void UIUserDataContent::Awake() {
  EffectAmountId = engine::Shader::PropertyToID("_EffectAmount");
  // Without a wired holder the first badge's parent takes its place, because SetupClubSection
  // hides and shows the badges as a group through badgeHolder.
  if (!badgeHolder && !badges.empty() && badges[0]) {
    if (engine::Transform* parent = badges[0]->transform()->parent()) badgeHolder = engine::Ref<engine::GameObject>(parent->gameObject());
  }
}

void UIUserDataContent::OnDestroy() {
  Subscribe(false);
  ListenToClubs(false);
  // The exchange empties the member before the call, so the stop function cannot run a second
  // time.
  if (std::function<void()> stop = std::exchange(stopWatchingInvites_, nullptr)) stop();
}

void UIUserDataContent::Update() {
  // The spinner of the texts decides for both: once loadingInfo is hidden, neither turns.
  if (!loadingInfo || !loadingInfo->activeSelf()) return;
  // Scaling by the frame time keeps the speed the same at any frame rate.
  const float turn = -150.0f * TimeManager::deltaTime();
  for (engine::GameObject* spinner : {loadingInfo.get(), loadingBall.get()})
    if (spinner != nullptr) spinner->transform()->Rotate(engine::Vector3{0.0f, 0.0f, turn});
}

// Builds one label in two colours: the caption and the text after it in colorLabel, the value in
// colorInfo. The size and colours are pasted into the tags as text, so they must be valid tag
// values.
std::string UIUserDataContent::Row(const std::string& caption, const std::string& value, const char* after) const {
  return "<size=" + sizeInfo + "><color=" + colorLabel + ">" + caption + after + "</color></size><size=" + sizeInfo +
         "><color=" + colorInfo + ">" + value + "</color></size>";
}

std::string UIUserDataContent::WinRate(int32_t won, int32_t played) {
  // Also keeps the division below from dividing by zero.
  if (played < 1) return "0%";
  const float rate = static_cast<float>(won) / static_cast<float>(played) * 100.0f;
  // In the default rounding mode nearbyint sends halves to the even number: 1 win in 8 games is
  // 12.5 and reads "12%", 3 in 8 is 37.5 and reads "38%".
  return std::to_string(static_cast<int64_t>(std::nearbyint(rate))) + "%";
}

// Ranks count from 1: -1 says none, and a rank the answer left out reads as 0, which is none too.
std::string UIUserDataContent::Rank(int32_t rank) { return rank < 1 ? "-" : "#" + std::to_string(rank); }

std::string UIUserDataContent::Grouped(uint64_t value) {
  std::string digits = std::to_string(value);
  // Works from the right, so a comma already put in does not shift the next place: 1234567 becomes
  // 1234,567 at 4 and 1,234,567 at 1. Stopping at 0 keeps "123" free of a leading comma, and the
  // signed type is needed because short numbers start below zero.
  for (int64_t at = static_cast<int64_t>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return digits;
}

// Turns the seconds since the last login into a text key and the number for its "$"; the singular
// keys get 0. The limits are set so that a plural never gets less than 2: weeks start at 14 days
// (14 / 7 = 2), months at 61 (61 / 30 = 2), years at 731 (731 / 365 = 2). For example, 6000
// seconds are 100 minutes, so one hour; a login time slightly in the future falls under the first
// key.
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

// Decides which management buttons the viewer gets over the shown player. A vice-captain may kick
// plain members only. A captain may always kick; a vice-captain can also be raised to captain or
// put back to member, and anyone else can be raised to vice-captain. A viewer who is a plain
// member gets the struct as constructed.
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

void UIUserDataContent::Subscribe(bool on) {
  if (on == assetBundleSubscribed) return;
  CustomizationDownloadsManager* downloads = CustomizationDownloadsManager::Get();
  // Leaves before the flag changes, so a call made while there is no manager is not taken as done
  // and a later one tries again.
  if (downloads == nullptr) return;
  if (on) downloads->AddListener(this);
  else downloads->RemoveListener(this);
  assetBundleSubscribed = on;
}

void UIUserDataContent::ListenToClubs(bool on) {
  if (!on) {
    if (std::function<void()> stop = std::exchange(stopWatchingClubs_, nullptr)) stop();
    return;
  }
  // The stop function doubles as the sign that the watch is running, so a second call does not add
  // another listener.
  if (stopWatchingClubs_ || !Clubs().watch) return;
  // The callback holds a bare this, so the watch must end before the object does; OnDestroy sees
  // to that. Error codes are ignored here.
  stopWatchingClubs_ = Clubs().watch([this](const ProfileClub& club) { OnClubInfoReceived(club); }, [](int32_t) {});
}

void UIUserDataContent::ResetData() {
  Show(BallRoot, false);
  BallId = -1;
  // With no ball set, a bundle that finishes loading between two profiles changes nothing in
  // OnManagedContentBundleLoaded.
  ballData = nullptr;
  Subscribe(false);
  for (const auto* label : {&tfTotalWinningsLabel, &tfTotalWinningsValue, &tfCareerProgress, &tfCareerStars, &tfWinRate, &tfWinStreak,
                            &tfWorldRank, &tfCountryRank, &tfShootingRaceRecord, &tfAchievements})
    Set(*label, "");
  Show(StarsIcon, false);
  Show(loadingInfo, true);
  Show(loadingBall, true);
  ballIconLoaded = false;
  // The club section and its buttons belong to the last profile shown; they come back with the next fill.
  Show(clubsRoot, false);
  cachedUserData = protocol::user_data{};
  ListenToClubs(false);
  // Started by the first reset that finds the hook bound, then kept through later ones; the stored
  // stop function prevents a second watch.
  if (!stopWatchingInvites_ && Clubs().watchInvites)
    stopWatchingInvites_ = Clubs().watchInvites([this](bool success) { ShowInvitedFeedback(success); });
}

void UIUserDataContent::EndLoading() {
  Show(loadingInfo, false);
  Show(loadingBall, false);
}

// Keeps the horizontal place and zeroes the vertical one, so a reused panel does not open where
// the last profile was scrolled to.
void UIUserDataContent::ResetScrollerContentY() {
  if (!scrollerContent) return;
  const engine::Vector2 at = scrollerContent->anchoredPosition();
  scrollerContent->SetAnchoredPosition(engine::Vector2{at.x, 0.0f});
}

// Shows one player from scratch. The argument must not be cachedUserData itself, because the reset
// blanks that before anything is read from it. forceSameClub is kept beside the record so that a
// club arriving later is handled with the same choice.
void UIUserDataContent::FillData(const protocol::user_data& userData, bool forceSameClub) {
  ResetData();
  cachedUserData = userData;
  forceIsInSameClub = forceSameClub;
  Show(careerRow, hooks().careerEnabled && hooks().careerEnabled());
  const ReroraABTests* tests = ReroraABTests::Instance();
  // The row is hidden only for group C of this test; without test data it stays visible.
  Show(shootingRaceRecordRow, !(tests != nullptr && tests->IsInGroupsForAbTest("sr_removal", {"C"})));
  ResetScrollerContentY();

  const std::string S = sizeInfo;
  Set(tfTotalWinningsLabel, "<size=" + S + "><color=" + colorLabel + ">" + T("profile_total_winnings") + ":</color></size>");
  Set(tfTotalWinningsValue, "<size=" + S + "><color=" + colorInfo + ">" + Grouped(userData.total_winnings()) + "</color></size>");
  const int32_t maxStage = hooks().careerMaxStage ? hooks().careerMaxStage() : 0;
  // std::clamp needs an upper bound that is not below the lower one, hence the inner max. With a
  // maximum of 5, stage 7 shows as 5; with the hook unbound the maximum is 0 and so is the stage.
  const int32_t stage = std::clamp(userData.career_stage(), 0, std::max(0, maxStage));
  Set(tfCareerProgress, Row(T("profile_career"), ReplacedAll(T("profile_career_stage_number"), "$", std::to_string(stage))));
  // -1 means there is no star count to show, so the icon goes as well; a count of 0 is still
  // written out.
  if (userData.career_stars() == -1) {
    Set(tfCareerStars, "");
    Show(StarsIcon, false);
  } else {
    Set(tfCareerStars, "<size=" + S + "><color=" + colorInfo + ">" + std::to_string(userData.career_stars()) + "</color></size>");
    Show(StarsIcon, true);
  }
  const std::string won = ReplacedAll(ReplacedAll(T("profile_games_won_value"), "$W", std::to_string(userData.games_won())), "$P",
                                  std::to_string(userData.games_played()));
  Set(tfWinRate, Row(T("profile_win_percentage"), WinRate(userData.games_won(), userData.games_played()) + " (" + won + ")"));
  Set(tfWinStreak, Row(T("profile_win_streak"), ReplacedAll(ReplacedAll(T("profile_win_streak_value"), "$V", std::to_string(userData.win_streak())),
                                                        "$R", std::to_string(userData.best_win_streak()))));
  Set(tfWorldRank, Row(T("profile_world_rank_record"), Rank(userData.best_rank_global())));
  Set(tfCountryRank, Row(T("profile_country_rank_record"), Rank(userData.best_rank_country())));
  Set(tfShootingRaceRecord,
      Row(T("profile_shooting_race_record"), userData.best_shots().empty() ? "0" : userData.best_shots(), ":  "));
  if (tfAchievements) {
    const int32_t total = AchievementsManager::Instance().GetTotalAchievementsCount(false);
    Set(tfAchievements, Row(T("achievements"), std::to_string(userData.achievements_data_size()) + " / " + std::to_string(total)));
  }
  FillBall(userData);
  Show(loadingInfo, false);
  // Comes last because it may stop early to wait for a club's record; by then the rest of the
  // profile is complete.
  SetupClubSection(userData, forceSameClub);
}

void UIUserDataContent::FillBall(const protocol::user_data& userData) {
  const std::string& text = userData.equipped_ball();
  int32_t id = 0;
  // The whole text has to be used up as a number: "5042" gives 5042, while "12a" stops early and
  // is refused. On refusal BallId keeps the -1 that ResetData gave it.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  // A profile without a ball number (or with one no ball has) shows no ball,
  // and nothing more will come for it: no spinner either.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
    Show(loadingBall, false);
    return;
  }
  BallsManager* balls = BallsManager::Get();
  const BallObj* ball = balls != nullptr ? balls->GetBall(id) : nullptr;
  if (ball == nullptr) {
    Show(loadingBall, false);
    return;
  }
  BallId = id;
  // Kept so that OnManagedContentBundleLoaded can ask the same ball for its icon again.
  ballData = ball;
  Show(BallRoot, true);
  ballIconLoaded = ball->IsBallIconAvailable();
  // The sprite below is set in either case; if the icon is not available yet, the listener sets it
  // again once it is.
  if (!ballIconLoaded) Subscribe(true);
  if (ballIcon) ballIcon->SetSprite(ball->GetBallIconForUi());
  const std::string S = sizeInfo;
  const std::string tag = ball->BallData ? ball->BallData->Tag : std::string();
  Set(tfBallDescription, "<size=" + S + "><color=" + colorInfo + ">" + T(tag) + "</color></size><size=" + S + "><color=" + colorLabel +
                             ">\n" + T("level_label") + " " + std::to_string(userData.equipped_ball_level()) + "</color></size>");
  Set(tfBallLabel, "<size=" + S + "><color=" + colorLabel + ">" + T("opponent_equipped_ball") + ":</color></size>");
  Show(loadingBall, false);
}

void UIUserDataContent::OnManagedContentBundleLoaded(const std::string& /*bundleName*/,
                                                     const std::vector<std::shared_ptr<engine::BundleAsset>>& /*allAssets*/) {
  // The bundle's name is not looked at: each load just asks the shown ball whether its icon is
  // there now. The listener stays registered after success, and ballIconLoaded makes later calls
  // return at once.
  if (ballIconLoaded || ballData == nullptr || !ballData->IsBallIconAvailable()) return;
  ballIconLoaded = true;
  if (ballIcon) ballIcon->SetSprite(ballData->GetBallIconForUi());
}

void UIUserDataContent::DisableAllButtons() {
  // The kick button stands for the whole group: without it in the scene, none of the four is
  // touched.
  if (!kickBt) return;
  for (const auto* button : {&promoteToCaptainBt, &promoteToViceCaptainBt, &demoteToMemberBt, &kickBt}) ShowWithParent(*button, false);
}

// Finds a member and their rank by coins, counted from 0. Ties keep the order of the list: with
// coins 50, 200 and 200 the second entry gets 0, the third 1 and the first 2. Someone not found
// gives -1, which SetBadges takes as no badge.
std::optional<ProfileClubMember> UIUserDataContent::GetMemberDatasById(const std::string& memberId, const ProfileClub& club,
                                                                       int32_t& place) {
  // Sorts a copy, so the club's own list keeps its order.
  std::vector<ProfileClubMember> members = club.members;
  std::stable_sort(members.begin(), members.end(),
                   [](const ProfileClubMember& a, const ProfileClubMember& b) { return a.totalCoins > b.totalCoins; });
  for (size_t i = 0; i < members.size(); ++i) {
    if (members[i].id != memberId) continue;
    place = static_cast<int32_t>(i);
    return members[i];
  }
  place = -1;
  return std::nullopt;
}

// The first three places have a badge each, and all later ones share badge 3 with the place
// written on it. Place 1 lights badge 1; place 5 lights badge 3 and writes "6"; a negative place
// turns every badge off.
void UIUserDataContent::SetBadges(int32_t place) {
  for (size_t i = 0; i < badges.size(); ++i) {
    const bool on = place >= 0 && (place <= 2 ? static_cast<int32_t>(i) == place : i == 3);
    Show(badges[i], on);
  }
  if (place > 2) Set(positionText, std::to_string(place + 1));
}

void UIUserDataContent::SetLastOnlineText(const protocol::user_data& userData) {
  if (Rerora::Friends::IsOnline(userData)) {
    Set(tfLastSeenMember, T("user_club_online"));
    return;
  }
  const int64_t now = platform::DateTime::UtcNow().ToUnixTimeSeconds();
  // The difference is only right if last_login is in Unix seconds, like the current time. A text
  // without a "$" comes out unchanged, so the 0 of the singular keys is not seen.
  const auto [key, number] = LastOnline(now - static_cast<int64_t>(userData.last_login()));
  Set(tfLastSeenMember, ReplacedAll(T(key), "$", std::to_string(number)));
}

// Only a success changes the look; after a failure the invite button stays as it was.
void UIUserDataContent::ShowInvitedFeedback(bool success) {
  if (!success) return;
  Show(invitedInMyClubGO, true);
  Show(notInAClubGO, false);
}

void UIUserDataContent::SetGrey(const engine::Ref<engine::ui::Image>& image, float amount, bool enabledLook) {
  if (!image) return;
  // Each button greys its own copy: the default material is shared by every graphic.
  std::shared_ptr<engine::Material> material = image->material();
  // An image that already has its own copy keeps it, so repeated fills make no more copies.
  // Without any material the grey amount is skipped and only the sprite changes.
  if (!material || material == engine::ui::Graphic::defaultGraphicMaterial()) {
    material = material ? engine::Material::CopyOf(*material) : nullptr;
    image->SetMaterial(material);
  }
  if (material) material->SetFloat(EffectAmountId, amount);
  image->SetSprite(enabledLook ? clubBtnEnabled : clubBtnDisabled);
}

void UIUserDataContent::SetScrolling(bool on) {
  if (scroll) scroll->vertical = on;
}

void UIUserDataContent::ShowClub(const ProfileClub& club) {
  const int32_t maxMembers = Clubs().maxMembers ? Clubs().maxMembers() : 0;
  Set(tfClubMembers, T("clubs_members") + ": <color=#DADA05>" + std::to_string(club.members.size()) + "/" + std::to_string(maxMembers) +
                         "</color>");
  Set(tfClubName, club.name);
  if (clubCountry) {
    const UIData* ui = UIData::Get();
    // Without UIData the sprite is cleared, so the flag of the last club shown does not stay.
    clubCountry->SetSprite(ui != nullptr ? ui->GetCountryFlagSprite(Upper(club.countryCode)) : nullptr);
  }
}

// Picks the look of the club part by ruling cases out in order: feature disabled, the player's own
// profile, a club whose record is still awaited, no club, the viewer's own club, another club.
// Each case but the last returns when done, so later ones rely on the earlier ones not holding. It
// can run twice for one profile, the second time from OnClubInfoReceived.
void UIUserDataContent::SetupClubSection(const protocol::user_data& userData, bool forceSameClub) {
  Show(badgeHolder, false);
  if (!clubsRoot) return;
  // An unbound status counts as Disabled, which hides the whole part.
  const ProfileClubs::Status status = Clubs().status ? Clubs().status() : ProfileClubs::Status::Disabled;
  if (status == ProfileClubs::Status::Disabled) {
    Show(clubsRoot, false);
    return;
  }
  Show(clubsRoot, true);
  // The popup is reused: the last profile's look must not stay behind this one's.
  for (const auto* look : {&lockedGO, &notInAClubGO, &inAClubGO, &inMyClubGO, &invitedInMyClubGO}) Show(*look, false);
  DisableAllButtons();
  auto logo = [this](const ProfileClub* club) {
    if (clubLogo && Clubs().showLogo) Clubs().showLogo(*clubLogo, club);
  };
  // Puts the default logo in first, so the last club's logo does not stay up in the cases that
  // draw none.
  logo(nullptr);
  const std::optional<ProfileClub> mine = Clubs().userClub ? Clubs().userClub() : std::nullopt;
  const int32_t unlockLevel = Clubs().unlockLevel ? Clubs().unlockLevel() : 0;
  const std::string viewer = ViewerId();

  // Without the check for an empty viewer, a record with an empty user id would pass for the
  // player's own when there is no player data.
  if (!viewer.empty() && userData.user_id() == viewer) {
    SetScrolling(false);
    Show(scrollbar, false);
    Show(joinClubBt, false);
    Show(inviteToClubBt, false);
    Show(requestJoinClubBt, false);
    if (status == ProfileClubs::Status::Locked) {
      Show(lockedGO, true);
      Show(notInAClubGO, false);
      Show(inAClubGO, false);
      Show(inMyClubGO, false);
      Set(tfClubUnlockedAt, ReplacedAll(T("clubs_search_title"), "$", std::to_string(unlockLevel)));
      return;
    }
    Show(lockedGO, false);
    if (!mine) {
      Show(notInAClubGO, true);
      Set(tfOtherUserNotInClub, T("clubs_not_member"));
      return;
    }
    Show(inAClubGO, true);
    Show(badgeHolder, true);
    int32_t place = -1;
    // Only the place is wanted here; the returned member is ignored.
    GetMemberDatasById(viewer, *mine, place);
    SetBadges(place);
    logo(&*mine);
    ShowClub(*mine);
    return;
  }

  std::string clubId = userData.club_id();
  // The word is treated like an empty id, so the player is shown as having no club and no record
  // is looked up.
  if (clubId == "unavailable") clubId.clear();
  std::optional<ProfileClub> club;
  if (!clubId.empty()) {
    club = Clubs().knownClub ? Clubs().knownClub(clubId) : std::nullopt;
    if (!club) {
      // OnClubInfoReceived finishes the part when the record arrives. Until then the root is
      // visible with the default logo and all the looks hidden.
      ListenToClubs(true);
      return;
    }
  }

  if (!club) {
    // From here the shown player has no club. At or above the opening level they can be invited,
    // below it the locked look is used. With unlockLevel unbound the limit is 0.
    if (userData.level() >= unlockLevel) {
      Show(lockedGO, false);
      Show(notInAClubGO, true);
      Set(tfOtherUserNotInClub, T("clubs_user_not_member"));
      if (mine) {
        Show(inviteToClubBt, true);
        if (inviteToClubBt) inviteToClubBt->SetInteractable(true);
        // A viewer's club without room changes only the sprite: the button stays pressable and its
        // grey amount stays 0.
        SetGrey(inviteToClubBtImage, 0.0f, mine->invites);
      } else {
        Show(inviteToClubBt, false);
        SetGrey(inviteToClubBtImage, 1.0f, false);
      }
      return;
    }
    Set(tfClubUnlockedAt, T("clubs_user_cannot_join"));
    Show(lockedGO, true);
    for (const auto* look : {&notInAClubGO, &inAClubGO, &inMyClubGO, &invitedInMyClubGO}) Show(*look, false);
    return;
  }

  SetScrolling(false);
  Show(lockedGO, false);
  Show(notInAClubGO, false);
  Show(invitedInMyClubGO, false);
  logo(&*club);
  // The force flag makes the player a fellow member even when the two ids differ. What follows
  // reads the viewer's club, not the looked-up one, so a player missing from its list gets no
  // badge, 0 coins and the role Member.
  const bool inMyClub = mine && (mine->id == club->id || forceSameClub);
  if (inMyClub) {
    Show(inMyClubGO, true);
    Show(inAClubGO, false);
    Show(badgeHolder, true);
    int32_t place = -1;
    const std::optional<ProfileClubMember> member = GetMemberDatasById(userData.user_id(), *mine, place);
    SetBadges(place);
    SetLastOnlineText(userData);
    Set(tfTotalCoinsMember, Grouped(member ? member->totalCoins : 0));
    const MemberRole playerRole = RoleIn(*mine, userData.user_id());
    Show(viceCaptainGo, playerRole == MemberRole::ViceCaptain);
    Show(captainGo, playerRole == MemberRole::Captain);
    const MemberRole viewerRole = RoleIn(*mine, viewer);
    const ClubButtons shown = ClubButtonsFor(viewerRole, playerRole);
    ShowWithParent(kickBt, shown.kick);
    ShowWithParent(promoteToCaptainBt, shown.promoteToCaptain);
    ShowWithParent(demoteToMemberBt, shown.demoteToMember);
    ShowWithParent(promoteToViceCaptainBt, shown.promoteToViceCaptain);
    if (shown.promoteToViceCaptain && promoteToViceCaptainBt) {
      if (auto* image = promoteToViceCaptainBt->gameObject()->GetComponent<engine::ui::Image>()) image->SetMaterial(nullptr);
    }
    // Scrolling was switched off above and comes back only for viewers with a managing role.
    if (viewerRole != MemberRole::Member) SetScrolling(shown.scrolling);
    return;
  }

  Show(inAClubGO, true);
  Show(inMyClubGO, false);
  ShowClub(*club);
  // A viewer who already has a club sees the other club without any way to join it.
  if (mine) {
    Show(joinClubBt, false);
    Show(requestJoinClubBt, false);
    return;
  }
  using Invite = ProfileClub::InviteType;
  const bool joinable = club->inviteType == Invite::Open || club->inviteType == Invite::Closed;
  Show(joinClubBt, joinable);
  Show(requestJoinClubBt, club->inviteType == Invite::InviteOnly);
  // Both buttons stay pressable even when greyed below; the grey changes only the look.
  if (joinClubBt) joinClubBt->SetInteractable(true);
  if (requestJoinClubBt) requestJoinClubBt->SetInteractable(true);
  bool requirementMet = true;
  // Only the first requirement is tested. If checks are on but meetsRequirement is unbound, the
  // requirement counts as not met.
  if (Clubs().checksRequirements && Clubs().checksRequirements() && !club->requirementIds.empty())
    requirementMet = Clubs().meetsRequirement && Clubs().meetsRequirement(club->requirementIds[0]);
  // A value means the viewer is still below the level clubs open at; no value means they are open.
  const bool belowUnlock = Clubs().lockedBelowLevel && Clubs().lockedBelowLevel().has_value();
  const engine::Ref<engine::ui::Image>& image = joinable ? joinClubBtImage : requestJoinClubBtImage;
  if (!requirementMet || !club->invites || belowUnlock) {
    SetGrey(image, 1.0f, false);
  } else {
    // A closed club's join button keeps the enabled look: pressing it tells that closed clubs take no one.
    SetGrey(image, 0.0f, true);
  }
}

void UIUserDataContent::OnClubInfoReceived(const ProfileClub& club) {
  std::string wanted = cachedUserData.club_id();
  // The watch brings every club record that arrives, so those of other clubs are passed over.
  if (wanted.empty() || club.id != wanted) return;
  // Stops before the refill, because SetupClubSection starts a new watch if the record is still
  // unknown; the other way round, that new watch would be ended at once.
  ListenToClubs(false);
  if (gameObject()->activeInHierarchy()) SetupClubSection(cachedUserData, forceIsInSameClub);
}
