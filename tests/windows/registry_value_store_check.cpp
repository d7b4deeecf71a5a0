// A console check of the registry-backed value store, cross-compiled here and
// meant to be run on Windows: writes, reads back and compares each kind of
// value under HKCU\Software\Vantrel. Exit code 0 when every step held.
#include <cstdio>
#include <string>

#include "platform/value_store.h"

using vantrel::platform::StoredValue;

namespace {

int failures = 0;

void check(bool ok, const char* what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
  if (!ok) ++failures;
}

}  // namespace

int main() {
  auto store = vantrel::platform::make_default_value_store();
  std::string error;
  auto key = store->create(&error);
  check(key != nullptr, ("create the key " + error).c_str());
  if (!key) return 1;

  StoredValue text;
  text.type = 1;
  text.text = "C:\\Users\\Zoë\\Documents\\Vantrels — Notizen";
  check(key->set("CheckText", text).empty(), "write a text");
  auto text_back = vantrel::platform::read_string(*key, "CheckText");
  check(text_back && *text_back == text.text, "read the text back unchanged");

  StoredValue number;
  number.type = 4;
  number.number = 4294967295u;
  check(key->set("CheckNumber", number).empty(), "write a number");
  auto number_back = vantrel::platform::read_dword(*key, "CheckNumber");
  check(number_back && *number_back == number.number, "read the number back unchanged");
  check(!vantrel::platform::read_dword(*key, "CheckText"), "a text does not read as a number");

  StoredValue raw;
  raw.type = 3;  // REG_BINARY
  raw.bytes = {0, 1, 2, 255};
  check(key->set("CheckRaw", raw).empty(), "write raw bytes");
  auto raw_back = key->get("CheckRaw");
  check(raw_back && raw_back->type == 3 && raw_back->bytes == raw.bytes, "read the raw bytes back");
  check(!key->get("CheckMissing"), "a missing value reads as absent");

  auto reopened = store->open(&error);
  check(reopened && vantrel::platform::read_string(*reopened, "CheckText") == text.text,
        "a second handle sees the same values");
  return failures == 0 ? 0 : 1;
}
