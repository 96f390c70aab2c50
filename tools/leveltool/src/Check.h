// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The level checks: a table of named rules run over one level in the context of its world.
// Each finding names the file, the cell or object, and the rule.

#include <string>
#include <vector>

#include "LevelGrid.h"
#include "Placed.h"
#include "SheetInfo.h"
#include "World.h"

enum class Severity { Error, Warning };

struct Finding {
  Severity severity;
  std::string rule;
  std::string where;
  std::string what;
};

struct CheckContext {
  std::string path;
  std::string base;  // the file name without folder and extension
  const LevelFile& f;
  World& world;
  LevelGrid grid;  // with the stone blocks where they come to rest
  std::vector<Placed> placed;
  std::vector<SheetInfo> sheets;
  std::vector<Finding> findings;
  const char* rule = "";

  CheckContext(std::string path, const LevelFile& f, World& world);
  void Error(const std::string& where, const std::string& what) {
    findings.push_back({Severity::Error, rule, where, what});
  }
  void Warn(const std::string& where, const std::string& what) {
    findings.push_back({Severity::Warning, rule, where, what});
  }
};

struct Rule {
  const char* id;
  void (*run)(CheckContext&);
};

// Every rule in the order they run.
const std::vector<Rule>& CheckRules();

// Runs every rule; the findings come back in rule order.
std::vector<Finding> CheckLevel(const std::string& path, const LevelFile& level, World& world);
// The checks of the world as a whole (story order, counts over all levels).
std::vector<Finding> CheckWorld(World& world);

std::string FormatFinding(const std::string& path, const Finding& f);

// Helpers shared by the rule files.
std::string CellWhere(int c, int r);
std::string Columns(int from, int to);
