#include "models/turbines/turbine_start.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "kit/adiabatic_end.h"
#include "kit/stream_properties.h"
#include "qrorb/flashent.h"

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

  // A state reached at t (with its split where one component boils there) and its flash block;
  // the state's enthalpy as placed: the end's own, or where it splits, that of the split the
  // block holds (off its switches, which the rows then read in place of the end's).
  auto reach = [&](const StreamAt& s, const models::FlashSlots& block, const std::vector<double>& z,
                   const kit::EndState& r, double pres) {
    place(s, block, z, r.t, pres);
    if (!r.split) return r.h;
    // Off the block's switches at a split of 0 and 1.
    const double beta = std::clamp(*r.split, 0.02, 0.98);
    at(block.at.vfrac) = beta;
    at(block.at.v.mole) = beta * flow, at(block.at.l.mole) = (1.0 - beta) * flow;
    at(s.enth) = beta * at(block.at.v.enth) + (1.0 - beta) * at(block.at.l.enth);
    at(s.mvol) = beta * at(block.at.v.mvol) + (1.0 - beta) * at(block.at.l.mvol);
    return at(s.enth);
  };
  // The flashed mixture's molar enthalpy and entropy at p, by the flash with free water.
  auto property = [&](const std::vector<double>& z, double pres, qr_int spec) {
    return [&f, &ids, z, pres, spec](double t, qr_int& err) {
      return kit::free_water_flash_property(f, ids, z, t, pres, spec, err);
    };
  };
  const double lowest = kit::absolute_zero(f.thermo_opt);

  // The actual isentropic exhaust: the inlet's entropy at the exhaust pressure. Its enthalpy and
  // that after the work are those of the flashed mixture there (a block of one phase at its state
  // shares its slots half each, which is no enthalpy of the state).
  const std::vector<double> z_in = fractions(p.in.comp);
  const double t_in = at(p.in.temp), p_in = at(p.in.pres), p_ex = at(p.ex.pres);
  qr_int err = 0;
  const double s_in = property(z_in, p_in, 5)(t_in, err);
  if (err != 0) return out;
  const auto ais = kit::isentropic_end(property(z_in, p_ex, 3), property(z_in, p_ex, 5), lowest, s_in, t_in);
  if (!ais) return out;
  at(p.in_entr) = s_in;
  const double h_ais = reach(p.ais, p.ais_flash, z_in, *ais, p_ex);
  out.actual = h_ais;

  // The exhaust after the work: its enthalpy drop EFF % of the isentropic one as placed.
  const double h_in = at(p.in.enth), eff = at(p.eff);
  const double h_ex = h_in - eff / 100.0 * (h_in - h_ais);
  if (const auto ex = kit::end_at_enthalpy(property(z_in, p_ex, 3), lowest, h_ex, ais->t)) {
    reach(p.ex, p.ex_flash, z_in, *ex, p_ex);
    at(p.liq_frac) = 1.0 - std::clamp(at(p.ex_flash.at.vfrac), 0.0, 1.0);
  }

  // The design isentropic exhaust: the design inlet's entropy (of its own composition) at the
  // design exhaust pressure, of the design composition or the exhaust's.
  const std::vector<double> z_d = fractions(p.d_comp), z_dis = o.design_comp ? z_d : z_in;
  const double t_d = at(p.d_temp), p_d = at(p.d_pres), p_dex = at(p.dexh_pres);
  const double s_d = property(z_d, p_d, 5)(t_d, err);
  if (err != 0) return out;
  const auto dis = kit::isentropic_end(property(z_dis, p_dex, 3), property(z_dis, p_dex, 5), lowest, s_d, t_d);
  if (!dis) return out;
  at(p.d_entr) = s_d;
  out.design = reach(p.dis, p.dis_flash, z_dis, *dis, p_dex);
  return out;
}

}  // namespace qrorb::turbines
