/*
 * Turns the user's answer into leave to go on, asking and saving only through the given callbacks.
 */
#include "app/SaveModified.h"

bool SaveModified(bool modified, const std::function<SaveAnswer()>& ask, const std::function<bool()>& save) {
  if (!modified) return true;
  switch (ask()) {
    case SaveAnswer::Yes:
      return save();
    case SaveAnswer::No:
      return true;
    case SaveAnswer::Cancel:
      break;
  }
  return false;
}
