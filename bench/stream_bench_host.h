// What the stream model benchmarks share: the host started with their components, the property
// options in the internal units, the generic state they start from and the property work space
// their residual calls take.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "qrorb/host.hpp"
#include "qrorb/host_components.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/option_words.h"
#include "qrorb/startup.h"
#include "qrorb/units.h"

namespace qrorb::bench {

// The ten light components of the mixer, splitter and stream specification benchmarks.
inline const std::vector<std::string> kTenComponents = {"METHANE",  "ETHANE",  "PROPANE", "NBUTANE", "IBUTANE",
                                                        "NPENTANE", "NHEXANE", "BENZENE", "TOLUENE", "N2"};

inline qr_int unit(const char* name) {
  qr_int u = 0, err = 0;
  KAV_EUCINDEX(name, &u, &err, static_cast<qr_len>(std::strlen(name)));
  return u;
}

// A fresh host with these components loaded and the library started.
inline void start_bench_host(const std::vector<std::string>& names) {
  qrorb::host::reset_plex();
  qrorb::host::load_components(names);
  qr_int errors = 0;
  const qr_logical force = -1;
  KAV_ORBINITEX(&errors, &force);
}

// Property options: level 2, the eight property units (the enthalpy unit as given), the
// component range 1 to nc.
inline void thermo_options(std::vector<qr_int>& opt, qr_int nc, const char* enthalpy = "BTU/LBMOL") {
  const char* units[8] = {"F", "PSIA", enthalpy, "BTU/LBMOL R", "FT3/LBMOL", "CP", "BTU/H FT R", "DYN/CM"};
  opt[THERMO_OPT_LEVEL - 1] = 2;
  for (int i = 0; i < 8; ++i) opt[static_cast<std::size_t>(2 + i)] = unit(units[i]);
  opt[THERMO_OPT_DIST_FIRST - 1] = 1, opt[THERMO_OPT_DIST_LAST - 1] = nc;
}

// The generic state: values between 0.05 and 0.15.
inline void generic_state(std::vector<double>& x, qr_int nvar) {
  x.resize(static_cast<std::size_t>(nvar));
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = 0.05 + 0.1 * static_cast<double>((i * 7) % 11) / 11.0;
}

// The property records, fugacity and K-value vectors, derivative slot and chemistry scratch of
// a stream model's residual call.
struct StreamWork {
  std::vector<double> rec[3], phi[3], kval, dslot, chemwork;
  void size_work(qr_int lthres, qr_int ldc, qr_int lchem) {
    for (auto& r : rec) r.assign(static_cast<std::size_t>(lthres), 0.0);
    for (auto& p : phi) p.assign(static_cast<std::size_t>(ldc), 0.0);
    kval.assign(static_cast<std::size_t>(ldc), 0.0);
    dslot.assign(64, 0.0);
    chemwork.assign(static_cast<std::size_t>(lchem), 0.0);
  }
};

}  // namespace qrorb::bench
