// SPDX-License-Identifier: MIT
// Files in the current directory whose names are near the data file's.
#include "near_name.h"

#include <dirent.h>
#include <sys/stat.h>

namespace density_report {

namespace {

char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameInAnyCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerCase(a[i]) != lowerCase(b[i])) {
      return false;
    }
  }
  return true;
}

std::string_view stemOf(std::string_view name) { return name.substr(0, name.find('.')); }

// Returns true when the directory entry `entry` is a directory, which no fix may move over the
// data file.
bool isDirectory(const dirent& entry) {
  if (entry.d_type != DT_UNKNOWN) {
    return entry.d_type == DT_DIR;
  }
  struct stat status {};
  return stat(entry.d_name, &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

bool isNearName(std::string_view name, std::string_view wanted) {
  if (name == wanted) {
    return false;
  }
  if (name.size() > wanted.size() && sameInAnyCase(name.substr(0, wanted.size()), wanted) &&
      name[wanted.size()] == '.') {
    return true;  // a further extension
  }
  return sameInAnyCase(stemOf(name), stemOf(wanted));  // another case or another extension
}

NearName findNearName(std::string_view wanted) {
  NearName near{{}, false};
  DIR* const directory = opendir(".");
  if (directory == nullptr) {
    return near;
  }
  while (const dirent* entry = readdir(directory)) {
    const std::string_view name = entry->d_name;
    if (isNearName(name, wanted) && (near.name.empty() || name < near.name) &&
        !isDirectory(*entry)) {
      near.name = name;
    }
  }
  closedir(directory);
  const std::string_view gz = ".gz";
  near.compressed = near.name.size() == wanted.size() + gz.size() &&
                    near.name.compare(wanted.size(), gz.size(), gz) == 0 &&
                    near.name.compare(0, wanted.size(), wanted) == 0;
  return near;
}

}  // namespace density_report
