// A stream specification instance for tests: its tables, options and property work space, with
// the entry points called as a host calls them and generic states.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "models/streams/stream_twins.h"
#include "qrorb/components.h"
#include "qrorb/flashent.h"
#include "qrorb/host_streams.hpp"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "qrorb/strm.h"
#include "support/jacobian_checker.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {

inline constexpr qr_int kStrmLthres = 20;
inline constexpr qr_int kStrmLchem = 64;

struct StrmConfig {
  std::string label;
  qr_int code = 1;          // composition-unit code of every substream
  qr_int phase = -1;
  qr_int nfw = 0;
  bool pass = false, normalize = false, stdvol = false;
  bool two_substreams = false;
  qr_int solid = 0;
  qr_int third = 3;         // component index of the stream's third component
};

struct StrmRun {
  StrmConfig c;
  Options opt;
  std::vector<qr_int> gen = std::vector<qr_int>(64, 0);
  qr_int nss = 1, ssrec = 0, ldc = 4, chem = 0, chem_rec = 0, compact = 0;
  qr_int passthru = 0, normalize = 0;
  std::vector<qr_int> ncomp, ids, units;
  std::vector<double> cmw, csg, clmv;
  qr_logical wsol = 0, extflash = -1;
  double massfac = 1.0, volfac = 0.5, compfac = 2.0;
  std::vector<double> rec[3], phi[3], kval, dslot, chemwork;
  qr_int nvar = 0, neq = 0, nnz = 0;

  explicit StrmRun(const StrmConfig& cfg) : c(cfg) {
    if (c.two_substreams) {
      nss = 2;
      ssrec = qrorb::host::add_stream_class({{"MIXED", 1}, {"CISOLID", 2}});
    }
    ncomp.assign(static_cast<std::size_t>(nss + 1), 0);
    ids.assign(static_cast<std::size_t>(ldc * (nss + 1)), 0);
    ncomp[0] = 3;
    for (qr_int i = 0; i < 3; ++i) ids[static_cast<std::size_t>(i)] = i + 1;
    ids[2] = c.third;
    if (c.two_substreams) {
      ncomp[1] = 2;
      ids[static_cast<std::size_t>(ldc)] = 5;
      ids[static_cast<std::size_t>(ldc + 1)] = 4;
    }
    if (c.solid > 0) {
      ncomp[static_cast<std::size_t>(nss)] = c.solid;
      for (qr_int i = 0; i < c.solid; ++i) ids[static_cast<std::size_t>(nss * ldc + i)] = i + 1;
    }
    cmw.assign(static_cast<std::size_t>(ldc * nss), 0.0);
    csg = clmv = cmw;
    for (qr_int k = 0; k < nss; ++k) {
      qr_int err = 0;
      const std::size_t o = static_cast<std::size_t>(k * ldc);
      KAV_COMPMW(&ncomp[static_cast<std::size_t>(k)], &ids[o], &cmw[o], &err);
      KAV_COMPSPGR(&ncomp[static_cast<std::size_t>(k)], &ids[o], &csg[o], &err);
      KAV_COMPLMV(&ncomp[static_cast<std::size_t>(k)], &ids[o], &clmv[o], &err);
      EXPECT_EQ(err, 0);
    }
    units.assign(static_cast<std::size_t>(nss), c.code);
    passthru = c.pass ? 1 : 0;
    normalize = c.normalize ? 1 : 0;
    gen[GEN_OPT_STD_VOLUME] = c.stdvol ? 1 : 0;
    opt.set(THERMO_OPT_DIST_FIRST, 1);
    opt.set(THERMO_OPT_DIST_LAST, 3);
    for (auto& r : rec) r.assign(kStrmLthres, 0.0);
    for (auto& p : phi) p.assign(static_cast<std::size_t>(ldc), 0.0);
    kval.assign(static_cast<std::size_t>(ldc), 0.0);
    dslot.assign(64, 0.0);
    chemwork.assign(kStrmLchem, 0.0);
    sizes();
  }

  void sizes() {
    KAV_STRMNMZ(&nss, &ssrec, ncomp.data(), ids.data(), opt.data(), &c.phase, &c.nfw, &chem, &chem_rec, gen.data(),
                &passthru, &normalize, &compact, units.data(), &nvar, &neq, &nnz);
  }
  qr_int place() {
    qr_int next = 0, s = gen[GEN_OPT_STD_VOLUME];
    KAV_STRMIDX(&next, &nss, &ssrec, ncomp.data(), &c.phase, &c.nfw, &chem, &chem_rec, &passthru, &normalize, &s,
                gen.data());
    return next;
  }
  void place1(qr_int k) {
    qr_int s = gen[GEN_OPT_STD_VOLUME];
    KAV_STRMIDX1(&k, ncomp.data(), &passthru, &normalize, &s, gen.data());
  }
  qr_int res(const std::vector<double>& x, std::vector<double>& f, const char* name = "STRM1") {
    return res(x.data(), f.data(), name);
  }
  qr_int res(const double* x, double* f, const char* name = "STRM1") {
    qr_int err = 0;
    KAV_STRMRES(name, x, f, &nss, &ssrec, ncomp.data(), ids.data(), &ldc, cmw.data(), csg.data(),
                clmv.data(), opt.data(), &c.phase, &c.nfw, &chem, &chem_rec, gen.data(), &passthru, &normalize,
                units.data(), &massfac, &volfac, &compfac, &wsol, &extflash, rec[0].data(), rec[1].data(),
                rec[2].data(), phi[0].data(), phi[1].data(), phi[2].data(), kval.data(), dslot.data(),
                chemwork.data(), nullptr, &kMessageUnit, &err, static_cast<qr_len>(std::strlen(name)));
    return err;
  }
  qr_int twin(qr_int g_p, qr_int ld, const std::vector<double>& x, const std::vector<double>& gx,
              std::vector<double>& f, std::vector<double>& gf, const char* name = "STRM1") {
    return twin(g_p, x.data(), gx.data(), ld, f.data(), gf.data(), ld, 0, name);
  }
  // The twin with separate leading dimensions of X's and F's derivatives, from an error count.
  qr_int twin(qr_int g_p, const double* x, const double* gx, qr_int ldx, double* f, double* gf, qr_int ldf,
              qr_int err, const char* name = "STRM1") {
    const qr_int ld = std::max<qr_int>({ldx, ldf, g_p, 1});
    std::vector<double> g[8];
    for (int i = 0; i < 3; ++i) g[i].assign(static_cast<std::size_t>(kStrmLthres * ld), 0.0);
    for (int i = 3; i < 7; ++i) g[i].assign(static_cast<std::size_t>(ldc * ld), 0.0);
    g[7].assign(static_cast<std::size_t>(kStrmLchem * ld), 0.0);
    G_KAV_STRMRES(&g_p, name, x, gx, &ldx, f, gf, &ldf, &nss, &ssrec, ncomp.data(),
                  ids.data(), &ldc, cmw.data(), csg.data(), clmv.data(), opt.data(), &c.phase, &c.nfw, &chem,
                  &chem_rec, gen.data(), &passthru, &normalize, units.data(), &massfac, &volfac, &compfac, &wsol,
                  &extflash, rec[0].data(), g[0].data(), &ld, rec[1].data(), g[1].data(), &ld, rec[2].data(),
                  g[2].data(), &ld, phi[0].data(), g[3].data(), &ld, phi[1].data(), g[4].data(), &ld, phi[2].data(),
                  g[5].data(), &ld, kval.data(), g[6].data(), &ld, dslot.data(), chemwork.data(), g[7].data(), &ld,
                  nullptr, &kMessageUnit, &err, static_cast<qr_len>(std::strlen(name)));
    return err;
  }
  qr_int other_active() const { return 3 * kStrmLthres + 4 * ldc + kStrmLchem; }
  void jac(const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values, const JacobianPattern& p,
           std::vector<double>& work, qr_int& errors) {
    jac(x.data(), f.data(), values.data(), p, work.data(), static_cast<qr_int>(work.size()), errors);
  }
  void jac(const double* x, double* f, double* values, const JacobianPattern& p, double* work, qr_int lwork,
           qr_int& errors) {
    KAV_STRMJAC("STRM1", &nvar, &neq, x, f, values, p.row_starts.data(), p.columns.data(), &p.ndir,
                p.dir_map.data(), &p.col_offset, work, &lwork, &kStrmLthres, &nss, &ssrec, ncomp.data(),
                ids.data(), &ldc, cmw.data(), csg.data(), clmv.data(), opt.data(), &c.phase, &c.nfw, &chem, &chem_rec,
                gen.data(), &passthru, &normalize, units.data(), &massfac, &volfac, &compfac, &wsol, &extflash,
                rec[0].data(), rec[1].data(), rec[2].data(), phi[0].data(), phi[1].data(), phi[2].data(), kval.data(),
                dslot.data(), chemwork.data(), &kStrmLchem, nullptr, &kMessageUnit, &errors, 5);
  }

  // A generic state: values in (0.2, 0.8), temperatures and pressures where a property call or
  // the flash reads them.
  std::vector<double> state(double shift) {
    std::vector<double> x(static_cast<std::size_t>(nvar));
    for (std::size_t i = 0; i < x.size(); ++i)
      x[i] = 0.2 + 0.6 * std::fmod(0.618034 * static_cast<double>(i + 1) + shift, 1.0);
    place();
    auto tp = [&](qr_int t, double k) {
      x[static_cast<std::size_t>(t - 1)] = 150.0 + k + 10.0 * shift;
      x[static_cast<std::size_t>(t)] = 60.0 + k + 5.0 * shift;
    };
    for (qr_int k = 1; k <= nss; ++k) {
      place1(k);
      tp(STRM_IDX[STRM_IDX_OUT_TEMP], 0.0);
      if (c.pass) tp(STRM_IDX[STRM_IDX_IN_TEMP], 3.0);
    }
    place();
    if (c.solid > 0) tp(STRM_IDX[STRM_IDX_SOL_TEMP], 1.0);
    if (KAV_ISFLASH(&c.phase, &c.nfw, &chem) != 0) {
      tp(FLASHENT_IDX[FLASHENT_IDX_VSLOT + FLASHENT_IDX_TEMP], 3.0);
      tp(FLASHENT_IDX[FLASHENT_IDX_LSLOT + FLASHENT_IDX_TEMP], 4.0);
      if (c.nfw > 0) tp(FLASHENT_IDX[FLASHENT_IDX_WSLOT + FLASHENT_IDX_TEMP], 5.0);
    }
    return x;
  }
};

class StrmFixture : public ThermoFixture {
 protected:
  void SetUp() override {
    ThermoFixture::SetUp();
    load({"BENZENE", "TOLUENE", "PROPANE", "EBENZENE", "WATER"});
  }
};

}  // namespace qrorb::test
