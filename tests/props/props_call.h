// Calling the property system through its binary interface, as the library does.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "qrorb/host_components.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/props.h"
#include "qrorb/user_props.h"

namespace qrorb::test {

// The reply of one TFMAIN_CALPRP call: values of name k of phase p.
struct Reply {
  std::vector<double> results;
  std::vector<qr_int> positions;
  std::size_t nnames = 0;
  qr_int ierr = -1;
  const double* at(std::size_t phase, std::size_t name) const {
    return &results[static_cast<std::size_t>(positions[phase * nnames + name] - 1)];
  }
  double value(std::size_t phase, std::size_t name, std::size_t i = 0) const { return at(phase, name)[i]; }
};

inline std::string pad32(const std::string& s) { return s + std::string(32 - s.size(), ' '); }

// One request: compositions per phase (each of ids.size() entries), phase letters, names.
inline Reply calprp(const std::vector<qr_int>& ids, double t, double p, const std::vector<std::vector<double>>& x,
                    const std::vector<std::string>& phases, const std::vector<std::string>& names,
                    std::size_t capacity = 0) {
  const qr_int nc = static_cast<qr_int>(ids.size());
  const qr_int np = static_cast<qr_int>(phases.size());
  const qr_int nn = static_cast<qr_int>(names.size());
  std::vector<double> comp;
  for (const auto& col : x) comp.insert(comp.end(), col.begin(), col.end());
  std::string ntext, ptext;
  for (const auto& n : names) ntext += pad32(n);
  for (const auto& ph : phases) ptext += pad32(ph);
  Reply r;
  r.nnames = names.size();
  const std::size_t need = capacity > 0
                               ? capacity
                               : static_cast<std::size_t>(np) * (names.size() * (ids.size() * ids.size() + 2) + 8);
  r.results.assign(need, -7.0);
  r.positions.assign(static_cast<std::size_t>(np * nn), 0);
  const qr_int cap = static_cast<qr_int>(need), four = 4, one = 1;
  qr_int desc[6] = {1, 0, 0, 0, 1, 0};
  TFMAIN_CALPRP(&t, &p, comp.data(), &np, &nc, ids.data(), desc, &four, &one, ntext.data(), &nn, ptext.data(), &np,
                r.results.data(), &cap, r.positions.data(), &r.ierr, 32, 32);
  return r;
}

// One TFU_CALUPX call with every derivative requested. EVNAME is a set name or a property name
// (up to four characters, or two words of four as "D116" "0T" in 16 characters); arrays come
// back with k values (dvdx k per component) and start filled with -1, so entries the library
// did not write show.
struct UserValues {
  std::vector<double> vals, dvdt, dvdp, dvdx, dvdf;
  qr_int errors = 0;
};
inline UserValues user_values(const std::vector<qr_int>& ids, double t, double p, const std::vector<double>& x,
                              qr_int phase, std::string evname, std::size_t k = 1, double fstrm = 1,
                              std::vector<qr_int> list1 = {}) {
  UserValues r;
  const std::size_t n = std::max<std::size_t>(ids.size(), 1);
  r.vals.assign(k, -1.0), r.dvdt.assign(k, -1.0), r.dvdp.assign(k, -1.0), r.dvdf.assign(k, -1.0);
  r.dvdx.assign(k * n, -1.0);
  const qr_int nc = static_cast<qr_int>(ids.size()), yes = -1, no = 0, one = 1;
  const qr_int nl1 = static_cast<qr_int>(list1.size());
  list1.resize(std::max<std::size_t>(list1.size(), 1));
  const qr_int desc[6] = {1, 0, 0, 0, 1, 0};
  evname.resize(16, ' ');
  char s18[16], s19[16], unitspec[32];
  std::string(32, ' ').copy(unitspec, 32);
  double points[9] = {}, spare = 0, glob[2] = {1e35, 1e35};
  qr_int i21 = 0, i23 = 0, i42 = 0, i48 = 0;
  TFU_CALUPX(&t, &p, x.data(), &nc, ids.data(), desc, nullptr, evname.data(), &yes, &yes, &yes, &yes, &no, &yes,
             &phase, nullptr, points, s18, s19, unitspec, &i21, &no, &i23, &no, &one, r.vals.data(), r.dvdt.data(),
             r.dvdp.data(), r.dvdx.data(), &spare, r.dvdf.data(), &r.errors, &fstrm, nullptr, nullptr, nullptr,
             nullptr, &one, &nl1, list1.data(), &no, &i42, glob, glob, &no, &no, &no, &i48, glob, glob, 16, 16, 16,
             32);
  return r;
}

// The user property "CVMX" of one phase (1 vapour, 2 liquid) with every derivative requested:
// out = {Cv, dCv/dT, dCv/dP, dCv/dn_1 ..}; errors = what the library counted.
struct CvReply {
  std::vector<double> out;
  qr_int errors = 0;
};
inline CvReply user_property(const std::vector<qr_int>& ids, double t, double p, const std::vector<double>& x,
                             qr_int phase, const char* name = "CVMX") {
  const UserValues u = user_values(ids, t, p, x, phase, std::string(name).substr(0, 4));
  CvReply r{{u.vals[0], u.dvdt[0], u.dvdp[0]}, u.errors};
  r.out.insert(r.out.end(), u.dvdx.begin(), u.dvdx.begin() + static_cast<std::ptrdiff_t>(ids.size()));
  return r;
}

// Identifiers 1..n.
inline std::vector<qr_int> first_ids(std::size_t n) {
  std::vector<qr_int> ids(n);
  for (std::size_t i = 0; i < n; ++i) ids[i] = static_cast<qr_int>(i + 1);
  return ids;
}

// Loads the components on a fresh work array and returns their identifiers.
inline std::vector<qr_int> load(const std::vector<std::string>& names) {
  qrorb::host::reset_plex();
  qrorb::host::load_components(names);
  return first_ids(names.size());
}

}  // namespace qrorb::test
