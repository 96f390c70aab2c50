// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/GMusic.h"

#include <SDL_mixer.h>

#include "audio/MixerState.h"
#include "engine/DataPath.h"
#include "engine/Notice.h"

BOOL GMusic::musicOn = 1;

GMusic::GMusic(const char* path) : filename(path ? path : "") {
  if (!path || !MixerOpen()) return;
  data = Mix_LoadMUS(ResolveDataPath(filename).c_str());
  if (!data) ShowNotice(FormatText("Could not load music \"%s\"", filename.c_str()));
}

GMusic::~GMusic() {
  // Freeing the stream that plays halts it first; safe with the mixer closed too.
  if (data) Mix_FreeMusic(data);
}
