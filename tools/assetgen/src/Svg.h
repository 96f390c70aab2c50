// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture as a scalable icon: one square per pixel (runs of one colour along a row joined
// into one rectangle), with crisp edges, so it scales as the pixel art it is.

#include <string>

#include "Canvas.h"

std::string SvgText(const Canvas& canvas);
