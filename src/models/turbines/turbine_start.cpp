#include "models/turbines/turbine_start.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "qrorb/flash_init.h"
#include "qrorb/flashent.h"
#include "qrorb/option_words.h"

namespace qrorb::turbines {

namespace {

// The slots of one of the turbine's flash blocks as FLASHENT_IDX words: the block's own
// positions in x, scratch for the words the turbine's blocks do not hold (no free water, the
// extended split, the Murphree slot the turbine keeps off).
class BlockSlots {
 public:
  BlockSlots(std::vector<double>& x, const models::FlashSlots& s, std::size_t nc) : x_(x), s_(s), nc_(nc) {}
  double* operator()(qr_int word, std::size_t count) {
    const qr_int pos = position(word);
    if (pos > 0 && static_cast<std::size_t>(pos) + count - 1 <= x_.size()) return &x_[static_cast<std::size_t>(pos - 1)];
    std::vector<double>& v = scratch_[word];
    if (v.empty()) v.assign(std::max(count, nc_ + 1), 0.0);
    return v.data();
  }

 private:
  qr_int position(qr_int word) const {
    if (word == FLASHENT_IDX_VFRAC) return s_.at.vfrac;
    for (const auto& [first, side, pres] : {std::tuple{FLASHENT_IDX_VSLOT, &s_.at.v, s_.vpres},
                                            std::tuple{FLASHENT_IDX_LSLOT, &s_.at.l, s_.lpres}}) {
      switch (word - first) {
        case FLASHENT_IDX_MOLE: return side->mole;
        case FLASHENT_IDX_TEMP: return side->temp;
        case FLASHENT_IDX_PRES: return pres;
        case FLASHENT_IDX_ENTH: return side->enth;
        case FLASHENT_IDX_MVOL: return side->mvol;
        case FLASHENT_IDX_COMP: return side->comp;
        case FLASHENT_IDX_SUM: return side->sum;
        case FLASHENT_IDX_FUGC: return side->fugc;
        default: break;
      }
    }
    return 0;
  }

  std::vector<double>& x_;
  const models::FlashSlots& s_;
  std::size_t nc_;
  std::map<qr_int, std::vector<double>> scratch_;  // by word; a map's elements never move
};

// The flashed mixture's molar property `spec` (3 enthalpy, 5 entropy) at t and p; none where the
// property system fails.
std::optional<double> flashed_property(const models::FlashStartOptions& f, const std::vector<qr_int>& ids,
                                       const std::vector<double>& z, double t, double p, qr_int spec) {
  const std::size_t nc = ids.size();
  const qr_int n = static_cast<qr_int>(nc), split = 0, fw_vle = f.gen_opt[GEN_OPT_FREE_WATER_VLE], trace = 0,
               iter = 1, msg = f.message_unit;
  const qr_logical t_adjusted = 1;
  std::vector<qr_int> opt = f.thermo_opt;
  std::vector<double> xl(nc), yv(nc), k(nc), lphi(nc), vphi(nc);
  double eff = 1.0, vfrac = 0.0, wfrac = 0.0, mvapf = 0.0, value = 0.0, slope = 0.0;
  const double zero = 0.0;
  qr_int err = 0;
  KAV_XFLSTEP(opt.data(), &split, &f.nfw, &fw_vle, &n, ids.data(), z.data(), xl.data(), yv.data(), &t, &p, &eff,
              &vfrac, &wfrac, &mvapf, k.data(), lphi.data(), vphi.data(), &value, &slope, &spec, &zero, &t_adjusted,
              &trace, &iter, nullptr, &msg, &err);
  if (err != 0 || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Where the flashed mixture's property `spec` at p equals `value`, below t: the temperature and,
// where the property jumps there (one component boiling at one temperature), the vapour fraction
// that meets it between the liquid's and the vapour's values; none where the property system
// fails or no temperature down to 20 steps of doubling length brackets it.
struct Reached {
  double t = 0.0;
  std::optional<double> split;
};
std::optional<Reached> temperature_at(const models::FlashStartOptions& f, const std::vector<qr_int>& ids,
                                      const std::vector<double>& z, double t, double p, qr_int spec, double value) {
  auto g = [&](double temp) { return flashed_property(f, ids, z, temp, p, spec); };
  double hi = t, lo = t, step = 10.0;
  auto g_hi = g(hi);
  if (!g_hi) return std::nullopt;
  if (*g_hi <= value) return Reached{t, std::nullopt};
  std::optional<double> g_lo;
  for (int i = 0; i < 20; ++i, step *= 2.0) {
    lo = hi - step;
    g_lo = g(lo);
    if (!g_lo) return std::nullopt;
    if (*g_lo <= value) break;
    hi = lo, g_hi = g_lo;
  }
  if (!g_lo || *g_lo > value) return std::nullopt;
  for (int i = 0; i < 100 && hi - lo > 1e-9 * std::max(1.0, std::fabs(hi)); ++i) {
    const double mid = 0.5 * (lo + hi);
    const auto g_mid = g(mid);
    if (!g_mid) return std::nullopt;
    (*g_mid > value ? hi : lo) = mid;
    (*g_mid > value ? g_hi : g_lo) = g_mid;
  }
  Reached r{0.5 * (lo + hi), std::nullopt};
  // A jump the bracket cannot close: the split between the two sides' values.
  const double jump = *g_hi - *g_lo;
  if (jump > 1e-6 * std::max(1.0, std::fabs(value))) r.split = std::clamp((value - *g_lo) / jump, 0.02, 0.98);
  return r;
}

}  // namespace

IsentropicEnthalpies start_two_phase(std::vector<double>& x, const Layout& p, const Options& o,
                                     const models::FlashStartOptions& f, const std::vector<qr_int>& ids) {
  IsentropicEnthalpies out;
  const std::size_t nc = ids.size();
  auto at = [&](qr_int pos) -> double& { return x[static_cast<std::size_t>(pos - 1)]; };
  auto fractions = [&](qr_int first) {
    std::vector<double> z(nc);
    double sum = 0.0;
    for (std::size_t i = 0; i < nc; ++i) sum += (z[i] = std::max(at(first + static_cast<qr_int>(i)), 0.0));
    if (sum > 0.0)
      for (double& v : z) v /= sum;
    return z;
  };
  const double flow = at(p.ex.mole) > 0.0 ? at(p.ex.mole) : 1.0;
  // A state and its flash block at t, p from the flash of z there.
  auto place = [&](const StreamAt& s, const models::FlashSlots& block, const std::vector<double>& z, double t,
                   double pres) {
    BlockSlots slots(x, block, nc);
    const auto [h, v] = models::start_flash_block(
        f, ids, z, flow, t, pres, [&](qr_int word, std::size_t count) { return slots(word, count); });
    at(s.temp) = t, at(s.pres) = pres, at(s.enth) = h, at(s.mvol) = v;
    if (s.mole > 0) at(s.mole) = flow;
    for (std::size_t i = 0; i < nc; ++i) at(s.comp + static_cast<qr_int>(i)) = z[i];
    return h;
  };

  // A state reached at t (with its split where one component boils there) and its flash block.
  auto reach = [&](const StreamAt& s, const models::FlashSlots& block, const std::vector<double>& z,
                   const Reached& r, double pres) {
    double h = place(s, block, z, r.t, pres);
    if (!r.split) return h;
    const double beta = *r.split;
    at(block.at.vfrac) = beta;
    at(block.at.v.mole) = beta * flow, at(block.at.l.mole) = (1.0 - beta) * flow;
    h = beta * at(block.at.v.enth) + (1.0 - beta) * at(block.at.l.enth);
    at(s.enth) = h;
    at(s.mvol) = beta * at(block.at.v.mvol) + (1.0 - beta) * at(block.at.l.mvol);
    return h;
  };

  // The actual isentropic exhaust: the inlet's entropy at the exhaust pressure.
  const std::vector<double> z_in = fractions(p.in.comp);
  const double t_in = at(p.in.temp), p_in = at(p.in.pres), p_ex = at(p.ex.pres);
  const auto s_in = flashed_property(f, ids, z_in, t_in, p_in, 5);
  if (!s_in) return out;
  const auto ais = temperature_at(f, ids, z_in, t_in, p_ex, 5, *s_in);
  if (!ais) return out;
  at(p.in_entr) = *s_in;
  const double h_block = reach(p.ais, p.ais_flash, z_in, *ais, p_ex);

  // The exhaust after the work: its enthalpy drop EFF % of the isentropic one, that of the flashed
  // mixture there (a block of one phase at its state shares its slots half each, which is no
  // enthalpy of the state).
  const double h_ais = ais->split ? h_block : flashed_property(f, ids, z_in, ais->t, p_ex, 3).value_or(h_block);
  out.actual = h_ais;
  const double h_in = at(p.in.enth), eff = at(p.eff);
  const double h_ex = h_in - eff / 100.0 * (h_in - h_ais);
  if (const auto ex = temperature_at(f, ids, z_in, t_in, p_ex, 3, h_ex)) {
    reach(p.ex, p.ex_flash, z_in, *ex, p_ex);
    at(p.liq_frac) = 1.0 - std::clamp(at(p.ex_flash.at.vfrac), 0.0, 1.0);
  }

  // The design isentropic exhaust: the design inlet's entropy (of its own composition) at the
  // design exhaust pressure, of the design composition or the exhaust's.
  const std::vector<double> z_d = fractions(p.d_comp), z_dis = o.design_comp ? z_d : z_in;
  const double t_d = at(p.d_temp), p_d = at(p.d_pres), p_dex = at(p.dexh_pres);
  const auto s_d = flashed_property(f, ids, z_d, t_d, p_d, 5);
  if (!s_d) return out;
  const auto dis = temperature_at(f, ids, z_dis, t_d, p_dex, 5, *s_d);
  if (!dis) return out;
  at(p.d_entr) = *s_d;
  const double h_dis = reach(p.dis, p.dis_flash, z_dis, *dis, p_dex);
  out.design = dis->split ? h_dis : flashed_property(f, ids, z_dis, dis->t, p_dex, 3).value_or(h_dis);
  return out;
}

}  // namespace qrorb::turbines
