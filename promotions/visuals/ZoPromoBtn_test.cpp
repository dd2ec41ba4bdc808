// A promotion button: its texts follow the language, it shows no countdown
// (the label drops into the timer's place), and a click reports its offer only
// when the player may use the interface.

#include "promotions/visuals/ZoPromoBtn.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controller/TutorialManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "testing/promotions/PromoVisualsTestScene.h"
#include "ui/UIRoot.h"
#include "ui/WaitGuard.h"
#include "ui/shell/UIElement.h"

namespace promo_visuals_test {

// Builds one button under a root that is inactive while the component is added and its scene
// fields are assigned, and active again afterwards, so the activation already finds the texts and
// language objects in place.
class ZoPromoBtnTest : public PromoVisualsScene {
 protected:
  void SetUp() override {
    PromoVisualsScene::SetUp();
    // The hook is static and captures this fixture, so it has to be cleared in TearDown before the
    // fixture is destroyed.
    UIDynamic::UIElement::playSound = [this](const std::string& sound, bool) { sounds.push_back(sound); };
    engine::GameObject* root = CreateObject("PromoButton");
    root->SetActive(false);
    button = root->AddComponent<ZoPromoBtn>();
    button->tfLabel = Add<engine::ui::Text>("Label", root);
    // The resting height of 40 is the number the position check below counts from.
    button->tfLabel->transform()->SetLocalPosition(engine::Vector3(0, 40, 0));
    button->tfTimerLabel = Add<engine::ui::Text>("TimerLabel", root);
    button->tfTimer = Add<engine::ui::Text>("Timer", root);
    // The order matters: the tests address these objects by index, 0 for "en" and 1 for "fr".
    button->languageContents = {CreateObject("en", root), CreateObject("fr", root)};
    TextToTranslate label;
    label.label = button->tfLabel;
    label.key = "percentage_off";
    button->additiveTextsToLocalize = {label};
    root->SetActive(true);
    button->SetOfferId("starter_pack");
    button->SetClickCallback([this](const std::string& offer) { clicked.push_back(offer); });
  }
  void TearDown() override {
    UIDynamic::UIElement::playSound = nullptr;
    PromoVisualsScene::TearDown();
  }

  ZoPromoBtn* button = nullptr;
  // Filled by the sound hook and the click callback in the order of the calls, so a refused click
  // shows up as a missing entry.
  std::vector<std::string> sounds, clicked;
};

TEST_F(ZoPromoBtnTest, SetUpForTheLanguageWithoutACountdown) {
  button->Setup();
  EXPECT_TRUE(button->languageContents[0]->activeSelf());
  EXPECT_FALSE(button->languageContents[1]->activeSelf());
  EXPECT_EQ(button->tfLabel->text(), "$% OFF");
  EXPECT_FALSE(button->TimerVisible());
  EXPECT_FALSE(button->tfTimer->gameObject()->activeSelf());
  EXPECT_FALSE(button->tfTimerLabel->gameObject()->activeSelf());
  // Each set-up places the label from its resting place, never further down.
  button->gameObject()->SetActive(false);
  button->gameObject()->SetActive(true);
  button->Setup();
  // 40 - 10 = 30 after both set-ups. A drop taken from the label's current position would have
  // reached 20 here.
  EXPECT_FLOAT_EQ(button->tfLabel->transform()->localPosition().y, 40.0f - ZoPromoBtn::kLabelDropWithoutTimer);
}

TEST_F(ZoPromoBtnTest, ARegionalLanguageWithoutItsOwnTextsShowsItsLanguagesContents) {
  // An empty JSON object is enough to make "pt" a language with a text file. It is written before
  // the language is chosen because the choice depends on which files exist.
  std::ofstream(std::filesystem::path(persistentPath()) / "pt_text.json", std::ios::binary) << "{}";
  button->languageContents.push_back(CreateObject("pt", button->gameObject()));
  button->languageContents.push_back(CreateObject("pt-br", button->gameObject()));
  texts->SetCurrentLangId("pt-BR");  // no file of its own: read as "pt"
  button->Setup();
  // In the order en, fr, pt, pt-br: the object named after the language actually read is shown,
  // even though one named after the requested region is there too.
  const std::vector<bool> shown = {false, false, true, false};
  for (size_t i = 0; i < shown.size(); ++i)
    EXPECT_EQ(button->languageContents[i]->activeSelf(), shown[i]) << button->languageContents[i]->name();
}

// Three refusals come first, one reason at a time: button disabled, a wait in progress, tutorial
// state. Steps separate the attempts so that the one-input-per-frame rule cannot be what refuses
// them.
TEST_F(ZoPromoBtnTest, AClickReportsItsOfferOnlyWhenThePlayerMayUseTheInterface) {
  Step();
  button->SetEnabled(false);
  button->OnClick();
  button->SetEnabled(true);
  Step();
  {
    // Held for this block alone, so the click inside it happens during the wait and the later ones
    // do not.
    WaitGuard wait("a wait of another page", 60.0);
    button->OnClick();
  }
  Step();
  ASSERT_TRUE(TutorialManager::GoToState("OpenTimedBagsTutorial"));
  button->OnClick();
  EXPECT_TRUE(clicked.empty());
  EXPECT_TRUE(sounds.empty());

  TutorialManager::GoToState("TimedBagsTutorial");
  Step();
  button->OnClick();
  button->OnClick();  // a second input in the same frame is not taken
  button->SetClickSoundName("");
  Step();
  button->OnClick();
  // Of the three clicks since the tutorial moved on, the first and the third are taken, which
  // gives two offers. The sound name was changed between them, and the sound list keeps its single
  // entry.
  EXPECT_EQ(clicked, (std::vector<std::string>{"starter_pack", "starter_pack"}));
  EXPECT_EQ(sounds, std::vector<std::string>{"click"});
}

TEST_F(ZoPromoBtnTest, UnloadingItsBundleTakesTheButtonAwayAtOnce) {
  // The reference is taken beforehand because the raw button pointer must not be used after the
  // unload. No frame is stepped in between, so a removal put off to the end of the frame would
  // fail here.
  engine::Ref<engine::GameObject> go(button->gameObject());
  EXPECT_TRUE(button->IsActive());
  button->OnUnloadBundle();
  EXPECT_FALSE(go);
}

}  // namespace promo_visuals_test
