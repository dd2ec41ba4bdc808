/*
 * Checks that the badges' own list gives what a scene search would, for objects that are inactive,
 * destroyed at once or destroyed at the end of the frame.
 */
#include "customization/emotes/FooterBarEmotesBadge.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "testing/EngineFixture.h"

namespace footer_emotes_badge_test {

class FooterBarEmotesBadgeTest : public EngineFixture {};

// The footer refreshes every badge, hidden ones too, and never one whose object is gone.
TEST_F(FooterBarEmotesBadgeTest, FindListsTheBadgesOfLiveObjectsAsASearchWould) {
  auto* shown = CreateObject("Shown")->AddComponent<FooterBarEmotesBadge>();
  engine::GameObject* hiddenGo = CreateObject("Hidden");
  hiddenGo->SetActive(false);
  // The constructor does the listing, so a badge counts even if its object was inactive from the
  // start.
  auto* hidden = hiddenGo->AddComponent<FooterBarEmotesBadge>();
  engine::GameObject* gone = CreateObject("Gone");
  gone->AddComponent<FooterBarEmotesBadge>();
  engine::GameObject* later = CreateObject("Later");
  later->AddComponent<FooterBarEmotesBadge>();
  engine::Object::DestroyImmediate(gone);
  engine::Object::Destroy(later);  // still there until the frame ends
  // Shown, hidden and later make 3; leaving out the inactive one makes 2.
  EXPECT_EQ(FooterBarEmotesBadge::Find(true).size(), 3u);
  EXPECT_EQ(FooterBarEmotesBadge::Find(false).size(), 2u);
  // Ending the frame carries out the pending Destroy.
  Step();
  EXPECT_EQ(FooterBarEmotesBadge::Find(true), (std::vector<FooterBarEmotesBadge*>{shown, hidden}));
  EXPECT_EQ(FooterBarEmotesBadge::Find(false), (std::vector<FooterBarEmotesBadge*>{shown}));
}

}  // namespace footer_emotes_badge_test
