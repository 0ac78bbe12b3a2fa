// A TBP curve call for tests: a stream's components, the curve settings, and every work array
// sized exactly as the interface states (so that AddressSanitizer sees any access beyond them),
// with the point-fraction array passed again as the fit's work array, as the assay passes it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

#include "models/assay/curve_twins.h"
#include "qrorb/assay.h"

namespace qrorb::test {

struct TbpStream {
  std::vector<double> x, tb;              // amounts and boiling points (R), by component number
  std::vector<double> mw = {}, rho = {};  // 1 for every component when left empty
  std::vector<qr_int> order = {};         // ascending boiling point when left empty
};

struct TbpSettings {
  qr_int basis = 1, method = 1, nord = 2, left_out = 0;
  double ip = 1.0, fp = 99.0, window = 2.0, tol = 0.0;
  qr_int np = 4;     // coefficient capacity
  qr_int rows = -1;  // rows of U; the component count when negative

  TbpSettings with_basis(qr_int b) const {
    return edited([&](TbpSettings& s) { s.basis = b; });
  }
  TbpSettings with_left_out(qr_int c) const {
    return edited([&](TbpSettings& s) { s.left_out = c; });
  }
  TbpSettings with_tolerance(double t) const {
    return edited([&](TbpSettings& s) { s.tol = t; });
  }
  TbpSettings with_method(qr_int m, qr_int order = 2) const {
    return edited([&](TbpSettings& s) {
      s.method = m;
      s.nord = order;
    });
  }

 private:
  template <class Edit>
  TbpSettings edited(Edit edit) const {
    TbpSettings s = *this;
    edit(s);
    return s;
  }
};

// The arrays of one call, sized from the stream and the settings.
struct TbpArrays {
  qr_int n = 0, m = 0, rows = 0, np = 0;
  std::vector<double> x, mw, tb, rho, pct, amt, temps, coef, cum, frac, z, g, w, u, v;
  std::vector<qr_int> order;
  double ends[2] = {1.0, 99.0};
  qr_int ierr = 0;

  TbpArrays(const TbpStream& s, const std::vector<double>& percentages, const TbpSettings& set)
      : n(static_cast<qr_int>(s.x.size())),
        m(static_cast<qr_int>(percentages.size())),
        rows(set.rows < 0 ? n : set.rows),
        np(set.np),
        x(s.x),
        mw(s.mw),
        tb(s.tb),
        rho(s.rho),
        pct(percentages) {
    const auto un = static_cast<std::size_t>(std::max<qr_int>(n, 0));
    if (mw.empty()) mw.assign(un, 1.0);
    if (rho.empty()) rho.assign(un, 1.0);
    order = s.order;
    if (order.empty()) {
      order.resize(un);
      std::iota(order.begin(), order.end(), qr_int{1});
      std::stable_sort(order.begin(), order.end(), [&](qr_int a, qr_int b) { return tb[a - 1] < tb[b - 1]; });
    }
    const auto big = static_cast<std::size_t>(std::max<qr_int>(n, 15));
    amt.assign(un, -1.0);
    temps.assign(static_cast<std::size_t>(m), -1.0);
    coef.assign(static_cast<std::size_t>(np), 0.0);
    cum.assign(un, -1.0);
    frac.assign(std::max<std::size_t>(un, static_cast<std::size_t>(std::max<qr_int>(4 * np + rows, 15))), -1.0);
    z.assign(big, 0.0);
    g.assign(big, 0.0);
    w.assign(big, 0.0);
    u.assign(static_cast<std::size_t>(rows * np), 0.0);
    v.assign(static_cast<std::size_t>(np * np), 0.0);
    ends[0] = set.ip;
    ends[1] = set.fp;
  }

  void run(const TbpSettings& set) {
    KAV_TBP(&n, x.data(), mw.data(), tb.data(), rho.data(), amt.data(), order.data(), &set.left_out, pct.data(), &m,
            temps.data(), &set.basis, &set.method, ends, coef.data(), &set.nord, &set.window, nullptr, cum.data(),
            frac.data(), z.data(), g.data(), w.data(), &set.tol, u.data(), v.data(), frac.data(), &rows, &np, nullptr,
            &ierr);
  }
};

// The derivative arrays of a twin call, one row per direction (ld rows), each element's column
// filled with `fill` until the twin writes it.
struct TbpDerivatives {
  qr_int ld;
  std::vector<double> x, amt, temps, coef, cum, frac, z, g, u, v;
  TbpDerivatives(const TbpArrays& a, qr_int lead, const std::vector<double>& seeds, double fill)
      : ld(lead), x(seeds) {
    const auto col = [&](const std::vector<double>& values) { return std::vector<double>(values.size() * ld, fill); };
    amt = col(a.amt);
    temps = col(a.temps);
    coef = col(a.coef);
    cum = col(a.cum);
    frac = col(a.frac);
    z = col(a.z);
    g = col(a.g);
    u = col(a.u);
    v = col(a.v);
  }
  double temp(std::size_t l, std::size_t k) const { return temps[k + l * static_cast<std::size_t>(ld)]; }
};

// G_KAV_TBP on the arrays along the directions seeded on the amounts (seeds: ld rows per
// component), the point-fraction array again as the fit's work array.
inline TbpDerivatives run_tbp_twin(TbpArrays& a, const TbpSettings& set, qr_int g_p, qr_int ld,
                                   const std::vector<double>& seeds, double fill = 0.0) {
  TbpDerivatives d(a, ld, seeds, fill);
  G_KAV_TBP(&g_p, &a.n, a.x.data(), d.x.data(), &ld, a.mw.data(), a.tb.data(), a.rho.data(), a.amt.data(),
            d.amt.data(), &ld, a.order.data(), &set.left_out, a.pct.data(), &a.m, a.temps.data(), d.temps.data(), &ld,
            &set.basis, &set.method, a.ends, a.coef.data(), d.coef.data(), &ld, &set.nord, &set.window, nullptr,
            a.cum.data(), d.cum.data(), &ld, a.frac.data(), d.frac.data(), &ld, a.z.data(), d.z.data(), &ld,
            a.g.data(), d.g.data(), &ld, a.w.data(), &set.tol, a.u.data(), d.u.data(), &ld, a.v.data(), d.v.data(),
            &ld, a.frac.data(), d.frac.data(), &ld, &a.rows, &a.np, nullptr, &a.ierr);
  return d;
}

// Seeds with one direction per component.
inline std::vector<double> identity_seeds(qr_int n, qr_int ld) {
  std::vector<double> s(static_cast<std::size_t>(n * ld), 0.0);
  for (qr_int j = 0; j < n; ++j) s[static_cast<std::size_t>(j + j * ld)] = 1.0;
  return s;
}

// Eight components of a light distillate, all present, in boiling order.
inline TbpStream light_distillate() {
  return {{0.05, 0.1, 0.15, 0.2, 0.2, 0.15, 0.1, 0.05}, {450, 520, 580, 640, 700, 770, 850, 950}};
}

// Twenty components from 400 R to 1350 R whose amounts rise and fall, in boiling order.
inline TbpStream twenty_components() {
  TbpStream s;
  for (int j = 0; j < 20; ++j) {
    s.tb.push_back(400.0 + 50.0 * j);
    s.x.push_back(1.0 + 0.3 * j - 0.014 * j * j);
  }
  return s;
}

// KAV_TBPPNT on coefficients of the caller's choosing: five points, method 1 (which fits
// nothing), so that only the evaluation runs, from the linear temperature `linear` at each
// percentage.
struct EvaluationCall {
  std::vector<double> pct, temps, coef;
  qr_int nord;
  qr_int ierr = 0;

  EvaluationCall(std::vector<double> c, std::vector<double> percentages, double linear, qr_int order)
      : pct(std::move(percentages)), temps(pct.size(), linear), coef(std::move(c)), nord(order) {}

  void run() {
    Arrays a(*this);
    KAV_TBPPNT(temps.data(), pct.data(), &a.m, kEnds, &kWindow, a.cum.data(), &kPoints, a.z.data(), a.g.data(),
               coef.data(), &nord, a.w.data(), &kMethod, a.u.data(), a.v.data(), a.work.data(), &kPoints, &a.np,
               &ierr);
  }

  // G_KAV_TBPPNT along g_p directions seeded on the coefficients (gcoef, ld rows per coefficient)
  // and the linear temperatures (gtemps, ld rows per percentage); returns gtemps as written.
  std::vector<double> twin(qr_int g_p, qr_int ld, std::vector<double> gcoef, std::vector<double> gtemps) {
    Arrays a(*this);
    const auto col = [&](const std::vector<double>& v) { return std::vector<double>(v.size() * ld, 0.0); };
    std::vector<double> gcum = col(a.cum), gz = col(a.z), gg = col(a.g), gu = col(a.u), gv = col(a.v),
                        gwork = col(a.work);
    G_KAV_TBPPNT(&g_p, temps.data(), gtemps.data(), &ld, pct.data(), &a.m, kEnds, &kWindow, a.cum.data(), gcum.data(),
                 &ld, &kPoints, a.z.data(), gz.data(), &ld, a.g.data(), gg.data(), &ld, coef.data(), gcoef.data(),
                 &ld, &nord, a.w.data(), &kMethod, a.u.data(), gu.data(), &ld, a.v.data(), gv.data(), &ld,
                 a.work.data(), gwork.data(), &ld, &kPoints, &a.np, &ierr);
    return gtemps;
  }

 private:
  static constexpr qr_int kPoints = 5, kMethod = 1;
  static constexpr double kEnds[2] = {1.0, 99.0};
  static constexpr double kWindow = 2.0;

  // The points' and the fit's arrays at the sizes the interface states.
  struct Arrays {
    qr_int m, np;
    std::vector<double> cum = {0.1, 0.3, 0.5, 0.7, 0.9}, z, g, w, u, v, work;
    explicit Arrays(const EvaluationCall& c)
        : m(static_cast<qr_int>(c.pct.size())),
          np(static_cast<qr_int>(c.coef.size())),
          z(15),
          g(15, 600.0),
          w(15),
          u(static_cast<std::size_t>(kPoints * np)),
          v(static_cast<std::size_t>(np * np)),
          work(static_cast<std::size_t>(std::max<qr_int>(4 * np + kPoints, 15))) {}
  };
};

// Input the curve refuses (one error, nothing written): no component, a basis other than 1 and
// 2, a total basis amount below 1e-10, a boiling order naming no component.
struct BadTbpInput {
  const char* label;
  TbpStream stream;
  TbpSettings settings;
};
inline std::vector<BadTbpInput> bad_tbp_inputs() {
  return {
      {"no component", {{}, {}}, {}},
      {"basis 3", {{1, 1}, {500, 600}}, TbpSettings{}.with_basis(3)},
      {"basis 0", {{1, 1}, {500, 600}}, TbpSettings{}.with_basis(0)},
      {"empty stream", {{0.0, 0.0}, {500, 600}}, {}},
      {"below 1e-10", {{4e-11, 5e-11}, {500, 600}}, {}},
      {"order entry 0", {{1, 1}, {500, 600}, {}, {}, {1, 0}}, {}},
      {"order entry beyond N", {{1, 1}, {500, 600}, {}, {}, {3, 1}}, {}},
  };
}

// KAV_TBP's temperatures at the percentages.
inline std::vector<double> tbp_temperatures(const TbpStream& s, const std::vector<double>& pct,
                                            const TbpSettings& set, qr_int* ierr = nullptr) {
  TbpArrays a(s, pct, set);
  a.run(set);
  if (ierr != nullptr) *ierr = a.ierr;
  return a.temps;
}

}  // namespace qrorb::test
