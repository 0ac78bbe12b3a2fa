// Runs a phase case's derivative twin beside its base routine: values, untouched entries, and
// derivatives along seeded directions against central differences of the base.
#pragma once

#include <algorithm>
#include <functional>

#include "flashent/case_fixture.h"
#include "support/central_difference.h"

namespace qrorb::test {

// Derivative storage of one twin call.
struct TwinData {
  qr_int g_p = 0, ld = 0;
  std::vector<double> gx, gf, f;
  std::vector<double> gv[3], gh[3], gphi[3], gkw;
};

// Seeds: direction j of X variable p (1-based), or of a property input.
struct Seeds {
  std::vector<std::pair<qr_int, qr_int>> x;  // (direction, position)
  // Property seeds: (direction, kind, slot, index); kind 0 volume, 1 enthalpy, 2 phi, 3 kw.
  struct Prop {
    qr_int dir;
    int kind, slot;
    qr_int i;
  };
  std::vector<Prop> props;
};

inline TwinData run_twin(CaseRun& run, qr_int g_p, const Seeds& seeds, qr_int extra_ld = 3) {
  TwinData t;
  t.g_p = g_p;
  t.ld = std::max<qr_int>(g_p, 1) + extra_ld;
  const std::size_t ld = static_cast<std::size_t>(t.ld);
  t.gx.assign(ld * run.x.size(), 0.0);
  for (auto [dir, pos] : seeds.x)
    t.gx[static_cast<std::size_t>(pos - 1) * ld + static_cast<std::size_t>(dir - 1)] = 1.0;
  for (int s = 0; s < 3; ++s) {
    t.gv[s].assign(ld, 0.0);
    t.gh[s].assign(ld, 0.0);
    t.gphi[s].assign(ld * static_cast<std::size_t>(run.c.nc), 0.0);
  }
  t.gkw.assign(ld, 0.0);
  for (const auto& p : seeds.props) {
    const std::size_t j = static_cast<std::size_t>(p.dir - 1);
    if (p.kind == 0) t.gv[p.slot][j] = 1.0;
    if (p.kind == 1) t.gh[p.slot][j] = 1.0;
    if (p.kind == 2) t.gphi[p.slot][static_cast<std::size_t>(p.i - 1) * ld + j] = 1.0;
    if (p.kind == 3) t.gkw[j] = 1.0;
  }
  t.f.assign(static_cast<std::size_t>(kFirstRow + run.count().eqs + 4), kSentinelValue);
  t.gf.assign(ld * t.f.size(), kSentinelValue);
  fe::TwinProps p;
  for (int s = 0; s < 3; ++s) {
    p.v[s] = fe::Active{&run.v[s], t.gv[s].data(), 0};
    p.h[s] = fe::Active{&run.h[s], t.gh[s].data(), 0};
    p.phi[s] = fe::Active{run.phi[s].data(), t.gphi[s].data(), t.ld};
  }
  p.kw = fe::Active{&run.kw, t.gkw.data(), 0};
  run.row = kFirstRow;
  fe::twin_case(run.c.form, run.c.phase, g_p, run.res_args(), fe::Active{run.x.data(), t.gx.data(), t.ld},
                fe::ActiveOut{t.f.data(), t.gf.data(), t.ld}, p);
  return t;
}

inline double twin_derivative(const TwinData& t, qr_int row, qr_int dir) {
  return t.gf[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(t.ld) + static_cast<std::size_t>(dir - 1)];
}

// Residuals of the base after `perturb` changed the run's inputs (and before they are restored).
inline std::vector<double> base_rows(CaseRun& run) {
  run.residual();
  return run.f;
}

// Compares the twin's derivatives along every seed with central differences of the base.
inline ::testing::AssertionResult derivatives_match(CaseRun& run, const Seeds& seeds) {
  qr_int g_p = 0;
  for (auto [dir, pos] : seeds.x) g_p = std::max(g_p, dir);
  for (const auto& p : seeds.props) g_p = std::max(g_p, p.dir);
  const TwinData t = run_twin(run, g_p, seeds);
  const std::vector<double> base = base_rows(run);
  const qr_int rows = run.row;
  auto check = [&](qr_int dir, const std::function<double&()>& input) -> ::testing::AssertionResult {
    const std::vector<double> fds = differences_in(input(), [&] { return base_rows(run); });
    for (qr_int r = 1; r <= rows; ++r) {
      if (base[static_cast<std::size_t>(r - 1)] == kSentinelValue) continue;
      const double fd = fds[static_cast<std::size_t>(r - 1)];
      const double ad = twin_derivative(t, r, dir);
      if (std::fabs(fd - ad) > 1e-7 + 1e-6 * std::max(std::fabs(fd), std::fabs(ad)))
        return ::testing::AssertionFailure()
               << "row " << r << " direction " << dir << ": twin " << ad << ", differences " << fd;
    }
    return ::testing::AssertionSuccess();
  };
  for (auto [dir, pos] : seeds.x) {
    auto res = check(dir, [&, pos = pos]() -> double& { return run.x[static_cast<std::size_t>(pos - 1)]; });
    if (!res) return res << " (variable " << pos << ")";
  }
  for (const auto& p : seeds.props) {
    auto res = check(p.dir, [&]() -> double& {
      if (p.kind == 0) return run.v[p.slot];
      if (p.kind == 1) return run.h[p.slot];
      if (p.kind == 2) return run.phi[p.slot][static_cast<std::size_t>(p.i - 1)];
      return run.kw;
    });
    if (!res) return res << " (property " << p.kind << " slot " << p.slot << " index " << p.i << ")";
  }
  return ::testing::AssertionSuccess();
}

// One direction per variable of X.
inline Seeds every_variable(const CaseRun& run) {
  Seeds s;
  for (qr_int p = 1; p <= static_cast<qr_int>(run.x.size()); ++p) s.x.push_back({p, p});
  return s;
}
// One direction per property input.
inline Seeds every_property(const CaseRun& run) {
  Seeds s;
  qr_int dir = 0;
  for (int slot = 0; slot < 3; ++slot) {
    s.props.push_back({++dir, 0, slot, 1});
    s.props.push_back({++dir, 1, slot, 1});
    for (qr_int i = 1; i <= run.c.nc; ++i) s.props.push_back({++dir, 2, slot, i});
  }
  s.props.push_back({++dir, 3, 0, 1});
  return s;
}

}  // namespace qrorb::test
