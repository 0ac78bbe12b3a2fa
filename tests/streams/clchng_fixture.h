// A stream-class change instance for tests: inlet and outlet classes laid out as stream-class
// records with the substream names and component lists of a ClchngConfig, the property options
// of the thermodynamic tests, and calls of the entry points through the binary interface.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "models/streams/clchng_internal.h"
#include "models/streams/stream_twins.h"
#include "qrorb/clchng.h"
#include "qrorb/host_streams.hpp"
#include "support/jacobian_checker.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {

struct ClchngSub {
  std::string name;
  std::vector<qr_int> ids;
};

struct ClchngConfig {
  std::string label;
  std::vector<ClchngSub> in, out;
  qr_int phase = 1;  // phase code of the outlet's "MIXED"
  qr_int flowonly = 0, sign = 0;
};

// One class's tables: record, counts and component lists (LDC per substream).
struct ClassTables {
  qr_int nss = 0, ssrec = 0, ldc = 0;
  std::vector<qr_int> ncomp, ids;
  explicit ClassTables(const std::vector<ClchngSub>& subs) {
    nss = static_cast<qr_int>(subs.size());
    std::vector<qrorb::host::Substream> names;
    for (const auto& s : subs) {
      names.push_back({s.name, static_cast<std::int64_t>(names.size() + 1)});
      ldc = std::max<qr_int>(ldc, static_cast<qr_int>(s.ids.size()));
      ncomp.push_back(static_cast<qr_int>(s.ids.size()));
    }
    ssrec = nss > 0 ? qrorb::host::add_stream_class(names) : 0;
    ids.assign(static_cast<std::size_t>(std::max<qr_int>(ldc * nss, 1)), 0);
    for (qr_int k = 0; k < nss; ++k)
      std::copy(subs[static_cast<std::size_t>(k)].ids.begin(), subs[static_cast<std::size_t>(k)].ids.end(),
                ids.begin() + k * ldc);
  }
};

inline constexpr qr_int kPropLen = 20;

struct ClchngRun {
  ClchngConfig c;
  ClassTables in, out;
  Options topt;
  std::vector<qr_int> opt = std::vector<qr_int>(2, 0), gen = std::vector<qr_int>(64, 0);
  std::vector<double> prop = std::vector<double>(kPropLen, 0.0);
  qr_int nvar = 0, neq = 0, nnz = 0;

  explicit ClchngRun(const ClchngConfig& cfg) : c(cfg), in(cfg.in), out(cfg.out) {
    opt[CLCHNG_OPT_FLOWONLY] = c.flowonly;
    opt[CLCHNG_OPT_SIGN] = c.sign;
    sizes();
  }
  void sizes() {
    KAV_CLCHNGNMZ(opt.data(), &in.nss, &in.ssrec, in.ncomp.data(), in.ids.data(), &in.ldc, &out.nss, &out.ssrec,
                  out.ncomp.data(), out.ids.data(), &out.ldc, &nvar, &neq, &nnz);
  }
  void place() {
    qr_int next = 0;
    KAV_CLCHNGIDX(&next, &in.nss, &in.ssrec, in.ncomp.data(), &out.nss, &out.ssrec, out.ncomp.data());
  }
  // Positions of outlet substream j and its matched inlet substream; returns the match.
  qr_int place(qr_int j) {
    place();
    qr_int i = 0;
    KAV_CLCHNGIDX1(&i, &in.nss, &in.ssrec, in.ncomp.data(), &j, &out.ssrec, &out.ssrec, out.ncomp.data());
    return i;
  }
  void res(const double* x, double* f, double* proprec) {
    KAV_CLCHNGRES(x, f, opt.data(), &in.nss, &in.ssrec, in.ncomp.data(), in.ids.data(), &in.ldc, &out.nss,
                  &out.ssrec, out.ncomp.data(), out.ids.data(), &out.ldc, topt.data(), &c.phase, gen.data(), proprec);
  }
  void res(const double* x, double* f) { res(x, f, prop.data()); }
  void res(const std::vector<double>& x, std::vector<double>& f) { res(x.data(), f.data()); }
  void twin(qr_int g_p, const double* x, const double* gx, qr_int ldx, double* f, double* gf, qr_int ldf) {
    std::vector<double> gprop(static_cast<std::size_t>(kPropLen * std::max<qr_int>(ldx, 1)), 0.0);
    G_KAV_CLCHNGRES(&g_p, x, gx, &ldx, f, gf, &ldf, opt.data(), &in.nss, &in.ssrec, in.ncomp.data(), in.ids.data(),
                    &in.ldc, &out.nss, &out.ssrec, out.ncomp.data(), out.ids.data(), &out.ldc, topt.data(), &c.phase,
                    gen.data(), prop.data(), gprop.data(), &ldx);
  }
  void jac(const double* x, double* f, double* values, const JacobianPattern& p, double* work, qr_int lwork,
           qr_int& errors) {
    KAV_CLCHNGJAC("CLC1", &nvar, &neq, x, f, values, p.row_starts.data(), p.columns.data(), &p.ndir,
                  p.dir_map.data(), &p.col_offset, work, &lwork, &kPropLen, opt.data(), &in.nss, &in.ssrec,
                  in.ncomp.data(), in.ids.data(), &in.ldc, &out.nss, &out.ssrec, out.ncomp.data(), out.ids.data(),
                  &out.ldc, topt.data(), &c.phase, gen.data(), prop.data(), nullptr, &kMessageUnit, &errors, 4);
  }

  // A generic state: values in (0.2, 0.8), every substream's temperature near 150 and pressure
  // near 60 (F and psia).
  std::vector<double> generic(double shift) {
    std::vector<double> x(static_cast<std::size_t>(nvar));
    for (std::size_t i = 0; i < x.size(); ++i)
      x[i] = 0.2 + 0.6 * std::fmod(0.618034 * static_cast<double>(i + 1) + shift, 1.0);
    if (c.flowonly != 0) return x;
    place();
    qr_int p = CLCHNG_IDX[CLCHNG_IDX_IN1_MOLE];
    for (qr_int k = 0; k < in.nss; ++k) {
      x[static_cast<std::size_t>(p)] = 150.0 + 3.0 * static_cast<double>(k) + 10.0 * shift;
      x[static_cast<std::size_t>(p + 1)] = 60.0 + static_cast<double>(k) + 5.0 * shift;
      p += in.ncomp[static_cast<std::size_t>(k)] + 5;
    }
    for (qr_int k = 0; k < out.nss; ++k) {
      x[static_cast<std::size_t>(p)] = 152.0 + 3.0 * static_cast<double>(k) + 10.0 * shift;
      x[static_cast<std::size_t>(p + 1)] = 61.0 + static_cast<double>(k) + 5.0 * shift;
      p += out.ncomp[static_cast<std::size_t>(k)] + 5;
    }
    return x;
  }
};

class ClchngFixture : public ThermoFixture {
 protected:
  void SetUp() override {
    ThermoFixture::SetUp();
    load({"BENZENE", "TOLUENE", "PROPANE", "EBENZENE", "WATER"});
  }
};

}  // namespace qrorb::test
