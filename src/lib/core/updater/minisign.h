// Checks minisign signatures of downloaded installers against the public key
// built into the program. Only the prehashed form ("ED": Ed25519 over the
// BLAKE2b-512 digest of the file) is accepted, so a file is hashed as it
// streams in and never has to be held in memory.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <variant>

#include <sodium.h>

namespace vantrel::updater {

struct PublicKey {
  std::array<unsigned char, 8> key_id{};
  std::array<unsigned char, 32> key{};
};

// A signature's verified trusted comment, or the reason it was refused.
struct Verified {
  std::string trusted_comment;
};
using VerifyOutcome = std::variant<Verified, std::string>;

// `text` is the base64 form of a minisign public key file (its comment line
// and key line). Returns the key, or the reason it is unusable.
std::variant<PublicKey, std::string> parse_public_key(const std::string& text);

// BLAKE2b-512 of a file fed piece by piece.
class FileDigest {
 public:
  FileDigest();
  void update(const void* data, size_t size);
  std::array<unsigned char, 64> finish();

 private:
  crypto_generichash_state state_;
};

// Checks `signature_text` (a minisign signature file, or its base64 form as
// update manifests often carry it) for a file with `digest`: the algorithm
// must be the prehashed one, the key id must be ours, the file signature and
// the trusted comment's global signature must both hold.
VerifyOutcome verify_signature(const PublicKey& key, const std::string& signature_text,
                               const std::array<unsigned char, 64>& digest);

}  // namespace vantrel::updater
