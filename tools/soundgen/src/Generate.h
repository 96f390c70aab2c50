// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns one source into its data file: "*.sfx" into a WAV, "*.score" into an OGG.

#include <string>

// Throws SourceError for a faulty source, std::runtime_error for anything else.
void Generate(const std::string& source, const std::string& output);
