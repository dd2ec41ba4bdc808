#pragma once
// Explains the club types; opened from the create tab.

#include "ui/shell/UIDynamicPopup.h"

class UIClubTypePopup : public UIDynamic::UIDynamicPopup {
 public:
  void Show() override;
  void Hide(bool animate) override;
};
