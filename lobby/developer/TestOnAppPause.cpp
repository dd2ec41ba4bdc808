/*
 * Destroys its object when developer tools are off, and otherwise keeps it across scene loads and
 * starts a fade on regained focus, provided a UIFader exists.
 */
#include "lobby/developer/TestOnAppPause.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistry.h"
#include "lobby/developer/DeveloperBuild.h"
#include "ui/shell/UIFader.h"

void TestOnAppPause::Awake() {
  if (!Development::toolsEnabled) {
    engine::Destroy(gameObject());
    return;
  }
  engine::DontDestroyOnLoad(gameObject());
}

void TestOnAppPause::OnApplicationFocus(bool hasFocus) {
  if (hasFocus && UIFader::Instance() != nullptr) UIFader::FadeToTransparent(0.3f, 0.0f);
}

ENGINE_REGISTER_TYPE(TestOnAppPause, engine::Component);
