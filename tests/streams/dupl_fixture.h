// A stream duplicator instance for tests: one or two substreams of the components loaded by
// DuplFixture (BENZENE, TOLUENE, PROPANE, EBENZENE), the host's option words, and calls of its
// entry points through the binary interface.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "models/streams/stream_twins.h"
#include "qrorb/dupl.h"
#include "support/jacobian_checker.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {

struct DuplConfig {
  std::string label;
  std::vector<qr_int> ncomp = {3};  // component count of each substream
  qr_int nout = 2;
  bool volume = false;
  bool short_form = false;
  qr_int mode = 1;
};

struct DuplRun {
  DuplConfig c;
  qr_int nss = 1, ldc = 4, volunit = 0, unused = 0;
  std::vector<qr_int> ids, gen = std::vector<qr_int>(64, 0), opt = std::vector<qr_int>(3, 0);
  double massfac = 1e-3, volfac = 0.5;
  qr_int nvar = 0, neq = 0, nnz = 0;

  explicit DuplRun(const DuplConfig& cfg) : c(cfg) {
    nss = static_cast<qr_int>(c.ncomp.size());
    // Substream 1 lists BENZENE, TOLUENE, PROPANE (first N); substream 2 EBENZENE, BENZENE.
    ids.assign(static_cast<std::size_t>(ldc * nss), 0);
    const qr_int lists[2][4] = {{1, 2, 3, 4}, {4, 1, 2, 3}};
    for (qr_int s = 0; s < nss; ++s)
      for (qr_int m = 0; m < c.ncomp[static_cast<std::size_t>(s)]; ++m)
        ids[static_cast<std::size_t>(s * ldc + m)] = lists[s % 2][m];
    volunit = c.volume ? 3 : 0;
    opt[DUPL_OPT_FLOWONLY] = c.short_form ? 1 : 0;
    opt[DUPL_OPT_MODE] = c.mode;
    sizes();
  }

  void sizes() {
    KAV_DUPLNMZ(&nss, &unused, &c.nout, c.ncomp.data(), &volunit, gen.data(), opt.data(), &nvar, &neq, &nnz);
  }
  const qr_int* place(qr_int iout, qr_int iss) {
    const qr_int zero = 0;
    KAV_DUPLIDX(&zero, &iout, &iss, &nss, &unused, &c.nout, c.ncomp.data(), &volunit);
    return DUPL_IDX;
  }
  void res(const double* x, double* f) {
    KAV_DUPLRES(x, f, &nss, &unused, &c.nout, c.ncomp.data(), ids.data(), &ldc, &volunit, &massfac, &volfac,
                gen.data(), opt.data());
  }
  void res(const std::vector<double>& x, std::vector<double>& f) { res(x.data(), f.data()); }
  void twin(qr_int g_p, const double* x, const double* gx, qr_int ldx, double* f, double* gf, qr_int ldf) {
    const qr_int err = 0;
    G_KAV_DUPLRES(&g_p, x, gx, &ldx, f, gf, &ldf, &nss, &unused, &c.nout, c.ncomp.data(), ids.data(), &ldc, &volunit,
                  &massfac, &volfac, gen.data(), opt.data(), &err);
  }
  void jac(const double* x, double* f, double* values, const JacobianPattern& p, double* work, qr_int lwork,
           qr_int& errors) {
    KAV_DUPLJAC("DUP1", &nvar, &neq, x, f, values, p.row_starts.data(), p.columns.data(), &p.ndir, p.dir_map.data(),
                &p.col_offset, work, &lwork, &unused, &nss, &unused, &c.nout, c.ncomp.data(), ids.data(), &ldc,
                &volunit, &massfac, &volfac, gen.data(), opt.data(), nullptr, &kMessageUnit, &errors, 4);
  }

  // A consistent state: the inlet's substreams with flows, temperatures, pressures and fractions
  // summing to 1, every outlet a copy (times the factor 0.4 when scaled), mass and volume flows
  // from the inlet's values and the molecular weights given.
  std::vector<double> consistent(const std::vector<std::vector<double>>& mw) {
    std::vector<double> x(static_cast<std::size_t>(nvar), 0.0);
    auto at = [&](qr_int pos) -> double& { return x[static_cast<std::size_t>(pos - 1)]; };
    const double scale = 0.4;
    if (c.short_form) {
      at(1) = 12.5;
      for (qr_int k = 1; k <= c.nout; ++k) {
        if (c.mode == 2)
          at(2 * k + 1) = 0.1 * static_cast<double>(k), at(2 * k) = at(2 * k + 1) * 12.5;
        else
          at(k + 1) = 12.5;
      }
      return x;
    }
    if (c.mode == 2) at(place(1, 1)[DUPL_IDX_SCALE]) = scale;
    for (qr_int s = 1; s <= nss; ++s) {
      const qr_int n = c.ncomp[static_cast<std::size_t>(s - 1)];
      const qr_int in = place(1, s)[DUPL_IDX_IN_MOLE];
      const double inlet[5] = {10.0 + static_cast<double>(s), 300.0 + static_cast<double>(s), 40.0, -1.5e4, 2.5};
      for (int k = 0; k < 5; ++k) at(in + k) = inlet[k];
      double sum = 0.0;
      for (qr_int m = 1; m <= n; ++m) sum += static_cast<double>(m);
      for (qr_int m = 1; m <= n; ++m) at(in + 4 + m) = static_cast<double>(m) / sum;
      for (qr_int i = 1; i <= c.nout; ++i) {
        const qr_int* w = place(i, s);
        const double flow = c.mode == 2 ? scale * inlet[0] : inlet[0];
        at(w[DUPL_IDX_OUT_MOLE]) = flow;
        for (int k = 1; k < 5; ++k) at(w[DUPL_IDX_OUT_MOLE] + k) = inlet[k];
        double m_w = 0.0;
        for (qr_int m = 1; m <= n; ++m) {
          at(w[DUPL_IDX_OUT_COMP] + m - 1) = at(in + 4 + m);
          m_w += at(in + 4 + m) * mw[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(m - 1)];
        }
        at(w[DUPL_IDX_OUT_MASS]) = m_w * massfac * flow;
        if (c.volume) at(w[DUPL_IDX_OUT_VOLU]) = volfac * flow * inlet[4];
      }
    }
    return x;
  }

  // A generic state: values in (0.2, 0.8).
  std::vector<double> generic(double shift) const {
    std::vector<double> x(static_cast<std::size_t>(nvar));
    for (std::size_t i = 0; i < x.size(); ++i)
      x[i] = 0.2 + 0.6 * std::fmod(0.618034 * static_cast<double>(i + 1) + shift, 1.0);
    return x;
  }
};

class DuplFixture : public ThermoFixture {
 protected:
  void SetUp() override {
    ThermoFixture::SetUp();
    load({"BENZENE", "TOLUENE", "PROPANE", "EBENZENE"});
  }
};

}  // namespace qrorb::test
