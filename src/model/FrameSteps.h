#pragma once

#include <cstdint>
#include <optional>

// Where the frame-stepping commands go from the frame shown, in an animation
// whose frames run from 0 to `last`. Each answers no frame where it cannot
// act, which is when its command shows disabled.
namespace frame_steps {

enum class Step { First, Previous, Next, Last };

// A frame shown past the last one (which only an edit that shortened the
// animation leaves behind) steps back into it.
std::optional<std::int32_t> Target(Step step, std::int32_t shown, std::int32_t last);

}  // namespace frame_steps
