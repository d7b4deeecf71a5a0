// Version parsing and ordering for the updater.
#include "lib/core/updater/version.h"

#include <cctype>

namespace vantrel::updater {

namespace {

// True only for a non-empty run of ASCII digits; the empty case matters because split yields ""
// for input like "1..2", and that must be rejected.
bool all_digits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// A numeric part: digits without a leading zero, small enough to compare as a number.
std::optional<unsigned long long> number_part(const std::string& s) {
  // A limit of 18 digits keeps the value below 10^18, so stoull never throws out_of_range. "0"
  // alone passes; "01" fails.
  if (!all_digits(s) || (s.size() > 1 && s[0] == '0') || s.size() > 18) return std::nullopt;
  return std::stoull(s);
}

// Empty pieces are kept: "a..b" gives {"a","","b"} and "" gives {""}, so callers see an empty
// identifier and reject it.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (true) {
    auto at = s.find(sep, start);
    parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

bool identifier_ok(const std::string& id) {
  if (id.empty()) return false;
  for (char c : id)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
  return true;
}

}  // namespace

std::optional<Version> parse_version(const std::string& text) {
  std::string core = text;
  std::string build;
  // The first '+' splits off the build metadata. It is validated but not stored, so ordering never
  // sees it: "2.0.0-rc.1+linux" leaves core "2.0.0-rc.1".
  if (auto plus = core.find('+'); plus != std::string::npos) {
    build = core.substr(plus + 1);
    core.resize(plus);
    for (const auto& id : split(build, '.'))
      if (!identifier_ok(id)) return std::nullopt;
  }
  std::string pre;
  bool has_pre = false;
  // The search runs after the build part is cut off, so a '-' in build metadata cannot start a
  // pre-release. Later dashes stay inside the identifiers: "1.0.0-a-b" gives pre "a-b".
  if (auto dash = core.find('-'); dash != std::string::npos) {
    has_pre = true;
    pre = core.substr(dash + 1);
    core.resize(dash);
  }
  auto numbers = split(core, '.');
  if (numbers.size() != 3) return std::nullopt;
  Version v;
  auto major = number_part(numbers[0]), minor = number_part(numbers[1]), patch = number_part(numbers[2]);
  if (!major || !minor || !patch) return std::nullopt;
  v.major = *major;
  v.minor = *minor;
  v.patch = *patch;
  if (has_pre) {
    // "1.0.0-" splits into {""}, which identifier_ok rejects.
    for (const auto& id : split(pre, '.')) {
      if (!identifier_ok(id)) return std::nullopt;
      // Numeric identifiers must also pass number_part, so "rc.01" fails; this 18-digit bound also
      // keeps the stoull calls in compare_versions in range.
      if (all_digits(id) && !number_part(id)) return std::nullopt;
      v.pre_release.push_back(id);
    }
  }
  return v;
}

int compare_versions(const Version& a, const Version& b) {
  auto cmp = [](unsigned long long x, unsigned long long y) { return x < y ? -1 : x > y ? 1 : 0; };
  if (int c = cmp(a.major, b.major)) return c;
  if (int c = cmp(a.minor, b.minor)) return c;
  if (int c = cmp(a.patch, b.patch)) return c;
  // A release ranks above a pre-release with the same numbers: 1.0.0 against 1.0.0-rc.1 gives 1.
  if (a.pre_release.empty() || b.pre_release.empty())
    return a.pre_release.empty() == b.pre_release.empty() ? 0 : a.pre_release.empty() ? 1 : -1;
  for (size_t i = 0; i < a.pre_release.size() && i < b.pre_release.size(); ++i) {
    const auto &x = a.pre_release[i], &y = b.pre_release[i];
    bool xn = all_digits(x), yn = all_digits(y);
    if (xn && yn) {
      if (int c = cmp(std::stoull(x), std::stoull(y))) return c;
    } else if (xn != yn) {
      return xn ? -1 : 1;  // numeric identifiers sort before alphanumeric ones
    } else if (x != y) {
      // Text identifiers compare byte by byte, so "RC" sorts before "beta" because uppercase
      // letters come first in ASCII.
      return x < y ? -1 : 1;
    }
  }
  // When every shared identifier is equal, the longer list is newer: "1.0.0-alpha" <
  // "1.0.0-alpha.1".
  return cmp(a.pre_release.size(), b.pre_release.size());
}

}  // namespace vantrel::updater
