#pragma once

#include <vector>

#include "app/RecoveryOffer.h"

class QWidget;

// The question at start when autosaves of programs that ended without
// saving were found: each one's name, time and thumbnail, with 復元, 破棄
// and 後で (also Esc and the close button).
class CRecoveryDialog {
 public:
  static RecoveryAnswer Ask(QWidget* parent, const std::vector<RecoveryOffer>& offers);
};
