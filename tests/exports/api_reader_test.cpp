// The header reader and the mangled-name reader that the export check stands on: what they
// must find, and what they must not mistake for a declaration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exports/api_reader.h"
#include "exports/dynamic_symbols.h"

namespace {

using qrorb::test::exports::Declaration;
using qrorb::test::exports::read_declarations;
using qrorb::test::exports::read_mangled;

// Puts names, kinds, api flags, order and count into one string, so a single comparison checks
// them all and an extra or lost declaration fails it too. An exported function f becomes
// "f[fn,api] ". The space after each entry stays, so the expected strings also end in one.
std::string summary(const std::vector<Declaration>& ds) {
  std::string s;
  for (const auto& d : ds) {
    // An unnamed declaration shows as "?" instead of vanishing from the result.
    s += d.name.empty() ? "?" : d.name;
    s += d.kind == Declaration::Kind::object ? "[obj" : "[fn";
    s += d.api ? ",api] " : "] ";
  }
  return s;
}

TEST(ApiReader, CHeaderExportsAndForgottenOnes) {
  // The raw string keeps the backslash and the newline after TWO_LINES, so the reader has to join
  // the macro's lines itself; taken alone, the second one looks like a prototype.
  const char* header = R"(/* Comment naming void IN_COMMENT(void); */
#ifndef X_H
#define X_H
#include "qrorb/export.h"
#define TWO_LINES(a) \
  void IN_MACRO(void);
QRORB_BEGIN_DECLS

typedef struct rec {
  qr_int words[4];
  double value;
} rec;

QRORB_API extern qr_int ALPHA_IDX[ALPHA_WORDS];
extern double FORGOTTEN_IDX[2][3]; // a record without QRORB_API
QRORB_API void KAV_ALPHA(const char* text, qr_int* n, qr_len text_len);
qr_int KAV_FORGOTTEN(const qr_int* n);
static inline int local_helper(int x) { return x + 1; }
QRORB_API double
  KAV_SPLIT_LINES(const double* x,
                  const double* y);

QRORB_END_DECLS
#endif
)";
  // IN_COMMENT, IN_MACRO, rec and local_helper must be absent. The FORGOTTEN names must be present
  // without api, since the export check can only report a missing QRORB_API on a declaration it
  // was given.
  EXPECT_EQ(summary(read_declarations(header)),
            "ALPHA_IDX[obj,api] FORGOTTEN_IDX[obj] KAV_ALPHA[fn,api] KAV_FORGOTTEN[fn] KAV_SPLIT_LINES[fn,api] ");
}

// Members come back under their bare name, moved and not Table::moved, which is also the innermost
// name read_mangled returns, so the two can be matched. Bodies, deleted and defaulted members are
// left out.
TEST(ApiReader, CxxHeaderFunctionsNotTypesOrInlineCode) {
  const char* header = R"(#pragma once
namespace qrorb::host {
using Function = std::function<std::int64_t(std::span<const double> x)>;
inline constexpr std::int64_t kHandle = 9201;
struct Stopped : std::runtime_error {
  explicit Stopped(const std::string& code) : std::runtime_error("stopped (" + code), code_{code} {}
  std::string code_;
};
struct Table {
  std::function<void(const char*)> on_row;
  std::array<std::int64_t, 3> counts{};
  Table(const Table&) = delete;
  bool operator==(const Table&) const = default;
  QRORB_API std::vector<std::int64_t> moved(double tol = 1e-9) const;
  void forgotten_member() const;
  int size() const { return 3; }
};
enum class Outcome { converged, failed };
QRORB_API Result solve(const System& s, std::vector<double>& x, const Options& options = {});
QRORB_API bool bind_file(std::int64_t unit, const std::string& path, bool append = false);
void forgotten(std::int64_t unit);
}  // namespace qrorb::host
)";
  EXPECT_EQ(summary(read_declarations(header)),
            "moved[fn,api] forgotten_member[fn] solve[fn,api] bind_file[fn,api] forgotten[fn] ");
}

// The entry is kept with an empty name so that the export check can fail on it and print its text;
// dropping it would hide an unchecked declaration.
TEST(ApiReader, ADeclarationItCannotNameComesBackUnnamed) {
  const auto ds = read_declarations("QRORB_BEGIN_DECLS\nQRORB_API void (*KAV_HOOK)(int);\nQRORB_END_DECLS\n");
  // Stops the test here on a wrong count, because the next lines index ds[0].
  ASSERT_EQ(ds.size(), 1u);
  EXPECT_TRUE(ds[0].name.empty());
  EXPECT_EQ(ds[0].text, "QRORB_API void (*KAV_HOOK)(int)");
}

TEST(MangledNames, ScopeAndInnermostName) {
  struct Case {
    const char* symbol;
    const char* scope;
    const char* name;
  };
  // In the second symbol K is skipped, qrorb and host are matched, then Differences is overwritten
  // by moved, and E ends the loop. In the third, the tag after B is consumed without replacing
  // captured. With hostX no digit follows the scope, so the name stays empty.
  for (const Case& c : std::vector<Case>{
           {"_ZN5qrorb4host10reset_plexEv", "qrorb::host", "reset_plex"},
           {"_ZNK5qrorb4host11Differences5movedEd", "qrorb::host", "moved"},
           {"_ZN5qrorb4host8capturedB5cxx11El", "qrorb::host", "captured"},
           {"_ZTIN5qrorb4host7StoppedE", "qrorb::host", "Stopped"},
           {"_ZNSt8_Rb_treeIiiSt9_IdentityIiESt4lessIiESaIiEE8_M_eraseEPSt13_Rb_tree_nodeIiE", "std", ""},
           {"_ZZNSt8__detail18__to_chars_10_implIjEEvPcjT_E8__digits", "std", ""},
           {"_ZNKSt5ctypeIcE8do_widenEc", "std", ""},
           {"_ZSt4cout", "std", ""},
           {"_ZN5qrorb9framework5boxedEv", "", ""},
           {"_ZN5qrorb4hostX", "qrorb::host", ""},
           {"_Z6helperv", "", ""},
           {"KAV_INT", "", ""},
       }) {
    const auto n = read_mangled(c.symbol);
    EXPECT_EQ(n.scope, c.scope) << c.symbol;
    EXPECT_EQ(n.name, c.name) << c.symbol;
  }
}

}  // namespace
