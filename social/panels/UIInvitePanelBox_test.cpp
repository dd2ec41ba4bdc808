// The invite box as its template builds it: the reward line split at "$",
// the messenger's button greyed on its own material when the app is missing,
// and the two ways of inviting.

#include "social/panels/UIInvitePanelBox.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "platform/UrlOpener.h"
#include "services/PluginsUtils.h"
#include "social/PlayWithFriendsManager.h"
#include "testing/EngineFixture.h"

namespace invite_box_test {

class InvitePanelBoxTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Set before the template is instantiated, because enabling the box already looks for the app.
    // The tests therefore start with the greyed button.
    PluginsUtils::SetInstalledApps({});
    UIInvitePanelBox::Hooks& h = UIInvitePanelBox::hooks();
    // rewardText is read at each call, so a test changes the field and then calls Reactivate. The
    // "&" in the messenger text is there to show that it gets escaped.
    h.localizedText = [this](const std::string& id) {
      if (id == UIInvitePanelBox::kRewardTextId) return rewardText;
      return id == "whatsapp_text" ? std::string("Play with me & win") : id;
    };
    h.whatsappUrl = [] { return std::string("https://fk.example/w?a=1"); };
    h.whatsappInviteSent = [this] { ++messengerInvites; };
    canvas = engine::ui::testsupport::MakeCanvas(1080, 1920);
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/friends/InvitePanelBox"), canvas.go);
    ASSERT_NE(go, nullptr);
    box = go->GetComponent<UIInvitePanelBox>();
    ASSERT_NE(box, nullptr);
  }
  // Set up again as when the box becomes active.
  void Reactivate() {
    box->gameObject()->SetActive(false);
    box->gameObject()->SetActive(true);
  }
  static bool On(const engine::GameObject* go) { return go != nullptr && go->activeSelf(); }
  template <class T>
  static bool On(const engine::Ref<T>& c) { return c && c->gameObject()->activeSelf(); }

  std::string rewardText = "Get $ coins!";
  int32_t messengerInvites = 0;
  engine::ui::testsupport::TestCanvas canvas;
  UIInvitePanelBox* box = nullptr;
};

// Runs all cases on one box, so each starts from what the last one left. The text without "$"
// follows three that have one, which shows that the amount, icon and second text are hidden again.
TEST_F(InvitePanelBoxTest, TheRewardLineSplitsAtDollarAndShowsTheConfiguredCoins) {
  struct Case {
    std::string text;
    bool configured;
    bool line;
    std::string first, value, second;
    bool amount;
  };
  const Case cases[] = {
      {"Get $ coins for each friend!", true, true, "Get ", "500", " coins for each friend!", true},
      {"Get $ coins for each friend!", false, true, "Get ", "0", " coins for each friend!", true},
      {"A $ B $ C", true, true, "A ", "500", " B ", true},  // past the second "$" nothing shows
      {"Invite your friends!", true, true, "Invite your friends!", "", "", false},
      {"", true, false, "", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    rewardText = c.text;
    // The empty function stands for an unbound hook, for which the line must show 0 and not
    // disappear.
    UIInvitePanelBox::hooks().referralRewardCoins =
        c.configured ? std::function<int32_t()>([] { return 500; }) : std::function<int32_t()>();
    Reactivate();
    ASSERT_EQ(On(box->DescriptionObject.get()), c.line);
    // A hidden line may still hold the texts of the case before, so they are not compared. The
    // same goes for the value and second text further down when there is no amount.
    if (!c.line) continue;
    EXPECT_EQ(box->DescriptionFirstText->text(), c.first);
    EXPECT_EQ(On(box->DescriptionValueText), c.amount);
    EXPECT_EQ(On(box->DescriptionIconContainer.get()), c.amount);
    EXPECT_EQ(On(box->DescriptionSecondText), c.amount);
    if (!c.amount) continue;
    EXPECT_EQ(box->DescriptionValueText->text(), c.value);
    EXPECT_EQ(box->DescriptionSecondText->text(), c.second);
  }
}

TEST_F(InvitePanelBoxTest, TheMessengerButtonGreysOnItsOwnMaterialAndOpensTheMessengerOnlyWhenInstalled) {
  // The list of opened addresses may already hold entries, so the test compares against this
  // starting count.
  const size_t opened = platform::UrlOpener::Opened().size();
  // The copy exists already, because instantiating the box enabled it. With no app installed its
  // level is 1, full grey.
  ASSERT_NE(box->whatsappButtonMaterial, nullptr);
  EXPECT_EQ(box->WhatsappBackground->material(), box->whatsappButtonMaterial);
  EXPECT_FLOAT_EQ(box->whatsappButtonMaterial->GetFloat("_EffectAmount"), 1.0f);
  EXPECT_EQ(box->WhatsappIcon->color(), engine::Color(0.75f, 0.75f, 0.75f, 1.0f));
  EXPECT_EQ(box->WhatsappText->color(), engine::Color(0.75f, 0.75f, 0.75f, 1.0f));
  EXPECT_EQ(box->WhatsappBackground->color(), box->whatsappDisabledColor);
  // Another image with the template's material is left in colour.
  engine::GameObject* other = engine::Instantiate(engine::Template::Load("ui/friends/InvitePanelBox"), canvas.go);
  // A second box from the same template must get a copy of its own; if they shared one, greying
  // one box would grey the other.
  const auto* otherBox = other->GetComponent<UIInvitePanelBox>();
  EXPECT_NE(otherBox->whatsappButtonMaterial, box->whatsappButtonMaterial);

  // Without the app a press may only explain: nothing is opened and no invitation is counted.
  box->Signal_OnWhatsappClick();
  EXPECT_EQ(platform::UrlOpener::Opened().size(), opened);
  EXPECT_EQ(messengerInvites, 0);

  PluginsUtils::SetInstalledApps({"com.whatsapp"});
  // Keeps the pointer from before the box is enabled again, to tell a reused copy from a new one.
  // The same material must go from level 1 to 0.
  const std::shared_ptr<engine::Material> copy = box->whatsappButtonMaterial;
  Reactivate();
  EXPECT_EQ(box->whatsappButtonMaterial, copy) << "made once";
  EXPECT_FLOAT_EQ(copy->GetFloat("_EffectAmount"), 0.0f);
  EXPECT_EQ(box->WhatsappIcon->color(), engine::Color::white());
  EXPECT_EQ(box->WhatsappBackground->color(), box->whatsappEnabledColor);
  box->Signal_OnWhatsappClick();
  ASSERT_EQ(platform::UrlOpener::Opened().size(), opened + 1);
  // Text and address are joined by a space and escaped together: the space becomes %20, "&" %26
  // and "?" %3F. An unescaped "&" would end the text parameter after "Play with me".
  EXPECT_EQ(platform::UrlOpener::Opened().back(),
            "whatsapp://send?text=Play%20with%20me%20%26%20win%20https%3A%2F%2Ffk.example%2Fw%3Fa%3D1");
  EXPECT_EQ(messengerInvites, 1);
}

TEST_F(InvitePanelBoxTest, TheSocialButtonOpensTheNetworksOwnSelector) {
  int32_t selectors = 0;
  PlayWithFriendsManager::hooks().inviteFriendsByNativeSelector =
      [&](const std::string&, const std::string&, const PlayWithFriendsManager::Hooks::InviteAnswer& answer) {
        ++selectors;
        answer(false, "", std::nullopt);
      };
  box->Signal_OnFacebookClick();
  EXPECT_EQ(selectors, 1);
}

}  // namespace invite_box_test
