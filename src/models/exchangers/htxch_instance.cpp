// The two-side exchanger's instance: no reader; both sides' tables and the exchanger's options
// from option words, the zone record laid out in the host's part of WKS_PLEX.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// htxch_reference.cpp, printed by qrorb-run's "reference HTXCH" and in docs/models/htxch.md.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "flashent/block.h"
#include "flashent/imix.h"
#include "framework/guarded.h"
#include "framework/host_view.h"
#include "framework/io_policy.h"
#include "kit/chemistry_words.h"
#include "kit/clipped_structure.h"
#include "kit/component_words.h"
#include "kit/declared_words.h"
#include "kit/families.h"
#include "kit/mixing_inlets.h"
#include "kit/reference.h"
#include "kit/solid_block_start.h"
#include "kit/start_values.h"
#include "kit/stream_properties.h"
#include "kit/stream_tables.h"
#include "kit/thermo_defaults.h"
#include "models/common/block_refusals.h"
#include "models/exchangers/approach.h"
#include "models/exchangers/htxch_internal.h"
#include "models/exchangers/htxch_start.h"
#include "models/exchangers/side.h"
#include "models/exchangers/side_inlet_free.h"
#include "models/exchangers/side_instance.h"
#include "models/exchangers/smoothed_structure.h"
#include "models/exchangers/zone.h"
#include "models/exchangers/zone_intervals.h"
#include "qrorb/flashent.h"
#include "qrorb/guarded.h"
#include "qrorb/host_differences.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/htxch.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb/wksmgr.h"

namespace qrorb::kit {

const Reference& htxch_reference();

namespace {

namespace ex = qrorb::exchangers;
namespace fe = qrorb::flashent;
namespace hx = qrorb::exchangers::htxch;

constexpr Int kLthres = KAV_THERMO_RES_WORDS, kLchem = 64, kMaxZoneWords = 100000;
constexpr double kPressureSmoothing = 0.1;  // of the mixed inlets' pressure minimum
constexpr double kFtPoorDesign = 0.75;      // shell-pass correction factors below it are poor designs
constexpr double kZoneProbeSmoothing = 1e3;  // the zone rows' smoothing where a probe completes the structure

// A side with its inlet-mixing block (the multistream exchanger's streams have none).
struct MixingSide : SideData {
  Int mix = 0;

  // The inlet-mixing block's words of GEN_OPT: the mixed inlet at its phase code with the side's
  // free water and chemistry (read after the chemistry is known).
  void mixing(const DeclaredWords& w) {
    mix = w.integer(prefix + "MIX");
    if (mix == 0) return;
    // The mixing block's rows fill the mixed inlet's first substream: with another substream
    // first, the MIXED substream's inlet variables would enter no row.
    if (!ex::mixed_substream(ssrec, 1))
      throw OptionError("option " + prefix + "MIX: inlet mixing needs the side's MIXED substream first");
    gen[GEN_OPT_MIX_ON] = 1;
    gen[GEN_OPT_MIX_PHASE] = w.integer(prefix + "MIXPHASE", phase);
    gen[GEN_OPT_MIX_FREE_WATER] = nfw;
    gen[GEN_OPT_MIX_CHEM] = chem, gen[GEN_OPT_MIX_CHEM_RECORD] = chem_rec;
    gen[GEN_OPT_MIX_SWITCH1] = gen[GEN_OPT_MIX_SWITCH2] = 1;
    gen[GEN_OPT_MIX_INLETS] = mix;
    put_real(gen, GEN_OPT_PMIN_SMOOTHING, kPressureSmoothing);
  }

  // The side's property level (its LEVEL word): its rows read enthalpies and molar volumes (level 2
  // and up), and where a flash block takes one of its states (the outlet at its effective phase, the
  // saturation point and the profile points at its own, the mixed inlet at its mixing phase) the
  // fugacity coefficients too (4 or 5). A level below what the rows read is refused, not raised: the
  // word was given for a reason the side cannot meet.
  void check_level() const {
    const Int level = topt[THERMO_OPT_LEVEL - 1];
    const std::string word = "option " + prefix + "LEVEL: ";
    const ex::Effective eff = ex::effective(side());
    const Int* g = gen.data();
    const bool flashed = KAV_ISFLASH(&phase, &nfw, &chem) != 0 || KAV_ISFLASH(&eff.phase, &nfw, &eff.chem) != 0 ||
                         (mix > 0 && KAV_ISFLASH(&g[GEN_OPT_MIX_PHASE], &g[GEN_OPT_MIX_FREE_WATER],
                                                 &g[GEN_OPT_MIX_CHEM]) != 0);
    if (flashed && level != 4 && level != 5)
      throw OptionError(word + std::to_string(level) +
                        " gives no fugacity coefficients, which the side's flash blocks read (4 or 5)");
  }
};

// The entry points' argument groups of a side and the exchanger's options, from the instance.
#define SIDE(s)                                                                                                  \
  &s.nss, &s.ssrec, s.ncomp.data(), s.ids.data(), &s.ld, s.gen.data(), s.topt.data(), &s.phase, &s.nfw, &s.chem, \
      &s.chem_rec, &s.volflag, &s.sat, &s.resist
#define RES_SIDE(s)                                                                                              \
  &s.nss, &s.ssrec, s.ncomp.data(), s.ids.data(), &s.ld, s.gen.data(), s.topt.data(), &s.phase, &s.nfw, &s.chem, \
      &s.chem_rec, &s.ff1, &s.ff2, &s.pf, &s.volflag, &s.mf, &s.uf, &s.vf, &s.sat, &s.resist
#define OPTIONS                                                                                                 \
  &spec_, &flowdir_, &zone_, &lmmode_, &ft_, nullptr, &ucode_, &hot_.basis, &cold_.basis, &df_, &scale_, &thr_, \
      mixing_.ncomp.data(), mixing_.ids.data(), &mixing_.ldc

class Htxch : public Instance, PropertyWork {
 public:
  explicit Htxch(const Config& c) : Instance(c) {
    const Options& o = c.options;
    // The scalar words, each read through its declaration (its default, its values).
    const DeclaredWords d(o, htxch_reference().words);
    const Int w = d.integer("W"), stdvol = d.integer("STDVOL");
    const double smooth = d.real("SMOOTH"), zsmooth = d.real("ZSMOOTH");
    hot_.read(d, "HOT", w, smooth, zsmooth, stdvol);
    cold_.read(d, "COLD", w, smooth, zsmooth, stdvol);
    chemistry(d);
    hot_.mixing(d);
    cold_.mixing(d);
    hot_.check_level();
    cold_.check_level();
    mixing_tables();
    spec_ = d.integer("SPEC"), flowdir_ = d.integer("FLOW"), ft_ = d.integer("FT");
    ucode_ = d.integer("UCODE"), lmmode_ = d.integer("LMMODE");
    df_ = d.real("DF"), scale_ = d.real("SCALE"), thr_ = d.real("THR");
    zone_ = lay_out_zones(o);
    zone_ok_ = zone_ != 0 &&
               ex::zone::valid(zone_, ucode_, hot_.nss, hot_.ncomp.data(), cold_.nss, cold_.ncomp.data());
    size_work(kLthres, std::max(hot_.ld, cold_.ld), kLchem);
    KAV_HTXCHNMZ(SIDE(hot_), SIDE(cold_), &spec_, &flowdir_, &zone_, &ft_, &ucode_, &hot_.basis, &cold_.basis,
                 mixing_.ncomp.data(), nullptr, mixing_.ids.data(), &sizes_.nvar, &sizes_.neq, &sizes_.nnz);
  }

  Sizes sizes() const override { return sizes_; }

  Int last_position() override {
    Int p = 0;
    KAV_HTXCHIDX(&p, SIDE(hot_), SIDE(cold_), mixing_.ncomp.data(), nullptr, mixing_.ids.data(), &spec_, &zone_, &ft_,
                 &ucode_, &hot_.basis, &cold_.basis);
    return p;
  }

  std::vector<std::string> labels() override;
  std::vector<Stream> streams() override;
  std::vector<Int>* thermo_options() override { return &hot_.topt; }
  // Each side is flashed with its own options: their component ranges are its list's.
  std::vector<Int>* side_thermo_options(const std::string& side) override {
    return side == "COLD" ? &cold_.topt : &hot_.topt;
  }
  // Duties are DF x flow x enthalpy; UA is duty over SCALE x temperature difference, and U with
  // AREA splits it as the case gives them: U per ft2 with AREA in ft2.
  // The U correlation: per-zone coefficients and, with reference flows, the reference U are
  // coefficients of U; without them the reference term's unit follows its exponents. A reference
  // flow is the side's flow of its basis. The sides' own variables by their factors.
  std::vector<LabelUnit> own_units() override {
    const QuantityUnits q = quantity_units();
    const std::string duty = duty_unit(q, df_), u = scaled_unit(scale_ / df_, "Btu/h ft2 " + q.temp);
    auto basis_flow = [&q](const SideData& s) {
      return s.basis == 1   ? mass_flow_unit(q, s.mf)
             : s.basis == 2 ? q.flow
             : s.basis == 3 ? volume_flow_unit(q, s.vf)
                            : kUnitNotKnown;
    };
    std::vector<LabelUnit> all = {{"U.ZONE*", u},
                                  {"U.REF", hot_.gen[GEN_OPT_CLIPPED] == 0 ? kUnitNotKnown : u},
                                  {"U.*_EXPO", kDimensionless},
                                  {"U.HOT_REF", basis_flow(hot_)},
                                  {"U.COLD_REF", basis_flow(cold_)}};
    for (const SideData* s : {static_cast<const SideData*>(&hot_), static_cast<const SideData*>(&cold_)}) {
      const std::vector<LabelUnit> side = side_units(*s, q, duty);
      all.insert(all.end(), side.begin(), side.end());
    }
    const std::vector<LabelUnit> own = exchanger_units();
    all.insert(all.end(), own.begin(), own.end());
    return all;
  }
  std::vector<LabelUnit> exchanger_units() {
    const QuantityUnits q = quantity_units();
    const std::string duty = duty_unit(q, df_), ua = scaled_unit(scale_ / df_, "Btu/h " + q.temp);
    const std::string u = scaled_unit(scale_ / df_, "Btu/h ft2 " + q.temp), d = kDimensionless;
    return {{"FT*", d},           {"*.DP", q.pres},       {"*.DT", q.temp},      {"*.MW", "lb/lbmol"},
            {"APPROACH", q.temp}, {"DT1", q.temp},        {"DT2", q.temp},       {"*LMTD*", q.temp},
            {"ZONE.DT(*)", q.temp}, {"U", u},             {"AREA", "ft2"},       {"ZONE.AREA(*)", "ft2"},
            {"UA", ua},           {"ZONE.UA(*)", ua},     {"DUTY", duty},        {"ZONE.DUTY(*)", duty},
            {"ZONE.Q(*)", duty},  {"*.PROFILE.Q(*)", duty}, {"*.PROFILE.T(*)", q.temp},
            {"*.PROFILE.P(*)", q.pres}, {"*.PROFILE.H(*)", q.enth}, {"*.PROFILE.V(*)", q.mvol},
            {"*.SPECIAL*.H(*)", q.enth}, {"*.SPECIAL*.V(*)", q.mvol}};
  }

  Balances balances() override {
    Balances b;
    b.components = b.energy = true;
    last_position();
    const Int duty = HTXCH_BOTH_IDX[28];
    b.groups = {{"HOT.", {{duty, -1.0 / df_}}}, {"COLD.", {{duty, 1.0 / df_}}}};
    // A side's mixed inlet is inside the model.
    for (const MixingSide* s : {&hot_, &cold_})
      if (s->mix > 0) b.excluded.push_back(s->prefix + ".IN");
    return b;
  }

  std::vector<Limit> limits() override;
  std::vector<std::string> design_warnings(const std::vector<double>& x) override;
  std::vector<FreeVariable> free_variables() override;
  std::vector<std::pair<Int, double>> implied_start(const std::vector<double>& x) override;
  // The zone rows clip a special point's heat to 0 and the duty and a zone's duty at 0: probed
  // smoothed they show every argument. The clipped argument's slope is about the smoothing squared
  // over four times the gap squared: at 1e3 some 2.5e-5 for heats 1e5 apart, well above the
  // differences' rounding.
  // A side's flash blocks that clip their phase fractions (the clipped form's, the standard
  // form's and a brine's electrolyte form's) have them probed past their clips as well
  // (kit/clipped_structure.h): probed at a start past a clip (a gas's vapour fraction above 1), a
  // fraction the steps bring back inside enters rows the structure lacks, and the Jacobian's
  // column passes then fold its slope there into another column's.
  void complete_structure(const std::vector<double>& x, std::vector<std::pair<Int, Int>>& entries) override {
    if (zone_ok_) {
      add_smoothed_structure(*this, x, {{&hot_.gen, GEN_OPT_EPS_ZONE}, {&cold_.gen, GEN_OPT_EPS_ZONE}},
                             kZoneProbeSmoothing, entries);
      add_profile_structure(x, entries);
    }
    std::vector<ClippedFraction> fractions;
    std::vector<qr_logical*> lookaheads;
    const std::vector<std::string> l = labels();
    for (MixingSide* s : {&hot_, &cold_}) {
      const fe::Config c = fe::configure(s->nss, s->ncomp.data(), s->phase, s->nfw, s->chem,
                                                     s->gen.data(), 1, s->volflag, nullptr, -1, s->chem_rec);
      if (!fe::clips_fractions(c)) continue;
      const std::vector<ClippedFraction> side = flash_block_fractions(l, s->prefix + ".");
      fractions.insert(fractions.end(), side.begin(), side.end());
      lookaheads.push_back(&s->ff2);  // the lookahead of the side's own blocks
      if (s->mix > 0) lookaheads.push_back(&s->gen[GEN_OPT_MIX_SWITCH2]);  // and of its mixed inlets' block
    }
    add_clipped_structure(*this, x, fractions, lookaheads, entries);
  }

  Int residuals(const double* x, double* f) override {
    Int err = 0;
    const Int msg = message_unit();
    KAV_HTXCHRES(name().data(), &sizes_.nvar, x, f, RES_SIDE(hot_), RES_SIDE(cold_), OPTIONS, QRORB_PROPERTY_WORK,
                 nullptr, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int other_active() const override { return 3 * kLthres + 4 * std::max(hot_.ld, cold_.ld) + kLchem; }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    const Int ld = std::max<Int>(g_p, 1);
    PropertyDerivatives d = derivatives(ld);
    Int err = 0;
    const Int msg = message_unit();
    G_KAV_HTXCHRES(&g_p, name().data(), &sizes_.nvar, x, gx, &ldx, f, gf, &ldf, RES_SIDE(hot_), RES_SIDE(cold_),
                   OPTIONS, QRORB_PROPERTY_TWIN_WORK(d, ld), nullptr, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    Int err = 0;
    const Int msg = message_unit();
    KAV_HTXCHJAC(name().data(), &sizes_.nvar, &sizes_.neq, x, f, values, p.row_starts.data(), p.columns.data(),
                 &p.ndir, p.dir_map.data(), &p.col_offset, work, &lwork, &kLthres, RES_SIDE(hot_), RES_SIDE(cold_),
                 OPTIONS, QRORB_PROPERTY_WORK, &kLchem, nullptr, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

 private:
  // The electrolyte chemistry of the sides that take it: one record from the kit's words.
  void chemistry(const DeclaredWords& w) {
    const Options& o = w.options();
    std::vector<MixingSide*> taking;
    for (MixingSide* s : {&hot_, &cold_})
      if (w.integer(s->prefix + "CHEM") == 1) taking.push_back(s);
    if (taking.empty()) {
      if (o.has("CLASSES")) throw OptionError("option CLASSES: no side takes the chemistry (HOTCHEM, COLDCHEM)");
      return;
    }
    if (taking.size() == 2 && hot_.ncomp[0] != cold_.ncomp[0])
      throw OptionError(
          "options HOTCHEM and COLDCHEM: one chemistry record, for first substreams of as many components");
    const Int record = chemistry_record(o, taking[0]->ncomp[0]);
    for (MixingSide* s : taking) s->chem = 1, s->chem_rec = record;
  }

  // The inlet-mixing tables the entry points take for both sides: the mixing side's components
  // (its substreams and solid) for each inlet and the mixed stream; the hot side's alone when
  // neither side mixes (nothing reads them then).
  void mixing_tables() {
    if (hot_.mix > 0 && cold_.mix > 0 &&
        (hot_.mix != cold_.mix || hot_.ssrec != cold_.ssrec || hot_.ncomp != cold_.ncomp || hot_.ids != cold_.ids))
      throw OptionError(
          "options HOTMIX and COLDMIX: the sides share one mixing table, so both mix only with the "
          "same components and number of inlets");
    const MixingSide& s = cold_.mix > 0 ? cold_ : hot_;
    mixing_ = StreamTables(s.nss, s.ld, s.mix + 1);
    for (Int j = 1; j <= s.mix + 1; ++j)
      for (Int k = 1; k <= s.nss + 1; ++k) mixing_.set(k, j, s.list(k - 1));
  }

  // The zone record from its words, in the host's part of WKS_PLEX; 0 without ZONE.
  Int lay_out_zones(const Options& o) {
    if (!o.has("ZONE")) return 0;
    const auto head = o.integers("ZONE");
    if (head.size() != 7) throw OptionError("option ZONE: mode,P,M,Lh,Kh,Lc,Kc");
    const auto zones = o.has("ZONES") ? o.integer_table("ZONES") : std::vector<std::vector<Int>>{};
    auto reals = [&](const char* w) { return o.has(w) ? o.reals(w) : std::vector<double>{}; };
    const auto href = reals("HOTREF"), cref = reals("COLDREF"), zref = reals("ZONEREF"), pref = reals("POINTREF");
    const Int n = static_cast<Int>(zones.size());
    const Int tables = static_cast<Int>(href.size() + cref.size() + zref.size() + pref.size());
    if (10 + 4 * n + tables > kMaxZoneWords) throw OptionError("option ZONES: the record is too long");
    const Int o0 = host::plex_reserve(10 + 4 * n + tables);
    if (o0 == 0) throw OptionError("option ZONE: no room in the work array");
    auto put = [&](Int pos, Int v) { WKS_PLEX[pos - 1].i = v; };
    const Int words[9] = {head[0], n, head[1], head[2], 0, head[3], head[4], head[5], head[6]};
    for (Int i = 0; i < 9; ++i) put(o0 + i, words[i]);
    const Int b = o.has("ZONEB") ? o.integer("ZONEB") : o0 + 10 + 4 * n;
    put(o0 + 9, b);
    for (Int j = 0; j < n; ++j)
      for (Int t = 0; t < 4; ++t) {
        const auto& row = zones[static_cast<std::size_t>(j)];
        put(o0 + 10 + t * n + j, static_cast<std::size_t>(t) < row.size() ? row[static_cast<std::size_t>(t)] : 0);
      }
    Int pos = o0 + 10 + 4 * n;
    for (const auto* t : {&href, &cref, &zref, &pref})
      for (double v : *t) WKS_PLEX[pos++ - 1].r = v;
    return o0;
  }

  // A side's streams (its block, the mixing block first, begins after position start): its own
  // and its mixing block's inlets.
  void side_streams(std::vector<Stream>& out, const MixingSide& s, Int start) const {
    const std::size_t first = out.size();
    qrorb::kit::side_streams(out, s);
    if (s.mix == 0) return;
    // A flashed mixed stream is the block's: the host fills none of its phases, and starts the
    // block (under the side's "MIX.") from the stream it describes, with its solid. It names the
    // block's code and free water, as the side's flashed outlet names its own: the block's slots
    // cannot tell two liquids from vapour and liquid, so a host starts the block at that code (two
    // liquids from a liquid-liquid split, not a vapour-liquid one).
    const bool mixed_flashed = fe::mixed_flashed(s.gen.data(), mixing_.ncomp.data());
    for (std::size_t i = first; i < out.size(); ++i)
      if (out[i].inlet && ex::mixed_substream(s.ssrec, out[i].substream)) {
        if (!mixed_flashed) continue;
        out[i].phase = 0, out[i].flash_block = s.prefix + ".MIX.";
        out[i].flash_code = s.gen[GEN_OPT_MIX_PHASE], out[i].free_water = s.gen[GEN_OPT_MIX_FREE_WATER];
      }
    mixed_inlets(out, s, start);
  }

  // The inlets of a side's mixing block, placed before the side's own variables.
  void mixed_inlets(std::vector<Stream>& out, const MixingSide& s, Int start) const {
    const Int one = 1, mixpos = ex::B(ex::kInMole);
    Int pos = start;
    KAV_IMIX1IDX(&pos, &mixpos, s.gen.data(), &s.nss, &s.ssrec, &one, mixing_.ncomp.data());
    for (Int i = 1; i <= s.mix; ++i)
      for (Int k = 1; k <= s.nss; ++k) {
        if (s.ncomp[static_cast<std::size_t>(k - 1)] <= 0) continue;
        KAV_IMIX1IDX1(&i, &k, s.gen.data(), &s.nss, &s.ssrec, &one, mixing_.ncomp.data());
        Stream in;
        in.name = s.prefix + ".IN" + std::to_string(i), in.substream = k, in.ids = s.list(k - 1);
        in.phase = ex::mixed_substream(s.ssrec, k) ? s.inphase : 2;
        in.single_phase_substream = !ex::mixed_substream(s.ssrec, k);
        // The inlets bring the fluid the mixed stream's rows blend with its solid: the fluid the
        // solid leaves, flashed or not.
        if (ex::mixed_substream(s.ssrec, k)) in.solid = s.list(s.nss), in.solid_apart = true;
        const Int* w = IMIX1_IDX;
        in.flow = w[1], in.temp = w[2], in.pres = w[3], in.enth = w[4], in.mvol = w[5], in.comp = w[6];
        out.push_back(in);
      }
  }

  void label_side(std::vector<std::string>& l, const SideData& s, Int code);
  void add_profile_structure(const std::vector<double>& x, std::vector<std::pair<Int, Int>>& entries);
  // A profile point the start knows: its duty, temperature, pressure, and the first substream's
  // enthalpy and molar volume.
  struct Known {
    Int point;
    double duty, t, p, h, v;
  };
  // A special point's start: its own pressure, enthalpy and volume, and its profile point's
  // where the rows do not clip its heat.
  struct SpecialStart {
    double p = 0, h = 0, v = 0;
    std::optional<Known> profile;
  };
  std::optional<SpecialStart> special_start(const std::vector<double>& x, const MixingSide& s, Int code, int base,
                                            const Known& inlet, const Known& outlet);
  void zone_profile_start(const std::vector<double>& x, Int code, std::vector<std::pair<Int, double>>& out);
  void zone_start(const std::vector<double>& x, std::vector<std::pair<Int, double>>& out);
  void saturation_start(const std::vector<double>& x, std::vector<std::pair<Int, double>>& out);
  void solid_blend_start(const std::vector<double>& x, std::vector<std::pair<Int, double>>& out);
  void mixing_pressure_start(const std::vector<double>& x, const MixingSide& s, Int code, Int start,
                             std::vector<std::pair<Int, double>>& out);
  void label_mixing(std::vector<std::string>& l, const MixingSide& s, Int code, Int start);

  MixingSide hot_, cold_;
  StreamTables mixing_;
  Int spec_ = 0, flowdir_ = 1, ft_ = 0, ucode_ = 0, lmmode_ = 1, zone_ = 0;
  bool zone_ok_ = false;
  double df_ = 1.0, scale_ = 1.0, thr_ = 0.0;
  Sizes sizes_;
};

std::vector<Stream> Htxch::streams() {
  std::vector<Stream> out;
  last_position();
  for (Int code : {1, -1}) {
    const MixingSide& s = code == 1 ? hot_ : cold_;
    if (s.ncomp[0] <= 0) continue;
    KAV_HTXCH_COPY_COMMON(&code);
    side_streams(out, s, code == 1 ? 0 : HTXCH_COLD_IDX[0] - 1);
  }
  return out;
}

// The mixing block's own variables: each inlet's pressure drop, the inlets' pressure minimum and
// its drop, the mixed stream's flash block.
void Htxch::label_mixing(std::vector<std::string>& l, const MixingSide& s, Int code, Int start) {
  auto set = [&](Int pos, const std::string& text) { set_label(l, pos, text); };
  const std::string p = s.prefix + ".";
  KAV_HTXCH_COPY_COMMON(&code);
  const Int one = 1, mixpos = ex::B(ex::kInMole);
  Int pos = start;
  KAV_IMIX1IDX(&pos, &mixpos, s.gen.data(), &s.nss, &s.ssrec, &one, mixing_.ncomp.data());
  if (s.mix >= 2) set(IMIX1_IDX[34], p + "PMIN"), set(IMIX1_IDX[35], p + "DPMIX");
  for (Int i = 1; i <= s.mix; ++i) {
    KAV_IMIX1IDX1(&i, &one, s.gen.data(), &s.nss, &s.ssrec, &one, mixing_.ncomp.data());
    set(IMIX1_IDX[7], p + "IN" + std::to_string(i) + ".DP");
  }
  if (!fe::mixed_flashed(s.gen.data(), mixing_.ncomp.data())) return;
  const Int* g = s.gen.data();
  const Int zero = 0, first = pos;
  std::vector<std::string> block(l.size());
  label_flash_block(block, s.ncomp[0], [&] {
    KAV_FLASHENT_IDX(&pos, &one, &zero, mixing_.ncomp.data(), &g[GEN_OPT_MIX_PHASE], &g[GEN_OPT_MIX_FREE_WATER],
                     &g[GEN_OPT_MIX_CHEM], &g[GEN_OPT_MIX_CHEM_RECORD], g, &zero, &zero, &zero, &zero, &zero, &zero,
                     &zero, &zero);
  });
  for (Int i = first + 1; i <= pos && i <= static_cast<Int>(l.size()); ++i)
    if (!block[static_cast<std::size_t>(i - 1)].empty()) set(i, p + "MIX." + block[static_cast<std::size_t>(i - 1)]);
}

void Htxch::label_side(std::vector<std::string>& l, const SideData& s, Int code) {
  KAV_HTXCH_COPY_COMMON(&code);
  qrorb::kit::label_side(l, s, spec_ == 1, zone_ok_ ? zone_ : 0);
}

std::vector<std::string> Htxch::labels() {
  std::vector<std::string> l(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
  const auto st = streams();
  for (const Stream& s : st) label_stream(l, s);
  if (hot_.ncomp[0] > 0) label_side(l, hot_, 1);
  if (cold_.ncomp[0] > 0) label_side(l, cold_, -1);
  last_position();
  if (hot_.mix > 0) label_mixing(l, hot_, 1, 0);
  if (cold_.mix > 0) label_mixing(l, cold_, -1, HTXCH_COLD_IDX[0] - 1);
  last_position();
  auto W = [](int k) { return HTXCH_BOTH_IDX[k - 1]; };
  auto set = [&](Int pos, const std::string& text) { set_label(l, pos, text); };
  set(W(29), "DUTY");
  if (hot_.ncomp[0] > 0 && cold_.ncomp[0] > 0) {
    const bool w1 = hot_.gen[GEN_OPT_CLIPPED] == 1;
    if (w1) set(W(1), "APPROACH"), set(W(18), "UA");
    set(W(2), "DT1"), set(W(3), "DT2"), set(W(4), "LMTD"), set(W(14), "U"), set(W(17), "AREA");
    if (w1 || ft_ == 1) set(W(5), "FT");
    if (ft_ == 1) {
      const char* names[8] = {"FT.R", "FT.P", "FT.N", "FT.X", "FT.P1", "FT.S", "FT.LN1", "FT.LN2"};
      for (int i = 0; i < 8; ++i) set(W(6 + i), names[i]);
    }
    if (ucode_ == 4)
      for (int i = 0; i < 9; ++i) set(W(15) + i, "U.ZONE" + std::to_string(i + 1));
    if (ucode_ >= 1 && ucode_ <= 3) {
      set(W(16), "U.REF");
      const bool w0 = hot_.gen[GEN_OPT_CLIPPED] == 0;
      if (w0 || ucode_ != 2) set(W(19), "U.HOT_EXPO");
      if (w0 || ucode_ != 1) set(W(21), "U.COLD_EXPO");
      if (!w0 && ucode_ != 2) set(W(20), "U.HOT_REF");
      if (!w0 && ucode_ != 1) set(W(22), "U.COLD_REF");
    }
    if (zone_ok_) {
      const ex::zone::Head h = ex::zone::inquire(zone_);
      for (Int j = 1; j <= h.n; ++j) set(W(23) + j - 1, "ZONE.DUTY(" + std::to_string(j) + ")");
      for (Int k = 0; k <= h.P; ++k) set(W(24) + k, "ZONE.DT(" + std::to_string(k) + ")");
      for (Int k = 1; k <= h.P; ++k) {
        const std::string n = "(" + std::to_string(k) + ")";
        set(W(25) + k - 1, "ZONE.LMTD" + n), set(W(26) + k - 1, "ZONE.AREA" + n);
        set(W(27) + k - 1, "ZONE.UA" + n), set(W(28) + k - 1, "ZONE.Q" + n);
      }
    }
  }
  fill_unnamed(l);
  return l;
}

// What the layout keeps that no row reads: the inlets' slots the sides' and the mixing's rows do
// not take, and with U code 4 the per-zone coefficients no zone of the record names (nine are
// always placed).
std::vector<Instance::FreeVariable> Htxch::free_variables() {
  std::vector<FreeVariable> out;
  const bool zones = zone_ok_;
  for (const Stream& st : streams()) {
    if (!st.inlet) continue;
    const MixingSide& s = st.name.rfind(hot_.prefix + ".", 0) == 0 ? hot_ : cold_;
    if (st.name != s.prefix + ".IN")
      unread_mixing_inlet(out, st);
    else if (s.mix == 0)
      unread_side_inlet(out, st, s.resist == 1 || zones);
  }
  if (ucode_ != 4 || hot_.ncomp[0] <= 0 || cold_.ncomp[0] <= 0) return out;
  std::vector<bool> named(9, false);
  if (zones) {
    const ex::zone::Head h = ex::zone::inquire(zone_);
    for (Int j = 0; j < h.n; ++j) {
      const Int index = WKS_PLEX[h.index + j - 1].i;
      if (index >= 1 && index <= 9) named[static_cast<std::size_t>(index - 1)] = true;
    }
  }
  last_position();
  for (Int i = 0; i < 9; ++i)
    if (!named[static_cast<std::size_t>(i)])
      out.push_back({HTXCH_BOTH_IDX[14] + i, "per-zone coefficient " + std::to_string(i + 1) +
                                                 ": U code 4 places nine, and no zone of the record names this one"});
  return out;
}

// Heat flows from the hot side to the cold one: a positive duty, a positive mean difference and a
// correction factor between 0 and 1 (the duty's sign is the mean difference's through U and the
// area). With one side the duty is the side's own, of either sign.
std::vector<Instance::Limit> Htxch::limits() {
  std::vector<Limit> out = Instance::limits();
  if (hot_.ncomp[0] <= 0 || cold_.ncomp[0] <= 0) return out;
  last_position();
  auto W = [](int k) { return HTXCH_BOTH_IDX[k - 1]; };
  if (hot_.gen[GEN_OPT_CLIPPED] == 1 || ft_ == 1)
    out.push_back({W(5), 0.0, 1.0, "a shell-pass correction factor lies between 0 and 1"});
  // The log mean takes a negative terminal difference mapped to a positive one (THR), so the
  // rows can be met where the temperatures cross at an end: heat would flow from cold to hot there.
  for (int k : {2, 3})
    out.push_back(
        {W(k), 0.0, HUGE_VAL, "the hot side is the warmer at each end: a terminal difference is not negative"});
  out.push_back({W(4), 0.0, HUGE_VAL, "the hot side is the warmer on average: the mean difference is not negative"});
  out.push_back({W(29), 0.0, HUGE_VAL, "heat flows from the hot side to the cold side: the duty is not negative"});
  return out;
}

// Shell-and-tube practice: below an FT of about 0.75 the shell passes work far from counterflow and
// FT falls steeply with a small change of the temperatures; a temperature cross within a shell pass
// is where that happens. Each of the N passes takes the same share P1 of its own inlets' difference
// at the same R, so the cold stream leaves every pass warmer than the hot stream leaves it where
// P1 (1 + R) > 1; with one pass P1 = P, and that is a cold outlet warmer than the hot outlet. With
// more passes the outlets may cross while no pass does, as in true counterflow. Both warnings only
// where the FT rows place the shell passes.
std::vector<std::string> Htxch::design_warnings(const std::vector<double>& x) {
  std::vector<std::string> out;
  if (ft_ != 1 || hot_.ncomp[0] <= 0 || cold_.ncomp[0] <= 0) return out;
  last_position();
  auto at = [&x](Int pos) { return value_at(x, pos); };
  auto W = [](int k) { return HTXCH_BOTH_IDX[k - 1]; };
  const double ft = at(W(5)), shells = at(W(8)), r = at(W(6)), p1 = at(W(10));
  const double th_out = at(hx::hot_word(hx::kCopyOutTemp)), tc_out = at(hx::cold_word(hx::kCopyOutTemp));
  const std::string temp = quantity_units().temp;
  char line[320];
  if (ft < kFtPoorDesign) {
    std::snprintf(line, sizeof line,
                  "FT %.4g is below about %.2g with %g shell pass%s (FT.N): far from counterflow, a poor design "
                  "(FT falls steeply as the outlets near a temperature cross; more shell passes raise it)",
                  ft, kFtPoorDesign, shells, shells == 1.0 ? "" : "es");
    out.emplace_back(line);
  }
  if (p1 * (1.0 + r) <= 1.0) return out;
  if (shells == 1.0)
    std::snprintf(line, sizeof line,
                  "temperatures cross: the cold outlet at %.6g %s leaves warmer than the hot outlet at %.6g %s; in "
                  "1 shell pass heat flows back from cold to hot over part of the exchanger (FT %.4g)",
                  tc_out, temp.c_str(), th_out, temp.c_str(), ft);
  else
    std::snprintf(line, sizeof line,
                  "temperatures cross in each of %g shell passes: FT.P1 (1 + FT.R) is %.4g, above 1, so the cold "
                  "stream leaves each pass warmer than the hot stream leaves it and heat flows back from cold to "
                  "hot over part of each pass (FT %.4g)",
                  shells, p1 * (1.0 + r), ft);
  out.emplace_back(line);
  return out;
}

// From the stated temperatures: each side's change, the outlet approach, the terminal
// differences, with FT=1 the correction factor and its auxiliaries, the mean difference, and UA
// and the duty from U and the area where both are given; each side's solid block and the streams
// beside it, the saturation points; with zones then the zones' profiles and variables from those
// (last: the profiles spread from the side's ends as started). The correction factor's group
// only where its rows are defined at that state.
std::vector<std::pair<Int, double>> Htxch::implied_start(const std::vector<double>& x) {
  std::vector<std::pair<Int, double>> out;
  if (hot_.ncomp[0] <= 0 || cold_.ncomp[0] <= 0) return out;
  last_position();
  auto at = [&x](Int pos) { return value_at(x, pos); };
  auto put = [&](Int pos, double v) { put_start_value(x, out, pos, v); };
  auto W = [](int k) { return HTXCH_BOTH_IDX[k - 1]; };
  const double th_in = at(hx::hot_word(hx::kCopyInTemp)), th_out = at(hx::hot_word(hx::kCopyOutTemp));
  const double tc_in = at(hx::cold_word(hx::kCopyInTemp)), tc_out = at(hx::cold_word(hx::kCopyOutTemp));
  const double dth = th_out - th_in, dtc = tc_out - tc_in;
  put(hx::hot_word(hx::kCopyDeltaT), dth), put(hx::cold_word(hx::kCopyDeltaT), dtc);
  const bool w1 = hot_.gen[GEN_OPT_CLIPPED] == 1;
  if (w1) put(W(1), th_out - tc_out);
  const double dt1 = flowdir_ == 2 ? th_in - tc_in : th_in - tc_out;
  const double dt2 = flowdir_ == 2 ? th_out - tc_out : th_out - tc_in;
  put(W(2), dt1), put(W(3), dt2);
  // FT as the case gives it where no rows define it (W=1 without FT=1) or they are not defined here.
  double ft = at(W(5));
  if (ft_ == 1)
    if (const auto f = hx::ft_start(dth, dtc, th_in - tc_in, at(W(8)))) {
      put(W(6), f->r), put(W(7), f->p), put(W(9), f->x), put(W(10), f->p1), put(W(11), f->s);
      put(W(12), f->ln1), put(W(13), f->ln2), put(W(5), f->ft);
      ft = f->ft;
    }
  // The mean difference times FT where its row reads FT (W=1) or, with zones, where the interval
  // rows do (W=1 or FT=1); the duty U x AREA x that mean, with and without zones.
  const double lm = guarded::lmtd(lmmode_, ex::mapped_approach(dt1, thr_), ex::mapped_approach(dt2, thr_));
  const double lmtd = w1 || (zone_ok_ && ft_ == 1) ? lm * ft : lm;
  put(W(4), lmtd);
  const double u = at(W(14)), area = at(W(17));
  if (u != 0.0 && area != 0.0) {
    if (w1) put(W(18), u * area);
    put(W(29), u * area * lmtd * scale_);
  }
  if (hot_.mix >= 2) mixing_pressure_start(x, hot_, 1, 0, out);
  if (cold_.mix >= 2) mixing_pressure_start(x, cold_, -1, HTXCH_COLD_IDX[0] - 1, out);
  // Each side's solid block as its rows make it from the side's inlet: left at generic values its
  // enthalpy row starts some 1e5 off what the inlet brings.
  for (const auto& [side, code] : {std::pair<const SideData*, Int>{&hot_, 1}, {&cold_, -1}}) {
    const std::vector<Int> solid = side->list(side->nss);
    if (solid.empty()) continue;
    KAV_HTXCH_COPY_COMMON(&code);
    const SolidStartStream in{ex::B(ex::kInMole), ex::B(ex::kInTemp), ex::B(ex::kInPres), ex::B(ex::kInComp)};
    const SolidBlockPositions block{ex::B(ex::kSolFrac), ex::B(ex::kSolMole), ex::B(ex::kSolTemp),
                                    ex::B(ex::kSolPres), ex::B(ex::kSolEnth), ex::B(ex::kSolMvol),
                                    ex::B(ex::kSolComp), ex::B(ex::kSolSum)};
    start_solid_block(x, side->topt, solid, side->list(0), in, block, out);
  }
  solid_blend_start(x, out);
  saturation_start(x, out);
  if (zone_ok_) {
    // The zones read the duty, FT, the profiles and the streams beside a solid as started above.
    std::vector<double> started = x;
    for (const auto& [pos, v] : out) started[static_cast<std::size_t>(pos - 1)] = v;
    zone_start(started, out);
  }
  last_position();
  return out;
}

// The pressure minimum of a side's mixed inlets (two or more) and its drop to the mixed stream as
// their rows give them (kit/mixing_inlets.h). Nothing else starts them: left at a generic value
// (0.26 against inlets at 63 and 66 psia) PMIN's row, scaled by that start, swamped the norm, and
// the line search took steps that carried the mixed inlets' flash beside the side's ice off its
// split (the held steps stalled at a scaled norm of 3.25).
void Htxch::mixing_pressure_start(const std::vector<double>& x, const MixingSide& s, Int code, Int start,
                                  std::vector<std::pair<Int, double>>& out) {
  KAV_HTXCH_COPY_COMMON(&code);
  const std::vector<std::pair<Int, double>> p = kit::mixing_pressure_start(x, start, ex::B(ex::kInMole), s.gen.data(),
                                                                           s.nss, 1, mixing_.ncomp.data());
  out.insert(out.end(), p.begin(), p.end());
}

// The streams of a side carrying a solid as their rows blend it: the mixed stream of its inlets
// (mixed as one phase) and its one-phase outlet each hold their fluid's enthalpy and volume at
// their own state and the solid block's (started from the side's inlet, as its rows make it) at
// the solid's share. A host's start fills them with the fluid's alone, 2e4 Btu/lbmol above the
// inlets with water as ice at 0.4 of the stream, and the zone profile spread from them carried
// that into every point. A flashed outlet or mixed stream is its block's, started by the host.
void Htxch::solid_blend_start(const std::vector<double>& x, std::vector<std::pair<Int, double>>& out) {
  auto at = [&x](Int pos) { return value_at(x, pos); };
  auto put = [&](Int pos, double v) { put_start_value(x, out, pos, v); };
  for (Int code : {1, -1}) {
    const MixingSide& s = code == 1 ? hot_ : cold_;
    const std::vector<Int> solid = s.list(s.nss);
    if (solid.empty() || s.chem != 0) continue;
    KAV_HTXCH_COPY_COMMON(&code);
    const std::vector<Int> ids = s.list(0);
    auto fractions = [&](int word) {
      std::vector<double> z(ids.size());
      for (std::size_t i = 0; i < z.size(); ++i) z[i] = at(ex::B(word) + static_cast<Int>(i));
      return z;
    };
    const double p_in = at(ex::B(ex::kInPres));
    if (!(p_in > 0.0)) continue;
    const SolidBlockState b =
        solid_block_state(s.topt, solid, ids, fractions(ex::kInComp), at(ex::B(ex::kInMole)), at(ex::B(ex::kInTemp)), p_in);
    if (!(b.frac > 0.0) || b.errors != 0) continue;
    // A stream's words from its flow on (flow, temperature, pressure, enthalpy, volume, fractions):
    // the fluid the solid leaves, as the rows call it.
    auto blend = [&](Int phase, int flow) {
      Int err = 0;
      const FluidPart fluid = fluid_without_solid(solid, ids, fractions(flow + 5));
      if (!(fluid.share > 0.0)) return;
      const auto [h, v] = phase_properties(s.topt, phase, ids, fluid.z, at(ex::B(flow + 1)), at(ex::B(flow + 2)),
                                           err);
      if (err == 0) put(ex::B(flow + 3), b.blend_h(h)), put(ex::B(flow + 4), b.blend_v(v));
    };
    const Int* g = s.gen.data();
    if (s.mix > 0 && KAV_ISFLASH(&g[GEN_OPT_MIX_PHASE], &g[GEN_OPT_MIX_FREE_WATER], &g[GEN_OPT_MIX_CHEM]) == 0)
      blend(g[GEN_OPT_MIX_PHASE], ex::kInMole);
    if (ex::B(ex::kOutFlash) == 0) blend(ex::effective(s.side()).phase, ex::kOutMole);
  }
}

// The rows of a zone profile's inner points read the side's inlet flow through the enthalpy a
// point gives up (takes) from the inlet's, and the point's duty and the exchanger's duty through
// the side's pressure drop (the point's pressure between the side's ends in the share of the duty
// it carries). A host's start gives every point the inlet's enthalpy and the outlet the inlet's
// pressure (the drop held apart): probed there the structure lacks those slopes, the coloured
// passes fold them into another column of their direction once the steps move off the start, and
// the Newton steps miss them (a cold side of propane alone flashed beside one zone crept by 1 % a
// step, some 6e-8 off, its inlet flow's slope, 41 Btu/lbmol, added to the point's enthalpy's of
// 0.35). Probed again with each inner point's enthalpies off the inlet's and each side's outlet
// pressure off its inlet's where they coincide.
void Htxch::add_profile_structure(const std::vector<double>& x, std::vector<std::pair<Int, Int>>& entries) {
  constexpr double kProbeOffset = 1e-3;  // relative (absolute at 0) move of a coinciding value
  std::vector<double> off = x;
  bool moved = false;
  const auto n = static_cast<Int>(x.size());
  auto in = [n](Int pos) { return pos >= 1 && pos <= n; };
  // Moves the value at pos below the one at ref where they coincide.
  auto part = [&](Int pos, Int ref) {
    if (!in(pos) || !in(ref)) return;
    const double r = x[static_cast<std::size_t>(ref - 1)];
    if (x[static_cast<std::size_t>(pos - 1)] != r) return;
    off[static_cast<std::size_t>(pos - 1)] = r - kProbeOffset * (r != 0.0 ? std::fabs(r) : 1.0);
    moved = true;
  };
  const Int M = ex::zone::inquire(zone_).M;
  for (Int code : {1, -1}) {
    const MixingSide& s = code == 1 ? hot_ : cold_;
    last_position();
    KAV_HTXCH_COPY_COMMON(&code);
    part(ex::B(ex::kOutPres), ex::B(ex::kInPres));
    const Int first = 1;
    KAV_HX1IDX1(&first, &s.nss, &s.ssrec, &s.volflag, s.ncomp.data());
    const Int enth = ex::B(ex::zone::kPointEnth);
    for (Int k = 1; k <= s.nss; ++k) {
      if (s.ncomp[static_cast<std::size_t>(k - 1)] <= 0) continue;
      KAV_HX1IDX1(&k, &s.nss, &s.ssrec, &s.volflag, s.ncomp.data());
      for (Int p = 2; p < M; ++p) part(enth + (p - 1) * s.nss + k - 1, ex::B(ex::kCurInEnth));
    }
  }
  last_position();
  if (!moved) return;
  Int errors = 0;
  const auto seen = host::probe_structure(
      [this](std::span<const double> at, std::span<double> f) { return residuals(at.data(), f.data()); }, off,
      static_cast<std::size_t>(std::max<Int>(sizes_.neq, 0)), errors);
  entries.insert(entries.end(), seen.begin(), seen.end());
}

// Each side's saturation point as its rows make it from the stated outlet: its temperature the
// subcooling below (code 1) or the superheat above (code 2) the outlet's, at the outlet's pressure,
// and without chemistry its enthalpy and volume there: its one phase's, or where the point is
// flashed its block's, started there. Left at generic values, the steps carry the point's temperature some 150 F to
// the outlet's in one go, and where the phase's property call switches roots on the way (a liquid
// past the temperature where its root ends takes the vapour's) the point's enthalpy row jumps by
// the heat of vaporisation and no step lowers the norm.
void Htxch::saturation_start(const std::vector<double>& x, std::vector<std::pair<Int, double>>& out) {
  auto at = [&x](Int pos) { return value_at(x, pos); };
  auto put = [&](Int pos, double v) { put_start_value(x, out, pos, v); };
  for (Int code : {1, -1}) {
    const MixingSide& s = code == 1 ? hot_ : cold_;
    if (s.sat <= 0) continue;
    KAV_HTXCH_COPY_COMMON(&code);
    const double t = at(ex::B(ex::kOutTemp)) + (s.sat == 1 ? 1.0 : -1.0) * at(ex::B(ex::kSatDelta));
    const double p = at(ex::B(ex::kOutPres));
    put(ex::B(ex::kSatTemp), t), put(ex::B(ex::kSatPres), p);
    if (s.chem != 0 || !(p > 0.0)) continue;
    const std::vector<Int> ids = s.list(0);
    std::vector<double> z(ids.size());
    for (std::size_t i = 0; i < z.size(); ++i) z[i] = at(ex::B(ex::kTruIn + 5) + static_cast<Int>(i));
    // A flashed point's block (the side's own code, one substream, no entrainment) at the point,
    // not at the inlets' state a host's start gives the blocks nested in a side: it splits the
    // fluid left beside the side's solid, blended back at the solid's share. The point's rows hold
    // its temperature and pressure, so a fluid of one component starts in its one phase there.
    const std::vector<Int> solid_ids = s.list(s.nss);
    // The solid as its block's rows make it, at the side's inlet.
    const SolidBlockState solid = solid_block_state(s.topt, solid_ids, ids, z, 1.0, at(ex::B(ex::kInTemp)),
                                                    at(ex::B(ex::kInPres)));
    const FluidPart fluid = fluid_without_solid(solid_ids, ids, z);
    if (solid.errors != 0) continue;
    if (const Int first = ex::B(ex::kSatFlash); first != 0) {
      if (!(fluid.share > 0.0)) continue;
      const Int none[6] = {};
      const auto [h, v] = start_side_flash(s, first, 1, s.phase, s.chem, 0, none, fluid.z,
                                           at(ex::B(ex::kTruIn)) * fluid.share, t, p, message_unit(), x, put,
                                           /*held_state=*/true);
      if (std::isfinite(h) && std::isfinite(v)) put(ex::B(ex::kSatEnth), solid.blend_h(h)), put(ex::B(ex::kSatMvol), solid.blend_v(v));
      continue;
    }
    // One phase: its property call at the fluid left beside the solid (the whole stream without
    // one, or where the solid takes all of it), blended with the solid alike.
    Int err = 0;
    const auto [h, v] = phase_properties(s.topt, s.phase, ids, solid.frac > 0.0 && fluid.share > 0.0 ? fluid.z : z, t,
                                         p, err);
    if (err != 0) continue;
    put(ex::B(ex::kSatEnth), solid.blend_h(h)), put(ex::B(ex::kSatMvol), solid.blend_v(v));
  }
}

// With zones, from the exchanger's start in x (the duty U x AREA x the terminal differences' mean,
// FT): each side's profile spread over the duty from inlet to outlet (the zones' areas then add up
// to AREA for profiles straight in the duty), and the zones' and intervals' own
// variables one after another as their rows give them from the profiles: each zone's duty to its
// end, each interval's share of it, the differences at the interval's ends, their log mean, the
// area that carries the interval's duty and its UA. Without them the zone variables lie at values
// that share out no duty, far from any solution.
void Htxch::zone_start(const std::vector<double>& x, std::vector<std::pair<Int, double>>& out) {
  std::vector<double> xs = x;
  const auto n = static_cast<Int>(xs.size());
  auto in = [n](Int pos) { return pos >= 1 && pos <= n; };
  auto at = [&](Int pos) { return in(pos) ? xs[static_cast<std::size_t>(pos - 1)] : 0.0; };
  auto put = [&](Int pos, double v) {
    if (!in(pos) || !std::isfinite(v)) return;
    out.emplace_back(pos, v);
    xs[static_cast<std::size_t>(pos - 1)] = v;
  };
  last_position();
  auto W = [](int k) { return HTXCH_BOTH_IDX[k - 1]; };
  const double u = at(W(14));
  for (Int code : {1, -1}) {
    const std::size_t before = out.size();
    zone_profile_start(xs, code, out);
    for (std::size_t i = before; i < out.size(); ++i)
      if (in(out[i].first)) xs[static_cast<std::size_t>(out[i].first - 1)] = out[i].second;
  }
  last_position();
  const ex::zone::Head h = ex::zone::inquire(zone_);
  if (h.M < 2 || h.P < 1 || !in(ex::zone::hot_temp()) || !in(ex::zone::cold_temp())) return;
  const double ft = hot_.gen[GEN_OPT_CLIPPED] == 1 || ft_ == 1 ? at(W(5)) : 1.0;
  const double e = KAV_INT2REAL(&hot_.gen[GEN_OPT_EPS_ZONE]);
  const io::Plain plain{xs.data(), nullptr};
  const ex::zone::Intervals<io::Plain> iv{plain, h, flowdir_, at(W(29))};
  put(W(24), at(ex::zone::hot_temp()) - at(iv.cold_first()));
  double done = 0.0, cum = 0.0, end = 0.0;
  for (Int j = 1; j <= h.n; ++j) {
    const Int idx = hostview::plex_int(h.index + j - 1), first = hostview::plex_int(h.first + j - 1);
    const Int last = hostview::plex_int(h.last + j - 1);
    end = iv.end_duty(j, end);
    const double dz = iv.zone_duty(end, done, e);
    put(W(23) + j - 1, dz);
    done += dz;
    const double uz = idx == 0 ? u : at(W(15) + idx - 1);
    for (Int k = first; k <= last; ++k) {
      const double q = iv.interval_duty(j, k, dz);
      cum += q;
      put(W(24) + k, iv.hot_at(cum) - iv.cold_at(cum));
      const double lmk = ex::zone::interval_lmtd(lmmode_, thr_, at(W(24) + k - 1), at(W(24) + k));
      const double a = ft * scale_ * uz * lmk != 0.0 ? q / (ft * scale_ * uz * lmk) : 0.0;
      put(W(28) + k - 1, q), put(W(25) + k - 1, lmk), put(W(26) + k - 1, a), put(W(27) + k - 1, uz * a);
    }
  }
}

// A side's zone profile from its stated inlet and outlet: a profile point whose temperature does
// not lie between the side's inlet and outlet temperatures starts on the line between the points
// the start knows, its duty, temperature, pressure and each substream's enthalpy and molar volume
// in equal steps from one known point to the next. Known are the inlet (point 1, no duty), the
// outlet (the last point, the duty) and, on a side of one substream, each special point: its
// profile point carries the heat the side gives up (takes) between its inlet and the special
// state at the temperature the case gives, as its rows make it, where that lies within 0 and the
// duty. Even steps alone would put every special point at a fixed share of the duty whatever its
// temperature (two of them at one duty, a zone between them of none, where the rows' maximum has
// its kink), and a special state far from its point on a branch of the clipping that moves
// nothing. A point the state gives between the side's ends is the case's guess and stays. Without
// this a point left elsewhere (a generic 0.5 F) starts far from the stream whose heat it shares
// out.
void Htxch::zone_profile_start(const std::vector<double>& x, Int code, std::vector<std::pair<Int, double>>& out) {
  const MixingSide& s = code == 1 ? hot_ : cold_;
  last_position();
  KAV_HTXCH_COPY_COMMON(&code);
  const Int M = ex::zone::inquire(zone_).M;
  if (M < 2) return;
  auto at = [&x](Int pos) { return value_at(x, pos); };
  auto put = [&](Int pos, double v) { put_start_value(x, out, pos, v); };
  const Int duty = ex::B(ex::kDuty), temp = ex::B(ex::zone::kPointTemp), pres = ex::B(ex::zone::kPointPres);
  const Int enth = ex::B(ex::zone::kPointEnth), mvol = ex::B(ex::zone::kPointMvol);
  const double t_in = at(ex::B(ex::kInTemp)), t_out = at(ex::B(ex::kOutTemp)), q = at(duty);
  const double p_in = at(ex::B(ex::kInPres)), p_out = at(ex::B(ex::kOutPres));
  const Int first = 1;
  KAV_HX1IDX1(&first, &s.nss, &s.ssrec, &s.volflag, s.ncomp.data());
  std::vector<Known> known = {{1, 0.0, t_in, p_in, at(ex::B(ex::kCurInEnth)), at(ex::B(ex::kCurInMvol))}};
  const Known outlet{M, q, t_out, p_out, at(ex::B(ex::kCurOutEnth)), at(ex::B(ex::kCurOutMvol))};
  if (s.nss == 1 && s.chem == 0)
    for (int base : {ex::zone::kFirstSpecial, ex::zone::kSecondSpecial})
      if (const auto sp = special_start(x, s, code, base, known.front(), outlet)) {
        if (sp->profile) known.push_back(*sp->profile);
        put(ex::B(base + ex::zone::kSpPres), sp->p);
        put(ex::B(base + ex::zone::kSpEnth), sp->h);
        put(ex::B(base + ex::zone::kSpMvol), sp->v);
      }
  known.push_back(outlet);
  std::sort(known.begin(), known.end(), [](const Known& a, const Known& b) { return a.point < b.point; });
  std::vector<bool> stated(static_cast<std::size_t>(M));
  for (Int i = 1; i <= M; ++i) {
    const double t = at(temp + i - 1);
    stated[static_cast<std::size_t>(i - 1)] = t >= std::min(t_in, t_out) && t <= std::max(t_in, t_out);
  }
  // Point i on the line between the known points about it, for each value v of a known point.
  auto spread = [&](Int first, Int stride, auto v) {
    for (Int i = 1; i <= M; ++i) {
      if (stated[static_cast<std::size_t>(i - 1)]) continue;
      std::size_t b = 1;
      while (b + 1 < known.size() && known[b].point < i) ++b;
      const Known &lo = known[b - 1], &hi = known[b];
      const double f = hi.point == lo.point
                           ? 0.0
                           : static_cast<double>(i - lo.point) / static_cast<double>(hi.point - lo.point);
      put(first + (i - 1) * stride, v(lo) + (v(hi) - v(lo)) * f);
    }
  };
  spread(ex::B(ex::zone::kPointDuty), 1, [](const Known& k) { return k.duty; });
  spread(temp, 1, [](const Known& k) { return k.t; });
  spread(pres, 1, [](const Known& k) { return k.p; });
  for (Int k = 1; k <= s.nss; ++k) {
    if (s.ncomp[static_cast<std::size_t>(k - 1)] <= 0) continue;
    KAV_HX1IDX1(&k, &s.nss, &s.ssrec, &s.volflag, s.ncomp.data());
    if (k == 1) {
      spread(enth, s.nss, [](const Known& p) { return p.h; });
      spread(mvol, s.nss, [](const Known& p) { return p.v; });
      continue;
    }
    // Further substreams know only the side's two ends (special points start on one substream).
    const double h0 = at(ex::B(ex::kCurInEnth)), h1 = at(ex::B(ex::kCurOutEnth));
    const double v0 = at(ex::B(ex::kCurInMvol)), v1 = at(ex::B(ex::kCurOutMvol));
    spread(enth + k - 1, s.nss, [&](const Known& p) { return p.point == 1 ? h0 : h1; });
    spread(mvol + k - 1, s.nss, [&](const Known& p) { return p.point == 1 ? v0 : v1; });
  }
}

// A special point's state at the temperature the case gives it (its block's words at base, the
// side's words in place) and the profile point it falls on: the heat the side gives up (takes)
// from its inlet to that state, in the duty's units as the point's row reads it, within 0 and
// the duty; the point's pressure linear in that duty between the side's ends, as the profile's
// rows make it. A point the case gives outside the side's stated temperatures, or whose heat the
// rows clip at 0 or the duty, has no profile point here: at an end's state it would share the
// end's duty, where the profile's interpolation has a kink, and the even steps keep it apart.
// Nothing where the side does not place the point or a property call fails.
std::optional<Htxch::SpecialStart> Htxch::special_start(const std::vector<double>& x, const MixingSide& s, Int code,
                                                        int base, const Known& inlet, const Known& outlet) {
  const Int point = ex::B(base);
  if (point <= 0) return std::nullopt;
  auto at = [&x](Int pos) { return value_at(x, pos); };
  const std::vector<Int> ids = s.list(0);
  std::vector<double> z(ids.size());
  for (std::size_t i = 0; i < z.size(); ++i) z[i] = at(ex::B(ex::kInComp) + static_cast<Int>(i));
  const double t = at(ex::B(base + ex::zone::kSpTemp)), flow = at(ex::B(ex::kCurInMole));
  const bool flashed = KAV_ISFLASH(&s.phase, &s.nfw, &s.chem) != 0;
  const double sign = code >= 1 ? 1.0 : -1.0;
  // The state carries the side's solid as its rows blend it (none: the fluid's alone).
  SolidBlockState solid;
  if (!s.list(s.nss).empty())
    solid.frac = at(ex::B(ex::kSolFrac)), solid.h = at(ex::B(ex::kSolEnth)), solid.v = at(ex::B(ex::kSolMvol));
  const FluidPart fluid = fluid_without_solid(s.list(s.nss), ids, z);
  if (flashed && !(fluid.share > 0.0)) return std::nullopt;
  SpecialStart sp;
  sp.p = inlet.p;
  double d = 0.0;
  // The pressure follows the duty and the state the pressure: twice round is close enough for a start.
  for (int round = 0; round < 2; ++round) {
    Int err = 0;
    // A flashed state's block splits the fluid left beside the solid, and a one-phase state's
    // property call takes it (the whole stream where the solid takes all of it).
    const auto [h, v] = flashed ? flashed_properties(s.topt, ids, fluid.z, t, sp.p, err)
                                : phase_properties(s.topt, s.phase, ids,
                                                   solid.frac > 0.0 && fluid.share > 0.0 ? fluid.z : z, t, sp.p, err);
    if (err != 0 || !std::isfinite(h) || !std::isfinite(v)) return std::nullopt;
    sp.h = solid.blend_h(h), sp.v = solid.blend_v(v);
    d = std::clamp(sign * df_ * (inlet.h - sp.h) * flow, 0.0, std::max(outlet.duty, 0.0));
    sp.p = outlet.duty != 0.0 ? inlet.p + (outlet.p - inlet.p) * d / outlet.duty : inlet.p;
  }
  const bool between = t > std::min(inlet.t, outlet.t) && t < std::max(inlet.t, outlet.t);
  if (between && d > 0.0 && d < outlet.duty) sp.profile = Known{point, d, t, sp.p, sp.h, sp.v};
  return sp;
}

}  // namespace

std::unique_ptr<Instance> make_htxch(const Config& c, Int& errors) {
  return models::make_counting_block_refusals<Htxch>(errors, c);
}

}  // namespace qrorb::kit
