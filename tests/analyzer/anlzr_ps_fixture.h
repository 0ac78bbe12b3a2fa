// A stream laid out by the analyzer's walk with the arguments of its property-set routines: the
// fixture of the packing and derivative tests.
#pragma once

#include <cstring>
#include <vector>

#include "analyzer/anlzr_config_args.h"
#include "models/analyzer/anlzr_ps_pack.h"
#include "qrorb/option_words.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {

inline qr_int real_bits(double v) {
  qr_int w;
  std::memcpy(&w, &v, sizeof w);
  return w;
}

class PsFixture : public ThermoFixture {
 protected:
  void SetUp() override {
    ThermoFixture::SetUp();
    const auto ids = load({"BENZENE", "TOLUENE", "WATER"});
    d.nc = {3, 0};
    d.ids = {ids[0], ids[1], ids[2], 0, 0, 0, 0, 0, 0, 0};
    d.gopt[GEN_OPT_EPS_PHASE] = real_bits(1e-4);
    d.gopt[GEN_OPT_EPS_PROPSET] = real_bits(0.0);
    d.topt[THERMO_OPT_SOLUBILITY_PLUS10 - 1] = 0;
  }

  // Lays the stream out and sets every variable to 1, the compositions of the sources apart.
  void place() {
    x.assign(static_cast<std::size_t>(d.walk()), 1.0);
    put(ANLZR_IDX_FL_COMP, {1, 1, 2});
    put(ANLZR_IDX_VCOMP, {3, 1, 0});
    put(ANLZR_IDX_LCOMP, {1, 3, 0});
  }
  void put(int word, const std::vector<double>& v, qr_int offset = 0) {
    for (std::size_t i = 0; i < v.size(); ++i) x[static_cast<std::size_t>(idx(word + 1) + offset - 1) + i] = v[i];
  }
  void put(int word, double v) { put(word, std::vector<double>{v}); }

  anlzr::PsState state() {
    anlzr::PsState s;
    s.x = x.data();
    s.sdesc = sdesc;
    s.nss = d.nss;
    s.ssclass = d.ssclass;
    s.nc = d.nc.data();
    s.ids = d.ids.data();
    s.ncmax = d.ncmax;
    s.topt = d.topt.data();
    s.gopt = d.gopt.data();
    s.cunit = d.cunit;
    s.phase = d.phase;
    s.iwat = d.iwat;
    s.chem = d.chem;
    s.chemrec = d.chemrec;
    s.nps = d.nps;
    s.setlist = d.setlist.data();
    return s;
  }
  anlzr::Packing pack() {
    anlzr::Packing p;
    anlzr::pack(state(), p);
    return p;
  }

  AnalyzerData d;
  std::vector<double> x;
  qr_int sdesc[2] = {0, 0};
};

}  // namespace qrorb::test
