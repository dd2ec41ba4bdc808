// freekick_devserver: the loopback game server on a developer's machine, so
// the client can be run end to end without a deployment. It listens on
// 127.0.0.1 at a port the OS chooses, with a throw-away CA that the client is
// told to trust, and signs every create_session in with a whole session
// state (the complete sample for that player, testing/devserver/
// DevServerSession.h): a guest without a token gets a new one, a known token
// keeps its account. It answers pings and the
// player's own user info, pairs the first two clients queued for a tier for
// a match between them (a client left alone is given a computer opponent,
// bot_match_start, after --bot-after-ms) and answers the bot match's report
// with its reward. Club, club league, advert, mission, achievement, event
// and leaderboard requests get the shared loopback answers
// (testing/FeatureTrafficAnswers.h), a social player's friend list request three
// friends (testing/FriendAnswers.h); the player is in no event. Each player
// signs in as a member of the sample's first club, whose chat room
// (testing/ClubChatRoom.h) runs here too: six lines of history, then two
// lines of another member; a player who leaves it is pushed another club's
// invitation at once. A new guest starts the guided tutorial at its first
// state; the progress each player reports (tutorial_shown) is kept for the
// server's run and handed back in that player's later session states. Once
// a player's guided chain is over, packaged special event 1 is pushed as
// coming soon; its status requests are answered with it started, allowing the
// packaged duel and race tiers that need no download. An entry is played from
// the event's first stage: a bot match of an allowed tier is the event's (the
// event's fee and prize, none here, instead of its tier's), a win moves to the
// next stage, a loss takes a life.
// Each player has one wallet here (testing/PlayerWallets.h), kept across
// sign-ins for the server's run: the session state's holdings come from it and
// every answer that charges or pays counts from it, as do a bot match's fee
// and pot (testing/devserver/MatchPurse.h); each change is logged as
// "devserver: wallet of USER: N coins, M cash". Beside it, the product totals
// the answers carry are the player's counts (testing/PlayerHoldings.h), which
// later session states carry, and so are the levels the upgrades bought; each
// change is logged as "devserver: holdings of USER: product N: M". The special
// event's run (its lives) and the trickshots track (its points) are each
// player's too, kept across sign-ins and carried by their statuses; so are the
// trickshots tickets and free entry, which each session state's schedule carries,
// and a later session state carries the special event as its status stands.
// Tokens are never printed. Beside it runs a plain HTTP content host that
// announces the packaged configuration version and holds empty customisation
// and feature bundle categories, so the client walks on to the main page
// without the deployment's content server.
//
// The lucky shot (testing/devserver/DevServerLuckyShot.h) is each player's
// too: its circles won and free shot kept across sign-ins and carried by every
// session state and status answer; its golden shots are the player's holdings,
// so each kick's answer carries the count the server keeps, and a shot spent
// is logged as a holdings change. A golden shots' pack bought at the store
// adds its amount to those holdings.
//
// With --finished-week, each player's first sign-in of the run comes after a
// finished week: last week's league board with the player fifth, its award
// paid into the player's wallet, and the move up to league 1.
//
// With --knockout-cup the event pushed and played is the packaged knockout
// cup instead: one life, and each won stage's prize paid into the wallet and
// sent as the event's reward. The scenario "country-competition" runs the
// packaged country competition instead (testing/devserver/Scenarios.h): each
// won stage paid the same way, the edition shown in later session states, and
// its play over 120 s after its start (its status pushed at once with
// the interface ended), its results out 15 s later (its status pushed again
// with the session ended), its results and award then asked for. The
// scenario "cup-prizes" has the summer cup pay each won stage the same way,
// its rounds against the easiest opponent too. The scenario "pom-prize" serves the player-of-the-match campaign beside the
// sample one, gives each player the products its final prize needs (kept in
// the holdings) and answers its reward picker's prize request with the picked
// cards (testing/PomPrizeAnswers.h).
//
// With --faults SEED (the explorer's), the special event is announced 40 s
// before it starts instead of 10, so that a tap on its badge meets its start
// popup (a sign-in meanwhile finds it still coming); and once a player's guided chain is over, answers come late,
// fail and drop at random from the seed (testing/devserver/AnswerFaults.h),
// each logged as "fault". The seed also switches on the server's further bad
// days, each unless --faults-off names it: "answers-twice" (an answer now and
// then sent twice), "prizes-twice" (every spin lands on the first one's
// sector, each paid; the special event's first stage is won again in two
// later editions, each pushed with its edition's status and paid; a claim of
// the trickshots track pays a ticket and ends its week, so the same rank pays
// the same ticket again next week), and three that come once, at a moment drawn
// from the seed, to the connection the player last signed in on (after a closed
// session, the next one that signs in), each logged as
// "one-off": "signed-in-elsewhere" (the session closed because the account
// signed in on another device), "banned" (the session closed with a ban,
// which the next sign-in finds lifted) and "newer-configuration" (the packaged
// configuration served as a newer version, announced, and named by the later
// session states).
//
//   freekick_devserver --ready-file FILE [--faults SEED [--faults-off NAME,...]] [--finished-week] [--knockout-cup]
// writes "PORT CA_FILE CONTENT_URL COLLECTOR_URL" to FILE once it listens and runs until
// SIGINT/SIGTERM (or until the process that started it ends).

#include <sys/prctl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include <CLI/CLI.hpp>

#include "protocol/RequiredFields.h"
#include "testing/BagAnswers.h"
#include "testing/devserver/AnswerFaults.h"
#include "testing/devserver/Scenarios.h"
#include "testing/SpinAnswers.h"
#include "testing/BotMatchAnswers.h"
#include "testing/CollectorAnswers.h"
#include "testing/CareerAnswers.h"
#include "testing/DealAnswers.h"
#include "testing/ContentFolder.h"
#include "testing/OfficialKitsSample.h"
#include "testing/PromoCampaignSample.h"
#include "testing/devserver/DevServerSession.h"
#include "testing/devserver/DevServerLuckyShot.h"
#include "testing/devserver/MatchPurse.h"
#include "testing/FeatureTrafficAnswers.h"
#include "testing/GameServerTestPeer.h"
#include "testing/HttpTestHost.h"
#include "testing/FriendAnswers.h"
#include "testing/GiftAnswers.h"
#include "testing/LeaderboardAnswers.h"
#include "testing/PlayerHoldings.h"
#include "testing/PomPrizeAnswers.h"
#include "testing/PurchaseAnswers.h"
#include "testing/Matchmaker.h"
#include "testing/SeasonPassAnswers.h"
#include "testing/SpecialEventAnswers.h"
#include "testing/TestCertificates.h"
#include "testing/TrickshotsAnswers.h"
#include "testing/UpgradeAnswers.h"
#include "testing/TutorialProgress.h"
#include "testing/UserInfoAnswer.h"

namespace {

std::atomic<bool> stopRequested{false};

void OnSignal(int) { stopRequested = true; }

// The packaged knockout cup's and country competition's event ids.
constexpr int32_t kKnockoutCupId = 3;
constexpr int32_t kCountryCompetitionId = 4;

protocol::req UserInfoFor(const std::string& userId, bool afterFinishedWeek) {
  protocol::req reply = freekick::testing::UserInfoAnswer(userId, freekick::testing::kDevServerPlayerLevel);
  protocol::user_data* user = reply.mutable_user_info_response_data()->mutable_user_data();
  if (afterFinishedWeek) user->set_league(freekick::testing::kDevServerWeekLeague);
  user->set_display_name("Guest" + userId.substr(2, 5));
  // Everyone asked about plays in one club, so the profile shows its club part.
  user->set_club_id("dev-club-1");
  user->set_club_region_id("ES");
  return reply;
}

bool WriteReadyFile(const std::filesystem::path& file, uint16_t port, const std::filesystem::path& ca,
                    const std::string& contentUrl, const std::string& collectorUrl) {
  // Written aside and renamed, so a reader never sees half a line.
  const std::filesystem::path partial = file.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::trunc);
    out << port << ' ' << ca.string() << ' ' << contentUrl << ' ' << collectorUrl << '\n';
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(partial, file, ec);
  return !ec;
}

// The emotes a queue request names for the coming match, matchmaking first.
void LogQueueEmotes(int32_t connection, const protocol::req& request, std::mutex& logMutex) {
  std::string ids;
  for (int32_t id : request.enter_game_queue_request_data().player_selected_emotes())
    ids += (ids.empty() ? "" : ", ") + std::to_string(id);
  std::lock_guard lock(logMutex);
  std::printf("devserver: connection %d: queue emotes %s\n", connection, ids.empty() ? "none" : ids.c_str());
  std::fflush(stdout);
}

std::set<std::string> SwitchNames(const std::string& list) {
  std::set<std::string> names;
  for (size_t from = 0; from < list.size();) {
    const size_t comma = std::min(list.find(',', from), list.size());
    if (comma > from) names.insert(list.substr(from, comma - from));
    from = comma + 1;
  }
  return names;
}

// Keeps the product totals of a signed-in player's answers and logs each count they change.
void KeepHoldings(freekick::testing::PlayerHoldings& holdings, const std::string& userId, const protocol::req& request,
                  const std::vector<protocol::req>& replies, std::mutex& logMutex) {
  const std::vector<freekick::testing::PlayerHoldings::Change> changed = holdings.Observe(userId, replies);
  if (changed.empty()) return;
  std::lock_guard lock(logMutex);
  for (const auto& change : changed)
    std::printf("devserver: holdings of %s: product %d: %d (after %s)\n", userId.c_str(), change.productId,
                change.quantity, protocol::req::type_enum_Name(request.type()).c_str());
  std::fflush(stdout);
}

// Answers a lucky-shot request and logs it, with the golden shots a kick spent.
bool AnswerLuckyShot(freekick::testing::DevServerLuckyShot& luckyShot, int32_t connection, const std::string& userId,
                     const protocol::req& request, std::vector<protocol::req>& replies, std::mutex& logMutex) {
  std::optional<int32_t> shotsLeft;
  if (!luckyShot.Answer(userId, request, replies, shotsLeft)) return false;
  std::lock_guard lock(logMutex);
  if (shotsLeft)
    std::printf("devserver: holdings of %s: product %d: %d (after a golden shot spent)\n", userId.c_str(),
                freekick::testing::DevServerLuckyShot::kGoldenShot, *shotsLeft);
  std::printf("devserver: connection %d: lucky shot %s answered (circles won %d)\n", connection,
              protocol::req::type_enum_Name(request.type()).c_str(), luckyShot.CirclesWon());
  std::fflush(stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"freekick_devserver: loopback game server for running the client"};
  std::string readyFile;
  cli.add_option("--ready-file", readyFile, "Written with \"PORT CA_FILE CONTENT_URL COLLECTOR_URL\" once the server listens")->required();
  int32_t botAfterMs = 3000;
  cli.add_option("--bot-after-ms", botAfterMs,
                 "A client queued alone this long plays the computer; negative: never (it is dropped after 60 s)");
  int32_t fieldReadyWaitMs = 20000;
  cli.add_option("--field-ready-wait-ms", fieldReadyWaitMs, "How long a pairing waits for both fields to be ready");
  bool refereeShots = false;
  cli.add_flag("--referee-shots", refereeShots, "Ask the keeper's device to referee every shot of a duel");
  std::optional<uint32_t> faultSeed;
  cli.add_option("--faults", faultSeed,
                 "Once a player's first session is over, answer late, fail and drop answers at random, drawn from this seed");
  std::string faultsOff;
  cli.add_option("--faults-off", faultsOff,
                 "With --faults: the server's disturbances kept off whatever the seed draws, comma separated "
                 "(answers-twice, prizes-twice, signed-in-elsewhere, banned, newer-configuration; the scenarios piggy-fills, "
                 "deals-twice, pushes-twice, configurations-again, knockout-cup, career-prizes, week-over, country-competition, season-badge, "
                 "pom-prize, cup-prizes; "
                 "other names are the "
                 "client's and are ignored)");
  bool knockoutCup = false;
  cli.add_flag("--knockout-cup", knockoutCup,
               "Run the packaged knockout cup instead of special event 1: one life, each won stage paid");
  bool finishedWeek = false;
  cli.add_flag("--finished-week", finishedWeek,
               "Each player's first sign-in comes after a finished week, with its league award and a new league");
  CLI11_PARSE(cli, argc, argv);

  // The states deep play reaches, drawn from the same seed as the faults.
  freekick::testing::DevServerScenarios scenarios =
      faultSeed ? freekick::testing::DevServerScenarios(*faultSeed, SwitchNames(faultsOff))
                : freekick::testing::DevServerScenarios();
  if (scenarios.On("knockout-cup")) knockoutCup = true;
  if (scenarios.On("week-over")) finishedWeek = true;
  const bool countryCompetition = !knockoutCup && scenarios.On("country-competition");
  // "cup-prizes": the summer cup pays its stages as the other two events do.
  const bool cupPrizes = !knockoutCup && !countryCompetition && scenarios.On("cup-prizes");
  const bool stagesPaid = knockoutCup || countryCompetition || cupPrizes;

  // Never outlive the script that started us.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  try {
    freekick::testing::TestCertificates certificates;
    freekick::testing::GameServerTestPeer server(certificates.Good());
    std::mutex logMutex;
    server.SetAnswerCreateSession(false);
    freekick::testing::BotMatchAnswers botMatches;
    freekick::testing::BagAnswers bags(std::string(FREEKICK_DEFAULT_DATA_DIR) + "/config/GameConfiguration.json");
    bags.SetUnlockSeconds(freekick::testing::kDevServerUnlockSeconds);
    // Players before the bag lesson whose first bot match has not given its bag yet.
    std::set<int32_t> guestsAwaitingBag;
    // Players whose finished week this run has handed out.
    std::set<std::string> weekHandedOut;
    freekick::testing::SeasonPassAnswers seasonPass;
    const freekick::testing::LeaderboardAnswers leaderboards;
    const freekick::testing::FriendAnswers friends(true);
    freekick::testing::TutorialProgress tutorials;
    // The players' club chat: TLS under the same throw-away CA.
    freekick::testing::ClubChatRoom chatRoom(freekick::testing::DevServerChatRoom(), certificates.Good());
    freekick::testing::FeatureTrafficTable traffic = freekick::testing::DevServerFeatureTraffic(chatRoom.Port());
    // The client counts down to the week's end on the device's clock.
    traffic.leagueWeekEnds = freekick::testing::DevServerLeagueWeekEnd(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    freekick::testing::FeatureTrafficAnswers featureTraffic(std::move(traffic));
    freekick::testing::SpecialEventAnswers specialEvents;
    // The first stage's prize, which "prizes-twice" pays again in later editions (200 coins where it has none).
    freekick::testing::SpecialEventAnswers::StagePrize editionPrize{200, 0};
    {
      using Events = freekick::testing::SpecialEventAnswers;
      const int32_t eventId = knockoutCup ? kKnockoutCupId : countryCompetition ? kCountryCompetitionId : Events::kEventId;
      std::vector<Events::StagePrize> prizes;
      auto [eventTiers, eventStages] = Events::PackagedCourse(
          std::string(FREEKICK_DEFAULT_DATA_DIR) + "/config/GameConfiguration.json", eventId, prizes);
      // The packaged summer cup pays no stage prize here unless "cup-prizes" is on; the knockout cup
      // (with its one life) and the country competition pay each won stage's.
      if (!prizes.empty() && (prizes.front().coins > 0 || prizes.front().cash > 0)) editionPrize = prizes.front();
      if (!stagesPaid) prizes.clear();
      specialEvents.PlayAs(std::move(eventTiers), std::move(eventStages), eventId, std::move(prizes),
                           knockoutCup ? 1u : Events::kLives);
    }
    freekick::testing::CareerAnswers career;
    freekick::testing::TrickshotsAnswers trickshots;
    const protocol::session_state sample = freekick::testing::CompleteSessionState();
    // Before a sign-in the answers count from their own wallets; after it, from the player's.
    freekick::testing::PlayerWallets wallets = freekick::testing::DevServerWallets();
    // Beside the wallets: the product counts the answers carried, which later session states carry.
    freekick::testing::PlayerHoldings holdings;
    // "pom-prize": the packaged promotion's products and picker; per player, what the
    // last session state listed (what a prize counts on top of when the server keeps
    // no total) and the cards its prizes paid.
    const freekick::testing::PomPrizeAnswers pomPrize(std::string(FREEKICK_DEFAULT_DATA_DIR) +
                                                      "/config/GameConfiguration.json");
    std::mutex pomMutex;
    std::map<std::string, std::map<int32_t, int32_t>> sessionProducts;
    std::map<std::string, std::vector<int32_t>> pomCardsPaid;
    // The lucky shot, its golden shots counted in the holdings.
    freekick::testing::DevServerLuckyShot luckyShot(holdings);
    freekick::testing::DealAnswers deals(static_cast<int32_t>(sample.user_bucks()));
    freekick::testing::PurchaseAnswers purchases(std::string(FREEKICK_DEFAULT_DATA_DIR) + "/config/GameConfiguration.json",
                                                 static_cast<int32_t>(sample.user_coins()),
                                                 static_cast<int32_t>(sample.user_bucks()));
    purchases.OnSeasonPassGranted([&seasonPass] { seasonPass.SetPremium(true); });
    freekick::testing::GiftAnswers gifts(static_cast<int64_t>(sample.user_coins()));
    freekick::testing::SpinAnswers spins(std::string(FREEKICK_DEFAULT_DATA_DIR) + "/config/GameConfiguration.json",
                                         static_cast<int64_t>(sample.user_coins()),
                                         static_cast<int64_t>(sample.user_bucks()));
    // Upgrades are charged from the player's wallet at the sample's levels, as the client books them.
    freekick::testing::UpgradeAnswers upgrades(std::string(FREEKICK_DEFAULT_DATA_DIR) + "/config/GameConfiguration.json");
    upgrades.StartFrom(sample);
    freekick::testing::Matchmaker::Options options;
    options.botAfterPartnerWait = botAfterMs >= 0;
    options.partnerWait = std::chrono::milliseconds(botAfterMs >= 0 ? botAfterMs : 60000);
    options.fieldReadyWait = std::chrono::milliseconds(std::max(fieldReadyWaitMs, 0));
    options.refereeEveryShot = refereeShots;
    // A match against the computer takes its tier's fee as it starts, from the tier the player queued for.
    const freekick::testing::MatchPurse matchPurse(std::string(FREEKICK_DEFAULT_DATA_DIR) + "/config/GameConfiguration.json");
    std::mutex queuedMutex;
    std::map<int32_t, int32_t> queuedTiers;
    std::map<int32_t, int32_t> queuedStages;  // the career stage queued for, -1 outside the career
    freekick::testing::Matchmaker matchmaker(options, [&](int32_t connection, protocol::req message) {
      if (message.type() == protocol::req::BotMatchStart) {
        int32_t tier = -1, stage = -1;
        {
          std::lock_guard lock(queuedMutex);
          if (const auto found = queuedTiers.find(connection); found != queuedTiers.end()) tier = found->second;
          if (const auto found = queuedStages.find(connection); found != queuedStages.end()) stage = found->second;
        }
        freekick::testing::Wallet* wallet = wallets.OfConnection(connection);
        // The event's match costs the event's fee (none here), not its tier's.
        const bool eventMatch = specialEvents.EventMatch(connection, tier);
        // An event whose stages pay meets the easiest opponent here, so a run by hand reaches a won round's prize.
        if (eventMatch && stagesPaid) message.mutable_bot_match_start_data()->set_type("very_easy");
        if (wallet != nullptr && !eventMatch && matchPurse.Start(*wallet, tier, stage) > 0) {
          std::lock_guard lock(logMutex);
          std::printf("devserver: wallet of %s: %lld coins, %lld cash (after the fee of tier %d)\n",
                      wallets.UserOf(connection).c_str(), static_cast<long long>(wallet->Coins()),
                      static_cast<long long>(wallet->Cash()), tier);
          std::fflush(stdout);
        }
      }
      server.Push(connection, std::move(message));
    });
    freekick::testing::AnswerFaults faults(faultSeed.value_or(0), SwitchNames(faultsOff));
    // "prizes-twice": once the first session is over, the event's first stage is won again in two
    // later editions, each after a pause drawn from the seed, on the player's latest connection.
    struct EditionPrizes {
      std::mutex mutex;
      std::mt19937 draw;
      std::string userId;
      std::map<std::string, int32_t> latestConnection;
      std::chrono::steady_clock::time_point next;
      int32_t editions = 0;  // pushed so far
      std::chrono::milliseconds Pause() { return std::chrono::milliseconds(std::uniform_int_distribution<int32_t>(5000, 20000)(draw)); }
    } editionPrizes;
    editionPrizes.draw.seed(faultSeed.value_or(0) ^ 0x2545f491u);
    constexpr int32_t kEditionsWonAgain = 2;
    // The connection a player last signed in on, which the one-off bad days reach; and
    // the configuration version announced since the start (0: the packaged one).
    std::atomic<int32_t> signedInConnection{-1};
    std::atomic<int32_t> announcedConfiguration{0};
    // Under the explorer the event is announced with a wait its taps can meet (the badge's start popup),
    // and every status and later session counts down to the same start. Not past the first session: a
    // first session that never entered the event meets its enter popup under the wheel's lesson after
    // a restart.
    constexpr int64_t kExploredComingSoonSeconds = 40;
    // "country-competition": its edition's play ends well into the exploring (the steady clock's milliseconds).
    freekick::testing::DevServerCompetitionSchedule competitionSchedule;
    constexpr int64_t kCompetitionResultsSeconds = freekick::testing::DevServerCompetitionSchedule::kResultsSeconds;
    bool competitionEnded = false, competitionResultsOut = false;
    if (faultSeed) specialEvents.SetSecondsToStart(kExploredComingSoonSeconds);
    const auto steadyMs = [] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
    };
    // Said once, when the schedule fixes the play's end (under the log's lock).
    const auto tellCompetitionEnd = [&competitionSchedule, &steadyMs] {
      std::printf("devserver: scenario country-competition: its edition's play ends in %lld s\n",
                  static_cast<long long>((*competitionSchedule.PlayEndsAtMs() - steadyMs()) / 1000));
    };
    if (faultSeed) {
      std::printf("devserver: faults of seed %u: %s\n", *faultSeed, faults.DescribeSwitches().c_str());
      std::printf("devserver: scenarios of seed %u: %s\n", *faultSeed, scenarios.Describe().c_str());
      std::fflush(stdout);
      if (scenarios.On("piggy-fills")) deals.SetPointsPerMatch(freekick::testing::DealAnswers::kPiggyGoal);
      if (scenarios.On("season-badge")) {
        seasonPass.PlayWeeksAlong();
        std::printf("devserver: scenario season-badge: the season holds the pass at %d points, ranks 0 to %d claimed; "
                    "rank %d's pass prize is badge %d\n",
                    seasonPass.Points(), freekick::testing::SeasonPassAnswers::kBadgeRank - 1,
                    freekick::testing::SeasonPassAnswers::kBadgeRank, freekick::testing::SeasonPassAnswers::kBadgeId);
        std::fflush(stdout);
      }
      if (scenarios.On("career-prizes")) {
        // The first ranks' stars, as a player who won the first stages with three each has them.
        for (int32_t stage = 101; stage <= 109; ++stage) career.GiveStars(stage, 3);
        std::printf("devserver: scenario career-prizes: the career starts with %d stars, its first ranks' prizes to claim\n",
                    career.TotalStars());
        std::fflush(stdout);
      }
      // The same prize paid twice for real: every later spin lands on the first spin's sector.
      if (faults.On("prizes-twice")) spins.repeatPrize = true;
      // And the same ticket prize next week: a track's claim pays a ticket and ends the week.
      if (faults.On("prizes-twice")) trickshots.weeklyTickets = true;
      server.SetFaultPicker([&](int32_t connection, const protocol::req& request) {
        freekick::testing::GameServerTestPeer::Fault fault = faults.ForGameRequest(request);
        // A deal card's purchase answered twice, as a server that retries answers it.
        if (scenarios.On("deals-twice") && faults.Armed() && request.type() == protocol::req::PurchaseProductRequest &&
            request.purchase_product_request_data().is_deal() &&
            fault.kind == freekick::testing::GameServerTestPeer::Fault::Kind::None) {
          fault.kind = freekick::testing::GameServerTestPeer::Fault::Kind::Twice;
          std::lock_guard lock(logMutex);
          std::printf("devserver: connection %d: scenario deals-twice: the deal %s is answered twice\n", connection,
                      request.purchase_product_request_data().purchase_id().c_str());
          std::fflush(stdout);
          return fault;
        }
        if (fault.kind != freekick::testing::GameServerTestPeer::Fault::Kind::None) {
          std::lock_guard lock(logMutex);
          std::printf("devserver: connection %d: fault: %s %s\n", connection,
                      protocol::req::type_enum_Name(request.type()).c_str(),
                      freekick::testing::AnswerFaults::Describe(fault).c_str());
          std::fflush(stdout);
        }
        return fault;
      });
    }
    server.SetOnDisconnected([&matchmaker](int32_t connection) { matchmaker.Disconnected(connection); });
    auto answer = [&](int32_t connection, const protocol::req& request, std::vector<protocol::req>& replies) {
      if (request.type() == protocol::req::EnterGameQueueRequest) {
        LogQueueEmotes(connection, request, logMutex);
        std::lock_guard lock(queuedMutex);
        queuedTiers[connection] = request.enter_game_queue_request_data().tier_id();
        const protocol::enter_game_queue_request& queued = request.enter_game_queue_request_data();
        queuedStages[connection] = queued.has_last_career_stage() ? queued.last_career_stage() : -1;
      }
      const size_t pairingsBefore = matchmaker.Pairings().size();
      if (matchmaker.Answer(connection, request, replies)) {
        const auto pairings = matchmaker.Pairings();
        std::lock_guard lock(logMutex);
        if (pairings.size() > pairingsBefore) {
          std::printf("devserver: %s paired connections %d and %d\n", pairings.back().matchId.c_str(),
                      pairings.back().first, pairings.back().second);
        } else {
          std::printf("devserver: connection %d: %s\n", connection,
                      protocol::req::type_enum_Name(request.type()).c_str());
        }
        std::fflush(stdout);
        return;
      }
      if (seasonPass.Answer(request, replies) || leaderboards.Answer(request, replies)) {
        std::lock_guard lock(logMutex);
        std::printf("devserver: connection %d: %s answered (season points %d)%s\n", connection,
                    protocol::req::type_enum_Name(request.type()).c_str(), seasonPass.Points(),
                    request.type() == protocol::req::SeasonPassPrizeRequest && seasonPass.BadgePaid()
                        ? " (scenario season-badge: the pass prize is the badge)"
                        : "");
        std::fflush(stdout);
        return;
      }
      if (friends.Answer(request, replies)) {
        std::lock_guard lock(logMutex);
        std::printf("devserver: connection %d: friend list sent (2 friends, 1 online)\n", connection);
        std::fflush(stdout);
        return;
      }
      if (gifts.AnswerKeeping(request, replies)) {
        std::lock_guard lock(logMutex);
        std::printf("devserver: connection %d: gift action %s answered\n", connection,
                    protocol::gift_action_type_Name(request.gift_action_request_data().type()).c_str());
        std::fflush(stdout);
        return;
      }
      if (career.Answer(request, replies)) {
        std::lock_guard lock(logMutex);
        std::printf("devserver: connection %d: %s answered with the career status\n", connection,
                    protocol::req::type_enum_Name(request.type()).c_str());
        std::fflush(stdout);
        return;
      }
      if (botMatches.Answer(request, replies)) {
        const protocol::bot_match_end& end = request.bot_match_end_data();
        const bool ended = request.type() == protocol::req::BotMatchEnd;
        if (ended) replies.push_back(deals.MatchEndedPush());
        const bool eventMatch = ended && specialEvents.EventMatch(connection, end.tier_id());
        // The event's match pays the event's prize (none here), not its tier's nor the reported pot.
        if (ended && !eventMatch)
          if (freekick::testing::Wallet* wallet = freekick::testing::AnsweringFor::Current()) matchPurse.End(*wallet, end);
        // After the reward, as a deployment moves the event on with its match.
        if (eventMatch)
          specialEvents.AfterMatch(connection, end.tier_id(), end.player_wins() > 0, replies,
                                   freekick::testing::AnsweringFor::Current());
        std::lock_guard lock(logMutex);
        if (ended) std::printf("devserver: connection %d: piggy bank at %u points%s\n", connection, deals.Progress(),
                               scenarios.On("piggy-fills") ? " (scenario piggy-fills: full after every match)" : "");
        // The reward is not the last reply: the piggy bank's push follows it.
        auto reward = std::find_if(replies.begin(), replies.end(), [](const protocol::req& r) {
          return r.type() == protocol::req::BotMatchReward;
        });
        if (reward != replies.end() && guestsAwaitingBag.erase(connection) > 0) {
          protocol::timed_bag_info* info = reward->mutable_bot_match_reward_data()->mutable_timed_bag_info();
          info->set_would_have_won_timed_bag(false);
          protocol::user_timed_bag* bag = info->mutable_new_user_timed_bag();
          bag->set_slot(1);
          bag->set_status(protocol::user_timed_bag::Collected);
          bag->set_id(freekick::testing::kDevServerTutorialBag);
          bag->set_expiration_time(0);
          bag->set_category("tutorial");
          bag->set_tier_id(1);
          bags.RecordSlot(1, freekick::testing::kDevServerTutorialBag);
          std::printf("devserver: connection %d: the first bot match gives tutorial bag %u in slot 1\n", connection,
                      freekick::testing::kDevServerTutorialBag);
        }
        std::printf("devserver: bot match %s ended %d-%d (player %s%s), pot %d, tier %d%s: reward sent\n",
                    end.match_id().c_str(), end.player_points(), end.opponent_points(),
                    end.player_wins() > 0 ? "won" : "did not win", end.quit_requested() ? ", quit" : "", end.pot(),
                    end.tier_id(), eventMatch ? " (special event's match: status pushed)" : "");
        std::fflush(stdout);
        return;
      }
      // Before the shared feature answers: the packaged event's status is this
      // server's own.
      if (specialEvents.Answer(connection, request, replies)) {
        const bool competitionFixed = countryCompetition && request.type() == protocol::req::CupEventTicketRequest &&
                                      competitionSchedule.Entered(steadyMs());
        std::lock_guard lock(logMutex);
        if (competitionFixed) tellCompetitionEnd();
        std::printf("devserver: connection %d: special event status sent, event %d started (lives %u)\n", connection,
                    specialEvents.EventId(), specialEvents.Lives(connection));
        std::fflush(stdout);
        return;
      }
      if (featureTraffic.Answer(connection, request, replies)) {
        // Kinds only: the answers carry tokens.
        std::lock_guard lock(logMutex);
        std::printf("devserver: connection %d: %s\n", connection,
                    freekick::testing::FeatureTrafficAnswers::Describe(request, replies).c_str());
        std::fflush(stdout);
        return;
      }
      // Before the purchases: the deals' status request is answered with this server's set.
      if (deals.Answer(request, replies)) {
        std::lock_guard lock(logMutex);
        std::printf("devserver: connection %d: %s answered (deals and piggy bank)\n", connection,
                    protocol::req::type_enum_Name(request.type()).c_str());
        std::fflush(stdout);
        return;
      }
      // A golden shots' pack adds to the player's holdings, which the lucky shot's kicks spend from.
      const std::string purchaser = wallets.UserOf(connection);
      if (purchases.Answer(request, replies,
                           [&](int32_t productId) { return holdings.Of(purchaser, productId); })) {
        // Kinds only: the request carries the store's receipt and signature.
        std::lock_guard lock(logMutex);
        std::printf("devserver: connection %d: %s answered (%d validations so far)\n", connection,
                    protocol::req::type_enum_Name(request.type()).c_str(), purchases.Validations());
        std::fflush(stdout);
        return;
      }
      if (AnswerLuckyShot(luckyShot, connection, wallets.UserOf(connection), request, replies, logMutex)) return;
      if (trickshots.Answer(request, replies)) {
        // A ticket spent has no answer to carry its total: the count the server keeps follows it.
        const std::string userId = wallets.UserOf(connection);
        if (request.type() == protocol::req::StreetsoccerConsumeRequest &&
            holdings.Of(userId, freekick::testing::TrickshotsAnswers::kTicketProductId) >= 0 &&
            holdings.Keep(userId, freekick::testing::TrickshotsAnswers::kTicketProductId, trickshots.TicketsHeld())) {
          std::lock_guard lock(logMutex);
          std::printf("devserver: holdings of %s: product %d: %d (after a ticket spent)\n", userId.c_str(),
                      freekick::testing::TrickshotsAnswers::kTicketProductId, trickshots.TicketsHeld());
        }
        std::lock_guard lock(logMutex);
        std::printf("devserver: connection %d: trickshots %s answered (track points %llu)\n", connection,
                    protocol::req::type_enum_Name(request.type()).c_str(),
                    static_cast<unsigned long long>(trickshots.Points()));
        std::fflush(stdout);
        return;
      }
      if (spins.Answer(request, replies)) {
        std::lock_guard lock(logMutex);
        std::printf("devserver: connection %d: spin answered from the wheel's rows\n", connection);
        std::fflush(stdout);
        return;
      }
      if (scenarios.On("pom-prize") && request.type() == protocol::req::PomPrizeRequest) {
        const std::string userId = wallets.UserOf(connection);
        std::vector<freekick::testing::PomPrizeAnswers::Count> totals;
        {
          std::lock_guard pomLock(pomMutex);
          const std::map<int32_t, int32_t>& listed = sessionProducts[userId];
          pomPrize.Answer(request, replies,
                          [&](int32_t productId) {
                            const int32_t kept = holdings.Of(userId, productId);
                            if (kept >= 0) return kept;
                            const auto found = listed.find(productId);
                            return found != listed.end() ? found->second : 0;
                          },
                          totals);
          for (const auto& total : totals) pomCardsPaid[userId].push_back(total.productId);
        }
        std::lock_guard lock(logMutex);
        for (const auto& total : totals)
          if (holdings.Keep(userId, total.productId, total.quantity))
            std::printf("devserver: holdings of %s: product %d: %d (after the promotion's prize)\n", userId.c_str(),
                        total.productId, total.quantity);
        std::printf("devserver: connection %d: scenario pom-prize: the prize of %s answered with %d card(s) picked\n",
                    connection, request.pom_id().c_str(), replies.back().bag_response_data().items_won_size());
        std::fflush(stdout);
        return;
      }
      if (bags.Answer(request, replies)) {
        std::lock_guard lock(logMutex);
        std::printf("devserver: connection %d: %s answered from the bag sheets\n", connection,
                    protocol::req::type_enum_Name(request.type()).c_str());
        std::fflush(stdout);
        return;
      }
      if (upgrades.Charge(request, replies)) {
        // The level bought is the player's from now on: later sessions carry it as the ball's or stat's quantity.
        const protocol::purchase_other_result& upgraded = replies.back().purchase_other_response_data();
        if (upgraded.result() == protocol::purchase_other_result::Success) {
          const int32_t id = std::atoi(upgraded.purchase_id().c_str());
          const std::string userId = wallets.UserOf(connection);
          if (id > 0 && holdings.Keep(userId, id, upgrades.Level(id))) {
            std::lock_guard lock(logMutex);
            std::printf("devserver: holdings of %s: product %d: %d (after the upgrade)\n", userId.c_str(), id,
                        upgrades.Level(id));
          }
        }
        std::lock_guard lock(logMutex);
        std::printf("devserver: connection %d: upgrade of %s answered (%s)\n", connection,
                    replies.back().purchase_other_response_data().purchase_id().c_str(),
                    protocol::purchase_other_result::result_enum_Name(replies.back().purchase_other_response_data().result()).c_str());
        std::fflush(stdout);
        return;
      }
      if (request.type() == protocol::req::UserInfoRequest) {
        replies.push_back(UserInfoFor(request.user_info_request_data(), finishedWeek));
        return;
      }
      if (request.type() == protocol::req::TutorialShown) {
        const protocol::tutorial_shown& shown = request.tutorial_shown_data();
        const bool kept = tutorials.Report(connection, shown);
        const bool announced = specialEvents.AfterTutorialReport(connection, shown, replies);
        // The guided chain over: the first session is, and the lobby is the player's.
        const bool firstSessionOver = faultSeed && !faults.Armed() &&
                                      shown.completed_states_size() >= freekick::testing::SpecialEventAnswers::kChainStates;
        if (firstSessionOver) faults.Arm();
        bool competitionFixed = false;
        if (countryCompetition && announced)
          competitionFixed = competitionSchedule.Announced(steadyMs(), kExploredComingSoonSeconds);
        if (countryCompetition && firstSessionOver)
          competitionFixed = competitionSchedule.FirstSessionOver(steadyMs()) || competitionFixed;
        if (firstSessionOver && faults.On("prizes-twice")) {
          std::lock_guard prizesLock(editionPrizes.mutex);
          editionPrizes.userId = wallets.UserOf(connection);
          // Not before the announced event has started: a later edition's status would start it early.
          editionPrizes.next = std::chrono::steady_clock::now() + std::chrono::seconds(kExploredComingSoonSeconds) +
                               editionPrizes.Pause();
        }
        std::lock_guard lock(logMutex);
        if (firstSessionOver)
          std::printf("devserver: connection %d: first session over: answers now come late, fail and drop (seed %u)\n",
                      connection, *faultSeed);
        std::printf("devserver: connection %d: tutorial at state %d, %d done%s\n", connection, shown.index(),
                    shown.completed_states_size(), kept ? "" : " (not signed in: not kept)");
        if (announced) {
          std::printf("devserver: connection %d: special event %d pushed, starting in %lld s\n", connection,
                      specialEvents.EventId(),
                      static_cast<long long>(faultSeed ? kExploredComingSoonSeconds
                                                       : freekick::testing::SpecialEventAnswers::kSecondsToStart));
        }
        if (competitionFixed) tellCompetitionEnd();
        std::fflush(stdout);
        return;
      }
      if (request.type() != protocol::req::CreateSession) return;
      const protocol::create_session& create = request.create_session_data();
      bool newGuest = false;
      replies.push_back(freekick::testing::DevServerSessionState(create, tutorials, newGuest, wallets));
      freekick::testing::DevServerJoinClub(*replies.back().mutable_session_state_data());
      *replies.back().mutable_session_state_data()->mutable_career_status() = career.Status();
      *replies.back().mutable_session_state_data()->mutable_video_ads_status() =
          featureTraffic.SessionAdverts(replies.back().session_state_data().user_id());
      deals.AddToSession(*replies.back().mutable_session_state_data());
      const bool weekFinished =
          finishedWeek && weekHandedOut.insert(replies.back().session_state_data().user_id()).second;
      if (weekFinished) {
        protocol::session_state& state = *replies.back().mutable_session_state_data();
        freekick::testing::DevServerFinishedWeek(state, wallets.Of(state.user_id()));
      }
      if (scenarios.On("pom-prize")) {
        // Bought while the promotion ran: every product its prize needs, once for the server's run.
        const std::string userId = replies.back().session_state_data().user_id();
        for (const auto& [id, quantity] : pomPrize.Needed()) {
          if (holdings.Of(userId, id) >= 0 || !holdings.Keep(userId, id, quantity)) continue;
          std::lock_guard lock(logMutex);
          std::printf("devserver: scenario pom-prize: %s holds product %d: %d (promotion %s)\n", userId.c_str(), id,
                      quantity, pomPrize.PromoId().c_str());
          std::fflush(stdout);
        }
      }
      holdings.IntoSession(*replies.back().mutable_session_state_data());
      {
        protocol::session_state& state = *replies.back().mutable_session_state_data();
        std::lock_guard pomLock(pomMutex);
        pomPrize.IntoSession(state, pomCardsPaid[state.user_id()]);
        std::map<int32_t, int32_t>& listed = sessionProducts[state.user_id()];
        listed.clear();
        for (const protocol::product_info& product : state.products()) listed[product.id()] = product.quantity();
      }
      luckyShot.IntoSession(*replies.back().mutable_session_state_data(),
                            wallets.Of(replies.back().session_state_data().user_id()));
      {
        // The player's own free entry, as the trickshots answers count it.
        const freekick::testing::AnsweringFor answering(&wallets.Of(replies.back().session_state_data().user_id()));
        *replies.back().mutable_session_state_data()->mutable_streetsoccer_schedule_data() = trickshots.Schedule();
      }
      const bool eventInSession = specialEvents.IntoSession(*replies.back().mutable_session_state_data());
      if (eventInSession && countryCompetition) {
        // The edition is shown until a week after it, its results and award with it.
        protocol::session_state& state = *replies.back().mutable_session_state_data();
        state.mutable_cup_event_visibility()->set_visible_chapter_id(kCountryCompetitionId);
        state.mutable_cup_event_visibility()->set_secs_to_end_visibility(7 * 24 * 3600);
      }
      if (const int32_t announced = announcedConfiguration.load(); announced > 0)
        replies.back().mutable_session_state_data()->set_latest_configuration(announced);
      // A social player finds a friend's gift and another friend's request waiting.
      if (create.realm() == protocol::create_session::Facebook)
        freekick::testing::GiftAnswers::AddToSession(*replies.back().mutable_session_state_data());
      const protocol::session_state& session = replies.back().session_state_data();
      matchmaker.Identify(connection, {session.user_id(), session.user_display_name(), 1, create.client_version()});
      wallets.Identify(connection, session.user_id());
      {
        std::lock_guard prizesLock(editionPrizes.mutex);
        editionPrizes.latestConnection[session.user_id()] = connection;
      }
      signedInConnection = connection;
      tutorials.Identify(connection, session.user_id());
      specialEvents.Identify(connection, session.user_id());
      featureTraffic.Identify(connection, session.user_id());
      featureTraffic.Enlist(freekick::testing::kDevServerClubId, freekick::testing::DevServerClubMember(session));
      std::lock_guard lock(logMutex);
      // A player before the bag lesson (a new guest, or one whose progress this server has not kept).
      const auto& completed = session.tutorial_data().completed_states();
      if (std::find(completed.begin(), completed.end(), freekick::testing::kDevServerBagLessonState) == completed.end())
        guestsAwaitingBag.insert(connection);
      std::printf("devserver: create_session realm %s (%s): session state sent, tutorial at state %d\n",
                  protocol::create_session::realm_enum_Name(create.realm()).c_str(),
                  newGuest ? "new guest" : "known token", session.tutorial_data().index());
      if (eventInSession)
        std::printf("devserver: %s: the session carries special event %d (lives %u)\n", session.user_id().c_str(),
                    specialEvents.EventId(), specialEvents.Lives(connection));
      if (weekFinished)
        std::printf("devserver: %s: last week finished: fifth in league 0, %u coins paid, now in league %u\n",
                    session.user_id().c_str(), freekick::testing::kDevServerWeekAward,
                    freekick::testing::kDevServerWeekLeague);
      std::printf("devserver: wallet of %s: %llu coins, %llu cash\n", session.user_id().c_str(),
                  static_cast<unsigned long long>(session.user_coins()),
                  static_cast<unsigned long long>(session.user_bucks()));
      std::fflush(stdout);
    };
    // Every answer on a signed-in connection counts from that player's wallet.
    server.SetConnectionResponder([&](int32_t connection, const protocol::req& request,
                                      std::vector<protocol::req>& replies) {
      freekick::testing::Wallet* wallet = wallets.OfConnection(connection);
      const freekick::testing::AnsweringFor answering(wallet);
      const int64_t coins = wallet != nullptr ? wallet->Coins() : 0, cash = wallet != nullptr ? wallet->Cash() : 0;
      answer(connection, request, replies);
      KeepHoldings(holdings, wallets.UserOf(connection), request, replies, logMutex);
      // What an answer brings after itself (a piggy bank's status, an event's reward and status) comes twice.
      if (scenarios.On("pushes-twice") && faults.Armed() && replies.size() > 1) {
        const size_t brought = replies.size() - 1;
        for (size_t i = 1; i <= brought; ++i) replies.push_back(replies[i]);
        std::lock_guard lock(logMutex);
        std::printf("devserver: connection %d: scenario pushes-twice: the %zu message(s) after the answer to %s come twice\n",
                    connection, brought, protocol::req::type_enum_Name(request.type()).c_str());
        std::fflush(stdout);
      }
      if (wallet == nullptr || (wallet->Coins() == coins && wallet->Cash() == cash)) return;
      std::lock_guard lock(logMutex);
      std::printf("devserver: wallet of %s: %lld coins, %lld cash (after %s)\n", wallets.UserOf(connection).c_str(),
                  static_cast<long long>(wallet->Coins()), static_cast<long long>(wallet->Cash()),
                  protocol::req::type_enum_Name(request.type()).c_str());
      std::fflush(stdout);
    });

    const freekick::testing::ContentFolder content{std::filesystem::path(FREEKICK_PACKAGED_ITEM_BUNDLES)};
    // A campaign for the lobby's popup, served only from here.
    // "pom-prize": the player-of-the-match campaign runs beside it.
    if (scenarios.On("pom-prize")) {
      const std::filesystem::path sample(FREEKICK_SAMPLE_PROMO_BUNDLES);
      freekick::testing::PackPromoCampaignSamples(content.Path(), {sample, sample.parent_path() / "PomPromoBundles"});
    } else {
      freekick::testing::PackPromoCampaignSample(content.Path(), std::filesystem::path(FREEKICK_SAMPLE_PROMO_BUNDLES));
    }
    // The banner of the first official kit, which the shop's kits pager downloads.
    freekick::testing::PackOfficialKitsSample(content.Path(), std::filesystem::path(FREEKICK_SAMPLE_OFFICIAL_KITS));
    freekick::testing::HttpTestHost contentHost(content.Path());
    // The analytics collector: HTTPS under the same throw-away CA. It answers the
    // start-up event with one A/B group and one content value and logs each
    // batch by type and count (never its headers: they carry the keys).
    const std::filesystem::path collectorRoot = std::filesystem::path(readyFile).parent_path() / "collector";
    std::filesystem::create_directories(collectorRoot);
    freekick::testing::HttpTestHost collector(collectorRoot, certificates.Good());
    collector.SetPostResponder(&freekick::testing::CollectorAnswers::Reply);
    if (faultSeed) {
      for (freekick::testing::HttpTestHost* host : {&contentHost, &collector}) {
        const char* what = host == &contentHost ? "content" : "collector";
        host->SetFaultPicker([&faults, &logMutex, what](const freekick::testing::RecordedHttpRequest& request) {
          const freekick::testing::HttpFault fault = faults.ForHttpRequest(request);
          if (fault.drop || fault.status != 0 || fault.delay.count() > 0) {
            // The path only: a query may carry a key.
            std::lock_guard lock(logMutex);
            std::printf("devserver: %s %s %s\n", what, request.target.substr(0, request.target.find('?')).c_str(),
                        freekick::testing::AnswerFaults::Describe(fault).c_str());
            std::fflush(stdout);
          }
          return fault;
        });
      }
    }
    // The connections' threads call into the matchmaker and the tables above, which
    // leave scope before the server would: they stop first.
    struct StopConnectionsFirst {
      freekick::testing::GameServerTestPeer& server;
      ~StopConnectionsFirst() { server.Stop(); }
    } stopConnectionsFirst{server};
    size_t batchesLogged = 0;
    std::optional<std::chrono::steady_clock::time_point> nextConfigurationAt;
    // A one-off bad day reaches the player's connection unasked, as a deployment's notice does.
    const auto oneOff = [&](const std::string& name) {
      const int32_t connection = signedInConnection.load();
      protocol::req notice;
      std::string what;
      if (name == "newer-configuration" || name == "configurations-again") {
        // Each newer than the last: "configurations-again" announces one after another.
        const int32_t version = std::max<int32_t>(ConfigurationManager::DEFAULT_LATEST, announcedConfiguration.load()) + 1;
        if (!content.AnnounceConfiguration(version, std::filesystem::path(FREEKICK_DEFAULT_DATA_DIR) / "config")) {
          std::lock_guard lock(logMutex);
          std::printf("devserver: configuration %d could not be written; not announced\n", version);
          std::fflush(stdout);
          return;
        }
        announcedConfiguration = version;
        notice.set_type(protocol::req::ConfigurationChanged);
        notice.mutable_configuration_changed_data()->set_new_configuration_version(version);
        what = "configuration " + std::to_string(version) + " announced (the packaged files, a newer version)";
      } else {
        const bool ban = name == "banned";
        notice.set_type(protocol::req::Disconnect);
        notice.mutable_disconnect_data()->set_reason(ban ? protocol::disconnect::Banned : protocol::disconnect::LoginElsewhere);
        notice.mutable_disconnect_data()->set_should_retry_sensible(false);
        what = ban ? "the session is closed with a ban (lifted at the next sign-in)"
                   : "the session is closed: the account signed in on another device";
      }
      bool sent = connection >= 0 && server.Push(connection, notice);
      if (sent && scenarios.On("pushes-twice")) {
        server.Push(connection, notice);
        what += "; scenario pushes-twice: sent twice";
      }
      if (int32_t closed = connection; notice.type() == protocol::req::Disconnect)
        signedInConnection.compare_exchange_strong(closed, -1);
      std::lock_guard lock(logMutex);
      std::printf("devserver: connection %d: %s %s: %s%s\n", connection,
                  name == "configurations-again" ? "scenario" : "one-off", name.c_str(), what.c_str(),
                  sent ? "" : " (no connection to tell)");
      std::fflush(stdout);
    };
    if (!WriteReadyFile(readyFile, server.Port(), certificates.CaFile(), contentHost.BaseUrl(), collector.BaseUrl())) {
      std::fprintf(stderr, "devserver: cannot write %s\n", readyFile.c_str());
      return 1;
    }
    std::printf("devserver: listening on 127.0.0.1:%u, content on %s, analytics collector on %s\n",
                static_cast<unsigned>(server.Port()), contentHost.BaseUrl().c_str(), collector.BaseUrl().c_str());
    std::fflush(stdout);

    // A push as the scenarios send it: twice under "pushes-twice".
    const auto pushAsDrawn = [&](int32_t connection, const protocol::req& push) {
      if (scenarios.On("pushes-twice")) server.Push(connection, push);
      return server.Push(connection, push);
    };
    while (!stopRequested) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      matchmaker.Tick();
      {
        std::lock_guard prizesLock(editionPrizes.mutex);
        const auto connection = editionPrizes.latestConnection.find(editionPrizes.userId);
        if (!editionPrizes.userId.empty() && editionPrizes.editions < kEditionsWonAgain &&
            std::chrono::steady_clock::now() >= editionPrizes.next && connection != editionPrizes.latestConnection.end()) {
          const int32_t edition = editionPrizes.editions + 1;
          bool sent = true;
          for (protocol::req& push : specialEvents.EditionWon(connection->second, edition, editionPrize)) {
            sent = sent && pushAsDrawn(connection->second, push);
          }
          // Paid once it is on its way; a connection gone gets it on the next one.
          if (sent) {
            freekick::testing::Wallet& wallet = wallets.Of(editionPrizes.userId);
            wallet.Add(freekick::testing::Wallet::Currency::Coins, editionPrize.coins);
            wallet.Add(freekick::testing::Wallet::Currency::Cash, editionPrize.cash);
            ++editionPrizes.editions;
            std::lock_guard lock(logMutex);
            std::printf("devserver: connection %d: prizes twice: edition %d of event %d won its first stage again: "
                        "%lld coins, %lld cash paid\n",
                        connection->second, edition, specialEvents.EventId(), static_cast<long long>(editionPrize.coins),
                        static_cast<long long>(editionPrize.cash));
            std::printf("devserver: wallet of %s: %lld coins, %lld cash (after the edition's prize)\n",
                        editionPrizes.userId.c_str(), static_cast<long long>(wallet.Coins()),
                        static_cast<long long>(wallet.Cash()));
            std::fflush(stdout);
          }
          editionPrizes.next = std::chrono::steady_clock::now() + editionPrizes.Pause();
        }
      }
      // A session closed by one waits for the next sign-in before the next comes.
      if (faultSeed && signedInConnection.load() >= 0)
        for (const std::string& due : faults.Due()) oneOff(due);
      // "country-competition": the edition's play over, the player's connection hears it at once.
      if (const std::optional<int64_t> endsAt = competitionSchedule.PlayEndsAtMs();
          !competitionEnded && endsAt && steadyMs() >= *endsAt && signedInConnection.load() >= 0) {
        const int32_t connection = signedInConnection.load();
        pushAsDrawn(connection, specialEvents.EndEdition(connection, kCompetitionResultsSeconds));
        competitionEnded = true;
        std::lock_guard lock(logMutex);
        std::printf("devserver: connection %d: scenario country-competition: the edition's play is over; its "
                    "results are out in %lld s\n",
                    connection, static_cast<long long>(kCompetitionResultsSeconds));
        std::fflush(stdout);
      }
      // Its results out: the session ends, and the results and award are asked for.
      if (competitionEnded && !competitionResultsOut &&
          steadyMs() >= competitionSchedule.ResultsAtMs().value_or(0) && signedInConnection.load() >= 0) {
        const int32_t connection = signedInConnection.load();
        pushAsDrawn(connection, specialEvents.StatusPush(connection));
        competitionResultsOut = true;
        std::lock_guard lock(logMutex);
        std::printf("devserver: connection %d: scenario country-competition: the edition's results are out; its "
                    "results and award are asked for\n",
                    connection);
        std::fflush(stdout);
      }
      // "configurations-again": a newer configuration now and then, whatever page shows.
      if (faultSeed && scenarios.On("configurations-again") && faults.Armed()) {
        const auto now = std::chrono::steady_clock::now();
        if (!nextConfigurationAt) nextConfigurationAt = now + std::chrono::seconds(scenarios.NextConfigurationSeconds());
        if (now >= *nextConfigurationAt && signedInConnection.load() >= 0) {
          oneOff("configurations-again");
          nextConfigurationAt = now + std::chrono::seconds(scenarios.NextConfigurationSeconds());
        }
      }
      const auto batches = collector.Posts();
      for (; batchesLogged < batches.size(); ++batchesLogged) {
        std::lock_guard lock(logMutex);
        std::printf("devserver: analytics batch %zu: %s%s\n", batchesLogged + 1,
                    freekick::testing::CollectorAnswers::DescribeBatch(batches[batchesLogged].body).c_str(),
                    batches[batchesLogged].Header("checksum") ? "" : " (unsigned)");
        std::fflush(stdout);
      }
    }
    std::printf("devserver: stopping after %d connection(s)\n", server.Connections());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "devserver: %s\n", e.what());
    return 1;
  }
  return 0;
}
