// SPDX-License-Identifier: GPL-3.0-or-later
#include "Placed.h"

#include <algorithm>

#include "OneWay.h"
#include "engine/Notice.h"

std::vector<Placed> ListPlaced(const LevelFile& f, int treePictureHeight) {
  std::vector<Placed> out;
  for (size_t i = 0; i < f.placements.size(); ++i) {
    const LevelPlacement& p = f.placements[i];
    Placed e;
    e.index = static_cast<int>(i);
    e.def = &f.definitions[p.definition];
    // Kept far from the int limits, so boxes can be worked out; such a place is off the map.
    e.record = {std::clamp(p.x, -kMaxRecordReach, kMaxRecordReach),
                std::clamp(p.y, -kMaxRecordReach, kMaxRecordReach)};
    e.entity = e.def->kind == kKindEntity;
    e.start = e.def->kind == kKindTesting && e.def->name == kStartLocation;
    e.trigger = e.def->kind == kKindTrigger;
    e.oneWay = e.def->kind == kKindOneWay;
    if (e.entity) e.parsed = ParseEntityName(e.def->name);
    e.sprite = e.record;
    if (e.Known()) {
      e.sprite = SpriteOfRecord(e.Kind(), e.record);
      e.height = DrawnHeight(e.Kind(), treePictureHeight);
    }
    e.where = FormatText("placement %zu \"%s\" at (%d, %d)", i, e.def->name.c_str(), p.x, p.y);
    // A map draws a trigger as one rectangle; its corners are records the author never named.
    if (e.trigger) {
      e.where = FormatText("trigger %d's %s corner at (%d, %d)", e.def->triggerNum,
                           e.def->triggerStart ? "top-left" : "bottom-right", p.x, p.y);
    }
    const std::string& name = e.def->name;
    if (e.oneWay && name.size() > 1 && (name[0] == 'S' || name[0] == 'E')) {
      e.where = FormatText("one-way area %s's %s corner at (%d, %d)", name.substr(1).c_str(),
                           name[0] == 'S' ? "top-left" : "bottom-right", p.x, p.y);
    }
    out.push_back(std::move(e));
  }
  return out;
}
