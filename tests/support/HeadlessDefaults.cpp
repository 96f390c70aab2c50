// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into the tests that open an OpenGL context or the audio device. Mesa's and SDL's
// own allocations (often in modules unloaded before the report) would drown the leak checker.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
