/*
 * Builds the default item types and converts item type and branch order lists to and from stored
 * JSON text. Every well-formed item type is normalised to the keys id, name and color, in that
 * order.
 */
#include "lib/core/config_record.h"

namespace vantrel {

json default_item_types() {
  json types = json::array();
  auto add = [&](const char* id, const char* name, const char* color) {
    json t = json::object();
    t["id"] = id;
    t["name"] = name;
    t["color"] = color;
    types.push_back(std::move(t));
  };
  add("type-1", "Task", "#B5EAD7");
  add("type-2", "Bug", "#FFB7B2");
  add("type-3", "Feature", "#C7CEEA");
  add("type-4", "Documentation", "#FFDAC1");
  return types;
}

namespace {

// The item type in canonical key order, or null when it lacks a text field.
json canonical_item_type(const json& item) {
  if (!item.is_object()) return nullptr;
  json out = json::object();
  for (const char* key : {"id", "name", "color"}) {
    auto it = item.find(key);
    if (it == item.end() || !it->is_string()) return nullptr;
    // Copying in a fixed key order builds a new object, so extra keys are dropped and the order is
    // canonical even when the input is ordered differently.
    out[key] = *it;
  }
  return out;
}

}  // namespace

std::string item_types_text(const json& item_types) {
  json list = json::array();
  for (const json& item : item_types) {
    json canonical = canonical_item_type(item);
    // A malformed entry is written unchanged rather than dropped or refused.
    list.push_back(canonical.is_null() ? item : canonical);
  }
  return list.dump();
}

json parse_item_types(const std::string& text) {
  json parsed = json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_array()) return default_item_types();
  json out = json::array();
  for (const json& item : parsed) {
    json canonical = canonical_item_type(item);
    // One bad entry replaces the whole stored list with the defaults, not just that entry.
    if (canonical.is_null()) return default_item_types();
    out.push_back(std::move(canonical));
  }
  return out;
}

json parse_branch_order(const std::string& text) {
  json parsed = json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_array()) return json::array();
  for (const json& id : parsed)
    if (!id.is_string()) return json::array();
  return parsed;
}

}  // namespace vantrel
