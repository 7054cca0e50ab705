#pragma once

#include <QString>

// The canvas scale as the status bar shows it: "100%", "141%", "70.7%".
namespace zoom_text {

// Whole percents from 100 % up; below, three significant digits, so that
// the small steps (12.5 %, 6.25 %) stay told apart.
QString Percent(double scale);

}  // namespace zoom_text
