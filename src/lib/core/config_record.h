// The configuration record (AppConfig) as the value store keeps it: the
// default leaf types and the tolerant parsing of the stored JSON texts.
#pragma once

#include <string>

#include "lib/core/command_router.h"

namespace vantrel {

// What save_config stores for a null storage location.
inline constexpr const char* kDefaultStorageText = "~/Documents/Vantrels";

// The four item types of a store that has none.
json default_item_types();

// The compact JSON text of a list of item types, each written with the keys
// id, name, color in this order (other keys dropped).
std::string item_types_text(const json& item_types);

// A stored "ItemTypes" text as a list; anything but an array of objects that
// each have the texts id, name and color yields the defaults.
json parse_item_types(const std::string& text);

// A stored "BranchOrder" text as a list; anything but an array of texts
// yields the empty list.
json parse_branch_order(const std::string& text);

}  // namespace vantrel
