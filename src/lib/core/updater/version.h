// Release version numbers (MAJOR.MINOR.PATCH with optional pre-release and
// build parts) and their order, for deciding whether an offered release is newer.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantrel::updater {

struct Version {
  unsigned long long major = 0, minor = 0, patch = 0;
  std::vector<std::string> pre_release;  // dot-separated identifiers; empty for a release
};

// nullopt unless `text` is a well-formed version ("1.4.0", "2.0.0-rc.1+linux").
std::optional<Version> parse_version(const std::string& text);

// <0, 0 or >0. Build metadata is ignored; a pre-release sorts before its release.
int compare_versions(const Version& a, const Version& b);

}  // namespace vantrel::updater
