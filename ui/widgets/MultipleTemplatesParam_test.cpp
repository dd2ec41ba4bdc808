/*
 * Tests InitIfNeeded on a real list adapter, first with usable templates and then with a flat
 * alternative and a thin own template. The steps build on each other, as the list keeps its
 * templates from one check to the next.
 */
#include "ui/widgets/MultipleTemplatesParam.h"

#include <gtest/gtest.h>

#include "testing/EngineFixture.h"
#include "ui/widgets/GenericListAdapter.h"

namespace {

class MultipleTemplatesParamTest : public EngineFixture {
 protected:
  // Builds an inactive object whose rectangle has the given size, to stand as a row template.
  engine::ui::RectTransform* Row(const char* name, engine::Vector2 size) {
    engine::GameObject* row = CreateObject(name);
    auto* rect = row->AddComponent<engine::ui::RectTransform>();
    rect->SetSizeDelta(size);
    row->SetActive(false);
    return rect;
  }
};

TEST_F(MultipleTemplatesParamTest, EveryRowTemplateNeedsAWidthAndAHeight) {
  engine::GameObject* listObject = CreateObject("ClubList");
  listObject->AddComponent<engine::ui::RectTransform>();
  auto* list = listObject->AddComponent<GenericListAdapter<MultipleTemplatesParam>>();
  list->itemTemplate = Row("MemberRow", {400, 80});
  // The empty reference stands for an alternative that is not set.
  list->parameters.alternativeTemplates = {Row("HeaderRow", {400, 40}), engine::Ref<engine::ui::RectTransform>()};
  EXPECT_TRUE(list->parameters.InitIfNeeded(*list)) << "an absent alternative is skipped";
  EXPECT_EQ(log().ErrorCount(), 0u);

  list->parameters.alternativeTemplates.push_back(Row("FlatRow", {400, 0}));
  EXPECT_FALSE(list->parameters.InitIfNeeded(*list));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "FlatRow has no width or height"));
  // FlatRow is still among the alternatives, so the log line is what shows that ThinRow was
  // examined too.
  list->itemTemplate = Row("ThinRow", {0, 80});
  EXPECT_FALSE(list->parameters.InitIfNeeded(*list));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "ThinRow has no width or height"));
}

}  // namespace
