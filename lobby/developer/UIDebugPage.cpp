/*
 * Runs the in-game debug page: a text log, coloured texts and markers, and graphs of the frame
 * rate and the round-trip time. Other code reaches it through static functions, which look the
 * page up under UIRoot and do nothing when there is none. Update gathers frame times and, on two
 * separate timers, feeds the FPS graph and the two RTT graphs. The graphs keep their last point
 * between samples, so Awake must store the start positions before anything is drawn, and a change
 * of the RTT scale has to reset its graphs. Two small overlays at the end remove themselves on
 * waking.
 */
#include "lobby/developer/UIDebugPage.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "config/RuntimeConfigurationHolderManager.h"
#include "core/TimeManager.h"
#include "economy/OfficialKitsManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "presentation/audio/GameAudioManager.h"
#include "promotions/engine/DebugNodeView.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoSystem.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/widgets/ViewPager.h"

namespace {

// Accepts null and skips objects already in the wanted state, so Update can call it every frame
// without switching anything needlessly.
void SetShown(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

engine::GameObject* ObjectOf(engine::Component* c) { return c == nullptr ? nullptr : c->gameObject(); }

// The frame-rate reading: frames over time, exact halves to the even neighbour.
int32_t FrameRateReading(int32_t frames, float seconds) {
  // 31 frames in 0.52 s give 59.6, shown as 60. Both callers wait until more than half a second
  // has built up, so the divisor is never zero.
  return static_cast<int32_t>(std::nearbyint(static_cast<double>(frames) / seconds));
}

// Prints the shortest digits that read back as the same double, with no fixed number of decimals.
// A float is widened first, so 0.1f would print as 0.10000000149011612.
std::string DefaultNumber(double value) { return fmt::format("{}", value); }

}  // namespace

// ---------------------------------------------------------------- data

void UIDebugPage::Fields(engine::FieldVisitor& v) {
  // Only scene references are listed. Counters, graph points and the open promotions viewer are
  // run-time state and are not part of the page's data.
  engine::MonoBehaviour::Fields(v);
  v.Field("DebugText", DebugText);
  v.Field("DebugTextRed", DebugTextRed);
  v.Field("DebugTextGreen", DebugTextGreen);
  v.Field("DebugTextPurple", DebugTextPurple);
  v.Field("DebugTextWhite", DebugTextWhite);
  v.Field("DebugTextVersion", DebugTextVersion);
  v.Field("DebugInputField", DebugInputField);
  v.Field("DebugPlaceholderBlue", DebugPlaceholderBlue);
  v.Field("DebugPlaceholderRed", DebugPlaceholderRed);
  v.Field("DebugPlaceholderGreen", DebugPlaceholderGreen);
  v.Field("DebugPlaceholderViolet", DebugPlaceholderViolet);
  v.Field("DebugPlaceholderInputs", DebugPlaceholderInputs);
  v.Field("CheatBtns", CheatBtns);
  v.Field("FPSStuff", FPSStuff);
  v.Field("RTTStuff", RTTStuff);
  v.Field("RTTObject", RTTObject);
  v.Field("PosMiddle", PosMiddle);
  v.Field("PosMiddleRaw", PosMiddleRaw);
  v.Field("PosTopText", PosTopText);
  v.Field("RTT", RTT);
  v.Field("RTTText", RTTText);
  v.Field("FPSText", FPSText);
  v.Field("RawCheck", RawCheck);
  v.Field("LerpCheck", LerpCheck);
  v.Field("PosTop", PosTop);
  v.Field("PosBottom", PosBottom);
  v.Field("PosTopFPS", PosTopFPS);
  v.Field("PosBottomFPS", PosBottomFPS);
  v.Field("PosMiddleFPS", PosMiddleFPS);
  v.Field("kitsPager", kitsPager);
}

const engine::MessageTable& UIDebugPage::Messages() const {
  // Built on the first call and then shared by all pages. It extends the base class's table, and a
  // handler can be reached by name only if it is listed here.
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("ToggleWhiteText", &UIDebugPage::ToggleWhiteText),
       engine::Message("OnCheatLevelClick", &UIDebugPage::OnCheatLevelClick),
       engine::Message("OnDebugShotClick_1", &UIDebugPage::OnDebugShotClick_1),
       engine::Message("OnDebugShotClick_2", &UIDebugPage::OnDebugShotClick_2),
       engine::Message("OnDebugShotClick_3", &UIDebugPage::OnDebugShotClick_3),
       engine::Message("OnQualityClick", &UIDebugPage::OnQualityClick),
       engine::Message("OnClearLogs", &UIDebugPage::OnClearLogs),
       engine::Message("ToggleUpdateFPS_Graphic", &UIDebugPage::ToggleUpdateFPS_Graphic),
       engine::Message("IncreaseMaxRTT_Click", &UIDebugPage::IncreaseMaxRTT_Click),
       engine::Message("DecreaseMaxRTT_Click", &UIDebugPage::DecreaseMaxRTT_Click),
       engine::Message("ToggleRTTVisual_Click", &UIDebugPage::ToggleRTTVisual_Click),
       engine::Message("Signal_UseDebugRTTRelease_RawEnabled", &UIDebugPage::Signal_UseDebugRTTRelease_RawEnabled),
       engine::Message("Signal_UseDebugRTTRelease_LerpEnabled", &UIDebugPage::Signal_UseDebugRTTRelease_LerpEnabled),
       engine::Message("OnPromotionsViewerClick", &UIDebugPage::OnPromotionsViewerClick),
       engine::Message("OnKitsPagerClick", &UIDebugPage::OnKitsPagerClick)});
  return table;
}

// ---------------------------------------------------------------- life

void UIDebugPage::Awake() {
  // With debugging off the page removes its whole object and skips the rest of the setup. The
  // static functions then find no page and do nothing.
  if (!ENABLE_DEBUG) {
    engine::Destroy(gameObject());
    return;
  }
  if (engine::ui::Text* version = DebugTextVersion.get())
    version->SetText("V. CODE: " + std::to_string(ServerConnection::CLIENT_VERSION));
  // Saved before ResetRttGraph runs below, because that moves both RTT containers to this
  // position. The raw container has no start of its own and uses this one too.
  if (engine::GameObject* middle = PosMiddle.get()) {
    middleStartPos = middle->transform()->position();
    m_fStartPosX = middleStartPos.x;
  }
  if (engine::Transform* middle = PosMiddleFPS.get()) {
    // The current and the previous point start out equal, so the first FPS segment begins at the
    // container's own position.
    m_kPosFPS = m_kPrevPosFPS = middle->position();
    m_fStartPosX_FPS = m_kPosFPS.x;
  }
  ClearDebugLog();
  ResetRttGraph();
  // The texts start hidden, but the log keeps collecting while it is off: DebugLogInternal writes
  // to it without checking whether it is visible.
  for (engine::Component* text : {static_cast<engine::Component*>(DebugText.get()), static_cast<engine::Component*>(DebugTextRed.get()),
                                  static_cast<engine::Component*>(DebugTextGreen.get()),
                                  static_cast<engine::Component*>(DebugTextPurple.get()),
                                  static_cast<engine::Component*>(DebugTextWhite.get())})
    SetShown(ObjectOf(text), false);
  SetShown(DebugPlaceholderInputs.get(), false);
  SetShown(CheatBtns.get(), false);
  // Showing a marker later moves its object but leaves its image off.
  for (engine::GameObject* marker : {DebugPlaceholderBlue.get(), DebugPlaceholderRed.get(), DebugPlaceholderGreen.get(),
                                     DebugPlaceholderViolet.get()})
    if (marker != nullptr)
      if (auto* image = marker->GetComponent<engine::ui::Image>()) image->SetEnabled(false);
}

void UIDebugPage::Update() {
  const RuntimeConfigurationHolderManager* config = RuntimeConfigurationHolderManager::Get();
  // Asked again every frame, so the label follows a change in the configuration. Without a
  // configuration it stays hidden.
  SetShown(ObjectOf(RTT.get()), config != nullptr && config->GetDefinition("RTT"));

  ++frameCount;
  totalTime += TimeManager::deltaTime();
  // Averaging over more than half a second steadies the reading and limits the FPS text and graph
  // to fewer than two updates a second of game time.
  if (totalTime > 0.5f) {
    fps = FrameRateReading(frameCount, totalTime);
    frameCount = 0;
    totalTime = 0.0f;
    // With the text switched off an empty string is written, which clears an earlier reading.
    if (engine::ui::Text* text = FPSText.get()) text->SetText(SHOW_DEBUG_FPS_TEXT ? "FPS " + std::to_string(fps) : "");
    DrawFpsSample();
  }

  // The visibility flags are applied here on each frame, so the click handlers only need to flip
  // them.
  SetShown(PosMiddleRaw.get(), RawRttEnabled);
  SetShown(PosMiddle.get(), LerpRttEnabled);
  SetShown(RTTObject.get(), UpdateRTTDebugEnabled);

  m_fUpdateRTT += TimeManager::deltaTime();
  if (m_fUpdateRTT >= UPDATE_TIMER) {
    // Set to zero instead of subtracting the period, so the excess is dropped. One very long frame
    // therefore gives one sample, not a burst of them.
    m_fUpdateRTT = 0.0f;
    // Counted before drawing, because DrawRttSample uses the number to choose between growing and
    // scrolling and to place its time marks.
    ++m_iTimes;
    DrawRttSample();
  }
}

// ---------------------------------------------------------------- graphs

namespace {

// Compares world positions, so a child counts by where it stands after its container has moved. It
// walks from the last child to the first so that the remaining indices stay valid even if a child
// leaves the list at once.
void RemoveChildrenLeftOf(engine::Transform* container, float x) {
  if (container == nullptr) return;
  for (int32_t i = container->childCount() - 1; i >= 0; --i)
    if (engine::Transform* child = container->GetChild(i); child->position().x < x) engine::Destroy(child->gameObject());
}

// Any finite x is less than infinity, so this removes all children through the same loop.
void RemoveChildren(engine::Transform* container) { RemoveChildrenLeftOf(container, std::numeric_limits<float>::infinity()); }

engine::Transform* TransformOf(engine::GameObject* go) { return go == nullptr ? nullptr : go->transform(); }

}  // namespace

// Draws one straight line as a thin image: placed at the start point, turned towards the end point
// and stretched to the distance between them. extra lengthens it a little, which the FPS graph
// uses to make neighbouring segments overlap. A missing container or template draws nothing.
void UIDebugPage::DrawSegment(engine::Transform* container, engine::Vector3 from, engine::Vector3 to,
                              engine::Color color, float extra) {
  if (container == nullptr) return;
  engine::GameObject* segment = engine::Instantiate(engine::Template::Load(LineSegmentTemplate), container->gameObject());
  if (segment == nullptr) return;
  // The world points serve as the container's local coordinates, as they always have.
  segment->transform()->SetLocalPosition(from);
  const engine::Vector3 direction = to - from;
  // Angle has no sign and runs from 0 to 180, so the minus sign always turns clockwise from
  // straight up. A step of (1, 0) gives -90 and a step of (1, 1) gives -45. This fits because the
  // callers go rightwards or vertically; a leftward step would come out mirrored.
  segment->transform()->SetLocalEulerAngles({0.0f, 0.0f, -engine::Vector3::Angle(direction, engine::Vector3::up())});
  // Only a RectTransform has a size to set. The width is one unit and the length follows the
  // distance.
  if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(segment->transform()))
    rect->SetSizeDelta({1.0f, direction.magnitude() + extra});
  if (auto* image = segment->GetComponent<engine::ui::Image>()) image->SetColor(color);
}

void UIDebugPage::DrawFpsSample() {
  engine::Transform* middle = PosMiddleFPS.get();
  // Checked before the sample is counted, so a page without its markers or with statistics off
  // leaves the graph state untouched.
  if (!DEBUG_STATS_ENABLED || middle == nullptr || PosTopFPS.get() == nullptr || PosBottomFPS.get() == nullptr) return;
  ++m_iTimesFPS;
  // The point advances by one unit per sample until the count reaches SCROLL_VALUE_FPS. From then
  // on its x stays put and the container is moved instead.
  if (m_iTimesFPS < SCROLL_VALUE_FPS) m_kPosFPS.x += 1.0f;
  const float bottom = PosBottomFPS->position().y;
  const float top = PosTopFPS->position().y;
  // Maps 1 fps to the bottom marker and 120 fps to the top. With markers at 0 and 100, 60 fps
  // gives 59 / 119 * 100 = 49.6, and 200 fps is held at 100. The min and max keep the clamp bounds
  // in order even if the top marker lies below the bottom one, as std::clamp requires.
  m_kPosFPS.y = std::clamp(bottom + (static_cast<float>(fps) - 1.0f) / 119.0f * (top - bottom), std::min(bottom, top),
                           std::max(bottom, top));
  DrawSegment(middle, m_kPrevPosFPS, m_kPosFPS, engine::Color::green(), 0.2f);
  m_kPrevPosFPS = m_kPosFPS;
  if (m_iTimesFPS >= SCROLL_VALUE_FPS) {
    middle->SetPosition(middle->position() + engine::Vector3(-1.0f, 0.0f, 0.0f));
    m_kPrevPosFPS.x -= 1.0f;
    RemoveChildrenLeftOf(middle, m_fStartPosX_FPS - 1.0f);
  }
}

// Scales a time linearly so that MIN_RTT lies on the bottom marker and MAX_RTT on the top one, and
// holds values outside on the nearer marker. Both markers must exist, which DrawRttSample checks
// before calling. The x comes from m_kPos, so the caller must advance that first.
engine::Vector3 UIDebugPage::RttPoint(float value) const {
  const float bottom = PosBottom->position().y;
  const float top = PosTop->position().y;
  const float y = std::clamp(bottom + (value - MIN_RTT) / (MAX_RTT - MIN_RTT) * (top - bottom), std::min(bottom, top),
                             std::max(bottom, top));
  return {m_kPos.x, y, m_kPos.z};
}

// Adds one sample to both RTT graphs. They share the x of m_kPos but each keeps its own previous
// point, since their heights differ. Nothing here looks at the visibility flags, so a hidden graph
// goes on recording and shows its history when switched back on.
void UIDebugPage::DrawRttSample() {
  engine::Transform* lerp = TransformOf(PosMiddle.get());
  engine::Transform* raw = TransformOf(PosMiddleRaw.get());
  ServerConnection* connection = ServerConnection::Instance();
  if (!DEBUG_STATS_ENABLED || lerp == nullptr || raw == nullptr || PosTop.get() == nullptr ||
      PosBottom.get() == nullptr || connection == nullptr)
    return;
  if (m_iTimes < SCROLL_VALUE) m_kPos.x += 1.0f;
  const engine::Vector3 rawPoint = RttPoint(connection->GetRawRTT());
  const engine::Vector3 lerpPoint = RttPoint(connection->GetRTT());
  DrawSegment(raw, m_kPrevRawPos, rawPoint, RawColor);
  m_kPrevRawPos = rawPoint;
  DrawSegment(lerp, m_kPrevLerpPos, lerpPoint, LerpColor);
  m_kPrevLerpPos = lerpPoint;
  // Every 60th sample gets a faint vertical line from the bottom marker to the top as a time mark.
  // It belongs to the raw container, so it disappears together with the raw graph.
  if (m_iTimes % 60 == 0) {
    const engine::Vector3 base = PosBottom->position();
    const engine::Vector3 from{m_kPos.x, base.y, base.z};
    DrawSegment(raw, from, from + engine::Vector3(0.0f, PosTop->position().y - base.y, 0.0f),
                engine::Color(1.0f, 1.0f, 1.0f, 0.35f));
  }
  if (m_iTimes >= SCROLL_VALUE) {
    for (engine::Transform* container : {lerp, raw}) {
      container->SetPosition(container->position() + engine::Vector3(-1.0f, 0.0f, 0.0f));
      RemoveChildrenLeftOf(container, m_fStartPosX - 1.0f);
    }
    m_kPrevRawPos.x -= 1.0f;
    m_kPrevLerpPos.x -= 1.0f;
  }
}

// Works as a switch: the stored reference tells whether a viewer is open, and a viewer destroyed
// by other means reads as closed.
void UIDebugPage::OnPromotionsViewerClick() {
  if (engine::GameObject* open = promotionsViewer.get()) {
    engine::Destroy(open);
    // Cleared at once, so the next click opens a new viewer without depending on when the old
    // object is really gone.
    promotionsViewer = nullptr;
    return;
  }
  engine::GameObject* viewer = engine::Instantiate(engine::Template::Load(PromotionsViewerTemplate), gameObject());
  if (viewer == nullptr) {
    engine::Debug::LogError("UIDebugPage: the promotions viewer could not be opened");
    return;
  }
  viewer->SetName("PromotionsViewer");
  // It simulates the live engine's offers, each once, before it starts.
  auto* view = viewer->GetComponent<Quillon::PromoSystem::DebugNodeView>();
  if (const Quillon::PromoSystem::PromoSystem* live = Quillon::PromoSystem::PromoSystem::Instance(); view != nullptr && live != nullptr) {
    // Offers are compared by pointer, so those the template already holds or the engine lists
    // twice go in once, while separate objects with equal contents would both be added. Null
    // entries are skipped. The viewer shares ownership, which keeps the offers alive as long as it
    // holds them.
    for (const std::shared_ptr<Quillon::PromoSystem::OfferConfig>& config : live->OfferConfigurations())
      if (config && std::find(view->simulation.offers.begin(), view->simulation.offers.end(), config) ==
                        view->simulation.offers.end())
        view->simulation.offers.push_back(config);
  }
  // Drawn first, so that the page's buttons stay on top of it.
  viewer->transform()->SetAsFirstSibling();
  promotionsViewer = viewer;
}

// Opens or closes the kits pager, using its object's active state as the only record of which it
// is. The list is fetched again on each opening, so changes since the last one show up.
void UIDebugPage::OnKitsPagerClick() {
  ViewPager* pager = kitsPager.get();
  if (pager == nullptr) return;
  if (pager->gameObject()->activeSelf()) {
    pager->Destroy();
    pager->gameObject()->SetActive(false);
    return;
  }
  std::vector<std::any> pages;
  if (const OfficialKitsManager* kits = OfficialKitsManager::Get()) {
    // An entry without a kit becomes an empty page instead of being dropped, so pages and list
    // entries keep the same order and number.
    for (const OfficialKitsManager::ListEntry& entry : kits->GetOfficialKitsList(true))
      pages.push_back(entry.kit ? std::any(entry.kit) : std::any());
  }
  // A pager needs a page: without kits it says more are coming.
  if (pages.empty()) pages.emplace_back();
  // Active before Setup, and on closing hidden only after Destroy, so both calls are made on an
  // active pager.
  pager->gameObject()->SetActive(true);
  pager->Setup(std::move(pages), 0, true, 5);
}

// Each step may be missing: the UI root, its debug page, or this component on it. The static
// functions below rely on the null result, so callers may log or show text at any time, even
// before the UI exists.
UIDebugPage* UIDebugPage::Find() {
  UIRoot* root = UIRoot::Instance();
  if (root == nullptr) return nullptr;
  engine::GameObject* page = root->DebugPage.get();
  return page == nullptr ? nullptr : page->GetComponent<UIDebugPage>();
}

// ---------------------------------------------------------------- class-wide

void UIDebugPage::Log(const std::string& strText, bool force) {
  if (UIDebugPage* page = Find()) page->DebugLogInternal(strText, force);
}

void UIDebugPage::ClearLog() {
  if (UIDebugPage* page = Find()) page->ClearDebugLog();
}

void UIDebugPage::ShowInputText(const std::string& strText) {
  UIDebugPage* page = Find();
  // Needs the UIManager as well as the page, a stricter test than the logging functions make.
  if (page == nullptr || UIManager::Instance() == nullptr) return;
  if (engine::ui::InputField* field = page->DebugInputField.get()) field->SetText(strText);
}

void UIDebugPage::ShowRTTText(const std::string& strText) {
  UIDebugPage* page = Find();
  if (page == nullptr || UIManager::Instance() == nullptr || !SHOW_DEBUG_RTT_TEXT) return;
  if (engine::ui::Text* text = page->RTTText.get()) text->SetText(strText);
}

void UIDebugPage::SetActiveDebugPlaceholderInputs(bool bValue) {
  // Not tied to SHOW_DEBUG, unlike the coloured markers below.
  if (UIDebugPage* page = Find()) SetShown(page->DebugPlaceholderInputs.get(), bValue);
}

void UIDebugPage::ShowDebugPlaceholderBlue(engine::Vector3 kPos) {
  if (UIDebugPage* page = Find()) page->ShowDebugPlaceholderBlueInternal(kPos);
}
void UIDebugPage::ShowDebugPlaceholderRed(engine::Vector3 kPos) {
  if (UIDebugPage* page = Find()) page->ShowDebugPlaceholderRedInternal(kPos);
}
void UIDebugPage::ShowDebugPlaceholderGreen(engine::Vector3 kPos) {
  if (UIDebugPage* page = Find()) page->ShowDebugPlaceholderGreenInternal(kPos);
}
void UIDebugPage::ShowDebugPlaceholderViolet(engine::Vector3 kPos) {
  if (UIDebugPage* page = Find()) page->ShowDebugPlaceholderVioletInternal(kPos);
}

void UIDebugPage::ShowDebugTextGreen(const std::string& strText) {
  if (UIDebugPage* page = Find()) page->ShowDebugTextGreenInternal(strText);
}
void UIDebugPage::ShowDebugTextRed(const std::string& strText) {
  if (UIDebugPage* page = Find()) page->ShowDebugTextRedInternal(strText);
}
void UIDebugPage::ShowDebugTextPurple(const std::string& strText) {
  if (UIDebugPage* page = Find()) page->ShowDebugTextPurpleInternal(strText);
}

void UIDebugPage::ShowDebugText(const std::string& strText, float fDuration) {
  if (UIDebugPage* page = Find()) page->ShowDebugTextInternal(strText, fDuration);
}

// ---------------------------------------------------------------- per page

void UIDebugPage::DebugLogInternal(const std::string& strText, bool force) {
  // force lets a message through while SHOW_DEBUG is off.
  if (!SHOW_DEBUG && !force) return;
  engine::ui::Text* log = DebugTextWhite.get();
  std::string text = log != nullptr ? log->text() : std::string();
  // logLines counts the entries since the last clear, not the lines held. Once it reaches
  // MAX_LOG_LINES it stays above the limit, and each new entry first cuts the text up to and
  // including the first line break.
  if (logLines >= MAX_LOG_LINES) {
    const size_t brk = text.find('\n');
    text = brk == std::string::npos ? std::string() : text.substr(brk + 1);
  }
  ++logLines;
  // Stamped with the time since start-up, in seconds. The line break comes before the entry, not
  // after it.
  text += "\n[" + DefaultNumber(engine::Time::realtimeSinceStartup()) + "] : " + strText;
  if (log != nullptr) log->SetText(text);
}

void UIDebugPage::ClearDebugLog() {
  // The count and the text must be cleared together; a count left at the limit would make the next
  // entries cut lines from a nearly empty log.
  logLines = 0;
  if (engine::ui::Text* log = DebugTextWhite.get()) log->SetText("");
}

// Shows the text with no timer, so it stays until something else replaces or hides it. The timed
// variant is ShowDebugTextInternal.
void UIDebugPage::ShowColouredTextInternal(engine::ui::Text* text, const std::string& strText) {
  if (!SHOW_DEBUG || text == nullptr) return;
  SetShown(text->gameObject(), true);
  text->SetText(strText);
}

void UIDebugPage::ShowPlaceholderInternal(engine::GameObject* marker, engine::Vector3 kPos) {
  if (!SHOW_DEBUG || marker == nullptr) return;
  SetShown(marker, true);
  // kPos is a world position, independent of where the marker's parent stands.
  marker->transform()->SetPosition(kPos);
}

void UIDebugPage::ShowDebugTextInternal(const std::string& strText, float fDuration) {
  engine::ui::Text* text = DebugText.get();
  if (!SHOW_DEBUG || text == nullptr) return;
  // Switched off and on again even when it is already visible, where SetShown would do nothing.
  text->gameObject()->SetActive(false);
  text->gameObject()->SetActive(true);
  text->SetText(strText);
  // Stops the timer of the previous text, which would otherwise hide the new one too early. With
  // two 5 s texts shown at 0 s and 4 s, the old timer would hide the second at 5 s instead of 9 s.
  // It stops all routines of this page, so one added for another purpose would end here too.
  StopAllRoutines();
  StartRoutine(DisableAfter(text->gameObject(), fDuration));
}

// The reference is taken by value and checked again after the wait, because the object may have
// been destroyed in the meantime.
engine::Routine UIDebugPage::DisableAfter(engine::Ref<engine::GameObject> pObj, float fTime) {
  co_await engine::WaitForSeconds{fTime};
  if (engine::GameObject* go = pObj.get()) go->SetActive(false);
}

void UIDebugPage::ToggleWhiteText() {
  engine::GameObject* log = ObjectOf(DebugTextWhite.get());
  if (log == nullptr) return;
  log->SetActive(!log->activeSelf());
  // Read after the flip, so this branch is the closing one. It takes the cheat buttons down with
  // the log and does not count as an opening.
  if (!log->activeSelf()) {
    SetShown(CheatBtns.get(), false);
    return;
  }
  ++cheatsBtnsCounter;
  // The cheats come up on every second opening of the log.
  SetShown(CheatBtns.get(), cheatsBtnsCounter % 2 == 0 && SHOW_CHEATS_BTNS);
}

// Sends the message by name to the manager's object and everything below it, without arguments. It
// is no error if nothing there listens.
void UIDebugPage::OnCheatLevelClick() {
  if (UIManager* manager = UIManager::Instance())
    manager->gameObject()->BroadcastMessage("OnPlayerDataReceived", {}, engine::SendMessageOptions::DontRequireReceiver);
}

// Each level names the percentage taken off both sides of the screen: Medium keeps 82 % of the
// width and height, VeryLow half. An unknown value leaves the resolution as it is.
void UIDebugPage::SetQuality(QualitySettingTypes eType) {
  switch (eType) {
    case QualitySettingTypes::High: SetResolution(0.0f); break;
    case QualitySettingTypes::Medium: SetResolution(18.0f); break;
    case QualitySettingTypes::Low: SetResolution(30.0f); break;
    case QualitySettingTypes::VeryLow: SetResolution(50.0f); break;
    default: break;
  }
}

void UIDebugPage::SetResolution(float fDownscale) {
  // A negative base means the size has not been read yet. It is read once, before the first
  // change, so every level is worked out from the starting size. On a 1920 wide screen Low gives
  // 1344 each time; measured from the current width, a second Low would shrink it to about 940.
  // High returns to the base size.
  if (BASE_W < 0.0f || BASE_H < 0.0f) {
    BASE_W = static_cast<float>(engine::Screen::width());
    BASE_H = static_cast<float>(engine::Screen::height());
  }
  const auto w = static_cast<int32_t>(BASE_W - fDownscale * 0.01f * BASE_W);
  const auto h = static_cast<int32_t>(BASE_H - fDownscale * 0.01f * BASE_H);
  engine::Screen::SetResolution(w, h, engine::Screen::fullScreen());
}

// Hides or shows the graph only; Update goes on adding samples while it is hidden.
void UIDebugPage::ToggleUpdateFPS_Graphic() {
  if (!DEBUG_STATS_ENABLED) return;
  if (engine::GameObject* go = FPSStuff.get()) go->SetActive(!go->activeSelf());
}

// Moves the top of the RTT scale and keeps it within 100 to 1200, so adding 100 to 1150 gives
// 1200.
void UIDebugPage::ChangeMaxRtt(float delta) {
  if (!DEBUG_STATS_ENABLED) return;
  MAX_RTT = std::clamp(MAX_RTT + delta, 100.0f, 1200.0f);
  if (engine::ui::Text* top = PosTopText.get()) top->SetText(DefaultNumber(MAX_RTT) + " ms");
  // Segments already drawn have their heights from the old scale, so the graph starts again empty.
  ResetRttGraph();
}

// Starts both RTT graphs over at the position Awake saved. The containers go back first and the
// points are read from them afterwards; in the other order a scrolled graph would restart from its
// shifted position. A count of zero makes the graph grow to the right again before it scrolls.
void UIDebugPage::ResetRttGraph() {
  engine::Transform* lerp = TransformOf(PosMiddle.get());
  engine::Transform* raw = TransformOf(PosMiddleRaw.get());
  if (lerp != nullptr) lerp->SetPosition(middleStartPos);
  if (raw != nullptr) raw->SetPosition(middleStartPos);
  if (engine::ui::Text* top = PosTopText.get()) top->SetText(DefaultNumber(MAX_RTT) + " ms");
  m_iTimes = 0;
  if (lerp != nullptr) m_kPos = m_kPrevLerpPos = lerp->position();
  if (raw != nullptr) m_kPrevRawPos = raw->position();
  RemoveChildren(lerp);
  RemoveChildren(raw);
}

void UIDebugPage::ToggleRTTVisual_Click() {
  if (engine::GameObject* go = RTTStuff.get()) go->SetActive(!go->activeSelf());
}

void UIDebugPage::Signal_UseDebugRTTRelease_RawEnabled() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
  // The flag decides and the check mark is set to follow it. The graph itself appears or
  // disappears when Update next applies the flag.
  RawRttEnabled = !RawRttEnabled;
  if (engine::ui::Toggle* check = RawCheck.get()) check->SetIsOn(RawRttEnabled);
}

void UIDebugPage::Signal_UseDebugRTTRelease_LerpEnabled() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
  LerpRttEnabled = !LerpRttEnabled;
  if (engine::ui::Toggle* check = LerpCheck.get()) check->SetIsOn(LerpRttEnabled);
}

// ---------------------------------------------------------------- small overlays

void UIDebugMinimumInfo::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("DebugTextVersion", DebugTextVersion);
  v.Field("FPSText", FPSText);
}

void UIDebugMinimumInfo::Awake() {
  if (engine::ui::Text* version = DebugTextVersion.get())
    version->SetText("V. CODE: " + std::to_string(ServerConnection::CLIENT_VERSION));
  engine::Destroy(gameObject());
}

// Takes its reading as UIDebugPage does, over more than half a second, but shows it as text only
// and ignores the page's display switches.
void UIDebugMinimumInfo::Update() {
  ++frameCount;
  totalTime += TimeManager::deltaTime();
  if (totalTime <= 0.5f) return;
  fps_ = FrameRateReading(frameCount, totalTime);
  frameCount = 0;
  totalTime = 0.0f;
  if (engine::ui::Text* text = FPSText.get()) text->SetText("FPS " + std::to_string(fps_));
}

void UIDebugDefinesShower::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("textBox", textBox);
}

// Unconditional: the object goes as soon as it wakes, whatever the debug settings.
void UIDebugDefinesShower::Awake() { engine::Destroy(gameObject()); }

ENGINE_REGISTER_ENUM(UIDebugPage::QualitySettingTypes, High, Medium, Low, VeryLow);
ENGINE_REGISTER_TYPE(UIDebugPage, engine::Component);
ENGINE_REGISTER_TYPE(UIDebugMinimumInfo, engine::Component);
ENGINE_REGISTER_TYPE(UIDebugDefinesShower, engine::Component);
