/*
 * Turns one command-line argument into the level files to read. forEachLevelFile passes a plain
 * file or "-" straight to `file`, and hands a folder to walkFolder. walkFolder lists the folder,
 * sorts its entries by name, skips names starting with '.', and recurses into each subfolder
 * before going on to the next entry. isLevelFileName decides by extension alone which regular
 * files, and which dangling links, inside folders are reported.
 */
#include "app/level_files.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "characters/ascii_case.h"
#include "platform/file_api.h"
#include "platform/folder_listing.h"

namespace mirrorix::internal {

namespace {

void walkFolder(const std::string& folder, const std::function<void(const std::string&)>& file,
                const std::function<void(const std::string&, uint32_t)>& unreadable) {
  std::vector<platform::FolderEntry> entries;
  if (!platform::listFolder(folder.c_str(), entries)) {
    unreadable(folder, platform::getLastError());
    return;
  }
  std::sort(entries.begin(), entries.end(),
            [](const platform::FolderEntry& a, const platform::FolderEntry& b) { return a.name < b.name; });
  for (const platform::FolderEntry& entry : entries) {
    if (entry.name.starts_with('.')) continue;
    const std::string path = folder + "/" + entry.name;
    switch (entry.kind) {
      case platform::EntryKind::folder: walkFolder(path, file, unreadable); break;
      case platform::EntryKind::regularFile:
        if (isLevelFileName(entry.name)) file(path);
        break;
      case platform::EntryKind::missing:
        if (isLevelFileName(entry.name)) unreadable(path, ENOENT);  // a link whose target is gone
        break;
      case platform::EntryKind::other: break;
    }
  }
}

}  // namespace

bool isLevelFileName(std::string_view name) {
  if (name.size() < 4) return false;
  // Only the last four bytes are compared, lowercased, so "a.TXT" matches while a name of three
  // bytes such as "sok" never does.
  std::string extension(name.substr(name.size() - 4));
  for (char& ch : extension) ch = toLowerAscii(ch);
  return extension == ".txt" || extension == ".sok" || extension == ".xsb";
}

void forEachLevelFile(const std::string& argument, const std::function<void(const std::string&)>& file,
                      const std::function<void(const std::string&, uint32_t)>& unreadable) {
  // "-" is tested first so that standard input is never looked up on disk as a folder.
  if (argument != "-" && platform::isFolder(argument.c_str())) {
    walkFolder(argument, file, unreadable);
  } else {
    file(argument);
  }
}

}  // namespace mirrorix::internal
