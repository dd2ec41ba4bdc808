#pragma once
// The visual of the earlier promotion flow: its own prices (store price,
// undiscounted price, discount), a countdown, texts per language and buttons
// that report the promotion id to whoever set their actions up. Buy buttons
// stay locked, with a spinner in place of the buy label, while the store has
// no price for the product.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "ui/shell/TextToTranslate.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class ButtonDisableCondition;
class ZoPromoCustomGfxAbstractBehaviour;

class UIPromoGfx : public engine::MonoBehaviour {
 public:
  using PromoAction = std::function<void(const std::string& promoId)>;
  using PromoIndexAction = std::function<void(const std::string& promoId, int32_t buttonIndex)>;

  struct PriceStruct {
    engine::Ref<engine::ui::Text> tfPrice, tfPrevPrice, tfDiscount;
    // The discount as a bare percentage instead of its sentence.
    bool shortDiscrountText = false;
    void Fields(engine::FieldVisitor& v);
  };

  // A countdown longer than this counts as no end.
  static constexpr double kNoEndSeconds = 2147483647.0;

  void SetPromotionId(const std::string& id);
  void RefreshContents();
  void SetupLanguageContents();
  void SetupCustomGfx();
  void SetupTimer(double remainingTime);
  void SetupPrices(const std::string& productId);
  // A missing action leaves the kept one; each button shows exactly when its action was given.
  void SetupActions(PromoAction actPromoArea, PromoAction actGetNow, PromoAction actClose,
                    PromoIndexAction actGetNowParametized);
  void SetupCloseButton(engine::ui::Button* button);
  void LockBuyButtons();
  void UnlockBuyButtons();
  void OnCrossPromoUpdate();
  void RefreshPrices() {}

  void Signal_OnPromoAreaClick();
  void Signal_OnGetNowClick();
  void Signal_OnGetNowParametizedClick(int32_t callbackIndex);
  void Signal_OnCloseClick();

  bool TimerIsVisible() const { return timerIsVisible; }

  void Update() override;
  void OnApplicationPause(bool paused) override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

  // Scene data.
  std::vector<PriceStruct> Prices;
  std::vector<engine::Ref<engine::GameObject>> languageContents;
  std::vector<TextToTranslate> additiveTextsToLocalize;
  engine::Ref<engine::ui::Button> btPromoArea, btGetNow;
  engine::Ref<engine::ui::Text> tfTimerLabel, tfTimer;
  engine::Ref<ZoPromoCustomGfxAbstractBehaviour> customGfx;
  engine::Ref<engine::GameObject> buyNowText, priceSpinner;
  std::vector<engine::Ref<ButtonDisableCondition>> buttonDisableCondition;
  engine::Ref<engine::ui::Button> btClose;

 private:
  void SetBuyButtonsLocked(bool locked);
  void ShowPrice(const PriceStruct& price, const std::string& productId);

  PromoAction actionPromoArea, actionGetNow, actionClose;
  PromoIndexAction actionGetNowParametized;
  std::string promoId;
  bool timerIsVisible = false;
  double timeAtSetup = 0.0;
  double remainingTimeAtSetup = 0.0;
  float lastUpdateTime = -1.0f;
  // The close buttons already listened to, so a button set up twice closes once.
  std::vector<engine::Ref<engine::ui::Button>> closeListened_;
};
