// What the exchangers' instances share about one side: its words, streams and labels.
#include "kit/free_water_word.h"
#include "models/exchangers/side_instance.h"

#include <algorithm>
#include <cstring>

#include "flashent/block.h"
#include "kit/component_words.h"
#include "kit/declared_words.h"
#include "kit/stream_tables.h"
#include "kit/thermo_defaults.h"
#include "models/common/flash_block_start.h"
#include "models/exchangers/zone.h"
#include "qrorb/flashent.h"
#include "qrorb/htxch.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"

namespace qrorb::kit {

namespace ex = qrorb::exchangers;

void put_real(std::vector<Int>& gen, int word, double v) { std::memcpy(&gen[static_cast<std::size_t>(word)], &v, 8); }

void SideData::read(const DeclaredWords& d, const std::string& p, Int w, double smooth, double zsmooth,
                    Int stdvol) {
  const Options& o = d.options();
  prefix = p;
  const ClassWords cw = class_words(o, p + "CLASS", p, {1});
  nss = cw.nss();
  ssrec = cw.record();
  const std::vector<Int> solid = o.has(p + "SOLID") ? component_ids(o, p + "SOLID") : std::vector<Int>{};
  for (const auto& l : cw.lists) refuse_repeated_components(p, l);
  refuse_repeated_components(p + "SOLID", solid);
  ld = std::max<Int>(cw.widest(), std::max<Int>(static_cast<Int>(solid.size()), 1));
  ncomp.assign(static_cast<std::size_t>(nss + 1), 0);
  ids.assign(static_cast<std::size_t>(ld * (nss + 1)), 0);
  for (Int k = 0; k < nss; ++k) set_list(k, cw.lists[static_cast<std::size_t>(k)]);
  set_list(nss, solid);
  phase = d.integer(p + "PHASE");
  nfw = free_water_word(o, p + "NFW", cw.lists.front());
  inphase = d.integer(p + "INPHASE", default_inlet_phase(phase));
  volflag = d.integer(p + "VOLFLAG");
  sat = d.integer(p + "SAT");
  resist = d.integer(p + "RESIST");
  basis = d.integer(p + "BASIS");
  mf = d.real(p + "MASSF"), vf = d.real(p + "VOLF"), pf = d.real(p + "PF");
  uf = d.real(p + "UF");
  gen.assign(kSideGenWords, 0);
  gen[GEN_OPT_CLIPPED] = w;
  gen[GEN_OPT_STD_VOLUME] = stdvol;
  // Inlet and outlet heat streams: a count outside what the side places is refused, not clipped
  // (only the first outlet heat stream enters the heat row: a second would be a variable no row
  // reads).
  if (o.has(p + "HEAT")) {
    const auto h = o.integers(p + "HEAT");
    const Int in = h.size() > 0 ? h[0] : 0, out = h.size() > 1 ? h[1] : 0;
    if (h.size() > 2 || in < 0 || in > kMaxHeatStreams || out < 0 || out > 1)
      throw OptionError("option " + p + "HEAT: inlet (0 to " + std::to_string(kMaxHeatStreams) +
                        ") and outlet (0 or 1) heat streams");
    gen[GEN_OPT_INLET_HEAT] = in;
    gen[GEN_OPT_OUTLET_HEAT] = out;
  }
  put_real(gen, GEN_OPT_EPS_PROPSET, smooth);
  put_real(gen, GEN_OPT_EPS_ZONE, zsmooth);
  topt = default_thermo_options(1, ncomp[0]);
  // Flashed states need fugacity coefficients: property level 4.
  topt[THERMO_OPT_LEVEL - 1] = d.integer(p + "LEVEL");
}

void SideData::set_list(Int k, const std::vector<Int>& list) {
  const Int n = std::min<Int>(static_cast<Int>(list.size()), ld);
  ncomp[static_cast<std::size_t>(k)] = n;
  for (Int i = 0; i < n; ++i) ids[static_cast<std::size_t>(k * ld + i)] = list[static_cast<std::size_t>(i)];
}
std::vector<Int> SideData::list(Int k) const {
  const auto first = ids.begin() + k * ld;
  return {first, first + ncomp[static_cast<std::size_t>(k)]};
}

exchangers::Side SideData::side() const {
  exchangers::Side d;
  d.nss = nss, d.ssrec = ssrec, d.ld = ld, d.ncomp = ncomp.data(), d.ids = ids.data();
  d.gen = gen.data(), d.topt = const_cast<Int*>(topt.data()), d.phase = phase, d.nfw = nfw;
  d.chem = chem, d.chem_rec = chem_rec, d.volflag = volflag, d.sat = sat;
  return d;
}

namespace {

// The side's true-species copies of an electrolyte stream: the mixed inlet's (where the side's
// mixing block gives one), the outlet's (a block per substream) and the saturation state's.
void label_true_species(std::vector<std::string>& l, const SideData& s) {
  const std::string p = s.prefix + ".";
  auto copy = [&](const std::string& name, int first, Int k) {
    Stream t;
    t.flow = ex::B(first), t.temp = ex::B(first + 1), t.pres = ex::B(first + 2), t.enth = ex::B(first + 3);
    t.mvol = ex::B(first + 4), t.comp = ex::B(first + 5), t.ids = s.list(k - 1);
    label_stream(l, t, p + name + (k > 1 ? "/" + std::to_string(k) : std::string()) + ".");
  };
  const Int* g = s.gen.data();
  if (g[GEN_OPT_MIX_ON] != 0 && KAV_ISTRUE(&g[GEN_OPT_MIX_PHASE], &g[GEN_OPT_MIX_CHEM]) != 0)
    copy("IN_TRUE", ex::kTruIn, 1);
  const ex::Effective eff = ex::effective(s.side());
  if (KAV_ISTRUE(&eff.phase, &eff.chem) != 0)
    for (Int k = 1; k <= s.nss; ++k) {
      if (s.ncomp[static_cast<std::size_t>(k - 1)] <= 0) continue;
      KAV_HX1IDX1(&k, &s.nss, &s.ssrec, &s.volflag, s.ncomp.data());
      copy("OUT_TRUE", ex::kCurTruOut + 2, k);
      const std::string q = p + "OUT_TRUE" + (k > 1 ? "/" + std::to_string(k) : std::string()) + ".";
      set_label(l, ex::B(ex::kCurTruOut), q + "MASS");
      if (s.volflag > 0) set_label(l, ex::B(ex::kCurTruOut + 1), q + "VOLU");
    }
  if (s.sat > 0 && KAV_ISTRUE(&s.phase, &s.chem) != 0) copy("SAT_TRUE", ex::kSatTru, 1);
}

}  // namespace

void side_streams(std::vector<Stream>& out, const SideData& s) {
  const ex::Side sd = s.side();
  const ex::Effective eff = ex::effective(sd);
  const bool flashed = ex::B(ex::kOutFlash) != 0;
  for (Int k = 1; k <= s.nss; ++k) {
    if (s.ncomp[static_cast<std::size_t>(k - 1)] <= 0) continue;
    KAV_HX1IDX1(&k, &s.nss, &s.ssrec, &s.volflag, s.ncomp.data());
    const bool mixed = ex::mixed_substream(s.ssrec, k);
    Stream in;
    in.name = s.prefix + ".IN", in.substream = k, in.ids = s.list(k - 1);
    in.phase = mixed ? s.inphase : 2, in.single_phase_substream = !mixed;
    if (mixed) in.solid = s.list(s.nss);
    // The side's rows take the fluid the solid leaves (its outlet's flash splits it, its one-phase
    // rows call it), and the inlet they balance against brings that fluid.
    in.solid_apart = mixed;
    // The first substream's words name the true species where the mixed inlet has them: the
    // stream is the apparent one.
    const Int b = k == 1 ? ex::B(ex::kInMole) : ex::B(ex::kCurInMole);
    in.flow = b, in.temp = b + 1, in.pres = b + 2, in.enth = b + 3, in.mvol = b + 4, in.comp = b + 5;
    out.push_back(in);
    Stream ot;
    ot.name = s.prefix + ".OUT", ot.inlet = false, ot.substream = k, ot.ids = in.ids;
    ot.single_phase_substream = !mixed;
    ot.phase = mixed && flashed ? 0 : (mixed && eff.phase == 1 ? 1 : 2);
    // Its flash block's code, the outlet's effective one: the block's slots cannot tell two
    // liquids from vapour and liquid, and a host starts a two-liquid block from the split of the
    // water-rich liquid the stream's water forms only where the stream names that code (else the
    // second liquid's slot starts as a vapour the rows' liquid call never gives). Beside free
    // water the block's own free-water slot tells the host its layout; with the electrolyte
    // chemistry the liquids are the activity rows', which that split does not describe.
    if (ot.phase == 0 && s.nfw <= 0 && eff.chem == 0) ot.flash_code = eff.phase;
    // The outlet's rows blend the side's solid as the inlet's do.
    ot.solid = in.solid, ot.solid_apart = in.solid_apart;
    ot.flow = ex::B(73), ot.temp = ex::B(74), ot.pres = ex::B(75), ot.enth = ex::B(76), ot.mvol = ex::B(77);
    ot.comp = ex::B(78);
    out.push_back(ot);
  }
}

std::vector<LabelUnit> side_units(const SideData& s, const QuantityUnits& q, const std::string& duty) {
  const std::string p = s.prefix + ".", mass = mass_flow_unit(q, s.mf), volu = volume_flow_unit(q, s.vf);
  // A duty per flow: "Btu/lb" for Btu/h over lb/h.
  auto per = [](const std::string& a, const std::string& b) {
    auto hourly = [](const std::string& u) { return u.size() > 2 && u.compare(u.size() - 2, 2, "/h") == 0; };
    if (a.empty() || b.empty()) return kUnitNotKnown;
    return hourly(a) && hourly(b) ? a.substr(0, a.size() - 2) + "/" + b.substr(0, b.size() - 2) : a + " per " + b;
  };
  const std::string m1 = mass_flow_unit(q, 1.0), v1 = volume_flow_unit(q, 1.0);
  const std::string resist = m1.empty() || v1.empty() || q.pres.empty()
                                 ? kUnitNotKnown
                                 : scaled_unit(s.pf, q.pres + "/(" + m1 + " x " + v1 + ")");
  return {{p + "SPEC.MASS", per(duty, mass)},
          {p + "SPEC.MOLE", per(duty, q.flow)},
          {p + "*MASS", mass},
          {p + "*VOLU", volu},
          {p + "*STDVOL", volu},
          {p + "TOTAL.MOLE", q.flow},
          {p + "HEAT.*", duty},
          {p + "SAT.DELTA", q.temp},
          {p + "SOLID.FRAC", kDimensionless},
          {p + "SOLID.SUM", kDimensionless},
          {p + "RESIST", resist}};
}

void label_side(std::vector<std::string>& l, const SideData& s, bool specific_duty, Int zone) {
  namespace z = qrorb::exchangers::zone;
  const std::string p = s.prefix + ".";
  auto set = [&](Int pos, const std::string& text) { set_label(l, pos, text); };
  auto W = [](int k) { return ex::B(k); };
  set(W(ex::kDeltaT), p + "DT"), set(W(ex::kDeltaP), p + "DP");
  if (s.resist == 1) set(W(ex::kResist), p + "RESIST");
  if (W(ex::kSolFrac) != 0) {
    Stream sol;
    sol.flow = W(ex::kSolMole), sol.temp = W(ex::kSolTemp), sol.pres = W(ex::kSolPres), sol.enth = W(ex::kSolEnth);
    sol.mvol = W(ex::kSolMvol), sol.comp = W(ex::kSolComp), sol.ids = s.list(s.nss);
    label_stream(l, sol, p + "SOLID.");
    set(W(ex::kSolFrac), p + "SOLID.FRAC"), set(W(ex::kSolSum), p + "SOLID.SUM");
  }
  label_true_species(l, s);
  for (Int k = 1; k <= s.nss; ++k) {
    if (s.ncomp[static_cast<std::size_t>(k - 1)] <= 0) continue;
    KAV_HX1IDX1(&k, &s.nss, &s.ssrec, &s.volflag, s.ncomp.data());
    const std::string q = p + "OUT" + (k > 1 ? "/" + std::to_string(k) : std::string()) + ".";
    set(W(ex::kCurOutMass), q + "MASS"), set(W(ex::kCurMw), q + "MW");
    if (s.volflag > 0) set(W(ex::kCurOutVolu), q + "VOLU");
    if (W(ex::kOutStd) != 0) set(W(ex::kCurOutStd), q + "STDVOL");
  }
  set(W(ex::kTotMass), p + "TOTAL.MASS"), set(W(ex::kTotMole), p + "TOTAL.MOLE");
  if (W(ex::kTotStd) != 0) set(W(ex::kTotStd), p + "TOTAL.STDVOL");
  if (s.gen[GEN_OPT_CLIPPED] == 1) {
    for (Int i = 0; i < s.gen[GEN_OPT_INLET_HEAT]; ++i)
      set(W(ex::kHeatIn) + i, p + "HEAT.IN" + std::to_string(i + 1));
    if (s.gen[GEN_OPT_OUTLET_HEAT] > 0) set(W(ex::kHeatOut), p + "HEAT.OUT");
    if (s.gen[GEN_OPT_INLET_HEAT] > 0 && s.gen[GEN_OPT_OUTLET_HEAT] > 0) set(W(ex::kHeatPair), p + "HEAT.PAIR");
  }
  if (s.sat > 0) {
    const char* names[5] = {"SAT.DELTA", "SAT.T", "SAT.P", "SAT.H", "SAT.V"};
    for (int i = 0; i < 5; ++i) set(W(ex::kSatDelta + i), p + names[i]);
  }
  if (specific_duty) set(W(ex::kSpecMass), p + "SPEC.MASS"), set(W(ex::kSpecMole), p + "SPEC.MOLE");
  const ex::Side sd = s.side();
  const ex::Effective eff = ex::effective(sd);
  std::vector<std::vector<Int>> lists;
  for (Int k = 1; k <= s.nss; ++k) lists.push_back(s.list(k - 1));
  // Each flash block placed again to name its variables: the outlet's for every substream, a
  // state's (saturation, profile point) for the first alone.
  auto flash_labels = [&](Int first, const std::string& prefix, Int nss, Int phase, Int chem, Int mass,
                          const Int* modes) {
    if (first <= 0) return;
    Int pos = first - 1;
    std::vector<std::string> block(l.size());
    // The outlet's block has phase-slot blocks for the further substreams too.
    const flashent::Config config = flashent::configure(nss, s.ncomp.data(), phase, s.nfw, chem, s.gen.data(), mass,
                                                        s.volflag, modes, -1, s.chem_rec);
    label_flash_block(block, s.ncomp[0],
                      [&] {
                        KAV_FLASHENT_IDX(&pos, &nss, &s.ssrec, s.ncomp.data(), &phase, &s.nfw, &chem, &s.chem_rec,
                                         s.gen.data(), &mass, &s.volflag, &modes[0], &modes[1], &modes[2], &modes[3],
                                         &modes[4], &modes[5]);
                      },
                      {&config, &lists});
    // Only the block's own positions: words of the block's record it did not place are stale.
    for (Int i = first; i <= pos && i <= static_cast<Int>(l.size()); ++i)
      if (!block[static_cast<std::size_t>(i - 1)].empty()) set(i, prefix + block[static_cast<std::size_t>(i - 1)]);
  };
  Int modes[6];
  ex::outlet_modes(s.gen.data(), modes);
  const Int none[6] = {};
  flash_labels(W(ex::kOutFlash), p, s.nss, eff.phase, eff.chem, 1, modes);
  if (s.sat > 0) flash_labels(W(ex::kSatFlash), p + "SAT.", 1, s.phase, s.chem, 0, none);
  if (zone != 0) {
    const z::Head h = z::inquire(zone);
    for (Int i = 1; i <= h.M; ++i) {
      const std::string n = "(" + std::to_string(i) + ")";
      set(W(z::kPointDuty) + i - 1, p + "PROFILE.Q" + n);
      set(W(z::kPointTemp) + i - 1, p + "PROFILE.T" + n);
      set(W(z::kPointPres) + i - 1, p + "PROFILE.P" + n);
      for (Int k = 1; k <= s.nss; ++k) {
        const std::string nk = "(" + std::to_string(i) + "," + std::to_string(k) + ")";
        set(W(z::kPointEnth) + (i - 1) * s.nss + k - 1, p + "PROFILE.H" + nk);
        set(W(z::kPointMvol) + (i - 1) * s.nss + k - 1, p + "PROFILE.V" + nk);
      }
      if (i > 1 && i < h.M) {
        // An interior point's true species of its first substream (c + 5 words a point).
        if (W(z::kPointTru) != 0) {
          Stream t;
          t.flow = W(z::kPointTru) + (s.ncomp[0] + 5) * (i - 2);
          t.temp = t.flow + 1, t.pres = t.flow + 2, t.enth = t.flow + 3, t.mvol = t.flow + 4, t.comp = t.flow + 5;
          t.ids = s.list(0);
          label_stream(l, t, p + "PROFILE" + n + ".TRUE.");
        }
        flash_labels(W(z::kPointFlash) == 0 ? 0 : W(z::kPointFlash) + (i - 2) * W(z::kPointFlashSize),
                     p + "PROFILE" + n + ".", 1, s.phase, s.chem, 0, none);
      }
    }
    for (int base : {z::kFirstSpecial, z::kSecondSpecial}) {
      if (W(base) <= 0) continue;
      const std::string q = p + "SPECIAL" + std::to_string(base == z::kFirstSpecial ? 1 : 2) + ".";
      set(W(base + z::kSpTemp), q + "T"), set(W(base + z::kSpPres), q + "P");
      for (Int k = 1; k <= s.nss; ++k) {
        set(W(base + z::kSpEnth) + k - 1, q + "H(" + std::to_string(k) + ")");
        set(W(base + z::kSpMvol) + k - 1, q + "V(" + std::to_string(k) + ")");
      }
      // Its true species, where the side's phase has them (else the words alias the point's own).
      Stream t;
      t.flow = W(base + z::kSpTru), t.temp = W(base + z::kSpTru + 1), t.pres = W(base + z::kSpTru + 2);
      t.enth = W(base + z::kSpTru + 3), t.mvol = W(base + z::kSpTru + 4), t.comp = W(base + z::kSpTru + 5);
      t.ids = s.list(0);
      label_stream(l, t, q + "TRUE.");
      flash_labels(W(base + z::kSpFlash), q, 1, s.phase, s.chem, 0, none);
    }
  }
}

namespace {

// A vapour-liquid block starts a stream of one phase past its boundary (a held one of one component
// too); any other phase code's block keeps the split inside the phases, its vapour slot not a vapour's.
models::OnePhaseStart side_one_phase_start(Int phase, bool held_state) {
  if (phase != 0) return models::OnePhaseStart::inside_phases;
  return held_state ? models::OnePhaseStart::held_one_component : models::OnePhaseStart::past_boundary;
}

}  // namespace

std::pair<double, double> start_side_flash(const SideData& sd, Int first, Int nss, Int phase, Int chem, Int mass,
                                           const Int* modes, const std::vector<double>& z, double flow, double t,
                                           double p, Int message_unit, const std::vector<double>& x,
                                           const std::function<void(Int, double)>& put, bool held_state) {
  Int pos = first - 1;
  KAV_FLASHENT_IDX(&pos, &nss, &sd.ssrec, sd.ncomp.data(), &phase, &sd.nfw, &chem, &sd.chem_rec, sd.gen.data(), &mass,
                   &sd.volflag, &modes[0], &modes[1], &modes[2], &modes[3], &modes[4], &modes[5]);
  const std::vector<Int> ids = sd.list(0);
  std::vector<double> xs = x;
  models::FlashStartSlots slots(xs, first, ids.size());
  const auto hv = models::start_flash_block({sd.topt, sd.gen.data(), sd.nfw, message_unit, (sd.ff1 & 1) != 0}, ids, z, flow, t, p,
                                            std::ref(slots), side_one_phase_start(phase, held_state));
  for (Int k = first; k <= pos && k <= static_cast<Int>(xs.size()); ++k) put(k, xs[static_cast<std::size_t>(k - 1)]);
  return hv;
}

}  // namespace qrorb::kit
