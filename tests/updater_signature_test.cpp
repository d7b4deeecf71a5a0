// Installer signature checks against signatures made by minisign itself:
// only a prehashed signature by our key over the exact file, with its signed
// comment intact and naming the offered release, passes.
#include <gtest/gtest.h>

#include <filesystem>

#include "lib/core/updater/minisign.h"
#include "lib/core/updater/updater_service.h"
#include "updater_signing.h"

namespace vantrel::updater {
namespace {

using namespace vantrel::testing_support;

// Hashes the bytes with FileDigest into the 64-byte digest that verify_signature takes in place of
// the file itself.
std::array<unsigned char, 64> digest_of(const std::string& bytes) {
  FileDigest digest;
  digest.update(bytes.data(), bytes.size());
  return digest.finish();
}

// The key pairs are made once for the whole suite, since each one spawns minisign. The static
// pointers live until TearDownTestSuite removes the folder and deletes them.
class SignatureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new fs::path(make_temp_folder("vantrel-signature-test"));
    ours_ = new SigningKey(*folder_ / "ours");
    theirs_ = new SigningKey(*folder_ / "theirs");
  }
  static void TearDownTestSuite() {
    fs::remove_all(*folder_);
    delete ours_;
    delete theirs_;
    delete folder_;
  }
  // Parses our key's setting on each call; std::get throws if parse_public_key refused it.
  PublicKey key() const { return std::get<PublicKey>(parse_public_key(ours_->public_key_setting())); }

  static fs::path* folder_;
  static SigningKey* ours_;
  static SigningKey* theirs_;
};
fs::path* SignatureTest::folder_ = nullptr;
SigningKey* SignatureTest::ours_ = nullptr;
SigningKey* SignatureTest::theirs_ = nullptr;

TEST_F(SignatureTest, OnlyAnIntactPrehashedSignatureByOurKeyPasses) {
  const std::string content = "installer bytes\n" + std::string(5000, 'x');
  const fs::path file = *folder_ / "installer.tar.gz";
  write_text(file, content);
  const std::string comment = "timestamp:1 version:1.4.0 platform:linux-x86_64";
  // Signs the file on disk, but the cases below verify digests of content strings, so the file and
  // a tampered copy can share one signature.
  const std::string good = ours_->sign(file, comment);

  std::string edited_comment = good;
  // Base64 lines hold no dots, so the first "1.4.0" lies in the trusted comment line. Editing it
  // breaks only the comment's own signature, while the file signature line stays valid.
  edited_comment.replace(edited_comment.find("1.4.0"), 5, "1.9.0");
  std::string flipped = content;
  // Flips the low bit of index 7, the 'e' of "installer", turning it into 'd'.
  flipped[7] ^= 0x01;
  gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(good.data()), good.size());
  const std::string as_base64 = encoded;
  g_free(encoded);
  std::string with_crlf = good;
  // After insert, at points to the new '\r', so stepping by 2 moves past the '\n' just handled
  // instead of finding it again.
  for (size_t at = 0; (at = with_crlf.find('\n', at)) != std::string::npos; at += 2) with_crlf.insert(at, "\r");

  struct Case {
    const char* name;
    std::string signature;
    std::string file;
    const char* refusal;  // nullptr: accepted
  };
  const Case cases[] = {
      {"good", good, content, nullptr},
      {"good, carried as base64", as_base64, content, nullptr},
      {"good, with CRLF line ends", with_crlf, content, nullptr},
      {"flipped byte in the file", good, flipped, "does not match the file"},
      {"truncated file", good, content.substr(0, content.size() - 1), "does not match the file"},
      {"other key", theirs_->sign(file, comment), content, "different key"},
      {"legacy whole-file Ed", ours_->sign(file, comment, true), content, "prehashed"},
      {"edited trusted comment", edited_comment, content, "trusted comment"},
      {"not a signature", "hello", content, "neither"},
      {"empty", "", content, "not a minisign signature"},
  };
  for (const auto& c : cases) {
    // Every case is checked with our key against the digest of its own file text.
    auto outcome = verify_signature(key(), c.signature, digest_of(c.file));
    if (!c.refusal) {
      ASSERT_TRUE(std::holds_alternative<Verified>(outcome)) << c.name << ": " << std::get<std::string>(outcome);
      // An accepted signature hands back its trusted comment unchanged, timestamp included.
      EXPECT_EQ(std::get<Verified>(outcome).trusted_comment, comment) << c.name;
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(outcome)) << c.name << " was accepted";
      EXPECT_NE(std::get<std::string>(outcome).find(c.refusal), std::string::npos)
          << c.name << ": " << std::get<std::string>(outcome);
    }
  }
}

TEST_F(SignatureTest, PublicKeySettingMustBeTheBase64OfAKeyFile) {
  const std::string setting = ours_->public_key_setting();
  const std::string key_file = read_text(ours_->pub());
  // The key file's comment names the key id in hex without leading zeros, so
  // the setting's length varies from key to key: check what it carries instead.
  std::string decoded(setting.size(), '\0');
  size_t decoded_len = 0;
  // sodium_base642bin returns 0 on success and writes the decoded size to decoded_len. The buffer
  // is sized to the encoded text, which is always longer than what it decodes to.
  ASSERT_EQ(sodium_base642bin(reinterpret_cast<unsigned char*>(decoded.data()), decoded.size(), setting.data(),
                              setting.size(), nullptr, &decoded_len, nullptr, sodium_base64_VARIANT_ORIGINAL),
            0);
  EXPECT_EQ(decoded.substr(0, decoded_len), key_file);
  EXPECT_TRUE(std::holds_alternative<PublicKey>(parse_public_key(setting)));
  // The key file itself, its bare key line, and garbage are all refused.
  const std::string key_line = key_file.substr(key_file.find('\n') + 1);
  // Only the base64 of the whole key file is accepted. The raw file, the bare key line, non-base64
  // text and the empty string are all refused.
  for (const std::string& bad : {key_file, key_line, std::string("not base64!"), std::string()})
    EXPECT_TRUE(std::holds_alternative<std::string>(parse_public_key(bad))) << bad;
}

// check_release_binding returns an empty string when the comment is bound to the offer, and a
// reason otherwise.
TEST(ReleaseBinding, TheSignedCommentMustNameTheOfferedVersionAndPlatform) {
  struct Case {
    const char* comment;
    bool bound;
  };
  // Fields may be separated by tabs or spaces. The version must match the offered text exactly, so
  // "1.4.00" is refused even though it differs only by a trailing zero.
  const Case cases[] = {
      {"timestamp:1\tfile:x.tar.gz\tversion:1.4.0\tplatform:linux-x86_64", true},
      {"version:1.4.0 platform:linux-x86_64", true},
      {"version:1.3.2 platform:linux-x86_64", false},    // an older release replayed under 1.4.0
      {"version:1.4.0 platform:windows-x86_64", false},  // another platform's installer
      {"version:1.4.0", false},
      {"timestamp:1\tfile:x.tar.gz\thashed", false},  // minisign's default comment names no release
      {"version:1.4.00 platform:linux-x86_64", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(check_release_binding(c.comment, "1.4.0", "linux-x86_64").empty(), c.bound) << c.comment;
}

}  // namespace
}  // namespace vantrel::updater
