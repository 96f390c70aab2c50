// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The voice settings shared by effect layers and music instruments.

#include "SourceText.h"
#include "Voice.h"

// Applies one "key values..." line to the voice. False when the key is not a voice key.
bool ApplyVoiceKey(const SourceText& source, const SourceLine& line, Voice& voice);

// Rejects a line with fewer or more values than its key takes.
void ExpectValues(const SourceText& source, const SourceLine& line, size_t least, size_t most);
