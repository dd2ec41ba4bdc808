#include "social/profile/UIUserDataHeader.h"

#include <algorithm>
#include <cmath>

#include "core/qrt/Easing.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"
#include "ui/widgets/UISliderComponent.h"
#include "ui/widgets/UISliderElement.h"
#include "ui/widgets/UISliderElementContent.h"

ENGINE_REGISTER_TYPE(UIUserDataHeader, engine::MonoBehaviour);

UIUserDataHeader::Hooks& UIUserDataHeader::hooks() {
  static Hooks h;
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

void UIUserDataHeader::Fields(engine::FieldVisitor& v) {
  v.Field("tfName", tfName);
  v.Field("tfLevel", tfLevel);
  v.Field("tfUserId", tfUserId);
  v.Field("cupsCountText", cupsCountText);
  v.Field("noCupsRoot", noCupsRoot);
  v.Field("loadingEventCups", loadingEventCups);
  v.Field("sizeInfo", sizeInfo);
  v.Field("zoomObject", zoomObject);
  v.Field("noCupsText", noCupsText);
  v.Field("scrollerRoot", scrollerRoot);
  v.Field("rightShadow", rightShadow);
  v.Field("cupBadgeColors", cupBadgeColors);
  v.Field("seasonBadgeColors", seasonBadgeColors);
  v.Field("knockoutBadgeColor", knockoutBadgeColor);
  v.Field("cupCanvasGroup", cupCanvasGroup);
  v.Field("timeToCupFadeIn", timeToCupFadeIn);
  v.Field("cupsCountAnimDuration", cupsCountAnimDuration);
  v.Field("cupCountDisappearThreshold", cupCountDisappearThreshold);
}

const engine::MessageTable& UIUserDataHeader::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnZoomObjectOpened", &UIUserDataHeader::Signal_OnZoomObjectOpened),
       engine::Message("Signal_OnZoomObjectClosed", &UIUserDataHeader::Signal_OnZoomObjectClosed)});
  return table;
}

bool UIUserDataHeader::ZoomedImageOpen() const { return zoomObject && zoomObject->activeSelf(); }

void UIUserDataHeader::Signal_OnZoomObjectOpened() {
  if (zoomObject) zoomObject->SetActive(true);
}

void UIUserDataHeader::Signal_OnZoomObjectClosed() {
  if (zoomObject) zoomObject->SetActive(false);
}

void UIUserDataHeader::OnHide() {
  Signal_OnZoomObjectClosed();
  if (UISliderComponent* slider = scrollerController.get()) {
    slider->StopLightAnimation();
    slider->DestroyElements();
  }
  if (cupPresentationOpen) {
    cupPresentationOpen = false;
    UIRoot::RemoveCupPresentation(true);
  }
  ReleaseItems();
}

namespace {

void Set(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::string UIUserDataHeader::EscapeRichText(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    // A zero-width space after "<" keeps it from opening a tag.
    if (c == '<') out += "\u200B";
  }
  return out;
}

std::string UIUserDataHeader::ShownName(const std::string& displayName, bool hideNumber) {
  std::string name = displayName;
  if (hideNumber && !StartsWith(name, "Guest") && !StartsWith(name, "Player")) {
    const size_t cut = name.rfind('_');
    if (cut != std::string::npos && cut > 0) name = name.substr(0, cut);
  }
  return EscapeRichText(name);
}

std::vector<UIUserDataHeader::BadgeSliderData> UIUserDataHeader::OrderStrip(const std::vector<protocol::product_info>& cups,
                                                                            const std::vector<protocol::product_info>& badges) {
  std::vector<BadgeSliderData> items;
  int32_t top = 1;
  for (const protocol::product_info& cup : cups) {
    const std::optional<Known> event = hooks().eventOfCup ? hooks().eventOfCup(cup.id()) : std::nullopt;
    if (!event) continue;
    BadgeSliderData item(event->id, event->knockout ? 4 : cup.quantity(), ProfileBadgeType::SpecialEvent, event->referenceDate,
                         event->knockout);
    auto at = std::find_if(items.begin(), items.end(), [&](const BadgeSliderData& other) {
      return other.value < item.value || (other.value == item.value && other.referenceDate < item.referenceDate);
    });
    items.insert(at, item);
    top = std::max(top, item.value);
  }
  for (const protocol::product_info& badge : badges) {
    const std::optional<Known> known = hooks().seasonBadge ? hooks().seasonBadge(badge.id()) : std::nullopt;
    if (!known) continue;
    BadgeSliderData item(known->id, badge.quantity(), ProfileBadgeType::Season, known->referenceDate, false);
    auto at = std::find_if(items.begin(), items.end(), [&](const BadgeSliderData& other) {
      return (other.type == ProfileBadgeType::SpecialEvent && other.value < top) || other.referenceDate < item.referenceDate;
    });
    items.insert(at, item);
  }
  return items;
}

void UIUserDataHeader::ResetData() {
  Set(tfName, "");
  Set(tfLevel, "");
  Set(tfUserId, "");
  Set(cupsCountText, "");
  if (loadingEventCups) loadingEventCups->SetActive(true);
  if (noCupsRoot) noCupsRoot->SetActive(false);
  isGuest = false;
  ResetEventData();
}

void UIUserDataHeader::FillData(const protocol::user_data& data, const std::string& /*userIdForImage*/, bool /*profileImageSize*/,
                                bool hideNumber, const std::optional<std::string>& overridingId) {
  ResetData();
  userData = data;
  isGuest = StartsWith(data.display_name(), "Guest");
  const int32_t level = hooks().visibleLevel ? hooks().visibleLevel(data.user_id(), data.level()) : data.level();
  Set(tfLevel, std::to_string(level));
  Set(tfUserId, "<size=" + sizeInfo + "> id: " + EscapeRichText(overridingId.value_or(data.user_id())) + "</size>");
  Set(tfName, isGuest ? EscapeRichText(data.display_name()) : ShownName(data.display_name(), hideNumber));
  InitializeCups({data.cups().begin(), data.cups().end()}, {data.season_pass_badges().begin(), data.season_pass_badges().end()});
}

// ---------------------------------------------------------------- the strip's items

UIUserDataHeader::BadgeSliderData& UIUserDataHeader::BadgeSliderData::operator=(const BadgeSliderData& other) {
  id = other.id;
  value = other.value;
  type = other.type;
  referenceDate = other.referenceDate;
  knockout = other.knockout;
  return *this;
}

UIUserDataHeader::BadgeSliderData::~BadgeSliderData() {
  if (load && hooks().freeBadgeArt) hooks().freeBadgeArt(id, this);
}

void UIUserDataHeader::BadgeSliderData::TakeLoadedData() {
  if (load || !hooks().badgeArtLoaded || !hooks().badgeArtLoaded(id) || !hooks().requestBadgeArt) return;
  load = true;
  loadedBadgeRamData = hooks().requestBadgeArt(id, this, value);
}

void UIUserDataHeader::BadgeSliderData::OnBecomeVisible() {
  if (load) return;
  load = true;
  if (loadedBadgeRamData || !hooks().requestBadgeArt) return;
  if (auto data = hooks().requestBadgeArt(id, this, value)) OnProfileBadgeRamDataReady(*data);
}

void UIUserDataHeader::BadgeSliderData::OnBecomeInvisible() {
  if (!load) return;
  loadedBadgeRamData.reset();
  load = false;
  if (hooks().freeBadgeArt) hooks().freeBadgeArt(id, this);
}

void UIUserDataHeader::BadgeSliderData::OnProfileBadgeRamDataReady(const ProfileBadgeArt& badgeRamData) {
  loadedBadgeRamData = badgeRamData;
  if (OnLoadedBadgeRamDataReady) OnLoadedBadgeRamDataReady(*this);
}

// ---------------------------------------------------------------- the strip

namespace {

engine::Color Clamped(const std::vector<engine::Color>& colors, int32_t index) {
  if (colors.empty()) return engine::Color(1, 1, 1, 1);
  return colors[static_cast<size_t>(std::clamp(index, 0, static_cast<int32_t>(colors.size()) - 1))];
}

void SetShown(engine::GameObject* object, bool value) {
  if (object != nullptr && object->activeSelf() != value) object->SetActive(value);
}

}  // namespace

void UIUserDataHeader::Awake() {
  if (!scrollerController && scrollerRoot) scrollerController = scrollerRoot->GetComponentInChildren<UISliderComponent>(true);
  if (UISliderComponent* slider = scrollerController.get()) {
    movedToken_ = slider->SliderMovedListeners.Subscribe([this](engine::Vector2 at) { OnScrollerMoved(at); });
    clickedToken_ = slider->ElementClickedListeners.Subscribe([this](UISliderElementContent c) { OnCupClicked(c); });
    outToken_ = slider->ElementIsOutListeners.Subscribe([this](UISliderElement* e) { OnElementIsOut(e); });
    inToken_ = slider->ElementIsInListeners.Subscribe([this](UISliderElement* e) { OnElementIsIn(e); });
  }
  if (cupsCountText)
    if (auto* rt = engine::ui::RectTransform::Of(cupsCountText->gameObject())) cupCountOriginalPosition = rt->anchoredPosition();
  if (rightShadow)
    if (auto* rt = engine::ui::RectTransform::Of(rightShadow.get())) gradientOriginalPosition = rt->anchoredPosition();
}

void UIUserDataHeader::OnDestroy() {
  if (UISliderComponent* slider = scrollerController.get()) {
    slider->SliderMovedListeners.Unsubscribe(movedToken_);
    slider->ElementClickedListeners.Unsubscribe(clickedToken_);
    slider->ElementIsOutListeners.Unsubscribe(outToken_);
    slider->ElementIsInListeners.Unsubscribe(inToken_);
  }
  ReleaseItems();
}

void UIUserDataHeader::ReleaseItems() {
  for (const auto& item : allBadgeSliderData) item->OnBecomeInvisible();
  allBadgeSliderData.clear();
  firstIterationBadgeSliderData.clear();
}

void UIUserDataHeader::ResetEventData() { ReleaseItems(); }

bool UIUserDataHeader::OwnProfile() const {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr && !userData.user_id().empty() && userData.user_id() == player->userData.id;
}

void UIUserDataHeader::InitializeCups(const std::vector<protocol::product_info>& cups,
                                      const std::vector<protocol::product_info>& badges) {
  ReleaseItems();
  for (const BadgeSliderData& record : OrderStrip(cups, badges)) {
    allBadgeSliderData.push_back(std::make_unique<BadgeSliderData>(record));
    allBadgeSliderData.back()->TakeLoadedData();
  }
  receivedCupsCount = static_cast<int32_t>(allBadgeSliderData.size());
  waitingFirstIteration = true;
  const int32_t first = std::min(receivedCupsCount, FIRST_ITERATION_AMOUNT);
  for (int32_t i = 0; i < receivedCupsCount; ++i) {
    BadgeSliderData& item = *allBadgeSliderData[static_cast<size_t>(i)];
    item.OnLoadedBadgeRamDataReady = [this](BadgeSliderData& ready) { OnLoadedBadgeRamDataReady(ready); };
    if (i >= first) continue;
    item.OnBecomeVisible();
    firstIterationBadgeSliderData.push_back(&item);
  }
  // Nothing to show: the empty look comes at once; items show once their first pictures are in.
  if (receivedCupsCount == 0) FillCupEvent();
}

void UIUserDataHeader::Update() {
  if (!waitingFirstIteration || firstIterationBadgeSliderData.empty()) return;
  for (size_t i = firstIterationBadgeSliderData.size(); i-- > 0;)
    if (firstIterationBadgeSliderData[i]->loadedBadgeRamData) firstIterationBadgeSliderData.erase(firstIterationBadgeSliderData.begin() + static_cast<std::ptrdiff_t>(i));
  if (firstIterationBadgeSliderData.empty()) FillCupEvent();
}

void UIUserDataHeader::FillCupEvent() {
  SetShown(loadingEventCups.get(), false);
  UISliderComponent* slider = scrollerController.get();
  engine::GameObject* label = cupsCountText ? cupsCountText->gameObject() : nullptr;
  if (allBadgeSliderData.empty()) {
    SetShown(noCupsRoot.get(), true);
    if (LocalizedText* text = noCupsText.get()) {
      if (OwnProfile()) {
        text->SetLocalizationId("no_events_cup_info", false, true);
      } else {
        text->SetText("");
      }
    }
    SetShown(label, false);
    SetShown(scrollerRoot.get(), false);
    SetShown(rightShadow.get(), false);
    waitingFirstIteration = false;
    return;
  }
  SetShown(noCupsRoot.get(), false);
  SetShown(label, true);
  SetShown(scrollerRoot.get(), true);
  SetShown(rightShadow.get(), true);
  const int32_t beyond = receivedCupsCount - UISliderComponent::GetMaxVisibleElements();
  if (beyond > 0) {
    Set(cupsCountText, "+" + std::to_string(beyond));
  } else {
    SetShown(label, false);
    SetShown(rightShadow.get(), false);
  }
  std::vector<UISliderElementContent> first, rest;
  for (size_t i = 0; i < allBadgeSliderData.size(); ++i) {
    const BadgeSliderData& item = *allBadgeSliderData[i];
    engine::Color color;
    bool sparkles = true;
    if (item.type == ProfileBadgeType::SpecialEvent) {
      color = item.knockout ? knockoutBadgeColor : Clamped(cupBadgeColors, item.value - 1);
      sparkles = item.value > 2;
    } else {
      color = Clamped(seasonBadgeColors, item.value - 1);
    }
    std::shared_ptr<engine::Sprite> picture = item.loadedBadgeRamData ? item.loadedBadgeRamData->badgeSprite : nullptr;
    UISliderElementContent content(std::move(picture), item.id, color, sparkles);
    (static_cast<int32_t>(i) < FIRST_ITERATION_AMOUNT ? first : rest).push_back(std::move(content));
  }
  if (slider != nullptr) {
    slider->Populate(std::move(first), receivedCupsCount);
    if (!rest.empty()) slider->AddElements(rest);
    // After the fill, which takes the slider's scroll view.
    slider->SetHorizontalScroll(beyond > 0);
    slider->StartLightAnimation();
  }
  StartRoutine(AnimateCupFadeIn(engine::Ref<UIUserDataHeader>(this)));
  waitingFirstIteration = false;
}

engine::Routine UIUserDataHeader::AnimateCupFadeIn(engine::Ref<UIUserDataHeader> self) {
  engine::ui::CanvasGroup* cover = self->cupCanvasGroup.get();
  UISliderComponent* slider = self->scrollerController.get();
  if (cover != nullptr) cover->SetAlpha(1);
  const bool scrolled = slider != nullptr && slider->GetHorizontalScroll();
  if (slider != nullptr) slider->SetHorizontalScroll(false);
  for (float t = 0; t <= self->timeToCupFadeIn; t += engine::Time::deltaTime()) {
    if (engine::ui::CanvasGroup* c = self->cupCanvasGroup.get())
      c->SetAlpha(QRT::Math::Easing::Ease(QRT::Math::EaseType::EaseInCubic, t, 1, -1, self->timeToCupFadeIn));
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  if (engine::ui::CanvasGroup* c = self->cupCanvasGroup.get()) {
    c->SetInteractable(true);
    c->SetAlpha(0);
  }
  if (UISliderComponent* s = self->scrollerController.get()) {
    s->canBeUpdated = true;
    s->SetHorizontalScroll(scrolled);
  }
}

void UIUserDataHeader::OnLoadedBadgeRamDataReady(BadgeSliderData& item) {
  if (waitingFirstIteration || !item.loadedBadgeRamData) return;
  if (UISliderComponent* slider = scrollerController.get()) slider->SetLogoForElement(item.id, item.loadedBadgeRamData->badgeSprite);
}

void UIUserDataHeader::OnElementIsIn(UISliderElement* element) {
  if (element == nullptr) return;
  for (const auto& item : allBadgeSliderData) {
    if (item->id != element->Content().eventId) continue;
    item->OnBecomeVisible();
    element->SetValues();
    return;
  }
}

void UIUserDataHeader::OnElementIsOut(UISliderElement* element) {
  if (element == nullptr) return;
  for (const auto& item : allBadgeSliderData) {
    if (item->id != element->Content().eventId) continue;
    item->OnBecomeInvisible();
    return;
  }
}

void UIUserDataHeader::OnCupClicked(const UISliderElementContent& content) {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  cupPresentationOpen = true;
  for (const auto& item : allBadgeSliderData)
    if (item->id == content.eventId) UIRoot::ShowCupPresentation(item->id, item->value);
}

void UIUserDataHeader::OnScrollerMoved(engine::Vector2 position) {
  if (!cupsCountText || !cupsCountText->gameObject()->activeInHierarchy()) return;
  if (std::fabs(position.x) <= cupCountDisappearThreshold) {
    // A slide-out cut short jumps to its end on its next frame.
    animatingOut = false;
    if (!animatingIn && cntTextIsOut) StartRoutine(AnimateTextIn(engine::Ref<UIUserDataHeader>(this)));
  } else if (!animatingOut && !animatingIn && !cntTextIsOut) {
    StartRoutine(AnimateTextOut(engine::Ref<UIUserDataHeader>(this)));
  }
}

engine::Routine UIUserDataHeader::AnimateTextOut(engine::Ref<UIUserDataHeader> self) {
  auto* label = self->cupsCountText ? engine::ui::RectTransform::Of(self->cupsCountText->gameObject()) : nullptr;
  auto* shadow = self->rightShadow ? engine::ui::RectTransform::Of(self->rightShadow.get()) : nullptr;
  self->cntTextIsOut = false;
  self->animatingOut = true;
  for (float t = 0; self->animatingOut && t <= self->cupsCountAnimDuration; t += engine::Time::deltaTime()) {
    if (label != nullptr) {
      const float x = label->anchoredPosition().x;
      const float change = label->rect().width - (x - self->cupCountOriginalPosition.x);
      label->SetAnchoredPosition({QRT::Math::Easing::Ease(QRT::Math::EaseType::EaseInQuad, t, x, change, self->cupsCountAnimDuration), 0});
    }
    if (shadow != nullptr) {
      const float x = shadow->anchoredPosition().x;
      shadow->SetAnchoredPosition(
          {QRT::Math::Easing::Ease(QRT::Math::EaseType::EaseInQuad, t, x, shadow->rect().height, self->cupsCountAnimDuration), 0});
    }
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  if (shadow != nullptr) shadow->SetAnchoredPosition({self->gradientOriginalPosition.x + shadow->rect().height, 0});
  self->cntTextIsOut = true;
  self->animatingOut = false;
}

engine::Routine UIUserDataHeader::AnimateTextIn(engine::Ref<UIUserDataHeader> self) {
  auto* label = self->cupsCountText ? engine::ui::RectTransform::Of(self->cupsCountText->gameObject()) : nullptr;
  auto* shadow = self->rightShadow ? engine::ui::RectTransform::Of(self->rightShadow.get()) : nullptr;
  self->animatingIn = true;
  for (float t = 0; self->animatingIn && t <= self->cupsCountAnimDuration; t += engine::Time::deltaTime()) {
    if (label != nullptr) {
      const float x = label->anchoredPosition().x;
      label->SetAnchoredPosition(
          {QRT::Math::Easing::Ease(QRT::Math::EaseType::EaseOutQuad, t, x, self->cupCountOriginalPosition.x - x, self->cupsCountAnimDuration), 0});
    }
    if (shadow != nullptr) {
      const float x = shadow->anchoredPosition().x;
      shadow->SetAnchoredPosition(
          {QRT::Math::Easing::Ease(QRT::Math::EaseType::EaseOutQuad, t, x, self->gradientOriginalPosition.x - x, self->cupsCountAnimDuration), 0});
    }
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  if (shadow != nullptr) shadow->SetAnchoredPosition({self->gradientOriginalPosition.x, 0});
  if (label != nullptr) label->SetAnchoredPosition({self->cupCountOriginalPosition.x, 0});
  self->cntTextIsOut = false;
  self->animatingIn = false;
}
