// KAV_THERMODX: the derivatives of the main properties of one property call by every
// composition entry, temperature and pressure, either through the derivative twin in as few
// passes as the work array allows or by one-sided differences of the property call.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "framework/saved_state.h"
#include "qrorb/jacobian.h"
#include "qrorb/kavlink.h"
#include "qrorb/thermo.h"
#include "thermo/option_words.h"
#include "thermo/pass_plan.h"
#include "thermo/property_call.h"

extern "C" {
QRORB_API double KAV_AWORK[KAV_AWORK_WORDS];

namespace {
const qrorb::saved::OnReset g_awork_reset([] {
  for (double& w : KAV_AWORK) w = 0.0;
});
}  // namespace
}

namespace qrorb::thermo {
namespace {

constexpr double kDefaultWork = 500000.0;
constexpr std::int64_t kAworkStart = 3;  // derivative arrays from word 3 on

struct DxState {
  bool done = false;
  std::int64_t out_unit = 0;
};
DxState& dx_state() {
  static DxState s;
  static const qrorb::saved::OnReset undo([] { s = DxState(); });
  return s;
}

// Column layout of DX: each column has nc + 2 entries.
struct Layout {
  bool second = false, first = false;
  std::int64_t vol2 = -1, vol1 = -1, h2 = -1, h1 = -1, w4_2 = -1, w4_1 = -1, phi2 = -1, phi1 = -1;
};

// Columns in order: volume, enthalpy, record word 4 (difference path only), fugacity
// coefficients; each second record first. Returns false for phase codes without columns.
bool layout(std::int64_t phase, std::int64_t level, bool word4_columns, Layout& l) {
  if (phase != 1 && phase != -1 && phase != 0 && phase != -2) return false;
  l.second = phase != -1;
  l.first = phase != 1;
  std::int64_t c = 0;
  auto pair = [&](std::int64_t& a, std::int64_t& b, std::int64_t width) {
    if (l.second) {
      a = c;
      c += width;
    }
    if (l.first) {
      b = c;
      c += width;
    }
  };
  pair(l.vol2, l.vol1, 1);
  if (level >= 2) pair(l.h2, l.h1, 1);
  if (word4_columns && (level == 3 || level == 5)) pair(l.w4_2, l.w4_1, 1);
  return true;
}

void fugacity_columns(std::int64_t level, std::int64_t nc, Layout& l, std::int64_t next) {
  if (level != 4 && level != 5) return;
  if (l.second) {
    l.phi2 = next;
    next += nc;
  }
  if (l.first) l.phi1 = next;
}

std::int64_t columns_used(const Layout& l) { return std::max({l.vol2, l.vol1, l.h2, l.h1, l.w4_2, l.w4_1}) + 1; }

// Writes the value of every column's entry `entry` (1-based) from a getter of record words and
// fugacity coefficients of the two records.
template <class Get>
void fill_entry(double* dx, std::int64_t nc, const Layout& l, std::int64_t entry, Get&& get) {
  const std::int64_t m = nc + 2;
  auto put = [&](std::int64_t col, double v) {
    if (col >= 0) dx[col * m + entry - 1] = v;
  };
  put(l.vol2, get(2, kVolume, 0));
  put(l.vol1, get(1, kVolume, 0));
  put(l.h2, get(2, kEnthalpy, 0));
  put(l.h1, get(1, kEnthalpy, 0));
  put(l.w4_2, get(2, 4, 0));
  put(l.w4_1, get(1, 4, 0));
  for (std::int64_t i = 1; i <= nc; ++i) {
    if (l.phi2 >= 0) put(l.phi2 + i - 1, get(2, 0, i));
    if (l.phi1 >= 0) put(l.phi1 + i - 1, get(1, 0, i));
  }
}

// The columns of the analytic path: each is a record's slope row (composition entries, then T and
// P) in the result's unit, its T and P entries times the units' own slopes. A column is one
// contiguous row, written in one pass.
void fill_slope_columns(double* dx, std::int64_t nc, const Layout& l, const ColumnSlopes& block,
                        const UnitSlopes& us) {
  const auto n = static_cast<std::size_t>(nc), m = n + 2;
  auto column = [&](std::int64_t col, const double* row, double unit) {
    if (col < 0) return;
    double* out = dx + static_cast<std::size_t>(col) * m;
    for (std::size_t k = 0; k < n; ++k) out[k] = row[k] * unit;
    out[n] = row[n] * unit * us.t;
    out[n + 1] = row[n + 1] * unit * us.p;
  };
  column(l.vol2, block.second.volume.data(), us.volume);
  column(l.vol1, block.first.volume.data(), us.volume);
  column(l.h2, block.second.enthalpy.data(), us.enthalpy);
  column(l.h1, block.first.enthalpy.data(), us.enthalpy);
  for (std::int64_t col : {l.w4_2, l.w4_1})  // record word 4 has no column on this path
    if (col >= 0) std::fill_n(dx + static_cast<std::size_t>(col) * m, m, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    if (l.phi2 >= 0) column(l.phi2 + static_cast<std::int64_t>(i), block.second.phi.data() + i * m, 1.0);
    if (l.phi1 >= 0) column(l.phi1 + static_cast<std::int64_t>(i), block.first.phi.data() + i * m, 1.0);
  }
}

double available_work() {
  // The host may lower (or raise) word 1; nothing beyond the array's real size is trusted.
  const double w = KAV_AWORK[0];
  const double real_size = static_cast<double>(KAV_AWORK_WORDS - kAworkStart + 1);
  if (!(w > 0.0)) return 0.0;
  return std::min(std::floor(w), real_size);
}

void workspace_box(std::int64_t unit, std::int64_t available, std::int64_t minimum, std::int64_t optimum) {
  box::model_error(unit, "KAV_THERMODX",
                   {" The analytical derivative workspace is too small.",
                    "          Available: " + fmt::int_field(available, 10),
                    "            Minimum: " + fmt::int_field(minimum, 10),
                    "            Optimum: " + fmt::int_field(optimum, 10), "", " Increase the MAX_AWORK parameter"});
}

// A difference step of zero (the settings "DDX " and "DOFF" give none for this value) cannot
// give a derivative: the call stops with an error instead of filling DX with infinities.
void zero_step_box(std::int64_t unit) {
  box::model_error(unit, "KAV_THERMODX", {" The difference step is zero: set DDX and DOFF above zero."});
}

struct DxCall {
  const std::int64_t* opt;
  std::int64_t phase, nc;
  const std::int64_t* ids;
  const double *x, *y, *t, *p;
  double *res1, *res2, *phi1, *phi2, *k, *dx;
  std::int64_t* ierr;
};

// Records of the perturbed or derivative-pass calls, kept across calls.
struct Scratch {
  std::vector<double> res1, res2, phi1, phi2, k, xs, ys;
};

Scratch& scratch(std::int64_t nc) {
  static Scratch s;
  const auto n = static_cast<std::size_t>(std::max<std::int64_t>(nc, 1));
  s.res1.resize(kResWords);
  s.res2.resize(kResWords);
  for (auto* v : {&s.phi1, &s.phi2, &s.k, &s.xs, &s.ys}) v->resize(n);
  return s;
}

// The option record of the derivative passes: the columns hold volume, enthalpy and fugacity
// coefficients, so entropy, heat capacities and transport properties are left out.
std::array<std::int64_t, kOptWords> column_options(const std::int64_t* opt) {
  std::array<std::int64_t, kOptWords> o{};
  std::copy(opt, opt + kOptWords, o.begin());
  if (word(o.data(), THERMO_OPT_LEVEL) == 5) word(o.data(), THERMO_OPT_LEVEL) = 4;
  if (word(o.data(), THERMO_OPT_LEVEL) == 3) word(o.data(), THERMO_OPT_LEVEL) = 2;
  for (int w : {THERMO_OPT_HEAT_CAP, THERMO_OPT_VISCOSITY, THERMO_OPT_CONDUCTIVITY, THERMO_OPT_TENSION})
    word(o.data(), w) = 0;
  return o;
}

void generated_path(const DxCall& c) {
  const std::int64_t nc = c.nc, n = nc + 2, level = word(c.opt, THERMO_OPT_LEVEL);
  const std::int64_t per_direction = 5 * nc + 42;
  const double avail = available_work();
  std::int64_t passes = 0, optimum = -1, minimum = 0;
  const std::int64_t first_p = smallest_pass_count(n, KAV_MAXGROUP());
  for (std::int64_t p = first_p, tries = 0; tries < n && p <= n; ++p, ++tries) {
    const std::int64_t need = largest_group(n, p, KAV_MAXGROUP()) * per_direction;
    if (optimum < 0) optimum = need;
    minimum = need;
    if (static_cast<double>(need) <= avail) {
      passes = p;
      break;
    }
  }
  if (passes == 0) {
    *c.ierr += 1;
    workspace_box(dx_state().out_unit, static_cast<std::int64_t>(avail), minimum, optimum);
    return;
  }
  Layout l;
  const bool has_columns = layout(c.phase, level, false, l);
  fugacity_columns(level, nc, l, columns_used(l));

  // Values and the columns' first derivatives from one property call (one request to the
  // property system), the derivatives then taken through the call's unit chain.
  static ColumnSlopes block;  // kept across calls
  CallArgs<double> a{c.opt, c.phase, c.nc, c.ids, c.x, c.y, *c.t, *c.p, c.res1, c.res2, c.phi1, c.phi2, c.k, *c.ierr};
  a.slopes = &block;
  thermo(a);
  if (*c.ierr != 0) return;
  const UnitSlopes us = unit_slopes(c.opt, *c.t, *c.p, *c.ierr);
  if (*c.ierr != 0) return;
  if (block.analytic) {
    if (!has_columns) return;
    fill_slope_columns(c.dx, nc, l, block, us);
    return;
  }
  // Option sets whose derivative form takes differences: passes through the derivative twin,
  // evaluating only what the columns hold (volume, enthalpy, fugacity coefficients).
  const std::array<std::int64_t, kOptWords> opt = column_options(c.opt);
  const std::vector<std::int64_t> groups = pass_groups(n, passes, KAV_MAXGROUP());
  Scratch& s = scratch(nc);

  const std::int64_t g = *std::max_element(groups.begin(), groups.end());
  double* w = KAV_AWORK + (kAworkStart - 1);
  double *d_res1 = w, *d_res2 = d_res1 + 20 * g, *d_phi1 = d_res2 + 20 * g, *d_phi2 = d_phi1 + nc * g,
         *d_k = d_phi2 + nc * g, *d_x = d_k + nc * g, *d_y = d_x + nc * g, *d_t = d_y + nc * g, *d_p = d_t + g;
  const bool seed_x = c.phase <= 0, seed_y = c.phase >= 0 || c.phase == -2;

  std::int64_t start = 1;  // first direction (1..n) of the pass
  for (std::int64_t size : groups) {
    std::fill(d_x, d_p + g, 0.0);
    for (std::int64_t d = 1; d <= size; ++d) {
      const std::int64_t dir = start + d - 1;
      if (dir <= nc) {
        if (seed_x) d_x[(dir - 1) * g + d - 1] = 1.0;
        if (seed_y) d_y[(dir - 1) * g + d - 1] = 1.0;
      } else if (dir == nc + 1) {
        d_t[d - 1] = 1.0;
      } else {
        d_p[d - 1] = 1.0;
      }
    }
    const qr_int gp = size, ld = g;
    G_KAV_THERMO(&gp, opt.data(), &c.phase, &c.nc, c.ids, c.x, d_x, &ld, c.y, d_y, &ld, c.t, d_t, &ld, c.p, d_p, &ld,
                 s.res1.data(), d_res1, &ld, s.res2.data(), d_res2, &ld, s.phi1.data(), d_phi1, &ld, s.phi2.data(),
                 d_phi2, &ld, s.k.data(), d_k, &ld, c.dx, c.ierr);
    if (*c.ierr != 0) return;
    if (has_columns)
      for (std::int64_t d = 1; d <= size; ++d)
        fill_entry(c.dx, nc, l, start + d - 1, [&](int rec, int w_, std::int64_t i) {
          if (w_ > 0) return (rec == 1 ? d_res1 : d_res2)[(w_ - 1) * g + d - 1];
          return (rec == 1 ? d_phi1 : d_phi2)[(i - 1) * g + d - 1];
        });
    start += size;
  }
}

void difference_path(const DxCall& c) {
  const std::int64_t nc = c.nc, level = word(c.opt, THERMO_OPT_LEVEL);
  const double ddx = KAV_DBLE("DDX ", 4), doff = KAV_DBLE("DOFF", 4);
  auto step = [&](double v) { return (std::fabs(v) + doff) * ddx; };
  double unused = 0.0;
  KAV_THERMO(c.opt, &c.phase, &c.nc, c.ids, c.x, c.y, c.t, c.p, c.res1, c.res2, c.phi1, c.phi2, c.k, &unused, c.ierr);
  if (*c.ierr != 0) return;
  Layout l;
  if (!layout(c.phase, level, true, l)) return;
  fugacity_columns(level, nc, l, columns_used(l));

  Scratch& s = scratch(nc);
  auto base = [&](int rec, int w, std::int64_t i) {
    if (w > 0) return (rec == 1 ? c.res1 : c.res2)[w - 1];
    return (rec == 1 ? c.phi1 : c.phi2)[i - 1];
  };
  auto pert = [&](int rec, int w, std::int64_t i) {
    if (w > 0) return (rec == 1 ? s.res1 : s.res2)[static_cast<std::size_t>(w - 1)];
    return (rec == 1 ? s.phi1 : s.phi2)[static_cast<std::size_t>(i - 1)];
  };
  auto usable = [&](double h) {
    if (h != 0.0 && std::isfinite(h)) return true;
    *c.ierr += 1;
    zero_step_box(dx_state().out_unit);
    return false;
  };
  auto run = [&](const double* x, const double* y, double t, double p) {
    KAV_THERMO(c.opt, &c.phase, &c.nc, c.ids, x, y, &t, &p, s.res1.data(), s.res2.data(), s.phi1.data(),
               s.phi2.data(), s.k.data(), &unused, c.ierr);
    return *c.ierr == 0;
  };
  // Entry of every column: (perturbed - base) / h, with the step of the record's own variable.
  auto fill = [&](std::int64_t entry, double h2, double h1) {
    fill_entry(c.dx, nc, l, entry, [&](int rec, int w, std::int64_t i) {
      return (pert(rec, w, i) - base(rec, w, i)) / (rec == 1 ? h1 : h2);
    });
  };

  const double ht = step(*c.t);
  if (!usable(ht) || !run(c.x, c.y, *c.t + ht, *c.p)) return;
  fill(nc + 1, ht, ht);
  const double hp = step(*c.p);
  if (!usable(hp) || !run(c.x, c.y, *c.t, *c.p + hp)) return;
  fill(nc + 2, hp, hp);
  std::vector<double>&xs = s.xs, &ys = s.ys;
  std::copy_n(c.x, std::max<std::int64_t>(nc, 0), xs.begin());
  std::copy_n(c.y, std::max<std::int64_t>(nc, 0), ys.begin());
  for (std::int64_t i = 0; i < nc; ++i) {
    const auto u = static_cast<std::size_t>(i);
    const double hx = step(c.x[i]), hy = step(c.y[i]);
    if ((l.first && !usable(hx)) || (l.second && !usable(hy))) return;
    if (l.first) xs[u] += hx;
    if (l.second) ys[u] += hy;
    const bool ok = run(xs.data(), ys.data(), *c.t, *c.p);
    xs[u] = c.x[i];
    ys[u] = c.y[i];
    if (!ok) return;
    fill(i + 1, hy, hx);
  }
}

}  // namespace
}  // namespace qrorb::thermo

extern "C" QRORB_API void KAV_THERMODX(const qr_int* thermo_opt, const qr_int* phase_code, const qr_int* nc,
                                       const qr_int* ids, const double* x, const double* y, const double* t,
                                       const double* p, double* res1, double* res2, double* phi1, double* phi2,
                                       double* k, double* dx, qr_int* ierr) {
  namespace th = qrorb::thermo;
  th::DxState& s = th::dx_state();
  if (!s.done) {
    s.done = true;
    s.out_unit = KAV_INT("OUT ", 4);
    KAV_AWORK[0] = th::kDefaultWork;
  }
  const th::DxCall c{thermo_opt, *phase_code, *nc, ids, x, y, t, p, res1, res2, phi1, phi2, k, dx, ierr};
  const qr_int source = th::word(thermo_opt, THERMO_OPT_SOURCE);
  if (source == 0 || source == 2)
    th::generated_path(c);
  else
    th::difference_path(c);
}
