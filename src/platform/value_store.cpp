/*
 * Typed reads over ValueKey::get: a value that is absent, or stored under a different registry
 * type number, reads as nullopt.
 */
#include "platform/value_store.h"

namespace vantrel::platform {

std::optional<std::string> read_string(ValueKey& key, const std::string& name) {
  auto v = key.get(name);
  if (!v || v->type != static_cast<uint32_t>(ValueType::String)) return std::nullopt;
  return v->text;
}

std::optional<uint32_t> read_dword(ValueKey& key, const std::string& name) {
  auto v = key.get(name);
  if (!v || v->type != static_cast<uint32_t>(ValueType::Dword)) return std::nullopt;
  return v->number;
}

}  // namespace vantrel::platform
