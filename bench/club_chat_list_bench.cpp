// The club chat's list while it scrolls: a frame with 500 items against one
// with 10 (the view is short enough for both to scroll). Only the items in
// view have views, each measured once, so the longer list should cost about
// the same (aim: at most 1.2x).

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "clubs/CorvellClubChatManager.h"
#include "clubs/chat/BaseData.h"
#include "clubs/chat/ClubChatListAdapter.h"
#include "clubs/chat/UIClubChatTab.h"
#include "clubs/chat/WSChatConnection.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/UITestSupport.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"

namespace {

// Builds a club chat tab over a message history of a chosen length and times one scrolled frame of
// it. The constructor fills the chat manager before it loads and shows the tab, so OnShow meets
// the full history. The benchmark then moves the list a fixed distance per iteration and steps the
// engine.
struct ClubChatListBench {
  EngineHarness harness;
  engine::ui::testsupport::TestCanvas canvas = engine::ui::testsupport::MakeCanvas(1080, 1080);
  ClubChatListAdapter* list = nullptr;

  explicit ClubChatListBench(int32_t count) {
    engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>();
    PlayerData::Instance()->userData.id = "u-me";
    CorvellClubChatManager* chat = CorvellClubChatManager::GetOrCreate(true);
    for (int32_t id = 1; id <= count; ++id) {
      // The test for own messages comes first: ids 1 to 6 give bo, ana, me, ana, bo, me, so 6 is
      // an own message although it is even.
      const std::string sender = id % 3 == 0 ? "u-me" : (id % 2 == 0 ? "u-ana" : "u-bo");
      const std::string text = "message " + std::to_string(id) + std::string(static_cast<size_t>(id % 7) * 12, 'x');
      // The 10-item run has no stickers, the 500-item run has 45.
      if (id % 11 == 0) {
        chat->GetMessages().push_back(std::make_shared<ChatStickerData>(25001, sender, id, false, sender == "u-me"));
      } else if (sender == "u-me") {
        chat->GetMessages().push_back(std::make_shared<ChatDataSentStandard>(text, id, sender, false, 0u));
      } else {
        chat->GetMessages().push_back(std::make_shared<ChatDataReceivedStandard>(text, id, sender, false, 0u));
      }
    }
    engine::GameObject* root = engine::Instantiate(engine::Template::Load("UIClubChatTab"), canvas.go);
    auto* tab = root->GetComponent<UIClubChatTab>();
    tab->pageRect = canvas.rect;
    tab->root = engine::ui::RectTransform::Of(root);
    list = root->GetComponentInChildren<ClubChatListAdapter>(true);
    tab->OnShow();
    // These frames run in the constructor, so the work that follows OnShow stays out of the timed
    // loop.
    for (int32_t i = 0; i < 3; ++i) harness.Step();
  }
};

void BM_ClubChatListScrollFrame(benchmark::State& state) {
  ClubChatListBench bench(static_cast<int32_t>(state.range(0)));
  ClubChatListAdapter* list = bench.list;
  if (list == nullptr) {
    state.SkipWithError("no chat list in the tab template");
    // The counters below the loop read the list, so a null one has to leave here.
    return;
  }
  float position = 0.0f, step = 60.0f;
  for (auto _ : state) {
    const float range = list->maxScrollPosition();
    position += step;
    // Turns round at either end by undoing the overshoot and stepping back: with a range of 1000,
    // 960 becomes 1020, then 900.
    if (position > range || position < 0.0f) {
      step = -step;
      position += 2 * step;
    }
    list->SetNormalizedOffset(range > 0.0f ? position / range : 0.0f);
    bench.harness.Step();
  }
  state.counters["items"] = static_cast<double>(state.range(0));
  state.counters["views"] = list->createdHoldersCount();
}
BENCHMARK(BM_ClubChatListScrollFrame)->Arg(10)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
