// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program: options, start-up, the frame loop and shutdown. main() only calls this.

int BogrinMain(int argc, char** argv);
