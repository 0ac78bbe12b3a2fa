// The data manager's user routines: an explicit in-process registry of routines by name, the
// look-up (WKS_FPFNDI2), the packing of a model name into integer words (WKS_CS2INT) and the
// call (WKS_DOCALL). A handle is the registry's index plus one; 0 means not found.
#include <cctype>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "qrorb/host_user_routines.hpp"
#include "qrorb/wksmgr.h"

namespace {

constexpr std::size_t kNameChars = 8;

struct Registry {
  std::vector<std::pair<std::string, qr_user_routine>> routines;
  std::int64_t lookups = 0;
};

Registry& registry() {
  static Registry r;
  return r;
}

// A name as the registry keeps it: upper-cased, without surrounding blanks.
std::string key_of(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  std::string k(name);
  for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return k;
}

// The text of up to two blank-padded 8-character words, each trimmed, joined.
std::string name_of_words(const int64_t* words, qr_int nwords) {
  std::string joined;
  for (qr_int w = 0; w < nwords && w < 2; ++w) {
    char chars[kNameChars];
    std::memcpy(chars, &words[w], kNameChars);
    std::string_view part(chars, kNameChars);
    while (!part.empty() && (part.back() == ' ' || part.back() == '\0')) part.remove_suffix(1);
    joined.append(part);
  }
  return key_of(joined);
}

}  // namespace

namespace qrorb::host {

bool register_user_routine(std::string_view name, qr_user_routine routine) {
  const std::string k = key_of(name);
  if (k.empty() || k.size() > kNameChars || routine == nullptr) return false;
  auto& r = registry().routines;
  for (auto& entry : r)
    if (entry.first == k) {
      entry.second = routine;
      return true;
    }
  r.emplace_back(k, routine);
  return true;
}

std::int64_t user_routine_lookups() { return registry().lookups; }

void clear_user_routines() { registry() = Registry{}; }

}  // namespace qrorb::host

extern "C" {

QRORB_API void WKS_FPFNDI2(qr_int* handle, const int64_t* name, const qr_int* nwords) {
  auto& r = registry();
  ++r.lookups;
  *handle = 0;
  if (name == nullptr || nwords == nullptr) return;
  const std::string k = name_of_words(name, *nwords);
  for (std::size_t i = 0; i < r.routines.size(); ++i)
    if (r.routines[i].first == k) *handle = static_cast<qr_int>(i + 1);
}

QRORB_API void WKS_CS2INT(const qr_int* count, const char* text, qr_int* used, int64_t* words, qr_len text_len) {
  char chars[2 * kNameChars];
  std::memset(chars, ' ', sizeof chars);
  qr_int n = *count;
  if (n > text_len) n = text_len;
  if (n > static_cast<qr_int>(sizeof chars)) n = sizeof chars;
  if (n < 0) n = 0;
  if (n > 0) std::memcpy(chars, text, static_cast<std::size_t>(n));
  std::memcpy(words, chars, sizeof chars);
  *used = n;
}

QRORB_API void WKS_DOCALL(const qr_int* handle, const int64_t* name_words, void* a1, void* a2, void* a3, void* a4,
                          void* a5, void* a6, void* a7, void* a8, void* a9, void* a10, void* a11, void* a12,
                          void* a13, void* a14, void* a15, void* a16, void* a17, void* a18, void* a19, void* a20,
                          void* a21, void* a22, void* a23, void* a24, void* a25, void* a26, void* a27, void* a28,
                          void* a29, void* a30, void* a31, void* a32, void* a33, void* a34, void* a35, void* a36,
                          void* a37, void* a38, void* a39, void* a40, void* a41, void* a42, void* a43, void* a44,
                          void* a45, void* a46, void* a47, void* a48, void* a49, void* a50, void* a51, void* a52,
                          void* a53, void* a54, void* a55, void* a56, void* a57, void* a58, void* a59, void* a60,
                          void* a61, void* a62, void* a63, void* a64, void* a65, void* a66, void* a67, void* a68,
                          void* a69, void* a70, void* a71, void* a72, void* a73, void* a74, void* a75, void* a76,
                          void* a77, void* a78, void* a79) {
  const auto& r = registry().routines;
  if (handle == nullptr || *handle < 1 || *handle > static_cast<qr_int>(r.size())) return;
  void* const args[QRORB_USER_ROUTINE_ARGS] = {a1,  a2,  a3,  a4,  a5,  a6,  a7,  a8,  a9,  a10, a11, a12, a13, a14,
                                               a15, a16, a17, a18, a19, a20, a21, a22, a23, a24, a25, a26, a27, a28,
                                               a29, a30, a31, a32, a33, a34, a35, a36, a37, a38, a39, a40, a41, a42,
                                               a43, a44, a45, a46, a47, a48, a49, a50, a51, a52, a53, a54, a55, a56,
                                               a57, a58, a59, a60, a61, a62, a63, a64, a65, a66, a67, a68, a69, a70,
                                               a71, a72, a73, a74, a75, a76, a77, a78, a79};
  r[static_cast<std::size_t>(*handle - 1)].second(name_words, args);
}

}  // extern "C"
