#include "social/profile/UIUserDataHeader.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"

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

void UIUserDataHeader::OnHide() { Signal_OnZoomObjectClosed(); }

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
    BadgeSliderData item{event->id, event->knockout ? 4 : cup.quantity(), ProfileBadgeType::SpecialEvent, event->referenceDate,
                         event->knockout};
    auto at = std::find_if(items.begin(), items.end(), [&](const BadgeSliderData& other) {
      return other.value < item.value || (other.value == item.value && other.referenceDate < item.referenceDate);
    });
    items.insert(at, item);
    top = std::max(top, item.value);
  }
  for (const protocol::product_info& badge : badges) {
    const std::optional<Known> known = hooks().seasonBadge ? hooks().seasonBadge(badge.id()) : std::nullopt;
    if (!known) continue;
    BadgeSliderData item{known->id, badge.quantity(), ProfileBadgeType::Season, known->referenceDate, false};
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
  if (noCupsRoot) noCupsRoot->SetActive(true);
  isGuest = false;
  allBadgeSliderData.clear();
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
  allBadgeSliderData = OrderStrip({data.cups().begin(), data.cups().end()},
                                  {data.season_pass_badges().begin(), data.season_pass_badges().end()});
  if (loadingEventCups) loadingEventCups->SetActive(false);
  const bool none = allBadgeSliderData.empty();
  if (noCupsRoot) noCupsRoot->SetActive(none);
  const int32_t beyond = static_cast<int32_t>(allBadgeSliderData.size()) - FIRST_ITERATION_AMOUNT;
  Set(cupsCountText, beyond > 0 ? "+" + std::to_string(beyond) : "");
}
