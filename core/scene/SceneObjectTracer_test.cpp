/*
 * Checks the exact text built for each lifecycle step and that nothing reaches the log. A
 * recording subclass calls the real step first and then copies the line, because the next step
 * overwrites it.
 */
#include "core/scene/SceneObjectTracer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/EngineFixture.h"

namespace {

// Records the line after each step, as the tracer holds only the last one.
class TracerSteps : public SceneObjectTracer {
 public:
  std::vector<std::string> lines;
  void Awake() override {
    SceneObjectTracer::Awake();
    lines.push_back(sb);
  }
  void OnEnable() override {
    SceneObjectTracer::OnEnable();
    lines.push_back(sb);
  }
  void OnDisable() override {
    SceneObjectTracer::OnDisable();
    lines.push_back(sb);
  }
};

class SceneObjectTracerTest : public EngineFixture {};

TEST_F(SceneObjectTracerTest, BuildsAColouredLinePerLifecycleStep) {
  engine::GameObject* object = CreateObject("Stadium");
  // Adding the component to an inactive object holds back Awake, so the colour can be set before
  // the first line is built.
  object->SetActive(false);
  auto* tracer = object->AddComponent<TracerSteps>();
  tracer->logColor = engine::Color(1.0f, 0.5f, 0.0f, 1.0f);
  object->SetActive(true);
  object->SetActive(false);
  EXPECT_EQ(tracer->lines, (std::vector<std::string>{"<color=#FF8000FF>Stadium:Awake</color>",
                                                     "<color=#FF8000FF>Stadium:OnEnable</color>",
                                                     "<color=#FF8000FF>Stadium:OnDisable</color>"}));
  EXPECT_EQ(log().entries().size(), 0u) << "the line is kept, never written";
}

TEST_F(SceneObjectTracerTest, TheDefaultColourIsOpaqueBlack) {
  auto* tracer = CreateObject("Goal")->AddComponent<SceneObjectTracer>();
  // The object is active, so Awake and OnEnable have both run by now and only the later line
  // remains.
  EXPECT_EQ(tracer->sb, "<color=#000000FF>Goal:OnEnable</color>");
}

}  // namespace
