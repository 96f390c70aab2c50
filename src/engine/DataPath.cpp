// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/DataPath.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/Notice.h"

namespace {

std::unordered_map<std::string, std::string> gCache;
// Said once per file found and run, however it was spelt and whatever the cache forgets.
std::set<std::string> gToldFound;

bool Exists(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

bool IsFolder(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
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

// The entry of dir whose name equals name without regard to case, or "" when none does. The
// name itself does not count: when it is there but stat fails (a link to nothing), no other
// spelling is the file meant.
std::string FindFolded(const std::string& dir, const std::string& name) {
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return "";
  std::string found;
  while (dirent* e = readdir(d)) {
    if (name == e->d_name) {
      found.clear();
      break;
    }
    if (found.empty() && strcasecmp(e->d_name, name.c_str()) == 0) {
      found = e->d_name;
    }
  }
  closedir(d);
  return found;
}

}  // namespace

void ClearDataPathCache() { gCache.clear(); }

bool DataFolderPresent() { return IsFolder(ResolveDataPath("data/klevel")); }

std::string FileProblem(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    struct stat link;
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) return "it is a link to nothing";
    if (errno == ENOENT) return "no such file";
    return std::strerror(errno);
  }
  if (S_ISDIR(st.st_mode)) return "it is a folder";
  if (!S_ISREG(st.st_mode)) return "it is not a plain file";
  return "";
}

std::string ResolveDataPath(const std::string& path) {
  if (path.empty() || Exists(path)) return path;
  if (auto it = gCache.find(path); it != gCache.end()) return it->second;

  std::vector<std::string> parts = SplitComponents(path);
  // Only paths inside the data folder are matched loosely.
  if (path[0] == '/' || parts.empty() || strcasecmp(parts[0].c_str(), "data") != 0) return path;

  std::string cur;
  bool nameFolded = false;
  for (const std::string& part : parts) {
    if (part == "." || part == "..") return path;
    std::string next = cur.empty() ? part : cur + "/" + part;
    nameFolded = false;
    if (!Exists(next)) {
      std::string folded = FindFolded(cur, part);
      if (folded.empty()) return path;
      next = cur.empty() ? folded : cur + "/" + folded;
      nameFolded = true;
    }
    cur = next;
  }
  if (nameFolded && !IsFolder(cur) && gToldFound.insert(cur).second) {
    // The names may come from a level file.
    std::fprintf(stderr, "bogrin: \"%s\" found as \"%s\"\n", EscapeNoticeText(path).c_str(),
                 EscapeNoticeText(cur).c_str());
  }
  gCache[path] = cur;
  return cur;
}
