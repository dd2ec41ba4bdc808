/*
 * Builds a small interface shell in SetUp and keeps pointers to its parts for the test body.
 * Pages, popups and both managers are made on inactive objects; the managers get their references
 * first and are switched on last, so their activation finds everything in place. Dynamic elements
 * come from JSON: ElementTemplate composes the data, MemoryElementsDatabase wraps it as templates,
 * and database_ carries them to the dynamic manager. Once SetUp has run, a test steps frames, acts
 * through driver_ and looks up pages and popups by name.
 */
#pragma once
// Test scene of the interface shell: a screen canvas with the shared popup
// stack, the game's page manager with named pages and popups under its
// pages root, the dynamic manager with its parent, and the game clock.
// Used by the shell's tests only.

#include <map>
#include <memory>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "core/TimeManager.h"
#include "core/TimeSource.h"
#include "engine/GameObject.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"
#include "testing/PageDriver.h"
#include "ui/shell/UICorvell.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIMediator.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"

// Templates kept in memory, by name.
class MemoryElementsDatabase : public UIDynamic::IUIElementsDatabase {
 public:
  void Add(const std::string& name, nlohmann::json data, bool initializeOnStart = false) {
    // Adding a name again replaces its template, but a second start-up request would list the name
    // twice in startUp_.
    templates_[name] = std::make_shared<engine::Template>(name, "memory/" + name, std::move(data));
    if (initializeOnStart) startUp_.push_back(name);
  }
  std::shared_ptr<engine::Template> Get(const std::string& name) const override {
    // An unknown name gives null; find leaves the map as it is, which the const method requires.
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second;
  }
  std::vector<std::string> GetElementsToInizializeOnStart() const override { return startUp_; }

 private:
  std::map<std::string, std::shared_ptr<engine::Template>> templates_;
  std::vector<std::string> startUp_;
};

// A template of a dynamic element of `type` named `name`, with a canvas and,
// when `animated`, the popup animator.
inline nlohmann::json ElementTemplate(const std::string& name, const std::string& type, bool animated = true,
                                      bool withCanvas = true) {
  nlohmann::json components = nlohmann::json::array();
  components.push_back({{"type", "RectTransform"},
                        {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}});
  // The defaults give four components: RectTransform, Canvas, Animator and `type`. With both flags
  // false just RectTransform and `type` remain.
  if (withCanvas) components.push_back({{"type", "Canvas"}});
  // Made an object explicitly: a default json value is null, and an element that is not animated
  // would then carry null fields.
  nlohmann::json fields = nlohmann::json::object();
  if (animated) {
    components.push_back({{"type", "Animator"}, {"fields", {{"controller", "Popup"}}}});
    // The reference names the template's own object, so the element's anim field points at the
    // Animator added just above.
    fields["anim"] = {{"ref", name}, {"component", "Animator"}};
  }
  components.push_back({{"type", type}, {"fields", fields}});
  return {{"name", name}, {"components", components}};
}

class UIShellTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    clock_ = TimeManager::Instance();
    canvas_ = engine::ui::testsupport::MakeCanvas(800, 600);
    mediator_ = CreateObject("UIMediator")->AddComponent<UIMediator>();

    engine::GameObject* managerObject = CreateObject("UIManager");
    // Kept inactive until corvell_ has its pages root and mediator; the dynamic manager below
    // follows the same order.
    managerObject->SetActive(false);
    pagesRoot_ = CreateObject("Pages", canvas_.go);
    // Needs pagesRoot_, since AddPage and AddPopup parent their objects to it.
    for (const char* name : {"MainPage", "ShopPage", "OptionsPage"}) AddPage(name);
    for (const char* name : {"RatePopup", "InfoPopup", "QuitPopup"}) AddPopup(name);
    corvell_ = managerObject->AddComponent<UICorvell>();
    corvell_->pagesRoot = pagesRoot_;
    corvell_->uiMediator = mediator_;

    engine::GameObject* dynamicObject = CreateObject("UIDynamicManager");
    dynamicObject->SetActive(false);
    dynamicParent_ = CreateObject("Dynamic", canvas_.go);
    dynamic_ = dynamicObject->AddComponent<UIDynamic::UIDynamicManager>();
    dynamic_->uiParent = dynamicParent_;
    dynamic_->uiMediator = mediator_;
    // Handed over before activation; without a database of the test's own, SetDatabase is not
    // called.
    if (database_) dynamic_->SetDatabase(database_);

    managerObject->SetActive(true);
    dynamicObject->SetActive(true);
    driver_ = std::make_unique<PageDriver>(harness());
    // One frame runs with both managers active before the test body begins.
    Step();
  }

  // Subclasses that need templates of their own fill this before SetUp.
  std::shared_ptr<MemoryElementsDatabase> database_;

  void AddPage(const std::string& name) {
    engine::GameObject* go = CreateObject(name, pagesRoot_);
    // Pages and popups start hidden; showing one is left to the test.
    go->SetActive(false);
    pages_[name] = go->AddComponent<UIPage>();
  }
  void AddPopup(const std::string& name) {
    engine::GameObject* go = CreateObject(name, pagesRoot_);
    go->SetActive(false);
    popups_[name] = go->AddComponent<UIPopup>();
  }

  TimeSource* master() { return clock_->MasterSource(); }
  // at() throws for a name SetUp or the test has not added, so a misspelt name fails at once and
  // does not yield null.
  UIPopup* popup(const std::string& name) { return popups_.at(name); }
  UIPage* page(const std::string& name) { return pages_.at(name); }

  // Steps until the element's exit has ended (bounded).
  void StepUntilHidden(UIDynamic::UIElement* element, int32_t maxFrames = 120) {
    // Returns at once for a null element or one without a canvas. Running out of frames is not
    // reported, so a test that depends on the exit must check the canvas afterwards.
    for (int32_t i = 0; i < maxFrames && element != nullptr && element->canvas && element->canvas->enabled(); ++i) Step();
  }

  TimeManager* clock_ = nullptr;
  engine::ui::testsupport::TestCanvas canvas_;
  UIMediator* mediator_ = nullptr;
  UICorvell* corvell_ = nullptr;
  UIDynamic::UIDynamicManager* dynamic_ = nullptr;
  engine::GameObject* pagesRoot_ = nullptr;
  engine::GameObject* dynamicParent_ = nullptr;
  std::map<std::string, UIPage*> pages_;
  std::map<std::string, UIPopup*> popups_;
  std::unique_ptr<PageDriver> driver_;
};
