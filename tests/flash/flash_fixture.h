// Shared set-up of the flash block tests: components loaded through start-up, a property option
// record, and the call shapes of the block's counting and pattern routines.
#pragma once

#include <string>
#include <vector>

#include "qrorb/flash.h"
#include "qrorb/option_words.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {

// The flags that shape a block's sizes and pattern.
struct BlockFlags {
  qr_int phase_code = 0;
  qr_int water = 0;  // WATER_INDEX
  qr_int murphree = 0;
  qr_int fw_vle = 0;
  qr_int enth = 0;   // caller's enthalpy row on
  qr_int prop2 = 0;  // caller's second-property row on
  qr_int spcode = 3;
  qr_int first = 0, last = 0;  // THERMO_OPT words 13 and 14 (used unless spcode is 3)
};

struct Sizes {
  qr_int nvar = 0, neq = 0, nnz = 0;
};

// One pattern emission: entries in order and the rows the block took.
struct Emission {
  std::vector<qr_int> rows, cols;
  qr_int first_row = 0, last_row = 0;
};

class FlashFixture : public ThermoFixture {
 protected:
  std::vector<qr_int> ids;
  Options opt;

  // Loads n components of a fixed list (water first when asked).
  void load_components(std::size_t n, bool with_water = false) {
    static const std::vector<std::string> hydrocarbons = {"METHANE",  "ETHANE",  "PROPANE",  "NBUTANE",
                                                          "NPENTANE", "NHEXANE", "NHEPTANE", "NOCTANE"};
    std::vector<std::string> names;
    if (with_water) names.push_back("WATER");
    for (std::size_t i = 0; names.size() < n; ++i) names.push_back(hydrocarbons[i % hydrocarbons.size()]);
    ids = load(names);
    opt = Options();
    opt[THERMO_OPT_LEVEL] = 4;
  }

  Sizes sizes(const BlockFlags& f) {
    opt[THERMO_OPT_DIST_FIRST] = f.first;
    opt[THERMO_OPT_DIST_LAST] = f.last;
    const qr_int nc = static_cast<qr_int>(ids.size());
    Sizes s;
    KAV_FLASHNMZ(&f.spcode, opt.data(), &f.phase_code, &f.water, &f.murphree, &f.fw_vle, &nc, ids.data(), &f.enth,
                 &f.prop2, &s.nvar, &s.neq, &s.nnz);
    return s;
  }

  // KAV_FLASHSPR with the feed at columns 1..5 + NC and the block from column vfrac on; the
  // caller's rows at 1 and 2, the block's rows after row 10. ROW_PROP2 is -1 when off unless
  // prop2_off is given.
  Emission pattern(const BlockFlags& f, qr_int vfrac, qr_int prop2_off = -1, std::size_t capacity = 4000) {
    opt[THERMO_OPT_DIST_FIRST] = f.first;
    opt[THERMO_OPT_DIST_LAST] = f.last;
    const qr_int nc = static_cast<qr_int>(ids.size());
    const qr_int row_enth = f.enth > 0 ? 1 : 0, row_prop2 = f.prop2 > 0 ? 2 : prop2_off;
    const qr_int fm = 1, ft = 2, fp = 3, fe = 4, fv = 5, fz = 6;
    Emission e;
    e.rows.assign(capacity, 0);
    e.cols.assign(capacity, 0);
    e.first_row = 10;
    qr_int row = e.first_row, nnz = 0;
    KAV_FLASHSPR(&nc, ids.data(), opt.data(), &f.phase_code, &f.water, &f.murphree, &f.fw_vle, &f.spcode, &row_enth,
                 &row_prop2, &row, &nnz, e.cols.data(), e.rows.data(), &fm, &ft, &fp, &fe, &fv, &fz, &vfrac);
    e.rows.resize(static_cast<std::size_t>(nnz));
    e.cols.resize(static_cast<std::size_t>(nnz));
    e.last_row = row;
    return e;
  }
};

}  // namespace qrorb::test
