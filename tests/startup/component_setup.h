// Test set-ups of the component database: host records laid out word by word (as the data
// manager would), and components written straight into the database records.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "qrorb/components.h"
#include "qrorb/host_records.hpp"
#include "qrorb/units.h"
#include "qrorb/wksmgr.h"
#include "qrorb_common/text_field.h"
#include "startup/database.h"
#include "support/host_fixture.h"

namespace qrorb::test {

// A parameter of the host's directory: its two name words, K values per component and the
// values of all components (component after component).
struct HostParameter {
  std::string w1, w2;
  std::int64_t k;
  std::vector<double> values;
};

inline std::int64_t text_word(std::string_view s) {
  char bytes[8];
  std::memset(bytes, ' ', sizeof bytes);
  std::memcpy(bytes, s.data(), std::min<std::size_t>(4, s.size()));
  std::int64_t w;
  std::memcpy(&w, bytes, sizeof w);
  return w;
}

// Lays out the host's component records: record 2 with the directory handle (0: none), the
// directory, its real record of values and check vector, and the component table.
inline void lay_out_host(const std::vector<std::string>& ids, const std::vector<HostParameter>& params,
                         const std::vector<double>& check, bool with_directory = true) {
  using namespace qrorb::host;
  reset_plex();
  const auto n = static_cast<std::int64_t>(ids.size());
  constexpr std::int64_t kDir = 701, kVals = 702, kTable = 703;
  const std::int64_t global = plex_reserve(64);
  set_integer_record(2, global);
  std::int64_t real_words = 1 + n;
  for (const auto& p : params) real_words += static_cast<std::int64_t>(p.values.size());
  const std::int64_t dir = plex_reserve(200), vals = plex_reserve(real_words), table = plex_reserve(2 * n + 2);
  set_integer_record(kDir, dir);
  set_real_record(kVals, vals);
  set_integer_record(kTable, table);
  auto w = [](std::int64_t pos, std::int64_t j) -> qr_word& { return WKS_PLEX[pos + j - 2]; };
  w(global, 23).i = with_directory ? kDir : 0;
  w(dir, 1).i = static_cast<std::int64_t>(params.size());
  w(dir, 3).i = kVals;
  std::int64_t offset = 0;
  for (std::size_t e = 0; e < params.size(); ++e) {
    const std::int64_t at = 4 + 11 * static_cast<std::int64_t>(e);
    w(dir, at).i = text_word(params[e].w1);
    w(dir, at + 1).i = text_word(params[e].w2);
    w(dir, at + 2).i = params[e].k;
    w(dir, at + 7).i = offset;
    for (std::size_t v = 0; v < params[e].values.size(); ++v)
      w(vals, offset + 1 + static_cast<std::int64_t>(v)).r = params[e].values[v];
    offset += static_cast<std::int64_t>(params[e].values.size());
  }
  w(dir, 198).i = offset;
  for (std::int64_t i = 1; i <= n; ++i)
    w(vals, offset + i).r = i <= static_cast<std::int64_t>(check.size()) ? check[static_cast<std::size_t>(i - 1)]
                                                                         : 1.0;
  for (std::int64_t i = 1; i <= n; ++i) {
    const std::string& id = ids[static_cast<std::size_t>(i - 1)];
    w(table, 2 * i - 1).i = text_word(id.substr(0, std::min<std::size_t>(4, id.size())));
    w(table, 2 * i).i = text_word(id.size() > 4 ? id.substr(4) : "");
  }
  WKS_PPCTBL[0] = kTable;
  WKS_NCOMP[WKS_NCOMP_COMPONENTS] = n;
}

// Unit number of a name the registry holds.
inline qr_int unit_number(std::string_view name) {
  const std::string field(name);
  qr_int unit = 0, ierr = 0;
  KAV_EUCINDEX(field.data(), &unit, &ierr, static_cast<qr_len>(field.size()));
  EXPECT_EQ(ierr, 0) << name;
  return unit;
}

// Writes a component straight into the database (after a reset by the caller).
struct Stored {
  std::string name;
  double mw = 0, tb = 0, sg = 0, vl = 0;
};
inline void store_components(const std::vector<Stored>& comps) {
  qrorb::startup::reset_database();
  KAV_CMPNAME.ncomp = static_cast<qr_int>(comps.size());
  for (std::size_t j = 0; j < comps.size(); ++j) {
    const auto i = static_cast<std::int64_t>(j + 1);
    const Stored& c = comps[j];
    qrorb::text::assign(KAV_CMPNAME.name[j], KAV_NAME_LEN, c.name);
    qrorb::text::assign(KAV_CMPNAME.abbr[j], KAV_ABBR_LEN, c.name.substr(0, std::min<std::size_t>(8, c.name.size())));
    KAV_IDPROP[j] = 1;
    qrorb::startup::crit(i, qrorb::startup::kMw) = c.mw;
    qrorb::startup::crit(i, qrorb::startup::kTb) = c.tb;
    qrorb::startup::liq(i, qrorb::startup::kSg) = c.sg;
    qrorb::startup::liq(i, qrorb::startup::kVl) = c.vl;
  }
}

}  // namespace qrorb::test
