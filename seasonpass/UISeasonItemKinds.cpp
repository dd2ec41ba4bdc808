/*
 * Adds the decorations of each prize kind to the common view: quantities, exclusive tags, rays and
 * loading objects. Each OnCreate and Setup runs the base step first and then its own additions.
 * Badges and balls may be shown before their sprite is there, so they register with a manager and
 * must deregister when the view is disabled or takes another prize. Badge answers are matched by
 * id, and the ball's listener compares package names.
 */
#include "seasonpass/UISeasonItemKinds.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "events/BadgesManager.h"
#include "seasonpass/UISeasonItemExclusiveText.h"
#include "seasonpass/UISeasonItemRays.h"

ENGINE_REGISTER_TYPE(UISeasonItemBag, UISeasonItemBase);
ENGINE_REGISTER_TYPE(UISeasonItemSticker, UISeasonItemBase);
ENGINE_REGISTER_TYPE(UISeasonItemGeneric, UISeasonItemBase);
ENGINE_REGISTER_TYPE(UISeasonItemCurrency, UISeasonItemBase);
ENGINE_REGISTER_TYPE(UISeasonItemLuckyShot, UISeasonItemCurrency);
ENGINE_REGISTER_TYPE(UISeasonItemEquip, UISeasonItemBase);
ENGINE_REGISTER_TYPE(UISeasonItemBadge, UISeasonItemBase);
ENGINE_REGISTER_TYPE(UISeasonItemBall, UISeasonItemBase);

namespace {
// Takes the null that MakeChild gives for an empty or unknown template, so a decoration can be
// left out.
template <class T>
T* MadeFrom(engine::GameObject* go) {
  return go != nullptr ? go->GetComponent<T>() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- currency

void UISeasonItemCurrency::Fields(engine::FieldVisitor& v) {
  UISeasonItemBase::Fields(v);
  v.Field("tfQuantity", tfQuantity);
  v.Field("tfQuantityTwoItems", tfQuantityTwoItems);
}

void UISeasonItemCurrency::Setup(const UISeasonItemData& data, Status prev, bool two, bool premiumLabel,
                                 const std::string& localizationId) {
  UISeasonItemBase::Setup(data, prev, two, premiumLabel, localizationId);
  const std::string text = data.itemQuantity.value_or("");
  if (tfQuantity) {
    tfQuantity->SetText(text);
    // The premium label decides which of the two texts is seen. The second is switched through its
    // parent, so whatever else sits under that parent goes with it.
    tfQuantity->gameObject()->SetActive(!premiumLabel);
  }
  if (tfQuantityTwoItems) {
    tfQuantityTwoItems->SetText(text);
    if (engine::Transform* parent = tfQuantityTwoItems->transform()->parent())
      parent->gameObject()->SetActive(premiumLabel);
  }
}

void UISeasonItemLuckyShot::Setup(const UISeasonItemData& data, Status prev, bool two, bool premiumLabel,
                                  const std::string& localizationId) {
  UISeasonItemCurrency::Setup(data, prev, two, premiumLabel, localizationId);
  // The currency step has just written the bare quantity, so a repeated Setup turns "3" into "x3"
  // again and not "xx3". The second text copies the finished one and gets no prefix of its own.
  if (tfQuantity) tfQuantity->SetText("x" + tfQuantity->text());
  if (tfQuantityTwoItems && tfQuantity) tfQuantityTwoItems->SetText(tfQuantity->text());
}

// ---------------------------------------------------------------- equipment

void UISeasonItemEquip::Fields(engine::FieldVisitor& v) {
  UISeasonItemBase::Fields(v);
  v.Field("exclusiveTextTemplate", exclusiveTextTemplate);
  v.Field("exclusiveTextRect", exclusiveTextRect);
  v.Field("raysRect", raysRect);
}

void UISeasonItemEquip::OnCreate() {
  UISeasonItemBase::OnCreate();
  exclusiveTextInstance = MadeFrom<UISeasonItemExclusiveText>(MakeChild(exclusiveTextTemplate, exclusiveTextRect.get(), false));
}

void UISeasonItemEquip::Setup(const UISeasonItemData& data, Status prev, bool two, bool premiumLabel,
                              const std::string& localizationId) {
  UISeasonItemBase::Setup(data, prev, two, premiumLabel, localizationId);
  // The rays are smaller when two premium prizes share the row.
  const float scale = two ? 0.9f : 1.2f;
  if (raysRect) raysRect->SetLocalScale({scale, scale, 0.0f});
  if (UISeasonItemExclusiveText* tag = exclusiveTextInstance.get()) {
    // The tag's Setup is skipped here, so its remembered record stays that of the last prize it
    // was set up with.
    if (two) tag->gameObject()->SetActive(false);
    else tag->Setup(data);
  }
}

// ---------------------------------------------------------------- badge

void UISeasonItemBadge::Fields(engine::FieldVisitor& v) {
  UISeasonItemBase::Fields(v);
  v.Field("raysTemplate", raysTemplate);
  v.Field("loadinGO", loadinGO);
}

void UISeasonItemBadge::OnCreate() {
  UISeasonItemBase::OnCreate();
  raysInstance = MadeFrom<UISeasonItemRays>(MakeChild(raysTemplate, nullptr, true));
}

// The base Setup reaches this override through the virtual call, so the loading object follows the
// sprite there as well as when a badge arrives later. The null test must come before the move.
bool UISeasonItemBadge::SetupIconSprite(std::shared_ptr<engine::Sprite> sprite) {
  if (loadinGO) loadinGO->SetActive(sprite == nullptr);
  return UISeasonItemBase::SetupIconSprite(std::move(sprite));
}

void UISeasonItemBadge::Setup(const UISeasonItemData& data, Status prev, bool two, bool premiumLabel,
                              const std::string& localizationId) {
  UISeasonItemBase::Setup(data, prev, two, premiumLabel, localizationId);
  ID = data.itemId;
  if (UISeasonItemRays* rays = raysInstance.get()) rays->Setup(engine::Color::white(), 20.0f, 200.0f, 200.0f);
  // A request for an earlier badge is released before a new one is made. The same id keeps its
  // request.
  if (listeningTo_ != ID) StopListening();
  if (itemIcon && itemIcon->sprite() == nullptr) {
    if (BadgesManager* badges = BadgesManager::Get()) {
      // Recorded before the request, so StopListening knows which id to free. The badge may be
      // returned at once and is then shown directly; otherwise the view, passed as listener, is
      // told through OnBadgeLoaded.
      listeningTo_ = ID;
      if (std::shared_ptr<BadgeBundleData> badge = badges->GetBadgeBundleData(ID, this, false)) OnBadgeLoaded(*badge);
    }
  }
}

void UISeasonItemBadge::OnBadgeLoaded(const BadgeBundleData& bundle) {
  // A late answer for a prize the view no longer shows is dropped.
  if (bundle.Id == ID) SetupIconSprite(bundle.sprite);
}

void UISeasonItemBadge::OnBadgeLoaded(std::shared_ptr<BadgeBundleData> bundle) {
  if (bundle) OnBadgeLoaded(*bundle);
}

// A negative id means nothing is held, so repeated calls do no harm. The id is cleared even when
// the manager is already gone.
void UISeasonItemBadge::StopListening() {
  if (listeningTo_ < 0) return;
  if (BadgesManager* badges = BadgesManager::Get()) badges->FreeBadgeSprite(listeningTo_, this);
  listeningTo_ = -1;
}

void UISeasonItemBadge::OnDisableStep() {
  StopListening();
  UISeasonItemBase::OnDisableStep();
}

// ---------------------------------------------------------------- ball

void UISeasonItemBall::Fields(engine::FieldVisitor& v) {
  UISeasonItemBase::Fields(v);
  v.Field("exclusiveTextTemplate", exclusiveTextTemplate);
  v.Field("raysTemplate", raysTemplate);
  v.Field("exclusiveTextRect", exclusiveTextRect);
  v.Field("loadinGO", loadinGO);
}

void UISeasonItemBall::OnCreate() {
  UISeasonItemBase::OnCreate();
  exclusiveTextInstance = MadeFrom<UISeasonItemExclusiveText>(MakeChild(exclusiveTextTemplate, exclusiveTextRect.get(), false));
  raysInstance = MadeFrom<UISeasonItemRays>(MakeChild(raysTemplate, nullptr, true));
}

bool UISeasonItemBall::SetupIconSprite(std::shared_ptr<engine::Sprite> sprite) {
  if (loadinGO) loadinGO->SetActive(sprite == nullptr);
  return UISeasonItemBase::SetupIconSprite(std::move(sprite));
}

void UISeasonItemBall::Setup(const UISeasonItemData& data, Status prev, bool two, bool premiumLabel,
                             const std::string& localizationId) {
  UISeasonItemBase::Setup(data, prev, two, premiumLabel, localizationId);
  if (UISeasonItemExclusiveText* tag = exclusiveTextInstance.get()) tag->Setup(data);
  if (UISeasonItemRays* rays = raysInstance.get()) rays->Setup(engine::Color::white());
  // The old listener must go before the new one is made, because the manager was given its raw
  // pointer and assigning over it would destroy it while still registered.
  UnsubscribeDownloadListener();
  // A ball whose model is not in memory waits for its package.
  if (itemIcon && itemIcon->sprite() == nullptr)
    downloadManagerListener = std::make_unique<UISeasonItemCustomizationDownloadListener>(this, data.itemId);
}

// Deregistering comes before the reset: the listener's destructor does not do it, and the manager
// would be left with a dangling pointer.
void UISeasonItemBall::UnsubscribeDownloadListener() {
  if (!downloadManagerListener) return;
  downloadManagerListener->UnsubscribeFromDownloadManager();
  downloadManagerListener.reset();
}

void UISeasonItemBall::OnDisableStep() {
  UISeasonItemBase::OnDisableStep();
  UnsubscribeDownloadListener();
}

void UISeasonItemBall::OnDestroy() {
  // Covers a listener still held at destruction, while the view and its listener are both intact.
  UnsubscribeDownloadListener();
  UISeasonItemBase::OnDestroy();
}

// ---------------------------------------------------------------- customisation package listener

UISeasonItemBase::UISeasonItemCustomizationDownloadListener::UISeasonItemCustomizationDownloadListener(
    UISeasonItemBase* view, int32_t id)
    : UISeasonItemDownloadManagerListener(view, id) {
  // Registers on construction, so making the object is enough to start waiting. Without a manager
  // it is never told of a package.
  if (CustomizationDownloadsManager* downloads = CustomizationDownloadsManager::Get()) downloads->AddListener(this);
}

void UISeasonItemBase::UISeasonItemCustomizationDownloadListener::UnsubscribeFromDownloadManager() {
  if (CustomizationDownloadsManager* downloads = CustomizationDownloadsManager::Get()) downloads->RemoveListener(this);
}

void UISeasonItemBase::UISeasonItemCustomizationDownloadListener::PackageLoadedInRam(const std::string& bundleName) {
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  const CustomizationItemData* item = catalogue != nullptr ? catalogue->GetCustomizationItem(itemId) : nullptr;
  // Each loaded bundle is reported here, so the listener goes on waiting until the name equals its
  // own item's package.
  if (item == nullptr || item->package != bundleName) return;
  UnsubscribeFromDownloadManager();
  // Last: letting go of the view's hold ends this listener.
  if (UISeasonItemBase* view = seasonItem.get()) {
    // The view may hold a newer listener by now, and that one must stay.
    if (view->downloadManagerListener.get() == this) {
      // The move empties the view's pointer first, and this object is destroyed at the end of the
      // block. No member may be used after that.
      std::unique_ptr<UISeasonItemDownloadManagerListener> done = std::move(view->downloadManagerListener);
    }
  }
}
