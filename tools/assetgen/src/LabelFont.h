// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A tiny built-in 3 x 5 pixel font for the contact sheet's labels. Lower case is drawn as
// upper case; characters it lacks are drawn as a small box.

#include <string>

#include "Canvas.h"

constexpr int kLabelAdvance = 4;  // pixels per character, gap included
constexpr int kLabelHeight = 5;

void DrawLabel(Canvas& canvas, int x, int y, const std::string& text, Rgba colour, int scale = 1);
int LabelWidth(const std::string& text, int scale = 1);
