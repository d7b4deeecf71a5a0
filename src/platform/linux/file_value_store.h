// The Linux stand-in for the registry key: one JSON file of typed values,
// {"Name": {"type": 1, "value": "text"}, "Other": {"type": 4, "value": 7}}.
//
// Each operation re-reads the file under an exclusive flock on a lock file
// beside it, and each write replaces the whole file atomically (temporary
// file, fsync, rename), so two processes interleave value by value and the
// last write of each value wins. A file that cannot be read or parsed is
// renamed aside ("<file>.damaged-<UTC time>") with a log line and counts as
// an absent key; it is never overwritten.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/value_store.h"

namespace vantrel::platform {

std::unique_ptr<ValueStore> make_file_value_store(std::filesystem::path file);

// $XDG_CONFIG_HOME/Vantrel/registry.json (XDG_CONFIG_HOME defaults to ~/.config).
std::filesystem::path default_value_store_file();

}  // namespace vantrel::platform
