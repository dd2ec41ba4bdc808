/*
 * Builds the shop section that shows official kits in a pager and sizes itself to fit, or shrinks
 * to nothing when there are no kits. OnCreate fetches the kit list for the player's country, hands
 * it to the pager with a starting page, and leaves the canvas off until OnShow. Drag events from
 * the pager lock and unlock the surrounding scroller. OnDestroy undoes all of this and can run
 * twice for one section, so the subscription tokens and the kit list also record what is still to
 * be undone.
 */
#include "economy/shop/UIShopOfficialKitsSection.h"

#include "config/records/ShopSectionData.h"
#include "economy/shop/ShopPromotions.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "ui/widgets/UIRuvivaScroller.h"
#include "ui/widgets/ViewPager.h"

ENGINE_REGISTER_TYPE(UIShopOfficialKitsSection, UIScrollableArea);

namespace {

// A missing title or footer counts as zero, so it adds nothing to the section's height.
float Height(const engine::Ref<engine::ui::RectTransform>& rect) { return rect ? rect->rect().height : 0.0f; }

void Show(const engine::Ref<engine::ui::RectTransform>& rect, bool visible) {
  if (rect) rect->gameObject()->SetActive(visible);
}

}  // namespace

void UIShopOfficialKitsSection::Fields(engine::FieldVisitor& v) {
  UIScrollableArea::Fields(v);
  v.Field("titleTransform", titleTransform);
  v.Field("footerTransform", footerTransform);
  v.Field("tfSectionName", tfSectionName);
  v.Field("tfSectionDescription", tfSectionDescription);
  v.Field("viewPager", viewPager);
}

// One criterion is used per call, with no falling through: a name that matches no kit gives page 0
// even while another kit is new or discounted.
int32_t UIShopOfficialKitsSection::GetInitalPageIndex(const std::vector<OfficialKitsManager::ListEntry>& kits,
                                                      const std::string& customStartingKit) {
  const ShopPromotions::Hooks& promotions = ShopPromotions::hooks();
  // An unset hook counts as no new kit.
  const std::optional<int32_t> newKit = promotions.newKitInBubble ? promotions.newKitInBubble() : std::nullopt;
  for (size_t i = 0; i < kits.size(); ++i) {
    const std::shared_ptr<OfficialKitDescription>& kit = kits[i].kit;
    // Text pages have no kit but still take an index, so with a text page first the first kit is
    // page 1.
    if (!kit) continue;
    bool match = false;
    if (!customStartingKit.empty())
      match = kit->name && *kit->name == customStartingKit;
    else if (newKit)
      match = kit->id == *newKit;
    else
      match = promotions.kitPricePromoted && promotions.kitPricePromoted(*kit);
    if (match) return static_cast<int32_t>(i);
  }
  return 0;
}

// The rect takes the height as its size, and the layout element reports the same height to a
// parent layout. Both must agree or the neighbouring sections would be placed for another height.
void UIShopOfficialKitsSection::SetOwnHeight(float height) {
  if (auto* rect = engine::ui::RectTransform::Of(gameObject())) rect->SetSizeDelta({rect->sizeDelta().x, height});
  if (auto* layout = GetComponent<engine::ui::LayoutElement>()) layout->SetPreferredHeight(height);
}

void UIShopOfficialKitsSection::AllowShopScroll(bool allowed) {
  if (UIRuvivaScroller* scroller = ruvivaScrollerReference.get()) scroller->SetCanScroll(allowed);
}

void UIShopOfficialKitsSection::OnCreate(const std::any& data, UIRuvivaScroller* scroller,
                                         const std::string& dynamicExtraData) {
  scrollAnchor = 0.58f;
  ruvivaScrollerReference = scroller;
  // The pointer form of any_cast gives null for another type instead of throwing, and myData then
  // stays as it was.
  if (const auto* section = std::any_cast<std::shared_ptr<ShopSectionData>>(&data)) myData = *section;
  if (tfSectionName && myData) {
    std::string title = LocalizationManager::Localized(myData->sectionName);
    if (myData->extraData && !myData->extraData->empty()) title += " " + myData->extraData->front();
    tfSectionName->SetText(title);
  }
  const PlayerData* player = PlayerData::Instance();
  const OfficialKitsManager* manager = OfficialKitsManager::Get();
  kits_ = manager != nullptr ? manager->GetOfficialKitsListByCountryCode(
                                   player != nullptr ? player->userData.country_code : std::string(), true)
                             : std::vector<OfficialKitsManager::ListEntry>{};
  // Off in both outcomes below; OnShow turns it on.
  if (engine::ui::Canvas* canvas = LocalCanvas()) canvas->SetEnabled(false);
  if (kits_.empty()) {
    Show(titleTransform, false);
    Show(footerTransform, false);
    SetOwnHeight(0.0f);
    return;
  }
  Show(titleTransform, true);
  Show(footerTransform, true);
  if (ViewPager* pager = viewPager.get()) {
    // Each page gets a ListEntry inside the any. UIViewPagerPageContainer::OnShowPage casts to
    // exactly that type, so another type here would leave its pages without content.
    std::vector<std::any> pages(kits_.begin(), kits_.end());
    pager->Setup(std::move(pages), GetInitalPageIndex(kits_, dynamicExtraData), false, 5);
    // A zero token means not subscribed, so a second OnCreate does not add the handlers again.
    if (dragStartedToken_ == 0) {
      // The handlers hold a Ref and test it, so an event that comes after the section is gone does
      // nothing.
      engine::Ref<UIShopOfficialKitsSection> self(this);
      dragStartedToken_ = pager->OnDragStarted.Subscribe([self](ViewPager*) {
        if (self) self->AllowShopScroll(false);
      });
      dragEndedToken_ = pager->OnDragEnded.Subscribe([self](ViewPager*) {
        if (self) self->AllowShopScroll(true);
      });
    }
  }
  // With a title of 60 and a footer of 40 this is 60 + 350 + 40 = 450.
  SetOwnHeight(Height(titleTransform) + kPagerHeight + Height(footerTransform));
}

bool UIShopOfficialKitsSection::OnShow(int32_t phase) {
  // Phase 0 alone reports the entry, so further phases of one showing do not repeat it.
  if (phase == 0 && ShopPromotions::hooks().shopEntered) ShopPromotions::hooks().shopEntered();
  if (engine::ui::Canvas* canvas = LocalCanvas()) canvas->SetEnabled(true);
  return true;
}

void UIShopOfficialKitsSection::OnHide() {
  if (engine::ui::Canvas* canvas = LocalCanvas()) canvas->SetEnabled(false);
}

void UIShopOfficialKitsSection::OnDestroy() {
  if (ViewPager* pager = viewPager.get()) {
    pager->OnDragStarted.Unsubscribe(dragStartedToken_);
    pager->OnDragEnded.Unsubscribe(dragEndedToken_);
    dragStartedToken_ = dragEndedToken_ = 0;
    // Ends its pages once: the engine's own destroy comes again for the same section.
    if (!kits_.empty()) pager->Destroy();
  }
  // Must follow the pager's Destroy above, since the emptied list is what stops a second run from
  // destroying the pages again.
  kits_.clear();
  if (OfficialKitsManager* manager = OfficialKitsManager::Get()) manager->FreeAllOfficialKitBannersRAM();
  // Unsubscribing in mid-drag means the drag's end is never heard here, so the shop would stay
  // locked without this.
  AllowShopScroll(true);
}
