#pragma once
// Previews an emote before it is bought.

#include <cstdint>
#include <functional>
#include <string>

#include "ui/shell/UIDynamicPanel.h"

class UIEmotePreviewPanel : public UIDynamic::UIDynamicPanel {
 public:
  void Setup(const std::string& emote, std::function<void()> onContinue, const std::string& continueText) {
    emoteToPreview = emote;
    callback = std::move(onContinue);
    continueTextId = continueText;
  }
  std::string emoteToPreview;
  std::function<void()> callback;
  std::string continueTextId;
};
