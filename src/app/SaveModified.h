#pragma once

#include <functional>

// The answers to "save the changes?".
enum class SaveAnswer { Yes, No, Cancel };

// Decides whether a modified document may be replaced or closed. An
// unmodified document may, without asking. Otherwise the user is asked: Yes
// saves and goes on only if the save succeeds, No discards, Cancel stops.
bool SaveModified(bool modified, const std::function<SaveAnswer()>& ask, const std::function<bool()>& save);
