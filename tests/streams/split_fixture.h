// A stream splitter instance for tests: its tables, options, outlet specifications and property
// work space, with the entry points called as a host calls them and generic states.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "models/streams/split_internal.h"
#include "models/streams/stream_twins.h"
#include "qrorb/flashent.h"
#include "qrorb/host_streams.hpp"
#include "qrorb/option_words.h"
#include "qrorb/split.h"
#include "support/jacobian_checker.h"
#include "support/twin_jacobian.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {

inline constexpr qr_int kSplitLthres = 20;
inline constexpr qr_int kSplitLchem = 64;

// What a configuration changes from one substream of three components into two outlets.
struct SplitConfig {
  std::string label;
  qr_int nout = 2;
  bool two_substreams = false;  // "MIXED" with three components and a second substream with two
  bool volume = false, stdvol = false;
  bool ratio = true, perss = false, flowonly = false;
  qr_int mix = 0;               // inlets of the inlet-mixing block (0: none)
  qr_int solid = 0;             // solid components
  bool flash_feed = false;      // a liquid phase code with chemistry on for the mixed inlet
  std::vector<qr_int> codes;    // SPECCODE (default all 1)
  std::vector<qr_int> order;    // SPECORD (default -1, -2, ...)
  std::vector<qr_int> groups;   // SPECGRP
  std::vector<qr_int> grpn, grpfirst, grpcomp, grppos;
  double eps = 0.5;
};

struct SplitRun {
  SplitConfig c;
  Options opt;
  std::vector<qr_int> gen = std::vector<qr_int>(64, 0);
  std::vector<qr_int> sopt = std::vector<qr_int>(5, 0);
  qr_int nss = 1, ssrec = 0, ldc = 4, volunit = 0;
  std::vector<qr_int> ncomp, ids, inncomp, inids;
  std::vector<qr_int> code, order, group, grpn, grpfirst, grpcomp, grppos;
  double massfac = 1.0, volfac = 0.5;
  std::vector<double> rec[3], phi[3], kval, dslot, chemwork;
  qr_int nvar = 0, neq = 0, nnz = 0;        // the splitter's own sizes
  qr_int mvar = 0, meq = 0, mnz = 0;        // the inlet-mixing block's

  explicit SplitRun(const SplitConfig& cfg) : c(cfg) {
    if (c.two_substreams) {
      nss = 2;
      ssrec = qrorb::host::add_stream_class({{"MIXED", 1}, {"CISOLID", 2}});
    }
    ncomp.assign(static_cast<std::size_t>(nss + 1), 0);
    ids.assign(static_cast<std::size_t>(ldc * (nss + 1)), 0);
    ncomp[0] = 3;
    for (qr_int i = 0; i < 3; ++i) ids[static_cast<std::size_t>(i)] = i + 1;
    if (c.two_substreams) {
      ncomp[1] = 2;
      ids[static_cast<std::size_t>(ldc)] = 4;
      ids[static_cast<std::size_t>(ldc + 1)] = 5;
    }
    // The solid block's components are the first of substream 1's.
    ncomp[static_cast<std::size_t>(nss)] = c.solid;
    for (qr_int i = 0; i < c.solid; ++i) ids[static_cast<std::size_t>(nss * ldc + i)] = i + 1;
    // Inlet-mixing tables: NSS + 1 rows, c.mix inlets and the mixed stream, every inlet with the
    // splitter's components.
    const qr_int cols = std::max<qr_int>(c.mix, 1) + 1, rows = nss + 1;
    inncomp.assign(static_cast<std::size_t>(rows * cols), 0);
    inids.assign(static_cast<std::size_t>(ldc * rows * cols), 0);
    for (qr_int j = 0; j < cols; ++j)
      for (qr_int k = 0; k < rows; ++k) {
        inncomp[static_cast<std::size_t>(j * rows + k)] = ncomp[static_cast<std::size_t>(k)];
        for (qr_int m = 0; m < ldc; ++m)
          inids[static_cast<std::size_t>((j * rows + k) * ldc + m)] = ids[static_cast<std::size_t>(k * ldc + m)];
      }
    if (c.mix > 0) {
      gen[GEN_OPT_MIX_ON] = 1;
      gen[GEN_OPT_MIX_PHASE] = 1;
      gen[GEN_OPT_MIX_SWITCH1] = gen[GEN_OPT_MIX_SWITCH2] = 1;
      std::memcpy(&gen[GEN_OPT_PMIN_SMOOTHING], &c.eps, sizeof c.eps);
    }
    gen[GEN_OPT_MIX_INLETS] = std::max<qr_int>(c.mix, 1);
    if (c.flash_feed) gen[GEN_OPT_MIX_PHASE] = -1, gen[GEN_OPT_MIX_CHEM] = 1;
    gen[GEN_OPT_STD_VOLUME] = c.stdvol ? 1 : 0;
    volunit = c.volume ? unit_number("CFM") : 0;
    sopt[SPLIT_OPT_MODE] = 1;
    sopt[SPLIT_OPT_FLOWONLY] = c.flowonly ? 1 : 0;
    sopt[SPLIT_OPT_RATIO] = c.ratio ? 1 : 0;
    sopt[SPLIT_OPT_PERSS] = c.perss ? 1 : 0;
    const std::size_t nspec = static_cast<std::size_t>(std::max<qr_int>(c.nout, 1) * (c.perss ? nss : 1));
    code = c.codes.empty() ? std::vector<qr_int>(nspec, 1) : c.codes;
    group = c.groups.empty() ? std::vector<qr_int>(nspec, 0) : c.groups;
    order = c.order;
    if (order.empty())
      for (qr_int i = 1; i <= std::max<qr_int>(c.nout, 1); ++i) order.push_back(-i);
    auto or1 = [](const std::vector<qr_int>& v) { return v.empty() ? std::vector<qr_int>(1, 0) : v; };
    grpn = or1(c.grpn), grpfirst = or1(c.grpfirst), grpcomp = or1(c.grpcomp), grppos = or1(c.grppos);
    opt.set(THERMO_OPT_DIST_FIRST, 1);
    opt.set(THERMO_OPT_DIST_LAST, 3);
    for (auto& r : rec) r.assign(kSplitLthres, 0.0);
    for (auto& p : phi) p.assign(static_cast<std::size_t>(ldc), 0.0);
    kval.assign(static_cast<std::size_t>(ldc), 0.0);
    dslot.assign(64, 0.0);
    chemwork.assign(kSplitLchem, 0.0);
    sizes();
  }

  qr_int total_vars() const { return nvar + mvar; }
  qr_int total_rows() const { return neq + meq; }

  void sizes() {
    KAV_SPLITNMZ(&nss, &ssrec, &c.nout, ncomp.data(), &volunit, gen.data(), sopt.data(), code.data(), group.data(),
                 grpn.data(), grpfirst.data(), grpcomp.data(), order.data(), &nvar, &neq, &nnz);
    mvar = meq = mnz = 0;
    const qr_int one = 1;
    if (!c.flowonly)
      KAV_IMIX1NMZ(&nss, &ssrec, &one, inncomp.data(), inids.data(), &ldc, opt.data(), gen.data(), &mvar, &meq, &mnz);
  }
  qr_int place() {
    qr_int next = 0;
    KAV_SPLITIDX(&next, &nss, &ssrec, &c.nout, ncomp.data(), inncomp.data(), inids.data(), &ldc, opt.data(),
                 gen.data(), nullptr, sopt.data(), code.data());
    return next;
  }
  void place1(qr_int o, qr_int s) {
    KAV_SPLITIDX1(&o, &s, &nss, &ssrec, ncomp.data(), &volunit, gen.data(), sopt.data(), code.data());
  }
  qr_int res(const double* x, double* f, qr_int err = 0) {
    KAV_SPLITRES("SPL1", x, f, &nss, &ssrec, &c.nout, ncomp.data(), ids.data(), inncomp.data(), inids.data(), &ldc,
                 opt.data(), &volunit, &massfac, &volfac, gen.data(), sopt.data(), code.data(), group.data(),
                 grpn.data(), grpfirst.data(), grpcomp.data(), grppos.data(), nullptr, order.data(), rec[0].data(),
                 rec[1].data(), rec[2].data(), phi[0].data(), phi[1].data(), phi[2].data(), kval.data(), dslot.data(),
                 chemwork.data(), nullptr, &kMessageUnit, &err, 4);
    return err;
  }
  qr_int res(const std::vector<double>& x, std::vector<double>& f) { return res(x.data(), f.data()); }
  qr_int twin(qr_int g_p, qr_int ld, const double* x, const double* gx, qr_int ldf, double* f, double* gf,
              qr_int err) {
    std::vector<double> g[8];
    for (int i = 0; i < 3; ++i) g[i].assign(static_cast<std::size_t>(kSplitLthres * ld), 0.0);
    for (int i = 3; i < 7; ++i) g[i].assign(static_cast<std::size_t>(ldc * ld), 0.0);
    g[7].assign(static_cast<std::size_t>(kSplitLchem * ld), 0.0);
    G_KAV_SPLITRES(&g_p, "SPL1", x, gx, &ld, f, gf, &ldf, &nss, &ssrec, &c.nout, ncomp.data(), ids.data(),
                   inncomp.data(), inids.data(), &ldc, opt.data(), &volunit, &massfac, &volfac, gen.data(),
                   sopt.data(), code.data(), group.data(), grpn.data(), grpfirst.data(), grpcomp.data(),
                   grppos.data(), nullptr, order.data(), rec[0].data(), g[0].data(), &ld, rec[1].data(), g[1].data(),
                   &ld, rec[2].data(), g[2].data(), &ld, phi[0].data(), g[3].data(), &ld, phi[1].data(), g[4].data(),
                   &ld, phi[2].data(), g[5].data(), &ld, kval.data(), g[6].data(), &ld, dslot.data(),
                   chemwork.data(), g[7].data(), &ld, nullptr, &kMessageUnit, &err, 4);
    return err;
  }
  // The twin with one direction per variable, in blocks of at most 100: values and the dense
  // Jacobian, row by row.
  std::vector<std::vector<double>> dense(const std::vector<double>& x, std::vector<double>& f) {
    qr_int errors = 0;
    return twin_dense_jacobian(
        total_vars(), total_rows(),
        [&](qr_int g_p, qr_int ld, const std::vector<double>& gx, std::vector<double>& fo, std::vector<double>& gf) {
          twin(g_p, ld, x.data(), gx.data(), ld, fo.data(), gf.data(), 0);
          return qr_int{0};
        },
        f, errors, 1);
  }
  qr_int other_active() const { return 3 * kSplitLthres + 4 * ldc + kSplitLchem; }
  void jac(const double* x, double* f, double* values, const JacobianPattern& p, double* work, qr_int lwork,
           qr_int& errors) {
    const qr_int nv = total_vars(), ne = total_rows();
    KAV_SPLITJAC("SPL1", &nv, &ne, x, f, values, p.row_starts.data(), p.columns.data(), &p.ndir, p.dir_map.data(),
                 &p.col_offset, work, &lwork, &kSplitLthres, &nss, &ssrec, &c.nout, ncomp.data(), ids.data(),
                 inncomp.data(), inids.data(), &ldc, opt.data(), &volunit, &massfac, &volfac, gen.data(), sopt.data(),
                 code.data(), group.data(), grpn.data(), grpfirst.data(), grpcomp.data(), grppos.data(), nullptr,
                 order.data(), rec[0].data(), rec[1].data(), rec[2].data(), phi[0].data(), phi[1].data(),
                 phi[2].data(), kval.data(), dslot.data(), chemwork.data(), &kSplitLchem, nullptr, &kMessageUnit,
                 &errors, 4);
  }
  JacobianModel model() {
    JacobianModel m;
    m.nvar = total_vars();
    m.nrows = total_rows();
    m.residual = [this](const std::vector<double>& x, std::vector<double>& f, std::int64_t& e) {
      e += res(x.data(), f.data());
    };
    m.jacobian = [this](const std::vector<double>& x, std::vector<double>& f, std::vector<double>& v,
                        const JacobianPattern& p, std::vector<double>& w, std::int64_t& e) {
      jac(x.data(), f.data(), v.data(), p, w.data(), static_cast<qr_int>(w.size()), e);
    };
    return m;
  }

  // A generic state: values in (0.2, 0.8); with inlet mixing or a solid block, temperatures and
  // pressures where the property calls read them, every inlet's pressure above the mixed stream's.
  std::vector<double> state(double shift) {
    std::vector<double> x(static_cast<std::size_t>(total_vars()));
    for (std::size_t i = 0; i < x.size(); ++i)
      x[i] = 0.2 + 0.6 * std::fmod(0.618034 * static_cast<double>(i + 1) + shift, 1.0);
    if ((c.mix == 0 && c.solid == 0) || c.flowonly) return x;
    place();
    auto tp = [&](qr_int t, double k) {
      x[static_cast<std::size_t>(t - 1)] = 150.0 + k + 10.0 * shift;
      x[static_cast<std::size_t>(t)] = 60.0 + k + 5.0 * shift;
    };
    if (c.solid > 0) tp(SPLIT_IDX[SPLIT_IDX_SOL_TEMP], 1.0);
    for (qr_int s = 1; s <= nss; ++s) {
      place1(0, s);
      tp(SPLIT_IDX[SPLIT_IDX_IN_TEMP], 0.0);
    }
    if (c.mix == 0) return x;
    qr_int p = 1;
    for (qr_int j = 1; j <= c.mix; ++j) {
      for (qr_int s = 1; s <= nss; ++s) {
        tp(p + 1, 2.0 * static_cast<double>(j) + 0.3 * static_cast<double>(s));
        p += ncomp[static_cast<std::size_t>(s - 1)] + 5;
      }
      p += 1;
    }
    return x;
  }
};

class SplitFixture : public ThermoFixture {
 protected:
  void SetUp() override {
    ThermoFixture::SetUp();
    load({"BENZENE", "TOLUENE", "PROPANE", "EBENZENE", "WATER"});
  }
};

}  // namespace qrorb::test
