// Placeholder until the bitmap-font work lands: the font is empty and draws nothing.
#include "graphics/GFont.h"

#include <cstdarg>

#include "engine/GameEngine.h"

GFont::GFont(const char*, float sscale) : scale(sscale) {}
int GFont::GetWSpace(char) const { return 0; }
bool GFont::HasGlyph(char) const { return false; }
bool GFont::IsEmpty() const { return true; }
void ModifyMidString(GameEngine*, char) {}
void GameEngine::SelectFont(GFont* font) { curFont = font; }
void GameEngine::DrawTextA(float, float, const char*, ...) {}
void GameEngine::DrawTextBox(float, float, int, int, const char*, ...) {}
