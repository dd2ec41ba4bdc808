/*
 * Sends toasts through the root's static calls and follows the component frame by frame, reading
 * the label, the queue count, the clip being played and the active flag. The cases cover repeated
 * ids, the length at which the slow clip takes over, colours and outline from toast to toast, and
 * a switch-off in mid-show. Starting and removing a toast take separate updates, so the number of
 * steps between calls matters.
 */
#include "ui/panels/UIToastItem.h"

#include <string>

#include <gtest/gtest.h>

#include "testing/ui/SystemPanelsTestScene.h"
#include "ui/UIRoot.h"

namespace {

class UIToastItemTest : public SystemPanelsTest {
 protected:
  void SetUp() override {
    SystemPanelsTest::SetUp();
    toast = UIRoot::Instance()->toastItem->GetComponent<UIToastItem>();
    ASSERT_NE(toast, nullptr);
  }
  engine::Animation* Clips() const { return toast->animator.get(); }
  UIToastItem* toast = nullptr;
};

TEST_F(UIToastItemTest, ASecondToastOfOneIdWhileTheFirstIsQueuedShowsOnce) {
  UIRoot::ShowToast("toast_a", "first");
  UIRoot::ShowToast("toast_a", "again");
  UIRoot::ShowToast("", "no id");
  // The repeated id and the empty id were both turned away.
  EXPECT_EQ(toast->QueuedCount(), 1u);
  Step();
  EXPECT_EQ(driver->TextOf("ToastItem/Text"), "first");
  UIRoot::ShowToast("toast_a", "while showing");
  // The toast on screen still counts as queued, so its id is refused.
  EXPECT_EQ(toast->QueuedCount(), 1u);

  StepSeconds(3.0);
  EXPECT_FALSE(toast->gameObject()->activeSelf()) << "the queue ran dry";
  // Gone from the queue: the same id may come again.
  UIRoot::ShowToast("toast_a", "later");
  EXPECT_EQ(toast->QueuedCount(), 1u);
}

TEST_F(UIToastItemTest, SixtyCharactersTakeTheSlowClip) {
  struct Case {
    size_t length;
    const char* clip;
  };
  for (const Case& c : {Case{59, UIToastItem::SHOW_ANIM}, Case{60, UIToastItem::SHOWSLOW_ANIM}}) {
    SCOPED_TRACE(c.length);
    UIRoot::ShowToast("len" + std::to_string(c.length), std::string(c.length, 'x'));
    Step();
    ASSERT_NE(Clips(), nullptr);
    EXPECT_TRUE(Clips()->IsPlaying(c.clip));
    // Long enough for either clip to end, so the next toast starts from an empty queue.
    StepSeconds(4.0);
  }
  // Counted as the phone counts: "é" is one unit, so 59 of them stay quick.
  std::string accented;
  // Each "é" is two bytes in UTF-8: 59 of them make 118 bytes, which would be slow if bytes were
  // counted.
  for (int i = 0; i < 59; ++i) accented += "\xC3\xA9";
  UIRoot::ShowToast("accented", accented);
  Step();
  EXPECT_TRUE(Clips()->IsPlaying(UIToastItem::SHOW_ANIM));
}

TEST_F(UIToastItemTest, OneAfterAnotherWithTheirColoursAndOutline) {
  const engine::Color red{1, 0, 0, 1};
  const engine::Color blue{0, 0, 1, 1};
  UIRoot::ShowToast("one", red, "first");
  UIRoot::ShowToast("two", red, blue, "");  // an empty text is the id's text
  Step();
  EXPECT_EQ(toast->textShower->color(), red);
  EXPECT_FALSE(toast->textOutline->enabled());
  int32_t frames = 0;
  while (!Clips()->IsPlaying(UIToastItem::HIDE_ANIM) && frames++ < 300) Step();
  // The hide clip does not clear the label.
  EXPECT_EQ(driver->TextOf("ToastItem/Text"), "first");
  // The next toast starts on the frame after the hide clip started.
  Step();
  EXPECT_EQ(driver->TextOf("ToastItem/Text"), "two");
  EXPECT_TRUE(toast->textOutline->enabled());
  EXPECT_EQ(toast->textOutline->effectColor, blue);
}

TEST_F(UIToastItemTest, SwitchedOffWhileShowingDropsTheQueue) {
  UIRoot::ShowToast("one", "first");
  UIRoot::ShowToast("two", "second");
  // This step puts the first toast on screen; without it the switch-off would leave the queue as
  // it is.
  Step();
  toast->gameObject()->SetActive(false);
  EXPECT_EQ(toast->QueuedCount(), 0u);
  EXPECT_FALSE(toast->isShowingToast());
  EXPECT_TRUE(Clips()->IsPlaying(UIToastItem::HIDE_ANIM));
}

}  // namespace
