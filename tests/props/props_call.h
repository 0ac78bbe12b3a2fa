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

// The user property "CVMX" of one phase (1 vapour, 2 liquid) with every derivative requested:
// out = {Cv, dCv/dT, dCv/dP, dCv/dn_1 ..}; errors = what the library counted.
struct CvReply {
  std::vector<double> out;
  qr_int errors = 0;
};
inline CvReply user_property(const std::vector<qr_int>& ids, double t, double p, const std::vector<double>& x,
                             qr_int phase, const char* name = "CVMX") {
  CvReply r;
  const std::size_t n = ids.size();
  r.out.assign(n + 3, -1.0);
  std::vector<double> dvdx(std::max<std::size_t>(n, 1), -1.0);
  const qr_int nc = static_cast<qr_int>(n), yes = -1, no = 0, one = 1;
  const qr_int desc[6] = {1, 0, 0, 0, 1, 0};
  std::string evname = std::string(name).substr(0, 4);
  evname.resize(16, ' ');
  char s18[16], s19[16], unitspec[32];
  std::string(32, ' ').copy(unitspec, 32);
  double points[9] = {}, spare = 0, dvdf = -1, glob[2] = {1e35, 1e35}, fstrm = 1;
  qr_int i21 = 0, i23 = 0, i42 = 0, i48 = 0;
  TFU_CALUPX(&t, &p, x.data(), &nc, ids.data(), desc, nullptr, evname.data(), &yes, &yes, &yes, &yes, &no, &yes,
             &phase, nullptr, points, s18, s19, unitspec, &i21, &no, &i23, &no, &one, &r.out[0], &r.out[1], &r.out[2],
             dvdx.data(), &spare, &dvdf, &r.errors, &fstrm, nullptr, nullptr, nullptr, nullptr, &one, &no, &no, &no,
             &i42, glob, glob, &no, &no, &no, &i48, glob, glob, 16, 16, 16, 32);
  for (std::size_t j = 0; j < n; ++j) r.out[3 + j] = dvdx[j];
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
