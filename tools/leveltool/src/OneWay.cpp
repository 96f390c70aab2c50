// SPDX-License-Identifier: GPL-3.0-or-later
#include "OneWay.h"

#include <map>

#include "engine/Notice.h"
#include "world/TokenReader.h"

// Turns pairs of S and E records into rectangles. OneWayAreas first gathers the corners by number,
// then builds an area from each complete pair and reports the rest as faults, if the caller passed
// a list for them.
std::string OneWayStartName(int number) { return FormatText("S%d", number); }
std::string OneWayEndName(int number) { return FormatText("E%d", number); }

std::vector<OneWayArea> OneWayAreas(const std::vector<Placed>& placed, std::vector<OneWayFault>* faults) {
  struct Corners {
    const Placed* start = nullptr;
    const Placed* end = nullptr;
  };
  std::map<int, Corners> byNumber;
  auto fault = [&](const Placed& p, const std::string& what) {
    if (faults) faults->push_back({p.where, what});
  };
  for (const Placed& p : placed) {
    if (!p.oneWay) continue;
    const std::string& name = p.def->name;
    int number = 0;
    // The digits test comes before ParseInt so that signs and trailing letters are refused. "S01"
    // and "S1" both give number 1 and so count as the same record.
    const bool named = name.size() > 1 && (name[0] == 'S' || name[0] == 'E') &&
                       name.find_first_not_of("0123456789", 1) == std::string::npos &&
                       ParseInt(name.substr(1), &number);
    if (!named) {
      fault(p, "a one-way record is named S or E and a number (\"S1\", \"E1\")");
      continue;
    }
    const Placed*& slot = name[0] == 'S' ? byNumber[number].start : byNumber[number].end;
    // The first record keeps the corner; later ones are only reported.
    if (slot) {
      fault(p, "a second one-way record of this name");
      continue;
    }
    slot = &p;
  }
  std::vector<OneWayArea> out;
  for (const auto& [number, c] : byNumber) {
    if (!c.start || !c.end) {
      fault(c.start ? *c.start : *c.end,
            FormatText("one-way area %d has no %s corner", number, c.start ? "end" : "start"));
      continue;
    }
    const OneWayArea a{number, c.start->record.x, c.start->record.y, c.end->record.x, c.end->record.y};
    // Start (128, 64) with end (128, 256) has no width, so it is a fault and not an empty area.
    if (a.right <= a.left || a.bottom <= a.top) {
      fault(*c.start, FormatText("one-way area %d's end corner is not below and right of its start", number));
      continue;
    }
    out.push_back(a);
  }
  return out;
}
