// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Formatting and line breaking shared by the bitmap-font and window-font text, apart from any
// drawing so that the breaks can be checked directly.

#include <cstdarg>
#include <cstddef>
#include <string>
#include <vector>

class GFont;

// Formatted texts are cut to fit a buffer of this size, terminator included.
constexpr int kTextBufferSize = 256;

std::string FormatTextLine(const char* fmt, va_list ap) __attribute__((format(printf, 1, 0)));

// End (exclusive) of a wrapped line that starts at `start` when the characters before `fitEnd`
// fit. The line ends before the last space at or after the start, so that a word that does not
// fit moves whole to the next line; a line with no such space breaks after the last character
// that fits, and never holds less than one character.
size_t WordBreakEnd(const std::string& text, size_t start, size_t fitEnd);

// Lines of a bitmap-font text wrapped into a box sw screen pixels wide.
std::vector<std::string> WrapFontText(const GFont& font, const std::string& text, int sw);

// Screen width of a bitmap-font text on one line, as it is drawn.
int FontTextWidth(const GFont& font, const std::string& text);

// Screen distance from one line of a bitmap-font text to the next.
float FontLinePitch(const GFont& font);

// Lines of a monospaced text with room for perLine characters a line.
std::vector<std::string> WrapFixedText(const std::string& text, int perLine);
