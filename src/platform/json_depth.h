// How deeply a JSON text nests its lists and objects, found by scanning the
// text before any tree is built. The JSON library copies, compares and writes
// trees recursively: a text nested some tens of thousands of levels (a few
// hundred KB) overflows a thread's stack, so every reader of JSON that comes
// from a page or a file asks this first.
#pragma once

#include <cstddef>
#include <string_view>

namespace vantrel::platform {

// The deepest nesting accepted from a page or a file. Real calls and files
// nest fewer than twenty levels.
constexpr std::size_t kMaxJsonDepth = 256;

// True when no list or object in `text` opens more than `limit` levels deep.
// Brackets inside strings do not count; malformed text is left to the parser.
bool json_depth_within(std::string_view text, std::size_t limit = kMaxJsonDepth);

}  // namespace vantrel::platform
