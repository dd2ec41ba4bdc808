#pragma once
// The player's prize of the club league week that ended: the club's logo and
// place, the league and the prize, collected once (the wallet already holds
// it from the claim; collecting plays the feedback and refreshes the display),
// then the popup leaves and what follows it (last week's results) opens.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
namespace RYClubs {
class ClubLogoData;
class UIClubLogo;
}  // namespace RYClubs
class UIClubLeagueIcon;

class UIClubPrizePopup : public UIDynamic::UIDynamicPopup {
 public:
  // Runs once the popup has left: the weekly results, bound by the composition root.
  static inline std::function<void()> afterClose;

  float delayToClose = 1.0f;
  engine::Ref<RYClubs::UIClubLogo> clubLogo;
  engine::Ref<engine::ui::Image> prizeImage, cashIcon;
  engine::Ref<engine::ui::Text> prizeText, leagueText, positionText;
  std::vector<engine::Ref<engine::GameObject>> badges;
  engine::Ref<engine::ui::Button> collectButton;
  engine::Ref<engine::GameObject> collectFxTemplate;
  engine::Ref<engine::GameObject> collectFx;
  engine::Ref<UIClubLeagueIcon> leagueIcon;
  bool isCash = false;
  bool mustCollectReward = false;
  int32_t collects = 0;

  // Shows the popup for a claimed prize (place from 1, league index); null when
  // the interface cannot show it.
  static UIClubPrizePopup* Open(std::shared_ptr<RYClubs::ClubLogoData> logo, int32_t prize, int32_t prizeType,
                                int32_t rank, int32_t division);

  void Setup(std::shared_ptr<RYClubs::ClubLogoData> logoData, int32_t prize, int32_t prizeType, int32_t rank,
             int32_t division);
  void SetBadges(int32_t rank);
  void SetLeague(int32_t league);
  void SetPrize(int32_t prize, int32_t prizeType);
  void Signal_OnCollectRelease();
  void ManageBackButton() override;
  void OnExitAnimationEnded() override;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Routine CollectReward();
};
