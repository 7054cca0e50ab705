#pragma once

#include <vector>

#include "model/CBezierPath.h"

// A drawing's paths with the same points and styles and nothing selected or
// grabbed: what a new keyframe, a kept computed frame or a mask made on
// another thread takes from the drawing it copies.
std::vector<CBezierPath> UnselectedCopy(const std::vector<CBezierPath>& drawing);
