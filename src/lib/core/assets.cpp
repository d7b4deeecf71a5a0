/*
 * Maps a request path to an embedded UI file by searching the generated table in order. It tries
 * the exact path first, then the folder's index, then "/index.html".
 */
#include "lib/core/assets.h"

#include <string>

namespace vantrel {

namespace {

const Asset* find(const AssetTable& table, std::string_view path) {
  for (const Asset* a = table.begin; a != table.end; ++a)
    if (a->path == path) return a;
  return nullptr;
}

}  // namespace

const Asset* resolve_asset(const AssetTable& table, std::string_view request_path) {
  // Cuts at the first ? or #, so "/editor?x=1" looks up "/editor".
  std::string_view path = request_path.substr(0, request_path.find_first_of("?#"));
  if (path.empty() || path.front() != '/') return find(table, "/index.html");
  if (const Asset* exact = find(table, path)) return exact;
  std::string folder_index(path);
  if (folder_index.back() != '/') folder_index += '/';
  folder_index += "index.html";
  if (const Asset* index = find(table, folder_index)) return index;
  return find(table, "/index.html");
}

}  // namespace vantrel
