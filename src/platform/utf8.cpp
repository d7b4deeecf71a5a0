/*
 * Checks and repairs UTF-8 by walking the text one sequence at a time with sequence_length. That
 * helper sizes the sequence from its lead byte, checks each continuation byte, and rejects
 * overlong forms, surrogates and values above U+10FFFF. is_valid_utf8 stops at the first bad
 * position; to_valid_utf8 replaces it and moves on one byte.
 */
#include "platform/utf8.h"

#include <cstdint>

namespace vantrel::platform {

namespace {

// Length of the valid sequence starting at text[i], or 0.
size_t sequence_length(const std::string& text, size_t i) {
  unsigned char c = static_cast<unsigned char>(text[i]);
  // The lead byte's top bits give the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and
  // 11110xxx is 4. A continuation byte (10xxxxxx) or 0xF8 and above gives 0.
  size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (length <= 1) return length;
  if (i + length > text.size()) return 0;
  // Keeps the lead byte's payload bits: for length 2, 0xFF >> 3 is 0x1F, five bits.
  uint32_t cp = c & (0xFF >> (length + 1));
  for (size_t k = 1; k < length; ++k) {
    unsigned char next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
  static const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
  // Example: C0 80 decodes to 0, below the two-byte minimum 0x80, so it is rejected as overlong.
  if (cp < minimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

bool is_valid_utf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    size_t length = sequence_length(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string to_valid_utf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t length = sequence_length(text, i);
    // Only the bad byte is replaced, and the next byte is checked again, so a truncated sequence
    // gives one replacement per leftover byte.
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(text, i, length);
      i += length;
    }
  }
  return out;
}

}  // namespace vantrel::platform
