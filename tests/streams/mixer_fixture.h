// A stream mixer instance for tests: its stream tables, options and property work space, with
// the entry points called as a host calls them, generic states, and the Jacobian's structure
// probed through the derivative twin.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "models/streams/mixer_internal.h"
#include "models/streams/stream_twins.h"
#include "qrorb/flashent.h"
#include "qrorb/host_streams.hpp"
#include "qrorb/mixer.h"
#include "qrorb/option_words.h"
#include "support/jacobian_checker.h"
#include "support/twin_jacobian.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {

inline constexpr qr_int kLthres = 20;
inline constexpr qr_int kLchem = 64;

// What a configuration of the table changes from the plain mixer of three components.
struct MixerConfig {
  std::string label;
  qr_int nin = 2;
  qr_int phase = 1;         // outlet phase code of "MIXED"
  bool extended = false;    // GEN_OPT word 29
  qr_int heat_in = 0, heat_out = 0;  // words 10 and 11
  bool equal_pressure = false;       // word 51
  bool volume = false;               // volume flows
  bool stdvol = false;               // word 9
  bool two_substreams = false;       // "MIXED" and a second substream
  qr_int solid = 0;                  // solid components of the outlet
  bool compact = false;
  bool same_lists = false;          // inlet 2 lists the outlet's components in order
  qr_int hbal = -1;
  double eps = 0.5;                  // smoothing of the minimum pressure
};

struct MixerRun {
  MixerConfig c;
  Options opt;
  std::vector<qr_int> gen = std::vector<qr_int>(64, 0);
  qr_int nss = 1, ssrec = 0, maxin = 6, ldc = 4;
  std::vector<qr_int> ncomp, ids;
  qr_int nfw = 0, chem = 0, chem_rec = 0, outopt = 0, volunit = 0, compact = 0;
  qr_logical wsol = 0, extflash = -1;
  double massfac = 1.0, volfac = 1.0, dutyfac = 1e-6;
  std::vector<double> rec[3], phi[3], kval, dslot, chemwork;
  qr_int nvar = 0, neq = 0, nnz = 0;

  qr_int rows() const { return nss + 1; }
  qr_int& count(qr_int k, qr_int j) { return ncomp[static_cast<std::size_t>((j - 1) * rows() + (k - 1))]; }
  qr_int* list(qr_int k, qr_int j) { return &ids[static_cast<std::size_t>((j - 1) * rows() * ldc + (k - 1) * ldc)]; }

  explicit MixerRun(const MixerConfig& cfg) : c(cfg) {
    if (c.two_substreams) {
      nss = 2;
      ssrec = qrorb::host::add_stream_class({{"MIXED", 1}, {"CISOLID", 2}});
    }
    ncomp.assign(static_cast<std::size_t>(rows() * (maxin + 1)), 0);
    ids.assign(static_cast<std::size_t>(ldc * rows() * (maxin + 1)), 0);
    // Inlet j lists three of the components 1..4 (inlet 2 in another order, with one the outlet
    // lacks); the outlet lists 1, 2, 3. A second substream holds components 4 and 5, carried by
    // inlet 1 only.
    for (qr_int j = 1; j <= c.nin; ++j) {
      const std::vector<qr_int> l = j == 2 && !c.same_lists ? std::vector<qr_int>{2, 4, 1} : std::vector<qr_int>{1, 2, 3};
      count(1, j) = 3;
      std::copy(l.begin(), l.end(), list(1, j));
      if (c.two_substreams && j == 1) {
        count(2, j) = 2;
        list(2, j)[0] = 4;
        list(2, j)[1] = 5;
      }
    }
    const qr_int out = maxin + 1;
    count(1, out) = 3;
    for (qr_int i = 0; i < 3; ++i) list(1, out)[i] = i + 1;
    if (c.two_substreams) {
      count(2, out) = 2;
      list(2, out)[0] = 5;
      list(2, out)[1] = 4;
    }
    if (c.solid > 0) {
      count(nss + 1, out) = c.solid;
      for (qr_int i = 0; i < c.solid; ++i) list(nss + 1, out)[i] = i + 1;
    }
    gen[GEN_OPT_CLIPPED] = c.extended ? 1 : 0;
    gen[GEN_OPT_INLET_HEAT] = c.heat_in;
    gen[GEN_OPT_OUTLET_HEAT] = c.heat_out;
    gen[GEN_OPT_EQUAL_PRESSURE] = c.equal_pressure ? 1 : 0;
    gen[GEN_OPT_STD_VOLUME] = c.stdvol ? 1 : 0;
    std::memcpy(&gen[GEN_OPT_PMIN_SMOOTHING], &c.eps, sizeof c.eps);
    volunit = c.volume ? unit_number("CFM") : 0;
    volfac = 0.5;
    compact = c.compact ? 1 : 0;
    opt.set(THERMO_OPT_DIST_FIRST, 1);
    opt.set(THERMO_OPT_DIST_LAST, 3);
    for (auto& r : rec) r.assign(kLthres, 0.0);
    for (auto& p : phi) p.assign(static_cast<std::size_t>(ldc), 0.0);
    kval.assign(static_cast<std::size_t>(ldc), 0.0);
    dslot.assign(64, 0.0);
    chemwork.assign(kLchem, 0.0);
    sizes();
  }

  void sizes() {
    KAV_MIXERNMZ(gen.data(), opt.data(), &c.phase, &nfw, &chem, &chem_rec, &nss, &ssrec, &c.nin, &maxin, ncomp.data(),
                 ids.data(), &ldc, &volunit, &compact, &outopt, &nvar, &neq, &nnz);
  }
  qr_int place() {
    qr_int next = 0;
    KAV_MIXERIDX(&next, &nss, &ssrec, &c.nin, &maxin, ncomp.data(), &c.phase, &nfw, &chem, &chem_rec, &volunit,
                 gen.data());
    return next;
  }
  qr_int res(const double* x, double* f) {
    qr_int err = 0;
    KAV_MIXERRES("MIX1", x, f, &nss, &ssrec, &c.nin, &maxin, ncomp.data(), ids.data(), &ldc, opt.data(),
                 &c.phase, &nfw, &chem, &chem_rec, &outopt, &wsol, &extflash, &c.hbal, &volunit, &massfac, &volfac,
                 &dutyfac, gen.data(), &compact, rec[0].data(), rec[1].data(), rec[2].data(), phi[0].data(),
                 phi[1].data(), phi[2].data(), kval.data(), dslot.data(), chemwork.data(), nullptr, &kMessageUnit,
                 &err, 4);
    return err;
  }
  qr_int res(const std::vector<double>& x, std::vector<double>& f) { return res(x.data(), f.data()); }
  // The twin with g_p directions seeded by gx (leading dimension ld); gf receives the derivatives.
  qr_int twin(qr_int g_p, qr_int ld, const double* x, const double* gx, qr_int ldf, double* f, double* gf,
              qr_int err) {
    std::vector<double> g[8];
    for (int i = 0; i < 3; ++i) g[i].assign(static_cast<std::size_t>(kLthres * ld), 0.0);
    for (int i = 3; i < 7; ++i) g[i].assign(static_cast<std::size_t>(ldc * ld), 0.0);
    g[7].assign(static_cast<std::size_t>(kLchem * ld), 0.0);
    G_KAV_MIXERRES(&g_p, "MIX1", x, gx, &ld, f, gf, &ldf, &nss, &ssrec, &c.nin, &maxin,
                   ncomp.data(), ids.data(), &ldc, opt.data(), &c.phase, &nfw, &chem, &chem_rec, &outopt, &wsol,
                   &extflash, &c.hbal, &volunit, &massfac, &volfac, &dutyfac, gen.data(), &compact, rec[0].data(),
                   g[0].data(), &ld, rec[1].data(), g[1].data(), &ld, rec[2].data(), g[2].data(), &ld, phi[0].data(),
                   g[3].data(), &ld, phi[1].data(), g[4].data(), &ld, phi[2].data(), g[5].data(), &ld, kval.data(),
                   g[6].data(), &ld, dslot.data(), chemwork.data(), g[7].data(), &ld, nullptr, &kMessageUnit, &err, 4);
    return err;
  }
  qr_int twin(qr_int g_p, qr_int ld, const std::vector<double>& x, const std::vector<double>& gx,
              std::vector<double>& f, std::vector<double>& gf, qr_int err = 0) {
    return twin(g_p, ld, x.data(), gx.data(), ld, f.data(), gf.data(), err);
  }
  qr_int other_active() const { return 3 * kLthres + 4 * ldc + kLchem; }
  void jac(const double* x, double* f, double* values, const JacobianPattern& p, double* work, qr_int lwork,
           qr_int& errors) {
    KAV_MIXERJAC("MIX1", &nvar, &neq, x, f, values, p.row_starts.data(), p.columns.data(),
                 &p.ndir, p.dir_map.data(), &p.col_offset, work, &lwork, &kLthres, &nss, &ssrec, &c.nin, &maxin,
                 ncomp.data(), ids.data(), &ldc, opt.data(), &c.phase, &nfw, &chem, &chem_rec, &outopt, &wsol,
                 &extflash, &c.hbal, &volunit, &massfac, &volfac, &dutyfac, gen.data(), &compact, rec[0].data(),
                 rec[1].data(), rec[2].data(), phi[0].data(), phi[1].data(), phi[2].data(), kval.data(), dslot.data(),
                 chemwork.data(), &kLchem, nullptr, &kMessageUnit, &errors, 4);
  }  void jac(const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values, const JacobianPattern& p,
           std::vector<double>& work, qr_int& errors) {
    jac(x.data(), f.data(), values.data(), p, work.data(), static_cast<qr_int>(work.size()), errors);
  }

  // A generic state: values in (0.2, 0.8) everywhere, temperatures and pressures where a
  // property call or the flash reads them, every inlet's pressure above the outlet's.
  std::vector<double> state(double shift) {
    std::vector<double> x(static_cast<std::size_t>(nvar));
    for (std::size_t i = 0; i < x.size(); ++i)
      x[i] = 0.2 + 0.6 * std::fmod(0.618034 * static_cast<double>(i + 1) + shift, 1.0);
    if (compact) return x;
    place();
    const qr_int* w = MIXER_IDX;
    auto tp = [&](qr_int t, double k) {
      x[static_cast<std::size_t>(t - 1)] = 150.0 + k + 10.0 * shift;
      x[static_cast<std::size_t>(t)] = 60.0 + k + 5.0 * shift;
    };
    const qr_int out = maxin + 1;
    const qr_int block = w[MIXER_IDX_OUT_MOLE] - w[MIXER_IDX_OUT_MASS] + 6;
    qr_int o = 0;
    for (qr_int k = 1; k <= nss; ++k) {
      tp(w[MIXER_IDX_OUT_TEMP] + o, 0.0);
      o += count(k, out) + block;
    }
    qr_int p = 1;
    for (qr_int j = 1; j <= std::min(c.nin, maxin); ++j) {
      qr_int b = p;
      for (qr_int k = 1; k <= nss; ++k) {
        if (count(k, j) <= 0) continue;
        tp(b + 1, 2.0 * static_cast<double>(j) + 0.3 * static_cast<double>(k));
        b += count(k, j) + 5;
      }
      p = b + 1;
    }
    if (c.solid > 0) tp(w[MIXER_IDX_SOL_TEMP], 1.0);
    if (c.phase == 0 || c.phase == -2) {
      tp(FLASHENT_IDX[FLASHENT_IDX_VSLOT + FLASHENT_IDX_TEMP], 3.0);
      tp(FLASHENT_IDX[FLASHENT_IDX_LSLOT + FLASHENT_IDX_TEMP], 4.0);
    }
    return x;
  }

  // The rows of the Jacobian's structure: variables whose derivative is nonzero in each row, by
  // the twin with one direction per variable at each state given.
  std::vector<std::vector<qr_int>> structure(const std::vector<std::vector<double>>& states) {
    std::vector<std::vector<std::vector<double>>> jacobians;
    std::vector<double> f;
    qr_int errors = 0;
    for (const auto& x : states)
      jacobians.push_back(twin_dense_jacobian(
          nvar, neq,
          [&](qr_int g_p, qr_int ld, const std::vector<double>& gx, std::vector<double>& fo, std::vector<double>& gf) {
            twin(g_p, ld, x, gx, fo, gf);
            return qr_int{0};
          },
          f, errors, 4));
    return nonzero_columns(jacobians);
  }
};

class MixerFixture : public ThermoFixture {
 protected:
  void SetUp() override {
    ThermoFixture::SetUp();
    load({"BENZENE", "TOLUENE", "PROPANE", "EBENZENE", "WATER"});
  }
};

}  // namespace qrorb::test
