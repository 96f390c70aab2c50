#include "engine/DataPath.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <unordered_map>
#include <vector>

namespace {

std::unordered_map<std::string, std::string> gCache;

bool Exists(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

std::vector<std::string> SplitComponents(const std::string& path) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : path) {
    if (c == '/') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

// The entry of dir whose name equals name without regard to case, or "" when none does.
std::string FindFolded(const std::string& dir, const std::string& name) {
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return "";
  std::string found;
  while (dirent* e = readdir(d)) {
    if (strcasecmp(e->d_name, name.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}

}  // namespace

void ClearDataPathCache() { gCache.clear(); }

std::string ResolveDataPath(const std::string& path) {
  if (path.empty() || Exists(path)) return path;
  if (auto it = gCache.find(path); it != gCache.end()) return it->second;

  std::vector<std::string> parts = SplitComponents(path);
  // Only paths inside the data folder are matched loosely.
  if (path[0] == '/' || parts.empty() || strcasecmp(parts[0].c_str(), "data") != 0) return path;

  std::string cur;
  for (const std::string& part : parts) {
    if (part == "." || part == "..") return path;
    std::string next = cur.empty() ? part : cur + "/" + part;
    if (!Exists(next)) {
      std::string folded = FindFolded(cur, part);
      if (folded.empty()) return path;
      next = cur.empty() ? folded : cur + "/" + folded;
    }
    cur = next;
  }
  std::fprintf(stderr, "bogrin: \"%s\" found as \"%s\"\n", path.c_str(), cur.c_str());
  gCache[path] = cur;
  return cur;
}
