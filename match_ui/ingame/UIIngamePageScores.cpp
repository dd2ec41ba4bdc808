// The in-match page's score keeping: the labels, the duel's rows of five
// with the decisive shot and sudden death, the server's rows and their
// carry-over, target points and the career medals.

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "match/ball/BallBonus.h"
#include "match/control/FakeServer.h"
#include "match/control/TurnManager.h"
#include "match/targets/TargetHit.h"
#include "match_ui/UIIngamePage.h"
#include "match_ui/ingame/IngamePageParts.h"
#include "minigames/MovableTargetBase.h"
#include "minigames/TargetBase.h"

using namespace ingame;

namespace {

// The shots in one set. The result rows are arrays of five, so this number and their size have to
// change together.
constexpr int32_t kRow = 5;
const engine::Color kGoal = engine::Color::green();
const engine::Color kMiss = engine::Color::red();

// Without a FakeServer the match counts as regular time, so hitShotForBest keeps following the
// score.
bool ExtraTime() {
  const FakeServer* fake = FakeServer::Instance();
  return fake != nullptr && fake->isExtraTime;
}

// Searches the whole subtree, unlike Child, which looks at direct children only. The first object
// with the name decides: if it has no text component the result is null and the search does not go
// on.
engine::ui::Text* ChildText(engine::GameObject* group, const std::string& name) {
  if (group == nullptr) return nullptr;
  for (engine::Transform* t : group->transform()->GetComponentsInChildren<engine::Transform>(true))
    if (t->gameObject()->name() == name) return t->gameObject()->GetComponent<engine::ui::Text>();
  return nullptr;
}

engine::Transform* Child(engine::GameObject* group, const std::string& name) {
  if (group == nullptr) return nullptr;
  for (engine::Transform* t : group->transform()->children())
    if (t->gameObject()->name() == name) return t;
  return nullptr;
}

// The image of row slot `i`: the first child of the container's child i.
engine::ui::Graphic* SlotImage(engine::GameObject* container, int32_t i) {
  // A layout with fewer slots, or with an empty slot, gives null, and the caller skips that place.
  // Only the upper bound is tested, so the index must not be negative.
  if (container == nullptr || i >= container->transform()->childCount()) return nullptr;
  engine::Transform* slot = container->transform()->GetChild(i);
  if (slot->childCount() == 0) return nullptr;
  return slot->GetChild(0)->gameObject()->GetComponent<engine::ui::Graphic>();
}

// The clip belongs to the label's parent. Stopping it first lets a goal scored during the last
// animation play it again from the start.
void PlayClip(engine::ui::Text* label) {
  if (label == nullptr || label->transform()->parent() == nullptr) return;
  if (engine::Animation* clip = label->transform()->parent()->gameObject()->GetComponent<engine::Animation>()) {
    clip->Stop();
    clip->Play();
  }
}

// Being of a movable type is not enough: a movable target with speed 0 counts as standing still
// and earns no extra point.
bool MovingTarget(const Rerora::Targets::ITarget* target) {
  const auto* movable = dynamic_cast<const Rerora::Targets::MovableTargetBase*>(target);
  return movable != nullptr && movable->speed > 0;
}

}  // namespace

// Gives how many slots of the current row are filled. A finished set reads as 5 and not 0, so the
// row stays visible until the next shot: 0 gives 0, 3 gives 3, 5 gives 5, 7 gives 2 and 10 gives
// 5.
int32_t UIIngamePage::SlotCount(int32_t shots) {
  if (shots > 0 && shots % kRow == 0) return kRow;
  return shots % kRow;
}

// Medals are a count from 0 to 3, whereas StarIndexOfStars gives an index from 0 to 2. With all 3
// stars the count is 3 but the index stays at 2, the last valid one.
int32_t UIIngamePage::MedalsOfStars(int32_t stars) { return std::min(std::max(stars, 0), 3); }
int32_t UIIngamePage::StarIndexOfStars(int32_t stars) { return std::min(std::max(stars, 0), 2); }

// The total and the shown score are brought level at once, so the label never lags behind points
// added this way.
void UIIngamePage::AddOpponentPoints(int32_t pointsToAdd) {
  hitShotOpp += pointsToAdd;
  visibleHitShotOpp = hitShotOpp;
  hitShotOppForBest += pointsToAdd;
  UpdateTexts();
}

// Career mini-games show the score in their own progress label, other games in the two score
// labels. The career step comes last because it compares the new score with the star goals and may
// rewrite the progress label.
void UIIngamePage::UpdateTexts() {
  if (GameManager::isInCareerMode && IsMiniGame()) {
    if (engine::ui::Text* progress = ChildText(miniGamesScoreGroup.get(), "tfScoreProgress"))
      progress->SetText(std::to_string(hitShot));
  } else {
    SetText(tfScoreValue, std::to_string(hitShot));
    SetText(tfOppScoreValue, std::to_string(visibleHitShotOpp));
    // In extra time this value is frozen, so goals scored there do not count towards the best
    // score.
    if (!ExtraTime()) hitShotForBest = hitShot;
  }
  if (GameManager::isInCareerMode) UpdateCareerExtra();
}

// Slots below the filled count are green for a 1 and red for anything else; the rest turn
// transparent. Three filled with {1, 0, 1, 0, 0} gives green, red, green and two clear slots.
void UIIngamePage::ColourRowSlots(bool isPlayer, int32_t filled, const std::array<int32_t, 5>& row) {
  engine::GameObject* container = (isPlayer ? playerScoreContainer : opponentScoreContainer).get();
  for (int32_t i = 0; i < kRow; ++i)
    if (engine::ui::Graphic* image = SlotImage(container, i))
      image->SetColor(i < filled ? (row[static_cast<size_t>(i)] == 1 ? kGoal : kMiss) : engine::Color::clear());
}

// Only the pictures are cleared. With a filled count of 0 the results passed in are not read, and
// they stay stored until the next set resets them.
void UIIngamePage::ClearRowImages() {
  ColourRowSlots(true, 0, shotResults);
  ColourRowSlots(false, 0, shotResultsOpp);
}

void UIIngamePage::UpdateTextsPK(bool isPlayer) {
  SetText(tfScoreValue, std::to_string(hitShot));
  SetText(tfOppScoreValue, std::to_string(visibleHitShotOpp));
  if (!ExtraTime()) hitShotForBest = hitShot;
  // Only the side that has just shot is repainted; the other row keeps its colours.
  ColourRowSlots(isPlayer, SlotCount(ShotCount(isPlayer)), Row(isPlayer));
  if (GameManager::isInCareerMode) UpdateCareerExtra();
}

void UIIngamePage::OnPenaltyShotGoal(bool isPlayer) {
  if (isPlayer) {
    ++hitShot;
    PlayClip(tfScoreValue.get());
  } else {
    ++hitShotOpp;
    visibleHitShotOpp = hitShotOpp;
    PlayClip(tfOppScoreValue.get());
  }
  int32_t& shots = ShotCount(isPlayer);
  // The row is emptied by the first shot of a new set and not by the last shot of the old one, so
  // a finished row stays readable. At 5 shots the remainder is 0: the row is reset, the goal goes
  // into slot 0, the count becomes 6 and one slot is painted.
  if (shots % kRow == 0) Row(isPlayer) = {};
  // The result has to be stored before the count goes up, because the old count is the slot's
  // index.
  Row(isPlayer)[static_cast<size_t>(shots % kRow)] = 1;
  ++shots;
  UpdateTextsPK(isPlayer);
}

void UIIngamePage::OnPenaltyShotMiss(bool isPlayer) {
  const Rerora::GameplayManagerStateData* d = Match();
  // In this mini-game the opponent's miss leaves the shot counts and rows alone. The player's own
  // misses take the usual path below.
  if (!isPlayer && d != nullptr && d->gameType == Rerora::GameType::MiniGame &&
      d->miniGameType == Rerora::MiniGameType::Goalkeeper) {
    // A save is the keeper's point.
    ++hitShot;
    UpdateTexts();
    return;
  }
  int32_t& shots = ShotCount(isPlayer);
  if (shots % kRow == 0) Row(isPlayer) = {};
  // No result is written for a miss: the slot keeps the 0 from the reset, which is painted red
  // once the count includes it.
  ++shots;
  UpdateTextsPK(isPlayer);
}

void UIIngamePage::UpdateGKUiFromServer(const std::vector<int32_t>& player, const std::vector<int32_t>& otherPlayer) {
  // Cutting the rows to five keeps the index loops below inside the fixed arrays.
  const auto take = [](const std::vector<int32_t>& row, const char* side) {
    if (row.size() <= static_cast<size_t>(kRow)) return row;
    engine::Debug::LogWarning(std::string("UIIngamePage: the server sent ") + std::to_string(row.size()) + " " + side +
                              " shots for a row of five; the first five count");
    return std::vector<int32_t>(row.begin(), row.begin() + kRow);
  };
  playerCurrScore = take(player, "player");
  oppCurrScore = take(otherPlayer, "opponent");
  // Only as many slots as were sent are overwritten; an empty row leaves the stored results as
  // they are.
  for (size_t i = 0; i < playerCurrScore.size(); ++i) shotResults[i] = playerCurrScore[i];
  for (size_t i = 0; i < oppCurrScore.size(); ++i) shotResultsOpp[i] = oppCurrScore[i];
  UpdateTextsPKNew();
  // This comes after the painting because it may clear both rows again. It judges by shotIndex and
  // shotIndexOpp, which are not set from the server's rows here, so they have to be up to date
  // before the call.
  SuddenDeathCheck();
}

// Pads a row of any length to five slots. The padding is not counted as filled, so shots not yet
// taken stay clear and are not shown as misses.
void UIIngamePage::ColourRow(bool isPlayer, const std::vector<int32_t>& row) {
  std::array<int32_t, 5> slots{};
  for (size_t i = 0; i < row.size() && i < slots.size(); ++i) slots[i] = row[i];
  ColourRowSlots(isPlayer, static_cast<int32_t>(std::min<size_t>(row.size(), kRow)), slots);
}

void UIIngamePage::UpdateTextsPKNew() {
  // Two empty rows mark the start of the next set. After a set of 3 to 3 each side carries 3, so
  // the first goal of the new set shows as 4.
  if (playerCurrScore.empty() && oppCurrScore.empty()) {
    // A new set of five: the last set's goals carry over, the same to both.
    const int32_t carried = std::max(lastMaxPlScore, lastMaxOppScore);
    overTimeScore += carried;
    overTimeScoreOpp += carried;
    // Clearing the maxima lets a second empty update carry over 0, so the goals are not added
    // twice.
    lastMaxPlScore = lastMaxOppScore = 0;
  }
  ColourRow(true, playerCurrScore);
  ColourRow(false, oppCurrScore);
  const auto goals = [](const std::vector<int32_t>& row) {
    return static_cast<int32_t>(std::count(row.begin(), row.end(), 1));
  };
  if (GameManager::isInCareerMode) UpdateCareerExtra();
  // The highest count seen in the set is kept, so a shorter row arriving before the empty update
  // does not lower what will be carried over.
  lastMaxPlScore = std::max(lastMaxPlScore, goals(playerCurrScore));
  lastMaxOppScore = std::max(lastMaxOppScore, goals(oppCurrScore));
  SetText(tfScoreValue, std::to_string(goals(playerCurrScore) + overTimeScore));
  SetText(tfOppScoreValue, std::to_string(goals(oppCurrScore) + overTimeScoreOpp));
  if (!ExtraTime()) hitShotForBest = hitShot;
}

// Tries out a shot without changing the score: the increases go to copies, on the side that holds
// the attacker role, and FakeServer decides whether the duel would then be over. (1, 1) stands for
// a goal and (0, 1) for a miss.
bool UIIngamePage::CheckIfDecisiveShot(int32_t scoreIncrease, int32_t shotIncrease) const {
  int32_t playerPoints = hitShot, playerShots = shotIndex, opponentPoints = hitShotOpp, opponentShots = shotIndexOpp;
  if (PlayerRole() == GameManager::AttackerDefenderRoleType::Attacker) {
    playerPoints += scoreIncrease;
    playerShots += shotIncrease;
  } else {
    opponentPoints += scoreIncrease;
    opponentShots += shotIncrease;
  }
  const int32_t needed = hooks().pointsToWin ? hooks().pointsToWin() : 5;
  return FakeServer::CheckPenaltyEnd(playerPoints, playerShots, opponentPoints, opponentShots, needed);
}

// Returns 1 if a goal would end the duel, -1 if only a miss would, and 0 otherwise; when both
// would, the goal wins. It also stores nextShotIsWinningShot, but only while the player attacks,
// so in defence the flag keeps its last value.
int32_t UIIngamePage::IsMatchPoint() {
  const bool byGoal = CheckIfDecisiveShot(1, 1);
  const bool byMiss = CheckIfDecisiveShot(0, 1);
  if (PlayerRole() == GameManager::AttackerDefenderRoleType::Attacker) nextShotIsWinningShot = byGoal;
  if (byGoal) return 1;
  return byMiss ? -1 : 0;
}

void UIIngamePage::OnNextTurn() {
  if (Gameplay() == GameManager::GameplayTypes::Penaltykick) {
    const int32_t matchPoint = IsMatchPoint();
    if (matchPoint != 0) {
      const TurnManager* turns = TurnManager::Instance();
      const bool opponentShoots = turns != nullptr && turns->opponentBallRef && turns->opponentBallRef->activeSelf();
      // The colour is from the player's side. Opponent shooting with 1 is negative, with -1
      // positive; player shooting with 1 is positive, with -1 negative. Without the opponent's
      // ball the player is taken as the shooter.
      const bool negative = opponentShoots != (matchPoint == -1);
      ShowGeneralNotice("ingame_decisive_shot", negative ? GeneralNoticeTypes::Negative : GeneralNoticeTypes::Positive,
                        1.0f);
    }
  }
  // Runs on every turn and for every kind of play, after the notice has been chosen.
  SuddenDeathCheck();
}

void UIIngamePage::SuddenDeathCheck() {
  const int32_t p = SlotCount(shotIndex);
  const int32_t o = SlotCount(shotIndexOpp);
  // The player's set is complete and the opponent has at most one shot left, so the player may
  // need a trick for the next set. SlotCount makes this hold for later sets too: 10 shots to 9
  // reads as 5 to 4.
  if (p == kRow && (o == 4 || o == kRow)) GiveExtraFeints();
  if (p == kRow && o == kRow) {
    GiveExtraFeintsBot();
    // Both sets are done, so the pictures are wiped for the next five. The stored results stay
    // until each side's next shot resets its row.
    ColourRowSlots(true, 0, shotResults);
    ColourRowSlots(false, 0, shotResultsOpp);
  }
}

void UIIngamePage::OnPlayerScoreChanged(const Rerora::Targets::TargetHit& hitTarget) {
  const Rerora::Targets::ITarget* target = hitTarget.target.get();
  if (target == nullptr) return;
  const auto configured =
      hooks().targetPoints ? hooks().targetPoints(target->targetType, hitTarget.part) : std::optional<int32_t>{};
  // Without a configured value an inner hit is worth 2 and an outer hit 1. Extras are kept apart
  // because the notice shows them separately: an inner hit on a moving target with the gold bonus
  // gives 2 points and 3 extra, 5 in all.
  const int32_t points = configured.value_or(hitTarget.part == Rerora::Targets::TargetPart::Inner ? 2 : 1);
  int32_t extra = 0;
  const Rerora::GameplayManagerStateData* d = Match();
  const Rerora::Ball::BallBonus* bonus = d != nullptr ? d->ballBonus.get() : nullptr;
  if (bonus != nullptr && bonus->thunderBonus && hooks().thunderExtraPoints) extra += hooks().thunderExtraPoints(true);
  if (bonus != nullptr && bonus->goldBonus) extra += 2;
  if (MovingTarget(target)) extra += 1;
  // The extras are already worked out, so charge gained from this hit cannot raise the hit's own
  // score.
  if (hooks().addThunder) hooks().addThunder(true, hitTarget.part == Rerora::Targets::TargetPart::Inner);
  ShowPlayerPointsNotice(points, extra, hitTarget);
  hitShot += points + extra;
  // Marks the slot of the shot in progress but does not advance shotIndex, and UpdateTexts does
  // not paint the rows.
  if (Gameplay() == GameManager::GameplayTypes::Penaltykick) shotResults[static_cast<size_t>(shotIndex % kRow)] = 1;
  ++targetHitIndex;
  UpdateTexts();
}

// Follows the player's rules, but reads the opponent's ball bonus and adds everything into one
// sum. The notice therefore gets the total, so an outer hit on a moving target shows +2.
void UIIngamePage::OnOpponentScoreChanged(const Rerora::Targets::TargetBase& target, Rerora::Targets::TargetPart part) {
  const auto configured = hooks().targetPoints ? hooks().targetPoints(target.targetType, part) : std::optional<int32_t>{};
  int32_t sum = configured.value_or(part == Rerora::Targets::TargetPart::Inner ? 2 : 1);
  const Rerora::GameplayManagerStateData* d = Match();
  const Rerora::Ball::BallBonus* bonus = d != nullptr ? d->otherBallBonus.get() : nullptr;
  if (bonus != nullptr && bonus->thunderBonus && hooks().thunderExtraPoints) sum += hooks().thunderExtraPoints(false);
  if (bonus != nullptr && bonus->goldBonus) sum += 2;
  if (MovingTarget(&target)) sum += 1;
  if (hooks().addThunder) hooks().addThunder(false, part == Rerora::Targets::TargetPart::Inner);
  hitShotOpp += sum;
  visibleHitShotOpp = hitShotOpp;
  ShowPointsNoticeOpponent(target.targetType, sum);
  if (Gameplay() == GameManager::GameplayTypes::Penaltykick) shotResultsOpp[static_cast<size_t>(shotIndexOpp % kRow)] = 1;
  UpdateTexts();
}

// Takes the opponent's total as given instead of adding to it, so receiving the same result twice
// does not count it twice.
void UIIngamePage::OnOpponentScoreChanged(Rerora::Targets::TargetType type, int32_t totalScore, int32_t shotScore) {
  hitShotOpp = visibleHitShotOpp = totalScore;
  // A negative shot score makes the notice show the total instead; a shot score of 0 shows no
  // notice at all.
  if (shotScore < 0 && totalScore > 0) {
    ShowPointsNoticeOpponent(type, totalScore);
  } else if (shotScore > 0) {
    ShowPointsNoticeOpponent(type, shotScore);
  }
  // The scores are stored even while the page is hidden; only the labels wait for a later update.
  if (gameObject()->activeInHierarchy()) UpdateTexts();
}

// Holds a score the shown value is to reach, with the time it was set. Switching it off empties
// the optional, which keeps a target of 0 distinct from having no target.
void UIIngamePage::SetVisibleHitShotOppDest(bool activate, int32_t value) {
  if (activate) {
    visibleHitShotOppDest = value;
    visibleHitShotOppDestUpdateAt = engine::Time::time();
  } else {
    visibleHitShotOppDest.reset();
    visibleHitShotOppDestUpdateAt = 0;
  }
}

// Sets the progress label to 0 as well, so a caller in mid-game has to write the current score
// after this call, as UpdateCareerExtra does.
void UIIngamePage::SetGoalLabel(int32_t goal, int32_t starIndex) {
  if (engine::ui::Text* label = ChildText(miniGamesScoreGroup.get(), "tfScoreGoal")) {
    label->SetText("/" + std::to_string(goal));
    label->SetColor(medalColors[static_cast<size_t>(std::clamp(starIndex, 0, 2))]);
  }
  if (engine::ui::Text* progress = ChildText(miniGamesScoreGroup.get(), "tfScoreProgress")) progress->SetText("0");
}

void UIIngamePage::UpdateMedals(int32_t currentMedalCount) {
  gameObject()->SetActive(true);
  const Rerora::GameplayManagerStateData* d = Match();
  engine::GameObject* group =
      (d != nullptr && d->gameType == Rerora::GameType::PenaltyKicks ? penaltyMedalsGroup : miniGamesMedalsGroup).get();
  engine::Transform* active = Child(group, "Active");
  engine::Transform* scores = Child(group, "Scores");
  for (int32_t i = 0; i < 3; ++i) {
    if (scores != nullptr && i < scores->childCount())
      if (auto* label = scores->GetChild(i)->gameObject()->GetComponent<engine::ui::Text>()) {
        const int32_t value = StarValue(i);
        // A first threshold of 0 asks for no particular score, so the label says that a win is
        // enough instead of printing 0.
        label->SetText(i == 0 && value == 0 ? Localized("win_label") : std::to_string(value));
      }
    if (active == nullptr || i >= active->childCount()) continue;
    engine::GameObject* medal = active->GetChild(i)->gameObject();
    // The old state is read before it is changed, so only newly won medals animate. Going from 2
    // to 3 plays the third alone, and repeated calls with the same count play nothing.
    const bool was = medal->activeSelf();
    const bool now = i < currentMedalCount;
    medal->SetActive(now);
    if (now && !was)
      if (auto* image = medal->GetComponent<engine::ui::Graphic>()) StartRoutine(FadeInMedal(engine::Ref<engine::ui::Graphic>(image)));
  }
  shownMedals = currentMedalCount;
}

engine::Routine UIIngamePage::FadeInMedal(engine::Ref<engine::ui::Graphic> image) {
  if (!image) co_return;
  engine::Color end = image->color();
  end.a = 1;
  engine::Color start = end;
  start.a = 0;
  image->SetColor(start);
  engine::Transform* t = image->transform();
  t->SetLocalScale({1, 1, 1});
  // Growth is linear at 6 units per second, so going from 1 to 1.95 takes about 0.16 seconds.
  while (image && t->localScale().x < 1.95f) {
    const float dt = engine::Time::deltaTime();
    const float s = engine::Mathf::MoveTowards(t->localScale().x, 2.0f, 6.0f * dt);
    t->SetLocalScale({s, s, s});
    image->SetColor(engine::Color::Lerp(image->color(), end, 8.0f * dt));
    co_await engine::NextFrame{};
  }
  co_await engine::WaitForSeconds{0.4f};
  // The target of 1.24 lies just under the exit value of 1.25, so the easing is sure to pass it
  // and end. Medals therefore rest slightly larger than scale 1.
  while (image && t->localScale().x > 1.25f) {
    const float s = engine::Mathf::Lerp(t->localScale().x, 1.24f, std::min(1.0f, 12.0f * engine::Time::deltaTime()));
    t->SetLocalScale({s, s, s});
    co_await engine::NextFrame{};
  }
}

void UIIngamePage::UpdateCareerExtra() {
  Rerora::GameplayManagerStateData* d = Match();
  if (d == nullptr) return;
  // Penalty kicks are judged by goals conceded, the box mini-game by lives left, and the rest by
  // score against the star thresholds.
  if (d->gameType == Rerora::GameType::PenaltyKicks) {
    UpdateCareerExtraFK();
    return;
  }
  Rerora::MiniGameData& data = d->miniGameData;
  if (d->gameType == Rerora::GameType::MiniGame && d->miniGameType == Rerora::MiniGameType::BoxTakedown) {
    if (data.useLifesLimit && data.lifesRemaining >= data.lifesLimit) {
      UpdateMedals(3);
      return;
    }
    if (data.lifesRemaining >= StarValue(1)) {
      UpdateMedals(2);
      return;
    }
    if (data.lifesRemaining >= StarValue(0)) UpdateMedals(1);
  }
  const std::vector<int32_t> stars = StarThresholds();
  if (hitShot >= data.completeScore) {
    // One star per call: a score that jumps two thresholds takes the second at the next change.
    for (size_t i = 0; i < stars.size(); ++i) {
      // The next goal is the first threshold above the current one. With stars {5, 10, 15}, a goal
      // of 5 and a score of 6, the goal becomes 10, the previous goal 5, and one medal shows. At
      // 15 nothing higher is left and all three show.
      if (stars[i] > data.completeScore) {
        data.previousCompleteScore = data.completeScore;
        data.completeScore = stars[i];
        SetGoalLabel(data.completeScore, static_cast<int32_t>(i));
        if (engine::ui::Text* progress = ChildText(miniGamesScoreGroup.get(), "tfScoreProgress"))
          progress->SetText(std::to_string(hitShot));
        UpdateMedals(static_cast<int32_t>(i));
        return;
      }
    }
    UpdateMedals(3);
  } else if (hitShot < data.previousCompleteScore) {
    // The score has fallen below the last goal reached, so the step is looked up afresh from the
    // score itself. With stars {5, 10, 15} and a score of 3, the goal returns to 5, the previous
    // one to 0, and no medal is left.
    for (size_t i = 0; i < stars.size(); ++i) {
      if (stars[i] > hitShot) {
        data.completeScore = stars[i];
        data.previousCompleteScore = i == 0 ? 0 : stars[i - 1];
        SetGoalLabel(data.completeScore, static_cast<int32_t>(i));
        if (engine::ui::Text* progress = ChildText(miniGamesScoreGroup.get(), "tfScoreProgress"))
          progress->SetText(std::to_string(hitShot));
        UpdateMedals(static_cast<int32_t>(i));
        return;
      }
    }
  }
}

// Fewer goals conceded earn more medals, and a clean sheet earns all three. StarValue(1) is tested
// before StarValue(2): with values of 3 and 1, conceding 4 gives one medal and conceding 2 gives
// two. A count that fits no branch leaves the medals as they were.
void UIIngamePage::UpdateCareerExtraFK() {
  if (hitShotOpp < 1) {
    UpdateMedals(3);
  } else if (hitShotOpp > StarValue(1)) {
    UpdateMedals(1);
  } else if (hitShotOpp > StarValue(2)) {
    UpdateMedals(2);
  }
}
