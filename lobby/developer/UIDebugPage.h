#pragma once
// Developer overlay in the interface root: a log, timed and coloured texts,
// position markers, a frame-rate counter, resolution buttons and cheats.
// Without ENABLE_DEBUG (the shipped client) it removes itself when created
// and every class-wide call below finds no page and does nothing.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "lobby/developer/DeveloperBuild.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class ViewPager;

namespace engine::ui {
class Image;
class InputField;
class Text;
class Toggle;
}  // namespace engine::ui

class UIDebugPage : public engine::MonoBehaviour {
 public:
  enum class QualitySettingTypes : int32_t { High = 0, Medium = 1, Low = 2, VeryLow = 3 };

  static inline bool& ENABLE_DEBUG = Development::toolsEnabled;
  static inline bool SHOW_DEBUG = true;
  static inline bool SHOW_DEBUG_FPS_TEXT = true;
  static inline bool SHOW_DEBUG_RTT_TEXT = true;
  static inline bool DEBUG_STATS_ENABLED = false;
  static inline bool SHOW_CHEATS_BTNS = true;
  static inline float MAX_RTT = 350.0f;
  static inline int32_t MAX_LOG_LINES = 18;
  static inline int32_t logLines = 0;
  static inline bool UpdateRTTDebugEnabled = false;
  static inline bool RawRttEnabled = true;
  static inline bool LerpRttEnabled = true;
  static constexpr float UPDATE_TIMER = 1.0f;
  static constexpr float MIN_RTT = 1.0f;
  // Samples drawn before each graph starts to scroll left.
  static constexpr int32_t SCROLL_VALUE = 600;
  static constexpr int32_t SCROLL_VALUE_FPS = 150;
  static constexpr const char* LineSegmentTemplate = "ui/DebugLineSegment";

  // ---- scene data ----
  engine::Ref<engine::ui::Text> DebugText, DebugTextRed, DebugTextGreen, DebugTextPurple, DebugTextWhite,
      DebugTextVersion, FPSText, RTTText, RTT, PosTopText;
  engine::Ref<engine::ui::InputField> DebugInputField;
  engine::Ref<engine::GameObject> DebugPlaceholderBlue, DebugPlaceholderRed, DebugPlaceholderGreen,
      DebugPlaceholderViolet, DebugPlaceholderInputs, CheatBtns, FPSStuff, RTTStuff, RTTObject, PosMiddle,
      PosMiddleRaw;
  engine::Ref<engine::ui::Toggle> RawCheck, LerpCheck;
  // Graph anchors: top and bottom of each graph, and the frame-rate curve's container.
  engine::Ref<engine::Transform> PosTop, PosBottom, PosTopFPS, PosBottomFPS, PosMiddleFPS;
  engine::Color RawColor = engine::Color::green();
  engine::Color LerpColor = engine::Color::magenta();

  // ---- run-time ----
  int32_t cheatsBtnsCounter = 0;
  float m_fUpdateRTT = 0.0f;
  int32_t m_iTimes = 0;
  int32_t frameCount = 0;
  float totalTime = 0.0f;
  int32_t fps = 0;
  int32_t m_iTimesFPS = 0;
  float m_fStartPosX = 0.0f;
  float m_fStartPosX_FPS = 0.0f;
  engine::Vector3 m_kPos, m_kPosFPS, m_kPrevRawPos, m_kPrevLerpPos, m_kPrevPosFPS, middleStartPos;
  static inline float BASE_W = -1.0f;
  static inline float BASE_H = -1.0f;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void Update() override;

  // ---- class-wide: each does nothing without the root, its page or (for the
  // input and round-trip texts) the page manager ----
  static void Log(const std::string& strText, bool force = false);
  static void ClearLog();
  static void ShowInputText(const std::string& strText);
  static void ShowRTTText(const std::string& strText);
  static void SetActiveDebugPlaceholderInputs(bool bValue);
  static void ShowDebugPlaceholderBlue(engine::Vector3 kPos);
  static void ShowDebugPlaceholderRed(engine::Vector3 kPos);
  static void ShowDebugPlaceholderGreen(engine::Vector3 kPos);
  static void ShowDebugPlaceholderViolet(engine::Vector3 kPos);
  static void ShowDebugTextGreen(const std::string& strText);
  static void ShowDebugTextRed(const std::string& strText);
  static void ShowDebugTextPurple(const std::string& strText);
  static void ShowDebugText(const std::string& strText, float fDuration);

  // ---- per page ----
  void DebugLogInternal(const std::string& strText, bool force);
  void ClearDebugLog();
  void ShowDebugTextInternal(const std::string& strText, float fDuration);
  void ShowColouredTextInternal(engine::ui::Text* text, const std::string& strText);
  void ShowPlaceholderInternal(engine::GameObject* marker, engine::Vector3 kPos);
  void ShowDebugTextGreenInternal(const std::string& s) { ShowColouredTextInternal(DebugTextGreen.get(), s); }
  void ShowDebugTextRedInternal(const std::string& s) { ShowColouredTextInternal(DebugTextRed.get(), s); }
  void ShowDebugTextPurpleInternal(const std::string& s) { ShowColouredTextInternal(DebugTextPurple.get(), s); }
  void ShowDebugPlaceholderBlueInternal(engine::Vector3 p) { ShowPlaceholderInternal(DebugPlaceholderBlue.get(), p); }
  void ShowDebugPlaceholderRedInternal(engine::Vector3 p) { ShowPlaceholderInternal(DebugPlaceholderRed.get(), p); }
  void ShowDebugPlaceholderGreenInternal(engine::Vector3 p) { ShowPlaceholderInternal(DebugPlaceholderGreen.get(), p); }
  void ShowDebugPlaceholderVioletInternal(engine::Vector3 p) { ShowPlaceholderInternal(DebugPlaceholderViolet.get(), p); }
  void ToggleWhiteText();
  void OnCheatLevelClick();
  void OnDebugShotClick_1() {}
  void OnDebugShotClick_2() {}
  void OnDebugShotClick_3() {}
  void OnQualityClick(int32_t iQuality) { SetQuality(static_cast<QualitySettingTypes>(iQuality)); }
  void SetQuality(QualitySettingTypes eType);
  void SetResolution(float fDownscale);
  void OnClearLogs() { ClearLog(); }
  void ToggleUpdateFPS_Graphic();
  void IncreaseMaxRTT_Click() { ChangeMaxRtt(50.0f); }
  void DecreaseMaxRTT_Click() { ChangeMaxRtt(-50.0f); }
  void ToggleRTTVisual_Click();
  void Signal_UseDebugRTTRelease_RawEnabled();
  void Signal_UseDebugRTTRelease_LerpEnabled();
  // Opens the promotions' node viewer over the interface, below the page's
  // own buttons; a second press closes it.
  void OnPromotionsViewerClick();
  static constexpr const char* PromotionsViewerTemplate = "promotions/DebugNodeView";
  engine::Ref<engine::GameObject> promotionsViewer;

  // Shows the official kits in the developers' pager of banner test pages
  // (a kit, then the list's closing page); a second press hides it.
  void OnKitsPagerClick();
  engine::Ref<ViewPager> kitsPager;

  static UIDebugPage* Find();

 private:
  void ChangeMaxRtt(float delta);
  void ResetRttGraph();
  void DrawFpsSample();
  void DrawRttSample();
  // One graph segment from `from` to `to` under `container`, `extra` taller than their distance.
  void DrawSegment(engine::Transform* container, engine::Vector3 from, engine::Vector3 to, engine::Color color,
                   float extra = 0.0f);
  engine::Vector3 RttPoint(float value) const;
  engine::Routine DisableAfter(engine::Ref<engine::GameObject> pObj, float fTime);
};

// A version line and a frame-rate counter; removes its object when created.
class UIDebugMinimumInfo : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Text> DebugTextVersion, FPSText;
  int32_t frameCount = 0;
  float totalTime = 0.0f;
  int32_t Fps() const { return fps_; }

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

 private:
  int32_t fps_ = 0;
};

// Would show the build's definitions; removes its object when created.
class UIDebugDefinesShower : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Text> textBox;
  float startTime = 0.0f;
  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
};
