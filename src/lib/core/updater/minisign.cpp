// minisign public key and signature formats, checked with libsodium.
#include "lib/core/updater/minisign.h"

#include <cstring>
#include <optional>
#include <vector>

namespace vantrel::updater {

namespace {

// Reads minisign public keys and signatures and checks them with libsodium. parse_public_key
// yields the key id and the Ed25519 key. FileDigest accumulates the BLAKE2b-512 digest of a file
// as it streams in. verify_signature checks a signature against that digest, then checks the
// global signature over the trusted comment. The helpers decode strict base64, split text into
// lines without carriage returns, and trim whitespace.
constexpr const char* kUntrusted = "untrusted comment:";
constexpr const char* kTrusted = "trusted comment: ";

// sodium_init may be called repeatedly; it returns 1 once already started and -1 on failure.
bool ensure_sodium() { return sodium_init() >= 0; }

std::optional<std::vector<unsigned char>> base64_decode(const std::string& text) {
  // Allows three bytes per four characters plus slack. The decode must consume every character, so
  // trailing or embedded whitespace or junk makes it fail.
  std::vector<unsigned char> out(text.size() * 3 / 4 + 3);
  size_t length = 0;
  const char* end = nullptr;
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size())
    return std::nullopt;
  out.resize(length);
  return out;
}

// A final newline adds no empty line: "a\nb\n" gives "a" and "b".
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

std::string trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

}  // namespace

std::variant<PublicKey, std::string> parse_public_key(const std::string& text) {
  auto file = base64_decode(trim(text));
  if (!file) return std::string("the update public key is not base64 text");
  // The decoded file's first line must begin with "untrusted comment:", and its second line holds
  // the base64 key blob.
  auto lines = lines_of(std::string(file->begin(), file->end()));
  if (lines.size() < 2 || lines[0].rfind(kUntrusted, 0) != 0)
    return std::string("the update public key is not a minisign public key file");
  auto blob = base64_decode(trim(lines[1]));
  // The blob is 42 bytes: the algorithm marker "Ed", an 8-byte key id and the 32-byte Ed25519
  // public key.
  if (!blob || blob->size() != 2 + 8 + 32 || (*blob)[0] != 'E' || (*blob)[1] != 'd')
    return std::string("the update public key is not an Ed25519 minisign key");
  PublicKey key;
  std::memcpy(key.key_id.data(), blob->data() + 2, 8);
  std::memcpy(key.key.data(), blob->data() + 10, 32);
  return key;
}

FileDigest::FileDigest() {
  ensure_sodium();
  // The hash is unkeyed, with a 64-byte output, matching the digest size that verify_signature
  // takes.
  crypto_generichash_init(&state_, nullptr, 0, 64);
}

void FileDigest::update(const void* data, size_t size) {
  crypto_generichash_update(&state_, static_cast<const unsigned char*>(data), size);
}

std::array<unsigned char, 64> FileDigest::finish() {
  std::array<unsigned char, 64> out{};
  crypto_generichash_final(&state_, out.data(), out.size());
  return out;
}

VerifyOutcome verify_signature(const PublicKey& key, const std::string& signature_text,
                               const std::array<unsigned char, 64>& digest) {
  if (!ensure_sodium()) return std::string("the signature library failed to start");
  std::string text = signature_text;
  // Text that does not start with the untrusted comment is taken as the whole signature file in
  // base64 and is decoded first.
  if (trim(text).rfind(kUntrusted, 0) != 0) {
    auto decoded = base64_decode(trim(text));
    if (!decoded) return std::string("the signature is neither a minisign signature nor its base64 form");
    text.assign(decoded->begin(), decoded->end());
  }
  auto lines = lines_of(text);
  if (lines.size() < 4 || lines[0].rfind(kUntrusted, 0) != 0 || lines[2].rfind(kTrusted, 0) != 0)
    return std::string("the signature is not a minisign signature");

  auto blob = base64_decode(trim(lines[1]));
  // The blob is 74 bytes: a two-byte algorithm marker, the 8-byte key id, then the 64-byte
  // signature of the digest.
  if (!blob || blob->size() != 2 + 8 + 64) return std::string("the signature line is malformed");
  // "Ed" signs the whole file rather than its digest; our releases are always
  // signed prehashed, so anything else is not one of ours.
  if ((*blob)[0] != 'E' || (*blob)[1] != 'D')
    return std::string("the signature does not use the prehashed algorithm (ED)");
  if (std::memcmp(blob->data() + 2, key.key_id.data(), 8) != 0)
    return std::string("the signature was made with a different key");
  const unsigned char* file_signature = blob->data() + 10;
  if (crypto_sign_verify_detached(file_signature, digest.data(), digest.size(), key.key.data()) != 0)
    return std::string("the signature does not match the file");

  std::string comment = lines[2].substr(std::strlen(kTrusted));
  auto global = base64_decode(trim(lines[3]));
  if (!global || global->size() != crypto_sign_BYTES) return std::string("the trusted comment signature is malformed");
  // The global signature covers the 64-byte file signature followed by the trusted comment text,
  // so neither can be swapped alone.
  std::vector<unsigned char> signed_part(file_signature, file_signature + 64);
  signed_part.insert(signed_part.end(), comment.begin(), comment.end());
  if (crypto_sign_verify_detached(global->data(), signed_part.data(), signed_part.size(), key.key.data()) != 0)
    return std::string("the trusted comment does not match its signature");
  return Verified{comment};
}

}  // namespace vantrel::updater
