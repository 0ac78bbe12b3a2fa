// KAV_ATHERMO and its derivative twin G_KAV_ATHERMO: one evaluation of phase properties in the
// internal English units, through one named request to the property system.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/saved_state.h"
#include "framework/twin.h"
#include "qrorb/components.h"
#include "qrorb/optionsets.h"
#include "qrorb/props.h"
#include "qrorb/runtime.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "qrorb/wksmgr.h"
#include "qrorb_common/wide_loop.h"
#include "thermo/heat_capacity.h"
#include "thermo/option_words.h"
#include "thermo/phase_request.h"
#include "thermo/property_call.h"
#include "units/cached_unit.h"

namespace qrorb::thermo {
namespace {

constexpr double kGasConstant = 8314.39;  // J/kmol K, as in the compressibility factor
constexpr double kPsiaToPa = 101325.0 / 14.696;
constexpr double kMinTotal = 1e-20;  // a composition summing below this is absent

// Factors from the property system's SI units to the internal units.
struct Factors {
  double energy = 0, entropy = 0, volume = 0, viscosity = 0, conductivity = 0, tension = 0;
};

// The factor from one unit to another: the conversion of 1.
double factor(units::CachedUnit& from, units::CachedUnit& to, std::int64_t& ierr) {
  const qr_int f = from.get(ierr), t = to.get(ierr);
  const double one = 1.0;
  double out = 0.0;
  if (f != 0 && t != 0) KAV_EUCX(&f, &t, &one, &out, &ierr);
  return out;
}

// Each form keeps its own factors, recomputed when the host clears its set-up flag (flag 6 for
// the value form, flag 7 for the derivative form, whatever the forward-mode type's width).
template <bool kValueForm>
const Factors& form_factors(std::int64_t& ierr) {
  static qrorb::saved::Saved<Factors> kept;
  constexpr int kFlag = kValueForm ? TFRUN_REINIT_FACTORS : TFRUN_REINIT_FACTORS_TWIN;
  if (TFRUN_REINIT[kFlag] == 0) kept.reset();
  return kept.get([&] {
    static units::CachedUnit j_kmol{"J/KMOL"}, btu_lbmol{"BTU/LBMOL"}, j_kmol_k{"J/KMOL K"},
        btu_lbmol_r{"BTU/LBMOL R"}, m3_kmol{"M3/KMOL"}, ft3_lbmol{"FT3/LBMOL"}, n_s_m2{"N S/M2"}, cp{"CP"},
        w_m_k{"W/M K"}, btu_h_ft_r{"BTU/H FT R"}, n_m{"N/M"}, dyn_cm{"DYN/CM"};
    Factors f;
    f.energy = factor(j_kmol, btu_lbmol, ierr);
    f.entropy = factor(j_kmol_k, btu_lbmol_r, ierr);
    f.volume = factor(m3_kmol, ft3_lbmol, ierr);
    f.viscosity = factor(n_s_m2, cp, ierr);
    f.conductivity = factor(w_m_k, btu_h_ft_r, ierr);
    f.tension = factor(n_m, dyn_cm, ierr);
    TFRUN_REINIT[kFlag] = 1;
    return f;
  });
}
template <class S>
const Factors& factors(std::int64_t& ierr) {
  return form_factors<std::is_same_v<S, double>>(ierr);
}

using Range = ListRange;

// Marks the components outside the composition-dependent range for the property system.
void mark_composition_dependence(const std::int64_t* ids, std::int64_t nc, const Range& comp) {
  const std::int64_t offset = WKS_IPOFF1[724];
  if (offset == 0) return;
  TFST_SVEOS[4] = 1.0;
  for (std::int64_t i = 1; i <= nc; ++i) {
    const std::int64_t w = offset + ids[i - 1];
    if (w < 1 || w > QRORB_PLEX_WORDS) continue;
    WKS_PLEX[w - 1].r = (i < comp.first || i > comp.last) ? 1.0 : 0.0;
  }
}

template <class S>
bool is_water_alone(const CallArgs<S>& a) {
  if (a.nc != 1) return false;
  const qr_int w = TFTOOL_IDXWAT(a.ids, &a.nc);
  const std::int64_t method = word(a.opt, THERMO_OPT_WATER_PROP);
  return w != 0 && w == a.ids[0] && (method == 0 || method == -1);
}

// Zeroes each value in place (no temporary to build and copy per word).
template <class S>
void clear(S* v, std::int64_t n) {
  for (std::int64_t i = 0; i < n; ++i) v[i] = 0.0;
}

// The column of one phase: magnitudes normalised over packed positions [from, to]; a total below
// 1e-20 leaves the single packed component at 1 (its first entry, wherever the range starts).
// The column holds the values; its source says where they come from (the derivative form chains
// through it). Returns false when the phase is absent.
template <class S>
bool column(const S* comp, const std::vector<std::int64_t>& pos, std::int64_t npack, std::int64_t from,
            std::int64_t to, PhaseColumn<S>& col) {
  std::vector<double>& x = col.x;
  x.assign(static_cast<std::size_t>(npack), 0.0);
  col.source = ColumnSource<S>{comp, pos.data(), from, to, 0.0};
  double total = 0.0;
  for (std::int64_t j = from; j <= to; ++j) total += std::fabs(ad::value(comp[pos[j - 1] - 1]));
  if (!(total >= kMinTotal) && npack != 1) return false;
  if (total < kMinTotal) {
    x[0] = 1.0;
    return true;
  }
  col.source.total = total;
  for (std::int64_t j = from; j <= to; ++j)
    x[static_cast<std::size_t>(j - 1)] = std::fabs(ad::value(comp[pos[j - 1] - 1])) / total;
  return true;
}

// Buffers of one form of the call, kept across calls: a warmed-up call allocates nothing.
template <class S>
struct Buffers {
  std::vector<std::int64_t> packed, pos;
  std::vector<PhaseColumn<S>> phases = std::vector<PhaseColumn<S>>(2);
  std::vector<PhaseValues<S>> values;
  Range first_range{}, second_range{};  // packed positions each record's column normalises over
};

template <class S>
Buffers<S>& buffers() {
  static Buffers<S> b;
  return b;
}

// What a call asks the property system: the option-set descriptor, the packed components and
// the phase columns (in buf), the second record's phase first.
struct Prepared {
  std::int64_t desc[6] = {};
  std::int64_t npack = 0;
  std::size_t nphases = 0;
  int second_at = -1, first_at = -1;
  bool water = false;
};

template <class S>
Prepared prepare(const CallArgs<S>& a, Buffers<S>& buf) {
  Prepared pr;
  const std::int64_t nc = a.nc;
  const bool second = a.phase >= 0 || a.phase == -2;
  const bool first = a.phase <= 0;
  Range comp{}, dist{};
  list_ranges(a.opt, nc, comp, dist);
  mark_composition_dependence(a.ids, nc, comp);

  std::int64_t* desc = pr.desc;
  option_set(a.opt, desc);
  pr.water = is_water_alone(a);
  if (pr.water) {
    desc[0] = desc[4];
    desc[2] = 0;
    desc[3] = 1;
    desc[5] = 3;
  }
  if (TFMAIN_IGSAVE[1] != 2) TFMAIN_IGSAVE[1] = 1;

  const auto n = static_cast<std::size_t>(std::max<std::int64_t>(nc, 0));
  std::vector<std::int64_t>&packed = buf.packed, &pos = buf.pos;
  packed.assign(std::max<std::size_t>(n, 1), 0);
  pos.assign(std::max<std::size_t>(n, 1), 0);
  std::int64_t npack = 0;
  KAV_PACK_SOLIDS(desc, &a.phase, &a.nc, a.ids, &npack, packed.data(), pos.data(), &dist.first, &dist.last,
                  &comp.first, &comp.last);
  npack = std::clamp<std::int64_t>(npack, 0, static_cast<std::int64_t>(n));
  pr.npack = npack;

  std::vector<PhaseColumn<S>>& phases = buf.phases;
  if (second) {
    PhaseColumn<S>& ph = phases[pr.nphases];
    ph.letter = a.phase == -2 ? 'L' : 'V';
    if (column(a.y, pos, npack, 1, std::min(dist.last, npack), ph)) pr.second_at = static_cast<int>(pr.nphases++);
  }
  if (first) {
    PhaseColumn<S>& ph = phases[pr.nphases];
    ph.letter = a.phase == -4 ? 'S' : 'L';
    if (column(a.x, pos, npack, std::max<std::int64_t>(dist.first, 1), npack, ph))
      pr.first_at = static_cast<int>(pr.nphases++);
  }
  buf.first_range = {std::max<std::int64_t>(dist.first, 1), npack};
  buf.second_range = {1, std::min(dist.last, npack)};
  return pr;
}

// The chain's entry-wise kernel, out_k = factor_k (g_k - mean_k) / total, where factor and mean
// are each one value for every entry or one value per entry. It is bound by its divisions, so it
// takes a block of entries at a time as one vector, read from the reply and written out of place;
// a last part block is the block that ends at the last entry (the entries it shares with the
// block before are computed twice, to the same bits); fewer entries than a block go one at a time.
constexpr std::size_t kChainBlock = 8;
using ChainBlock = double __attribute__((vector_size(kChainBlock * sizeof(double))));

inline double entry_of(double v, std::size_t) { return v; }
inline double entry_of(const double* v, std::size_t k) { return v[k]; }
inline void block_of(double v, std::size_t, double& out) { out = v; }
inline void block_of(const double* v, std::size_t k, ChainBlock& out) { std::memcpy(&out, v + k, sizeof out); }

template <class F, class M>
[[gnu::always_inline]] inline void chain_entries(const double* __restrict g, F factor, M mean, std::size_t count,
                                                 double total, double* __restrict out) {
  if (count < kChainBlock) {
    for (std::size_t k = 0; k < count; ++k) out[k] = entry_of(factor, k) * (g[k] - entry_of(mean, k)) / total;
    return;
  }
  auto block = [&](std::size_t k) {
    ChainBlock gb;
    std::conditional_t<std::is_pointer_v<F>, ChainBlock, double> fb;
    std::conditional_t<std::is_pointer_v<M>, ChainBlock, double> mb;
    std::memcpy(&gb, g + k, sizeof gb);
    block_of(factor, k, fb);
    block_of(mean, k, mb);
    gb = fb * (gb - mb) / total;
    std::memcpy(out + k, &gb, sizeof gb);
  };
  for (std::size_t k = 0; k + kChainBlock <= count; k += kChainBlock) block(k);
  if (count % kChainBlock != 0) block(count - kChainBlock);
}

// One row: a factor per entry (the row's scale times the entry's sign), one mean.
void chain_row(const double* g, const double* factor, double mean, std::size_t count, double total, double* out) {
  wide::run([&]() __attribute__((always_inline)) { chain_entries(g, factor, mean, count, total, out); });
}

// One entry of each row: one factor, a mean per row.
void chain_across(const double* g, double factor, const double* mean, std::size_t rows, double total, double* out) {
  wide::run([&]() __attribute__((always_inline)) { chain_entries(g, factor, mean, rows, total, out); });
}

// The first derivatives of the records' columns from the phases' slopes by T (K), P (Pa) and mole
// numbers, in the internal units: t and p are the call's internal T and P.
void chain_slopes(const std::int64_t* opt, std::int64_t nc, const double* x, const double* y, double t, double p,
                  const Prepared& pr, const Buffers<double>& buf, const std::vector<PhaseSlopes>& slopes,
                  const Factors& f, ColumnSlopes& out) {
  const std::int64_t level = word(opt, THERMO_OPT_LEVEL);
  const auto n = static_cast<std::size_t>(std::max<std::int64_t>(nc, 0)), m = n + 2;
  for (RecordSlopes* r : {&out.first, &out.second}) {
    r->volume.assign(m, 0.0);
    r->enthalpy.assign(m, 0.0);
    r->phi.assign(n * m, 0.0);
  }
  // As athermo: T reflected below 10 K, P by magnitude and never zero.
  double dtk = 1.0 / 1.8;
  if (t / 1.8 < 10.0) dtk = -dtk;
  double dpa = (p < 0.0 ? -1.0 : 1.0) * kPsiaToPa;
  if (std::fabs(p) * kPsiaToPa == 0.0) dpa = 0.0;
  const bool enthalpy = level >= 2;

  // A column entry x_j = |c_e| / total (e = pos_j, j in the record's range) moves with c_e by
  // sign(c_e) (delta_je - x_j) / total; a lone packed component held at 1 does not move.
  const std::vector<std::int64_t>& pos = buf.pos;
  auto fill = [&](const PhaseSlopes& s, const std::vector<double>& xcol, const double* comp, const Range& range,
                  RecordSlopes& r) {
    double total = 0.0;
    for (std::int64_t j = range.first; j <= range.last; ++j) total += std::fabs(comp[pos[j - 1] - 1]);
    const bool moves = total >= kMinTotal;
    // The range's entries from 0 (packed positions first .. first + count - 1), their signs, and
    // room for one row's slopes gathered in range order and for the row chained: the chain then
    // runs over contiguous values.
    const auto first = static_cast<std::size_t>(range.first - 1);
    const std::size_t count = range.last >= range.first ? static_cast<std::size_t>(range.last - range.first + 1) : 0;
    static std::vector<double> sign, gathered, factor, chained;  // kept across calls: no allocation once warmed up
    for (auto* v : {&sign, &gathered, &factor, &chained}) v->resize(count);
    for (std::size_t k = 0; k < count; ++k) sign[k] = comp[pos[first + k] - 1] < 0.0 ? -1.0 : 1.0;
    auto put = [&](const Slope& q, double scale, double* row) {
      row[n] = scale * q.t * dtk;
      row[n + 1] = scale * q.p * dpa;
      if (!moves) return;
      // Mole-number slopes in place in the reply (stride 0 on a zero when it holds none).
      static constexpr double kNone = 0.0;
      const double* dn = q.n != nullptr ? q.n : &kNone;
      const std::size_t st = q.n != nullptr ? q.stride : 0;
      double* g = gathered.data();
      const double* sg = sign.data();
      for (std::size_t k = 0; k < count; ++k) g[k] = dn[(first + k) * st];
      double mean = 0.0;
      for (std::size_t k = 0; k < count; ++k) mean += xcol[first + k] * g[k];
      for (std::size_t k = 0; k < count; ++k) factor[k] = scale * sg[k];
      chain_row(g, factor.data(), mean, count, total, chained.data());
      for (std::size_t k = 0; k < count; ++k) row[pos[first + k] - 1] = chained[k];
    };
    put(s.volume, f.volume, r.volume.data());
    if (enthalpy) put(s.enthalpy, f.energy, r.enthalpy.data());
    const std::size_t rows = std::min(s.phi.size(), static_cast<std::size_t>(std::max<std::int64_t>(pr.npack, 0)));
    auto phi_row = [&](std::size_t j) { return r.phi.data() + static_cast<std::size_t>(pos[j] - 1) * m; };
    const bool side_by_side = rows > 0 && s.phi[0].n != nullptr && [&] {
      for (std::size_t j = 0; j < rows; ++j)
        if (s.phi[j].n != s.phi[0].n + j || s.phi[j].stride != s.phi[0].stride) return false;
      return true;
    }();
    if (!moves || !side_by_side) {
      for (std::size_t j = 0; j < rows; ++j) put(s.phi[j], 1.0, phi_row(j));
      return;
    }
    // The fugacity coefficients' rows all at once: the reply holds the rows' slopes by one mole
    // number side by side, so the rows' means (each still summed in range order) and the chain
    // run across the rows, several at a time, and each entry lands in its row.
    const double* dn = s.phi[0].n;  // row j's slopes at dn + j, one entry every `stride`
    const std::size_t st = s.phi[0].stride;
    static std::vector<double> means, across;  // kept across calls: no allocation once warmed up
    means.assign(rows, 0.0);
    across.resize(rows);
    for (std::size_t j = 0; j < rows; ++j) {
      phi_row(j)[n] = 1.0 * s.phi[j].t * dtk;
      phi_row(j)[n + 1] = 1.0 * s.phi[j].p * dpa;
    }
    for (std::size_t k = 0; k < count; ++k) {
      const double xk = xcol[first + k], *entry = dn + (first + k) * st;
      for (std::size_t j = 0; j < rows; ++j) means[j] += xk * entry[j];
    }
    for (std::size_t k = 0; k < count; ++k) {
      chain_across(dn + (first + k) * st, 1.0 * sign[k], means.data(), rows, total, across.data());
      const auto e = static_cast<std::size_t>(pos[first + k] - 1);
      for (std::size_t j = 0; j < rows; ++j) phi_row(j)[e] = across[j];
    }
  };
  if (pr.second_at >= 0)
    fill(slopes[static_cast<std::size_t>(pr.second_at)], buf.phases[static_cast<std::size_t>(pr.second_at)].x, y,
         buf.second_range, out.second);
  if (pr.first_at >= 0)
    fill(slopes[static_cast<std::size_t>(pr.first_at)], buf.phases[static_cast<std::size_t>(pr.first_at)].x, x,
         buf.first_range, out.first);
}

// Whether the option set's derivative form takes differences of the value form.
bool takes_differences(const std::int64_t* opt) {
  std::int64_t desc[6] = {};
  option_set(opt, desc);
  return desc[2] != 0 && desc[3] == 0;
}

}  // namespace

void option_set(const std::int64_t* opt, std::int64_t* desc) {
  const qr_int set = word(opt, THERMO_OPT_OPTION_SET);
  ORB_GET_VIREX(&set, desc);
  if (word(opt, THERMO_OPT_SOLUBILITY3) == 1) desc[5] = 3;
  if (word(opt, THERMO_OPT_SOLUBILITY_PLUS10) == 1) desc[5] += 10;
}

template <class S>
void athermo(CallArgs<S>& a) {
  const Factors& f = factors<S>(a.ierr);
  const std::int64_t level = word(a.opt, THERMO_OPT_LEVEL);
  const std::int64_t nc = a.nc;
  const bool second = a.phase >= 0 || a.phase == -2;
  const bool first = a.phase <= 0;
  const bool heat = word(a.opt, THERMO_OPT_HEAT_CAP) == 1;

  if (second) {
    clear(a.res2, kResWords);
    a.wrote_res2 = true;
    if (level > 3) {
      clear(a.phi2, nc);
      a.wrote_phi2 = true;
    }
  }
  if (first) {
    clear(a.res1, kResWords);
    a.wrote_res1 = true;
    if (level > 3 && a.phase != -4) {
      clear(a.phi1, nc);
      a.wrote_phi1 = true;
    }
  }

  // Temperatures below 10 K are reflected; pressure is taken by magnitude, never zero.
  S tk = a.t / 1.8;
  if (tk < 10.0) tk = 20.0 - tk;
  S pa = abs(a.p) * kPsiaToPa;
  if (pa == 0.0) pa = S(0.01);

  Buffers<S>& buf = buffers<S>();
  const Prepared pr = prepare(a, buf);
  const std::vector<std::int64_t>& pos = buf.pos;
  const std::int64_t npack = pr.npack;
  const int second_at = pr.second_at, first_at = pr.first_at;
  std::vector<PhaseColumn<S>>& phases = buf.phases;
  const bool water = pr.water;

  Wants wants;
  wants.enthalpy = level >= 2;
  wants.entropy = level == 3 || level == 5;
  wants.fugacity = (level == 4 || level == 5) && a.phase != -4;
  wants.heat_capacity = heat;
  wants.viscosity = word(a.opt, THERMO_OPT_VISCOSITY) == 1;
  wants.conductivity = word(a.opt, THERMO_OPT_CONDUCTIVITY) == 1;

  const Packed pk{npack, buf.packed.data(), pr.desc};
  std::vector<PhaseValues<S>>& values = buf.values;
  const std::span<const PhaseColumn<S>> active(phases.data(), pr.nphases);
  if constexpr (std::is_same_v<S, double>) {
    // A value call that also asks for the columns' slopes takes them from the same request.
    static std::vector<PhaseSlopes> slopes;  // kept across calls
    ColumnSlopes* cs = a.slopes;
    if (cs != nullptr) cs->analytic = !takes_differences(a.opt);
    const bool with_slopes = cs != nullptr && cs->analytic;
    if (pr.nphases > 0) evaluate_phases(tk, pa, pk, active, wants, values, with_slopes ? &slopes : nullptr);
    if (with_slopes) chain_slopes(a.opt, nc, a.x, a.y, a.t, a.p, pr, buf, slopes, f, *cs);
  } else {
    if (pr.nphases > 0) evaluate_phases(tk, pa, pk, active, wants, values);
  }

  const double gas_constant = TFTOOL_PPGLOB[2];
  auto fill = [&](const PhaseValues<S>& v, S* res, S* phi, bool is_second) {
    res[kZ - 1] = pa * v.volume / (kGasConstant * tk);
    res[kVolume - 1] = v.volume * f.volume;
    if (wants.enthalpy) res[kEnthalpy - 1] = v.enthalpy * f.energy;
    if (wants.entropy) res[kEntropy - 1] = v.entropy * f.entropy;
    if (wants.fugacity)
      for (std::int64_t j = 1; j <= npack && j <= static_cast<std::int64_t>(v.phi.size()); ++j)
        phi[pos[j - 1] - 1] = v.phi[j - 1];
    if (heat) {
      const HeatCapacities<S> hc = heat_capacities(v.cp, v.cv, is_second, gas_constant);
      res[kCp - 1] = hc.cp * f.entropy;
      res[kCv - 1] = hc.cv * f.entropy;
      res[kRatio - 1] = hc.ratio;
    }
    if (wants.viscosity) res[kVisc - 1] = v.viscosity * f.viscosity;
    if (wants.conductivity) res[kCond - 1] = v.conductivity * f.conductivity;
  };
  if (second_at >= 0) fill(values[static_cast<std::size_t>(second_at)], a.res2, a.phi2, true);
  if (first_at >= 0) fill(values[static_cast<std::size_t>(first_at)], a.res1, a.phi1, false);

  if (level > 3 && a.phase == 0) {
    a.wrote_k = true;
    for (std::int64_t i = 0; i < nc; ++i) {
      if (a.phi2[i] == 0.0)
        a.k[i] = S(a.phi1[i] != 0.0 ? 1.0 : 0.0);
      else
        a.k[i] = a.phi1[i] / a.phi2[i];
    }
  }

  if (word(a.opt, THERMO_OPT_TENSION) == 1 && first && first_at >= 0)
    a.res1[kTens - 1] = evaluate_tension(tk, pa, pk, phases[static_cast<std::size_t>(first_at)]) * f.tension;

  if (water) {
    a.wrote_k = true;
    a.k[0] = a.phi1[0];
  }
}

template void athermo<double>(CallArgs<double>&);

void evaluate(CallArgs<double>& a) { athermo(a); }

template <class W>
void evaluate(CallArgs<ad::Basic<W>>& a) {
  if (takes_differences(a.opt))
    difference_bridge(a);
  else
    athermo(a);
}

#define QRORB_ATHERMO_TWIN(S)             \
  template void athermo<S>(CallArgs<S>&); \
  template void evaluate(CallArgs<S>&);
QRORB_FOR_EACH_WALK_TYPE(QRORB_ATHERMO_TWIN)
#undef QRORB_ATHERMO_TWIN

}  // namespace qrorb::thermo
