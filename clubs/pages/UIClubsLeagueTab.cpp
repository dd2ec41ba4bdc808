/*
 * Shows the club's weekly league and keeps its countdown running. OnShow puts up the badge and the
 * name, subscribes to the club manager's league lists and then asks for the board. The answer
 * comes back through ReceivedLeagueData, which fills the scroller and has the prizes grouped by
 * PrizeSections and drawn by SetupPrizesSection. Update watches the enter animation and rewrites
 * the remaining time. The subscription captures the tab itself, so it must end in OnHide or
 * OnDestroy before the tab goes away. The two buttons call hooks, which do nothing while unbound.
 */
#include "clubs/pages/UIClubsLeagueTab.h"

#include <cmath>
#include <map>
#include <string>

#include "clubs/ClubInfo.h"
#include "clubs/ClubManager.h"
#include "clubs/league/ClubsLeagueScroller.h"
#include "clubs/league/UIClubLeagueIcon.h"
#include "clubs/pages/ClubPageTexts.h"
#include "clubs/pages/ClubPagesHooks.h"
#include "controller/GameManager.h"
#include "core/qrt/StringUtils.h"
#include "core/state/AppStateManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/TimeSpan.h"
#include "engine/ui/Mask.h"

namespace {

// A row number counted from 1 is appended, so the paths run from "prize1" to "prize4".
const char* const kPrizeRoot = "content/root/LeagueInfoSection/Prizes/prize";

}  // namespace

UIClubsLeagueTab::Hooks& UIClubsLeagueTab::hooks() {
  static Hooks h;
  return h;
}

engine::Event<>& UIClubsLeagueTab::OnLeagueEntered() {
  static engine::Event<> entered;
  return entered;
}

int32_t UIClubsLeagueTab::pageEnterId() {
  static const int32_t id = engine::Animator::StringToHash("Base Layer.PopupEnter");
  return id;
}

void UIClubsLeagueTab::Fields(engine::FieldVisitor& v) {
  UITab::Fields(v);
  v.Field("tfLastCompetition", tfLastCompetition);
  v.Field("tfCompetitionEnd", tfCompetitionEnd);
  v.Field("btInfo", btInfo);
  v.Field("anim", anim);
  v.Field("clubLeagueText", clubLeagueText);
  v.Field("scroller", scroller);
  v.Field("leagueIcon", leagueIcon);
}

const engine::MessageTable& UIClubsLeagueTab::Messages() const {
  static const engine::MessageTable table(
      UITab::Messages(),
      {engine::Message("Signal_OnInfoRelease", &UIClubsLeagueTab::Signal_OnInfoRelease),
       engine::Message("Signal_OnLastWeekResultsRelease", &UIClubsLeagueTab::Signal_OnLastWeekResultsRelease)});
  return table;
}

// Groups the places in one pass. Amounts 500, 300, 300, 100 give places 1-1, 2-3 and 4-4: the
// third prize finds index 1 already stored for 300 and only moves that bracket's end from 2 to 3.
// An empty list gives no sections.
std::vector<UIClubsLeagueTab::LeaguePrizeSection> UIClubsLeagueTab::PrizeSections(
    const std::vector<RYClubs::ClubLeaguePrize>& prizes) {
  std::vector<LeaguePrizeSection> sections;
  std::map<uint64_t, size_t> byAmount;
  for (size_t i = 0; i < prizes.size(); ++i) {
    const auto place = static_cast<int32_t>(i + 1);
    // try_emplace leaves an existing index untouched. For a new amount, sections.size() is the
    // index its bracket is about to get, so it must be read before the push_back below.
    const auto [at, added] = byAmount.try_emplace(prizes[i].amount, sections.size());
    if (!added) {
      sections[at->second].endPosition += 1;
      continue;
    }
    // The currency is taken from the first prize of the bracket; an item ID other than
    // kCoinsItemId counts as hard currency.
    sections.push_back({place, place, prizes[i].amount,
                        prizes[i].itemID == kCoinsItemId ? CostData::CurrencyType::SoftCurrency
                                                         : CostData::CurrencyType::HardCurrency});
  }
  return sections;
}

// The test is a negated comparison, so NaN gives the ended text just as zero and negative values
// do. Part seconds are cut off: 59.9 counts as 59, and 0.5 still shows a countdown, of 0 seconds.
std::string UIClubsLeagueTab::CountdownText(float remainingSeconds) {
  if (!(remainingSeconds > 0.0f)) return clubs_pages::Text("clubs_league_ended");
  const double whole = std::floor(static_cast<double>(remainingSeconds));
  return clubs_pages::Text("clubs_reset_after", GameManager::GetTimeString(platform::TimeSpan::FromSeconds(whole), true));
}

void UIClubsLeagueTab::OnShow() {
  UITab::OnShow();
  if (auto* states = StateManagement::AppStateManager::Get())
    states->ChangeState(StateManagement::State::ClubLeague_Tab, std::nullopt);
  clubs_pages::PlainBackground();
  if (ClubsLeagueScroller* board = scroller.get()) board->OnShow();
  if (engine::ui::Text* caption = tfLastCompetition.get()) caption->SetText(clubs_pages::Text("ranking_last_week_result"));
  if (engine::ui::Text* countdown = tfCompetitionEnd.get()) countdown->SetText("");
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  // Without a club the tab keeps an empty board.
  const bool inClub = manager != nullptr && manager->UserIsInAClub();
  userClubLeagueIndex = inClub ? manager->UserClub()->CurrentLeague : 0;
  if (UIClubLeagueIcon* icon = leagueIcon.get()) icon->Setup(static_cast<int32_t>(userClubLeagueIndex));
  if (engine::ui::Text* name = clubLeagueText.get())
    name->SetText(clubs_pages::Text("club_league_cat_" + std::to_string(userClubLeagueIndex)));
  if (manager != nullptr) {
    // A second OnShow without an OnHide between would otherwise leave two subscriptions and a
    // token for only one. Subscribing also comes before the request, so that an answer given
    // during the call is not missed.
    Unsubscribe();
    listToken_ = manager->OnClubLeagueListReceived.Subscribe(
        [this](const std::vector<RYClubs::ClubLeagueItem>& rows, const std::optional<RYClubs::ClubLeagueItem>& own,
               const std::vector<RYClubs::ClubLeaguePrize>& prizes, uint32_t ends, bool lastWeek) {
          ReceivedLeagueData(rows, own, prizes, ends, lastWeek);
        });
    if (inClub) {
      manager->TryRequestLeaderboardsData(false);
    } else if (ClubsLeagueScroller* board = scroller.get()) {
      board->SetupScrollSection({}, std::nullopt);
    }
  }
  startRemoveMsgSent = false;
  checkIfEnterFinished = true;
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", true);
  // Update normally clears this flag once the enter state has played; without the animation the
  // page counts as entered at once.
  if (NoEnterAnim) checkIfEnterFinished = false;
  OnLeagueEntered().Invoke();
  exiting = false;
}

// A zero token means no subscription, so repeated calls do nothing. The token is zeroed even when
// the manager is already gone.
void UIClubsLeagueTab::Unsubscribe() {
  if (RYClubs::ClubManager* manager = RYClubs::ClubManager::Get(); manager != nullptr && listToken_ != 0)
    manager->OnClubLeagueListReceived.Unsubscribe(listToken_);
  listToken_ = 0;
}

void UIClubsLeagueTab::OnHide() {
  Unsubscribe();
  UITab::OnHide();
}

// Nothing is sent unless both hooks are bound and a legacy page is named. If the start message has
// not gone out yet it is sent here, so that it precedes the removed message.
void UIClubsLeagueTab::OnDisable() {
  const ClubPagesHooks& h = ClubPagesHooks::Get();
  if (!h.activeLegacyPage || !h.messageActivePage || h.activeLegacyPage().empty()) return;
  if (!startRemoveMsgSent) h.messageActivePage("OnStartRemoveBigPanel");
  h.messageActivePage("OnBigPanelRemoved");
}

void UIClubsLeagueTab::OnDestroy() { Unsubscribe(); }

void UIClubsLeagueTab::ReceivedLeagueData(const std::vector<RYClubs::ClubLeagueItem>& leagueItems,
                                          const std::optional<RYClubs::ClubLeagueItem>& userClubLeagueItem,
                                          const std::vector<RYClubs::ClubLeaguePrize>& leaguePrizes,
                                          uint32_t /*timeToEndCompetition*/, bool lastWeekResult) {
  // Last week's lists arrive through the same event; taking one in would overwrite this week's
  // board and prizes.
  if (lastWeekResult) return;
  if (ClubsLeagueScroller* board = scroller.get()) board->SetupScrollSection(leagueItems, userClubLeagueItem);
  SetupPrizesSection(leaguePrizes);
}

// Rewrites all the fixed rows each time, so nothing stays from an earlier list. Sections past
// kPrizeRows are not drawn, and a node missing from the layout is skipped.
void UIClubsLeagueTab::SetupPrizesSection(const std::vector<RYClubs::ClubLeaguePrize>& leaguePrizes) {
  const std::vector<LeaguePrizeSection> sections = PrizeSections(leaguePrizes);
  for (int32_t row = 0; row < kPrizeRows; ++row) {
    const std::string base = kPrizeRoot + std::to_string(row + 1);
    // A row without a bracket gets the default section: place 0, amount 0 and the coin icon.
    const LeaguePrizeSection shown = row < static_cast<int32_t>(sections.size()) ? sections[static_cast<size_t>(row)]
                                                                                 : LeaguePrizeSection{};
    engine::Transform* root = transform();
    if (engine::Transform* t = root->Find(base + "/tfNum")) {
      if (auto* label = t->gameObject()->GetComponent<engine::ui::Text>()) {
        std::string place = std::to_string(shown.startPosition);
        if (shown.endPosition != shown.startPosition) place += "-" + std::to_string(shown.endPosition);
        label->SetText(place);
      }
    }
    if (engine::Transform* t = root->Find(base + "/layoutGroup/tfLabel")) {
      if (auto* label = t->gameObject()->GetComponent<engine::ui::Text>())
        label->SetText(QRT::Core::StringUtils::FormatGroupSeparator(shown.prizeAmount));
    }
    const bool cash = shown.currencyType == CostData::CurrencyType::HardCurrency;
    if (engine::Transform* t = root->Find(base + "/layoutGroup/icons/icon_coin")) t->gameObject()->SetActive(!cash);
    if (engine::Transform* t = root->Find(base + "/layoutGroup/icons/icon_cash")) t->gameObject()->SetActive(cash);
  }
}

bool UIClubsLeagueTab::ButtonAccepted() const { return clubs_pages::InputAccepted() && !exiting; }

void UIClubsLeagueTab::Signal_OnInfoRelease() {
  if (!ButtonAccepted()) return;
  clubs_pages::PlayClick();
  if (hooks().showTierPopup) hooks().showTierPopup();
}

void UIClubsLeagueTab::Signal_OnLastWeekResultsRelease() {
  if (!ButtonAccepted()) return;
  // While the scroller still waits for leaderboard data the tap is dropped, without a click sound.
  if (const ClubsLeagueScroller* board = scroller.get(); board != nullptr && board->waitingLeaderboardDataResponse) return;
  clubs_pages::PlayClick();
  if (hooks().showLastWeekResults) hooks().showLastWeekResults();
}

void UIClubsLeagueTab::Update() {
  if (checkIfEnterFinished && !exiting) {
    const engine::Animator* animator = anim.get();
    const auto state = animator != nullptr ? animator->GetCurrentAnimatorStateInfo(0) : engine::AnimatorStateInfo{};
    // A missing animator ends the wait at once. Otherwise the enter state itself must be the
    // current one, since another state's normalized time could also have reached 1.
    if (animator == nullptr || (state.fullPathHash == pageEnterId() && state.normalizedTime >= 1.0f))
      checkIfEnterFinished = false;
  }
  // The time is read from the manager on each update, not counted down here; without a manager the
  // 0 passed in yields the ended text.
  if (engine::ui::Text* countdown = tfCompetitionEnd.get()) {
    const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
    countdown->SetText(CountdownText(manager != nullptr ? manager->GetLeaderboardRemainingTime() : 0.0f));
  }
}

ENGINE_REGISTER_TYPE(UIClubsLeagueTab, UITab);
