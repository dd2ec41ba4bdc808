/*
 * Checks the card section as it comes from its interface template, and the colour lookup by
 * itself. A table of bags runs through Setup on one section, so each case also has to undo what
 * the case before it lit.
 */
#include "economy/panels/UIBagCardSection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/records/BagData.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "testing/EngineFixture.h"

namespace {

class UIBagCardSectionTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The section comes from the real template, so the size checks below also pin its three icons
    // and three glows. The fatal asserts stop here before a null pointer is used.
    root = engine::Instantiate(*engine::Template::Load("ui/widgets/BagCardSection"));
    ASSERT_NE(root, nullptr);
    section = root->GetComponent<UIBagCardSection>();
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->cardIcons.size(), 3u);
    ASSERT_EQ(section->cardGlows.size(), 3u);
  }
  // Counts the icons that are on and, along the way, expects each glow to be switched the same as
  // its icon.
  int32_t LitIcons() const {
    int32_t lit = 0;
    for (size_t i = 0; i < section->cardIcons.size(); ++i) {
      const bool icon = section->cardIcons[i]->gameObject()->activeSelf();
      EXPECT_EQ(section->cardGlows[i]->gameObject()->activeSelf(), icon) << i;
      lit += icon ? 1 : 0;
    }
    return lit;
  }
  engine::GameObject* root = nullptr;
  UIBagCardSection* section = nullptr;
};

TEST_F(UIBagCardSectionTest, LightsOneIconPerCardAndNamesTheCount) {
  struct Case {
    int32_t premium, vip;
    bool showVip;
    int32_t lit;
    const char* amount;
    const char* desc;
  };
  // The first bag has two VIP cards but is asked for premium ones: nothing may be lit, which shows
  // that the other count does not leak in.
  const std::vector<Case> cases = {
      {0, 2, false, 0, "x0", "card_premium_plural"},
      {1, 0, false, 1, "x1", "card_premium_singular"},
      {3, 1, true, 1, "x1", "card_vip_singular"},
      {0, 2, true, 2, "x2", "card_vip_plural"},
      // More cards than icons: all lit, the whole count written.
      {5, 0, false, 3, "x5", "card_premium_plural"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount + std::string(c.showVip ? " vip" : " premium"));
    BagData bag;
    bag.premiumCards = c.premium;
    bag.vipCards = c.vip;
    section->Setup(bag, c.showVip);
    EXPECT_EQ(LitIcons(), c.lit);
    EXPECT_EQ(section->tfAmount->text(), c.amount);
    // The expected description is the text key itself, so the case checks which key was chosen.
    EXPECT_EQ(section->tfDesc->text(), c.desc);
    const engine::Color glow = UIBagCardSection::cardColors[c.showVip ? 2 : 1];
    // Only the lit glows are compared, since Setup leaves the colour of the others alone.
    for (int32_t i = 0; i < c.lit; ++i) EXPECT_EQ(section->cardGlows[static_cast<size_t>(i)]->color(), glow) << i;
  }
}

// CardColor is static, so this needs no engine fixture. The last check pins the first colour as
// transparent, which keeps common cards without a visible glow.
TEST(UIBagCardSectionColoursTest, ARarityOutsideTheColoursTakesTheNearestOne) {
  EXPECT_EQ(UIBagCardSection::CardColor(-1), UIBagCardSection::cardColors[0]);
  EXPECT_EQ(UIBagCardSection::CardColor(1), UIBagCardSection::cardColors[1]);
  EXPECT_EQ(UIBagCardSection::CardColor(7), UIBagCardSection::cardColors[2]);
  EXPECT_EQ(UIBagCardSection::cardColors[0].a, 0.0f);
}

}  // namespace
