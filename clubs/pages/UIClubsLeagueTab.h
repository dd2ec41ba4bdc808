#pragma once
// The club page's league tab: the weekly league of the player's club, its
// badge and name, the time left in the week, the league's prize brackets and
// the board of its clubs. It listens to the club manager's boards while it
// is shown; last week's boards are not its own.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/Hook.h"
#include "clubs/ClubEntryItem.h"
#include "config/records/CostData.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "ui/widgets/UITab.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class ClubsLeagueScroller;
class UIClubLeagueIcon;

class UIClubsLeagueTab : public UITab {
 public:
  struct LeaguePrizeSection {
    int32_t startPosition = 0;
    int32_t endPosition = 0;
    uint64_t prizeAmount = 0;
    CostData::CurrencyType currencyType = CostData::CurrencyType::SoftCurrency;
    bool operator==(const LeaguePrizeSection&) const = default;
  };
  static constexpr int32_t kPrizeRows = 4;
  static constexpr int32_t kCoinsItemId = 8000;

  // The popups the tab's buttons open, bound by the composition root.
  struct Hooks {
    FK_HOOKS_OF("UIClubsLeagueTab::Hooks", Quillon::Core::Area::kClubs);
    FK_HOOK(showTierPopup, void());
    FK_HOOK(showLastWeekResults, void());
  };
  static Hooks& hooks();
  // The player entered the league; the composition root tells the promotions.
  static engine::Event<>& OnLeagueEntered();

  static inline bool NoEnterAnim = true;
  static inline uint32_t userClubLeagueIndex = 0;
  static int32_t pageEnterId();

  engine::Ref<engine::ui::Text> tfLastCompetition, tfCompetitionEnd, clubLeagueText;
  engine::Ref<engine::ui::Button> btInfo;
  engine::Ref<engine::Animator> anim;
  engine::Ref<ClubsLeagueScroller> scroller;
  engine::Ref<UIClubLeagueIcon> leagueIcon;
  bool exiting = false;
  bool startRemoveMsgSent = false;
  bool checkIfEnterFinished = false;

  // Places with the same prize share one bracket (in the order first met),
  // keyed by the whole amount.
  static std::vector<LeaguePrizeSection> PrizeSections(const std::vector<RYClubs::ClubLeaguePrize>& prizes);
  // The countdown line for seconds left in the week.
  static std::string CountdownText(float remainingSeconds);

  bool IsPageEnterAnimDone() const { return !checkIfEnterFinished; }
  bool Subscribed() const { return listToken_ != 0; }
  void OnShow() override;
  void OnHide() override;
  void ReceivedLeagueData(const std::vector<RYClubs::ClubLeagueItem>& leagueItems,
                          const std::optional<RYClubs::ClubLeagueItem>& userClubLeagueItem,
                          const std::vector<RYClubs::ClubLeaguePrize>& leaguePrizes, uint32_t timeToEndCompetition,
                          bool lastWeekResult);
  void SetupPrizesSection(const std::vector<RYClubs::ClubLeaguePrize>& leaguePrizes);

  void Signal_OnInfoRelease();
  void Signal_OnLastWeekResultsRelease();

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  bool ButtonAccepted() const;
  void Unsubscribe();
  engine::EventToken listToken_ = 0;
};
