/*
 * Turns match, matchmaking, tutorial, practice, cup and street-trick records into event payloads.
 * Each Build copies fields from the record it is given and asks builderFacts() for what the record
 * lacks, such as skill levels or the career stage, so those values are the ones current when Build
 * runs. The two client match events set their own counts first and then run the shared template
 * blocks through AddAllBlocks. Optional fields are set only under their conditions. Build only
 * returns the payload; queueing is left to the Send methods in the header.
 */
#include "analytics/builders/MatchEvents.h"

#include "analytics/builders/BuilderFacts.h"
#include "analytics/builders/Seconds.h"
#include "analytics/events/CupEventData.h"
#include "analytics/records/MatchData.h"
#include "analytics/records/MatchMakingData.h"
#include "analytics/records/ProgressionRecords.h"
#include "analytics/records/RecordFacts.h"
#include "analytics/records/VisitData.h"

namespace Services::Analytics::Events {

namespace {

using Json = Quillon::Core::Json;
using ReroraAnalytics::EventsData::MatchData;

// JSON object keys are text, so the id is turned into a string: id 7 with "Victory" gives
// {"7":"Victory"}.
Json::Value OneEntryMap(int32_t id, const char* type) {
  Json::Dictionary map;
  map.Set(std::to_string(id), Json::Value(type));
  return Json::Value(std::move(map));
}

}  // namespace

// ---- the blocks of both client match events ----

// Matchmaking emotes first, then the victory ones, each in equipped order.
template <class P>
Json::List ClientMatchEventBlocks<P>::GetEmotesEquipped() {
  Json::List emotes;
  const auto& equipped = ReroraAnalytics::EventsData::facts().equippedEmotes;
  // The hook may be unset; it is tested before it is called, and the event then carries an empty
  // list.
  if (!equipped) return emotes;
  // The argument picks the set: 0 for the matchmaking emotes, 1 for the victory ones. With ids 4
  // and 9 in them the list is [{"4":"MatchMaking"},{"9":"Victory"}].
  for (int32_t id : equipped(0)) emotes.push_back(OneEntryMap(id, "MatchMaking"));
  for (int32_t id : equipped(1)) emotes.push_back(OneEntryMap(id, "Victory"));
  return emotes;
}

// Tells "no stage" from "stage without a medal": a missing stage becomes -1 and gives an empty
// string, while a stage with 0 stars gives "none". Star counts outside 0 to 3 also give the empty
// string.
template <class P>
std::string ClientMatchEventBlocks<P>::GetCareeerMedalWon() {
  const std::optional<CareerStageFacts> stage = Ask(builderFacts().currentCareerStage);
  switch (stage ? stage->starsWon : -1) {
    case 0: return "none";
    case 1: return "bronze";
    case 2: return "silver";
    case 3: return "gold";
    default: return {};
  }
}

// Fills the fields both match kinds share, whatever the mode. The match id, bot, gender, avatar,
// friend and stadium values come from the record; the career and cup modes, skin, trail and emotes
// come from the fact hooks.
template <class P>
void ClientMatchEventBlocks<P>::AddGenericMatchData(const MatchData& data, P& match) {
  const BuilderFacts& f = builderFacts();
  match.MatchId(data.matchId);
  // This field carries a word, not a flag: the bot's motivation for a bot match, otherwise "no".
  match.IsCMatch(data.isBotMatch ? data.botMotivation : std::string("no"));
  match.IsCareerMatch(Ask(f.inCareerMode));
  match.IsCupEventMatch(Ask(f.inSpecialEventMode));
  match.SkinId(Ask(f.equippedSkin, true));
  match.TrailId(Ask(f.equippedTrail));
  match.CharacterGender(data.playerIsMale ? "male" : "female");
  match.IsFaMatch(data.isFakeAvatarMatch);
  match.PlayedWithFriend(data.playedWithFriend);
  // Set only for a special stadium; in other matches this setter is not called at all.
  if (data.IsSpecialStadium) match.SpecialStadium("summer_stadium");
  match.EmotesEquipped(GetEmotesEquipped());
}

// The ball is asked for once and kept, so the id and the three stats describe the same ball.
template <class P>
void ClientMatchEventBlocks<P>::AddBallsStats(P& match) {
  const BallStats ball = Ask(builderFacts().currentBall);
  match.BallId(ball.id);
  match.BallAccuracy(ball.accuracy);
  match.BallCurve(ball.curve);
  match.BallPower(ball.power);
}

// The skill called gloves in the facts goes out as the goalkeeping stat.
template <class P>
void ClientMatchEventBlocks<P>::AddPlayerStats(P& match) {
  const SkillLevels skills = Ask(builderFacts().skillLevels);
  match.PlayerAccuracy(skills.accuracy);
  match.PlayerCurve(skills.curve);
  match.PlayerPower(skills.power);
  match.PlayerGoalKeeping(skills.gloves);
}

// Adds the opponent's difficulty and points for a bot match and leaves both fields untouched for
// any other.
template <class P>
void ClientMatchEventBlocks<P>::AddBotMatchParams(const MatchData& data, P& match) {
  if (!data.isBotMatch) return;
  const BuilderFacts& f = builderFacts();
  // The opponent's record may be gone already: that is no failure.
  const std::optional<std::string> difficulty = Ask(f.opponentDifficulty);
  // A missing difficulty is sent as the four-letter text "NULL", not as a JSON null, so the field
  // is present in every bot match.
  match.CDifficulty(difficulty ? *difficulty : std::string("NULL"));
  match.CPoints(Ask(f.opponentHits));
}

// Outside career mode neither field is set. In career mode both are: without a current stage the
// medal is an empty string and the stage id 0.
template <class P>
void ClientMatchEventBlocks<P>::AddCareerParams(P& match) {
  const BuilderFacts& f = builderFacts();
  if (!Ask(f.inCareerMode)) return;
  match.CareerMedal(GetCareeerMedalWon());
  const std::optional<CareerStageFacts> stage = Ask(f.currentCareerStage);
  match.CareerStage(stage ? stage->id : 0);
}

// Runs after the event's own counts are in. The bot and career blocks test their own conditions,
// so callers need not check the kind of match first.
template <class P>
void ClientMatchEventBlocks<P>::AddAllBlocks(const MatchData& data, P& match) {
  AddGenericMatchData(data, match);
  AddBallsStats(match);
  AddPlayerStats(match);
  AddBotMatchParams(data, match);
  AddCareerParams(match);
}

// The template's bodies live in this source file, so other files can link only against the
// payloads instantiated here. A further payload type needs its own line, or its calls fail at link
// time.
template class ClientMatchEventBlocks<Quillon::HalvardCustom::ClientMatchFreeKicks>;
template class ClientMatchEventBlocks<Quillon::HalvardCustom::ClientMatchShootingRace>;

// ---- free kicks ----

ClientMatchFreeKicksEvent::Payload ClientMatchFreeKicksEvent::Build(const MatchData& data) {
  // Payload is the alias inherited from the blocks base, here the free-kicks event.
  Payload match;
  match.TriggeredReplays(data.triggeredReplays);
  match.AvgShotPower(static_cast<double>(data.AvgShotPower()));
  match.ShotsTotal(data.totalShots);
  match.ShotsInsideBarrier(data.totalShots_InsideGoalArea);
  match.ShotsSuccessful(data.goalsScored);
  match.ShotsReceived(data.totalReceivedShots);
  match.ShotsReceivedHighPower(data.totalReceivedShots_HiPower);
  match.ShotsReceivedLowPower(data.totalReceivedShots_LowPower);
  match.SuccessfulSaves(data.savedShots);
  match.SuccessfulSavesHighPower(data.savedShots_HiPower);
  match.SuccessfulSavesLowPower(data.savedShots_LowPower);
  match.TooEarlySaves(data.missedSaves_TooEarly);
  match.TooLateSaves(data.missedSaves_TooLate);
  match.WrongAltitudeSaves(data.missedSaves_WrongAltitude);
  match.WrongDirectionSaves(data.missedSaves_WrongDirection);
  // The record names moves differently from the event: left_right goes out as fake left and
  // stop_fake as fake shot, while panenka and rabona keep their names. The received and the saved
  // counts must use the same pairing, or a move's saves would be set against another move's shots.
  match.ShotsReceivedFakeLeft(data.GetReceivedShotsByMove(MatchData::left_right));
  match.ShotsReceivedFakeShot(data.GetReceivedShotsByMove(MatchData::stop_fake));
  match.ShotsReceivedPanenka(data.GetReceivedShotsByMove(MatchData::panenka));
  match.ShotsReceivedRabona(data.GetReceivedShotsByMove(MatchData::rabona));
  match.SuccessfulSavesFakeLeft(data.GetSavedShotsByMove(MatchData::left_right));
  match.SuccessfulSavesFakeShot(data.GetSavedShotsByMove(MatchData::stop_fake));
  match.SuccessfulSavesPanenka(data.GetSavedShotsByMove(MatchData::panenka));
  match.SuccessfulSavesRabona(data.GetSavedShotsByMove(MatchData::rabona));
  AddAllBlocks(data, match);
  return match;
}

// ---- shooting race ----

ClientMatchShootingRaceEvent::Payload ClientMatchShootingRaceEvent::Build(const MatchData& matchData) {
  Payload match;
  match.ShotsTotal(matchData.totalShots);
  // A success here is a target hit, whereas the free-kicks event counts goals scored.
  match.ShotsSuccessful(matchData.targetHits);
  match.WallShots(matchData.wallHits);
  AddAllBlocks(matchData, match);
  return match;
}

// ---- single player, matchmaking, in-stadium adverts ----

Quillon::HalvardCustom::MatchSinglePlayerMetaInfo MatchSinglePlayerMetaInfoEvent::Build(
    const ReroraAnalytics::EventsData::CareerData& careerData) {
  // Ball, emotes, skin, trail and gender are read from the career record; only the player's skills
  // are asked for at build time. A change of equipment after the record was filled therefore does
  // not show, but a change of skill does.
  Quillon::HalvardCustom::MatchSinglePlayerMetaInfo event;
  event.MatchId(careerData.MatchId);
  event.BallId(careerData.EquippedBall.id);
  event.BallAccuracy(careerData.EquippedBall.accuracy);
  event.BallCurve(careerData.EquippedBall.curve);
  event.BallPower(careerData.EquippedBall.power);
  const SkillLevels skills = Ask(builderFacts().skillLevels);
  event.PlayerAccuracy(skills.accuracy);
  event.PlayerCurve(skills.curve);
  event.PlayerPower(skills.power);
  event.PlayerGoalKeeping(skills.gloves);
  Json::List emotes;
  // Each record entry becomes one dictionary of its own, so the grouping and order of the entries
  // survive. An entry holding several ids gives one dictionary with several keys.
  for (const auto& entry : careerData.EquippedEmotes) {
    Json::Dictionary map;
    for (const auto& [id, type] : entry) map.Set(std::to_string(id), Json::Value(type));
    emotes.push_back(Json::Value(std::move(map)));
  }
  event.EmotesEquipped(std::move(emotes));
  event.SkinId(careerData.SkinId);
  event.TrailId(careerData.TrailId);
  event.CharacterGender(careerData.CharacterGender);
  return event;
}

// The tier id goes out as text, so tier 3 is "3". Career mode is asked for at build time, while
// the other values come from the record.
Quillon::HalvardCustom::MatchMakingResult MatchMakingResultEvent::Build(
    const ReroraAnalytics::EventsData::MatchMakingData& data) {
  Quillon::HalvardCustom::MatchMakingResult event;
  event.MatchType(data.isFreeKicks ? "free_kicks" : "shooting_race");
  event.TierId(std::to_string(data.tierId));
  event.IsCareerMatch(Ask(builderFacts().inCareerMode));
  event.Duration(WholeSeconds(data.duration));
  event.IsRematch(data.isRematch);
  event.MatchId(data.matchId);
  event.Result(data.result);
  event.Placement(data.placement);
  return event;
}

// Takes the duration as given; the test for a positive one sits in Send, so a direct call can
// build an event with 0 or less.
Quillon::HalvardCustom::FrameplayAds FrameplayEvent::Build(int64_t matchDuration, EventType eventType,
                                                          const std::string& matchId) {
  Quillon::HalvardCustom::FrameplayAds event;
  const StadiumAdsFacts ads = Ask(builderFacts().stadiumAds);
  event.AbTestGroup(ads.abTestGroup);
  event.ActiveAds(ads.activeAds);
  event.EventDuration(matchDuration);
  switch (eventType) {
    case EventType::MATCH: event.EventType("match"); break;
    case EventType::LUCKY_SHOT: event.EventType("lucky_shot"); break;
    case EventType::TUTORIAL: event.EventType("tutorial"); break;
    // A value outside the three named types still sends the field, as an empty string.
    default: event.EventType(""); break;
  }
  Json::List loading;
  // One number per measured load, in the order given; no measurements leave an empty list.
  for (float seconds : ads.loadingTimes) loading.push_back(Json::Value(seconds));
  event.LoadingTime(std::move(loading));
  event.MatchId(matchId);
  event.IsTestMode(ads.isTestMode);
  return event;
}

// Only the duration comes from the record; the skin is the one equipped when the event is built.
Quillon::HalvardCustom::MatchPractice MatchPracticeEvent::Build(
    const ReroraAnalytics::EventsData::PracticeData& practiceData) {
  Quillon::HalvardCustom::MatchPractice event;
  event.Duration(WholeSeconds(practiceData.Duration()));
  event.SkinId(Ask(builderFacts().equippedSkin, true));
  return event;
}

// The extra data depends on the step: the number of wrong shots as text in the shooting race step,
// "user_paid" or "waited" in the bag step. For other steps it is not set. The two tests are
// separate, so a step matching both would have the bag word set last.
Quillon::HalvardCustom::Tutorial TutorialEvent::Build(const ReroraAnalytics::EventsData::TutorialData& tutorialData) {
  Quillon::HalvardCustom::Tutorial event;
  event.TutorialStep(tutorialData.State);
  event.Result(tutorialData.result);
  if (tutorialData.IsShootingRaceTutorialStep()) event.ExtraData(std::to_string(tutorialData.wrongShots));
  if (tutorialData.IsBagOpenedTutorialStep()) event.ExtraData(tutorialData.userPaid ? "user_paid" : "waited");
  return event;
}

namespace {

// Shared by the start, match and end events, so that the three can be tied together by the same
// cup id and attempt count. The player level is the one at build time.
void AddGenericCupEventData(const CupEventData& data, Quillon::HalvardCustom::CupEventProgress& event) {
  event.CupEventId(data.coreData.EventId);
  event.AttemptCount(data.coreData.AttemptsCount);
  event.PlayerLevel(Ask(builderFacts().playerLevel));
}

// None and unknown values give "none", but the match event calls this only when a cup was won.
const char* CupName(CupEventData::Cup cup) {
  switch (cup) {
    case CupEventData::Cup::Gold: return "gold";
    case CupEventData::Cup::Silver: return "silver";
    case CupEventData::Cup::Bronze: return "bronze";
    default: return "none";
  }
}

}  // namespace

// The reference id is the virtual purchase that paid the entry fee, so it is set only for a paid
// start.
Quillon::HalvardCustom::CupEventProgress CupEventStartEvent::Build(const CupEventData& data) {
  Quillon::HalvardCustom::CupEventProgress event;
  AddGenericCupEventData(data, event);
  event.Action("start");
  if (data.StartedForFree()) {
    event.Type("free");
  } else {
    event.Type("entry_fee");
    event.RefEventId(std::to_string(data.VirtualPurchaseEventId));
  }
  return event;
}

// Here the reference id is the match's id, unlike in the start event, where it names a purchase.
Quillon::HalvardCustom::CupEventProgress CupEventMatchEvent::Build(const CupEventData& data) {
  Quillon::HalvardCustom::CupEventProgress event;
  AddGenericCupEventData(data, event);
  event.Action("match");
  event.Type(data.matchData.IsFreeKicks ? "free_kicks" : "shooting_race");
  event.RefEventId(data.matchData.MatchId);
  event.CurrentStage(data.matchData.CurrentStage);
  event.Result(data.matchData.Won ? "won" : "lost");
  // Most stages win no cup, and then the field is left unset instead of sending "none".
  if (data.matchData.WonCup != CupEventData::Cup::None) event.CupWon(CupName(data.matchData.WonCup));
  return event;
}

// The end event has no match data of its own: stage and result are read from the match data held
// in the record.
Quillon::HalvardCustom::CupEventProgress CupEventEndEvent::Build(const CupEventData& data) {
  Quillon::HalvardCustom::CupEventProgress event;
  AddGenericCupEventData(data, event);
  event.Action("end");
  event.CurrentStage(data.matchData.CurrentStage);
  event.Result(data.matchData.Won ? "won" : "lost");
  return event;
}

const char* TrickshotQTEResultEvent::ConvertOutcome(int32_t outcome) {
  constexpr int32_t kOk = 2, kPerfect = 3;
  return outcome == kOk ? "good" : outcome == kPerfect ? "perfect" : "fail";
}

// The trick's id, name and difficulty come from the facts, the step's index, outcome and points
// from the arguments. The stadium is a fixed word.
Quillon::HalvardCustom::StreetTrick TrickshotQTEResultEvent::Build(
    const ReroraAnalytics::EventsData::StreetTrickFacts& trick, int32_t qteIndex, int32_t outcome, int32_t points) {
  Quillon::HalvardCustom::StreetTrick event;
  event.StreetTrickId(trick.id);
  event.QteTrickId(qteIndex);
  event.Stadium("Street_Stadium");
  event.TrickName(trick.trickName);
  event.Difficulty(static_cast<double>(trick.difficulty));
  event.Result(ConvertOutcome(outcome));
  event.Points(points);
  return event;
}

Quillon::HalvardCustom::StreetTricksResult TrickshotsResultEvent::Build(
    const ReroraAnalytics::EventsData::TrickshotData& data, const ReroraAnalytics::EventsData::StreetTricksRunFacts& run) {
  Quillon::HalvardCustom::StreetTricksResult event;
  Json::List ids;
  for (int32_t id : data.executedTrickshotsIds) ids.emplace_back(id);
  Json::List wrapped;
  // The ids go out as a list inside a list: tricks 3 and 5 give [[3,5]], and a run without tricks
  // gives [[]].
  wrapped.emplace_back(std::move(ids));
  event.StreetTrickIds(std::move(wrapped));
  event.Type(run.entrance);
  event.StreetLevel(run.streetLevel);
  event.StreetCred(run.streetCred);
  event.TotPoints(run.totPoints);
  // The cast drops the fraction and does not round: 12.9 seconds are sent as 12.
  event.Duration(static_cast<int64_t>((data.endTime - data.startTime).TotalSeconds()));
  return event;
}

}  // namespace Services::Analytics::Events
