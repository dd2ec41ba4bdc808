#pragma once
// The country competition's page while it runs: its name and phase, the time
// left, the entry tickets, the stages' progress panel, the player's avatar,
// flag and points, and the country ranking. It leaves by itself when the
// competition's time is over: to the waiting page at the interface's end, to
// the end page when the event ends while an edition is still shown, else to
// the main page. The phase popup opens by itself on a user's first visit.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "events/panels/UISpecialEventProgressPage.h"

namespace engine {
class Sprite;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine
class AnimatedTextUpdater;
class SpecialEventExtraDataSO;
class UIWCprogressInfo;
class WclCountryRankPanel;

class UIWCProgressPage : public UISpecialEventProgressPage {
 public:
  // ---- scene data ----
  engine::Ref<LocalizedText> stageTf;
  engine::Ref<engine::GameObject> footerBarTicketsGO;
  engine::Ref<engine::ui::Image> footerBarTicketsImage;
  engine::Ref<engine::ui::Text> footerBarTicketsCount;
  engine::Ref<AnimatedTextUpdater> pointCount;
  engine::Ref<WclCountryRankPanel> rankPanel;
  std::string progressInfoAutoPopupTemplate;
  engine::Ref<engine::ui::Image> bannerImage, userAvatar, userFlag;
  engine::Ref<engine::GameObject> loadingAvatar;

  // ---- run-time ----
  std::string avatarUrl;
  bool showPopup = false;
  engine::Ref<UIWCprogressInfo> popupRef;

  // The event art package this page reads: the running event's, else the shown edition's.
  static std::string ExtraDataPackage();

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void Signal_OnShow(UIPage* page) override;
  using UISpecialEventProgressPage::Signal_OnHide;
  void Signal_OnHide() override;
  void OnVipPassBought() override;
  void Signal_OnInfoRelease() override;
  void OnEventUpdate(ActiveEventState* state) override;
  void OnEventEnd(ActiveEventState* state);
  void Signal_OnBackRelease();
  void Signal_OnUserClick();
  void Signal_OnAutoInfoPopupClose();
  void OnUserScoredPoints(int32_t extraPoints);
  void OnLeaderboardUpdate();
  void OnExtraDataLoaded(const std::string& pckName, const std::shared_ptr<SpecialEventExtraDataSO>& dataSo);
  void OnAvatarReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl);
  void OnAvatarFailedReceived(const std::string& requestedUrl);

 private:
  void ApplyColours();
  void SetupExtraData();
  void ApplyExtraData(const SpecialEventExtraDataSO& data);
  void SetupUser();
  void DestroyPopup();
  void UnsubscribeEnd();
  void UnsubscribeExtraData();
  int32_t PlayerPoints() const;

  engine::EventToken scoredToken_ = 0, boardToken_ = 0, endToken_ = 0, extraToken_ = 0;
  bool followsManager_ = false, endSubscribed_ = false, extraSubscribed_ = false;
  std::weak_ptr<ActiveEventState> endEvent_;
  // Lets an avatar answer that outlives the page be dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
