#pragma once
// A season prize's view: its icon, a feedback layer per status (locked,
// claimable, claimed) with the transitions between them, a speech bubble
// telling how to earn it, and per-kind decorations in the subclasses. Views
// come from the per-kind pools and are set up anew for every row they show,
// so Setup removes what it adds before adding it and the disable step undoes
// the rest.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "downloads/RYAssetBundles/RYAssetBundlesListeners.h"
#include "engine/Ref.h"
#include "seasonpass/UISeasonItemData.h"

namespace engine {
class GameObject;
class Sprite;
namespace ui {
class Button;
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine
class AnimationQueue;
class UISeasonItemAnimationHolder;
class UISeasonItemClaimableAnimHolder;

class UISeasonItemBase : public engine::MonoBehaviour {
 public:
  using Status = UISeasonItemData::Status;

  // Hears of the packages loaded for the prize a view waits for.
  class UISeasonItemDownloadManagerListener : public Quillon::RYAssetBundles::ILoadManagedContentBundleListener {
   public:
    UISeasonItemDownloadManagerListener(UISeasonItemBase* view, int32_t id);
    ~UISeasonItemDownloadManagerListener() override = default;
    engine::Ref<UISeasonItemBase> seasonItem;
    int32_t itemId = 0;
    void OnManagedContentBundleLoaded(const std::string& bundleName,
                                      const std::vector<std::shared_ptr<engine::BundleAsset>>& allAssets) override;
    virtual void UnsubscribeFromDownloadManager() {}
    virtual void PackageLoadedInRam(const std::string& /*bundleName*/) {}
  };
  // Waits on the customisation bundles for the package of its catalogue item.
  class UISeasonItemCustomizationDownloadListener : public UISeasonItemDownloadManagerListener {
   public:
    UISeasonItemCustomizationDownloadListener(UISeasonItemBase* view, int32_t id);
    void UnsubscribeFromDownloadManager() override;
    void PackageLoadedInRam(const std::string& bundleName) override;
  };

  // Layer templates by name, made at their anchors when the view is created.
  std::string claimableTemplate, claimedTemplate, lockedTemplate, bubbleTemplate;
  engine::Ref<engine::ui::RectTransform> claimableRect, claimedRect, lockedRect, bubbleRect;
  engine::Ref<engine::ui::Image> itemIcon;
  engine::Ref<AnimationQueue> animationQueue;
  // A light sweep over the icon; none in the packaged views.
  engine::Ref<engine::MonoBehaviour> lightEffect;
  engine::Ref<engine::ui::RectTransform> itemRect;
  engine::Ref<UISeasonItemClaimableAnimHolder> claimableAnimationHolder;
  engine::Ref<UISeasonItemAnimationHolder> claimedAnimationHolder, lockedAnimationHolder, bubbleAnimationHolder;
  engine::Ref<UISeasonItemAnimationHolder> iconAnimationHolder;
  engine::Ref<engine::ui::Button> prizeRowBt, claimableBt;
  bool hasPrizeRowBt = false;
  std::unique_ptr<UISeasonItemDownloadManagerListener> downloadManagerListener;

  virtual void Setup(const UISeasonItemData& data, Status prevItemStatus, bool thereAreTwoPremiumPrize,
                     bool thereIsPremiumLabel, const std::string& localizationId);
  virtual bool SetupIconSprite(std::shared_ptr<engine::Sprite> sprite);
  void SetItemStatusWithoutTransitions(Status status);
  void SetItemStatusWithTransitions(Status currentStatus, Status prevItemStatus, bool thereAreTwoPremium);
  void ForceClaimed();
  void ForceClaimable();
  void PlayBubbleAnimation();
  void PlayEnlargeIconAnimation();
  void DisableCommonFeedback();
  void EnableCommonFeedback();
  void SetCareerLocalization(const std::string& localizationId);
  engine::ui::RectTransform* GetRectTransform() const { return itemRect.get(); }
  engine::ui::Image* GetItemIcon() const { return itemIcon.get(); }
  // The status the view shows without a transition running.
  Status ShownStatus() const;

  void Awake() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& visitor) override;

 protected:
  virtual void OnCreate();
  virtual void OnDisableStep();
  // A decoration made from a template under the view (behind the rest when asked).
  engine::GameObject* MakeChild(const std::string& templateName, engine::ui::RectTransform* at, bool first);

 private:
  UISeasonItemAnimationHolder* MakeLayer(const std::string& templateName, engine::ui::RectTransform* anchor,
                                         bool childOfAnchor);
  void UnbindRowButton();
  void OnQueueOverAction(bool claimed);

  engine::EventToken rowBubbleToken_ = 0;
  engine::Ref<engine::ui::Button> rowBubbleButton_;
  bool created_ = false;
};
