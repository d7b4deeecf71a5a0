// Counts the font lookups a web process makes, for bench/native_font_lookups.sh:
// loaded with LD_PRELOAD, it stands in front of fontconfig's matching calls,
// passes each one on, and keeps how many there were and the thread CPU time
// they took. WebKitGTK makes one family match (FcFontMatch) per family of a
// font list, weight and size that it tries, each followed by a run of
// alias-strength matches (FcFontSetMatch); the per-family counts say which
// names of the list were tried (for a generic name such as sans-serif, the
// first family fontconfig put before it). The totals are rewritten to
// $VANTREL_FONT_LOOKUPS_DIR/<pid> after every family match.
#include <dlfcn.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <string>

namespace {

double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Totals {
  std::mutex lock;
  long matches = 0;
  long set_matches = 0;
  long substitutions = 0;
  double cpu_ms = 0;
  std::map<std::string, long> families;
};

Totals& totals() {
  static Totals* t = new Totals();  // never destroyed: calls may come during exit
  return *t;
}

template <typename F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

std::string first_family(FcPattern* pattern) {
  FcChar8* family = nullptr;
  if (pattern && FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch && family)
    return reinterpret_cast<const char*>(family);
  return "(none)";
}

// Called with the lock held.
void write_totals(const Totals& t) {
  const char* dir = std::getenv("VANTREL_FONT_LOOKUPS_DIR");
  if (!dir || !*dir) return;
  std::string text = "matches " + std::to_string(t.matches) + "\nalias checks " + std::to_string(t.set_matches) +
                     "\nsubstitutions " + std::to_string(t.substitutions) + "\n";
  char cpu[64];
  std::snprintf(cpu, sizeof cpu, "cpu ms %.1f\n", t.cpu_ms);
  text += cpu;
  for (const auto& [family, count] : t.families) text += "family " + family + "\t" + std::to_string(count) + "\n";
  const std::string path = std::string(dir) + "/" + std::to_string(getpid());
  const std::string partial = path + ".part";
  int fd = open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  const bool whole = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  if (whole) rename(partial.c_str(), path.c_str());
}

}  // namespace

extern "C" {

FcBool FcConfigSubstitute(FcConfig* config, FcPattern* pattern, FcMatchKind kind) {
  static auto real = next<FcBool (*)(FcConfig*, FcPattern*, FcMatchKind)>("FcConfigSubstitute");
  const double start = thread_cpu_ms();
  const FcBool result = real(config, pattern, kind);
  const double spent = thread_cpu_ms() - start;
  Totals& t = totals();
  std::lock_guard<std::mutex> hold(t.lock);
  ++t.substitutions;
  t.cpu_ms += spent;
  return result;
}

FcPattern* FcFontMatch(FcConfig* config, FcPattern* pattern, FcResult* result) {
  static auto real = next<FcPattern* (*)(FcConfig*, FcPattern*, FcResult*)>("FcFontMatch");
  std::string family = first_family(pattern);
  const double start = thread_cpu_ms();
  FcPattern* match = real(config, pattern, result);
  const double spent = thread_cpu_ms() - start;
  Totals& t = totals();
  std::lock_guard<std::mutex> hold(t.lock);
  ++t.matches;
  t.cpu_ms += spent;
  ++t.families[family];
  write_totals(t);
  return match;
}

FcPattern* FcFontSetMatch(FcConfig* config, FcFontSet** sets, int nsets, FcPattern* pattern, FcResult* result) {
  static auto real = next<FcPattern* (*)(FcConfig*, FcFontSet**, int, FcPattern*, FcResult*)>("FcFontSetMatch");
  const double start = thread_cpu_ms();
  FcPattern* match = real(config, sets, nsets, pattern, result);
  const double spent = thread_cpu_ms() - start;
  Totals& t = totals();
  std::lock_guard<std::mutex> hold(t.lock);
  ++t.set_matches;
  t.cpu_ms += spent;
  return match;
}

}  // extern "C"
