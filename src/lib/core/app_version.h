// The program's version. It is written once, in package.json; CMake reads it
// from there and defines VANTREL_VERSION for the files that include this.
#pragma once

namespace vantrel {

inline constexpr const char* kAppVersion = VANTREL_VERSION;

}  // namespace vantrel
