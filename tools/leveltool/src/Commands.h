// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The level tool's command line: argv as main gets it, the exit status back.

int RunLevelTool(int argc, char** argv);
