// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rain every level owns: drops spawned across the view, falling until they hit ground;
// none falls where a solid tile above roofs the spot over.
// Each frame the level moves it to the camera, updates it against the collision layer and
// draws it.

class GameEngine;
class ImgParticleSystem;

// A new rain emitter, already running. The caller owns it.
ImgParticleSystem* CreateRain(GameEngine* gEngine);
