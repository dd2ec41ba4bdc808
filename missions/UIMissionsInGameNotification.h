#pragma once
// The banner that tells the player a daily mission advanced: its description,
// its category icon and a progress bar that fills from the old to the new
// progress while the banner comes in. It stays 2.2 s, then leaves in 0.6 s and
// lets the notice queue show the next notice.

#include <memory>
#include <string>
#include <vector>

#include "downloads/RYAssetBundles/RYAssetBundlesListeners.h"
#include "engine/Ref.h"
#include "services/notifications/Notification.h"

namespace engine {
class Animation;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace ReroraNotification {
struct DailyMissionNotifData;
}
class ReroraMission;
class ReroraMissionProgressBar;

class UIMissionsInGameNotification : public ReroraNotification::Notification,
                                     public Quillon::RYAssetBundles::ILoadManagedContentBundleListener {
 public:
  static constexpr float kShowSeconds = 2.2f;
  static constexpr float kCloseSeconds = 0.6f;

  engine::Ref<engine::Animation> animation;
  std::string enterClip = "MissionNotice@Enter";
  std::string exitClip = "MissionNotice@Exit";
  engine::Ref<engine::ui::Text> missionDescription;
  engine::Ref<engine::ui::Image> categoryIcon;
  engine::Ref<ReroraMissionProgressBar> progressBar;
  engine::Ref<engine::GameObject> content;
  std::shared_ptr<ReroraMission> currentMission;
  std::shared_ptr<ReroraNotification::DailyMissionNotifData> missionNotifData;

  ReroraNotification::NotificationType Type() const override {
    return ReroraNotification::NotificationType::DailyMission;
  }
  engine::GameObject* Content() override;
  void Fields(engine::FieldVisitor& v) override;
  void OnShow(std::shared_ptr<ReroraNotification::NotificationData> data) override;
  void Update() override;

  void SetProgress();
  void SetDescription();
  void SetIcon();
  void Close() override;
  // An icon that arrives while the notice shows is still drawn.
  void OnManagedContentBundleLoaded(const std::string& bundleName,
                                    const std::vector<std::shared_ptr<engine::BundleAsset>>& allAssets) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  bool listening_ = false;
  float ClipLength(const std::string& clip) const;
  void PlayClip(const std::string& clip);
};
