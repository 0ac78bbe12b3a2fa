// A host with components loaded, the default option set and a thermodynamic option record whose
// result units are the library's internal ones unless a test changes them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "qrorb/host_components.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/optionsets.h"
#include "qrorb/startup.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "support/host_fixture.h"
#include "thermo/option_words.h"

namespace qrorb::test {

inline qr_int unit_number(const std::string& name) {
  qr_int unit = 0, err = 0;
  KAV_EUCINDEX(name.data(), &unit, &err, static_cast<qr_len>(name.size()));
  return unit;
}

// THERMO_OPT with every word "not given", then the words a property call reads.
struct Options {
  std::array<qr_int, thermo::kOptWords> w;
  Options() {
    using namespace thermo;
    w.fill(-1);
    set(THERMO_OPT_LEVEL, 2);
    const char* units[8] = {"F", "psia", "BTU/LBMOL", "BTU/LBMOL R", "FT3/LBMOL", "cP", "Btu/h ft R", "dyn/cm"};
    for (int i = 0; i < 8; ++i) set(THERMO_OPT_TEMP_UNIT + i, unit_number(units[i]));
    for (int n : {THERMO_OPT_COMP_FIRST, THERMO_OPT_COMP_LAST, THERMO_OPT_DIST_FIRST, THERMO_OPT_DIST_LAST})
      set(n, 0);
    for (int n : {THERMO_OPT_WATER_PROP, THERMO_OPT_FUGACITY, THERMO_OPT_HEAT_CAP, THERMO_OPT_VISCOSITY,
                  THERMO_OPT_CONDUCTIVITY, THERMO_OPT_TENSION, THERMO_OPT_SOLUBILITY3, THERMO_OPT_SOLUBILITY_PLUS10})
      set(n, 0);
    set(THERMO_OPT_OPTION_SET, 1);
    set(THERMO_OPT_SOURCE, 0);
  }
  qr_int& operator[](int n) { return w[static_cast<std::size_t>(n - 1)]; }
  void set(int n, qr_int v) { w[static_cast<std::size_t>(n - 1)] = v; }
  qr_int* data() { return w.data(); }
};

// The results of one property call.
struct Results {
  std::array<double, 20> res1{}, res2{};
  std::vector<double> phi1, phi2, k;
  qr_int ierr = 0;
  explicit Results(std::size_t n) : phi1(n, 0.0), phi2(n, 0.0), k(n, 0.0) {}
};

class ThermoFixture : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::host::reset_plex();
    ORB_INIT_VIREX();
  }
  std::vector<qr_int> load(const std::vector<std::string>& names) {
    qrorb::host::reset_plex();
    qrorb::host::load_components(names);
    // Start-up reads the host's component data into the library's component records.
    qr_int errors = 0;
    const qr_logical force = -1;
    KAV_ORBINITEX(&errors, &force);
    EXPECT_EQ(errors, 0);
    std::vector<qr_int> ids(names.size());
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<qr_int>(i + 1);
    return ids;
  }
  template <class Opt>  // Options, or a record's words as a vector
  Results thermo(Opt& opt, qr_int phase, const std::vector<qr_int>& ids, const std::vector<double>& x,
                 const std::vector<double>& y, double t, double p) {
    Results r(ids.size());
    const qr_int nc = static_cast<qr_int>(ids.size());
    double dx = 0.0;
    KAV_THERMO(opt.data(), &phase, &nc, ids.data(), x.data(), y.data(), &t, &p, r.res1.data(), r.res2.data(),
               r.phi1.data(), r.phi2.data(), r.k.data(), &dx, &r.ierr);
    return r;
  }
};

}  // namespace qrorb::test
