// The stream-class change's instance. The model has no reader: the host fills its options and
// the two stream classes, here from option words.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// clchng_reference.cpp, printed by qrorb-run's "reference CLCHNG" and in docs/models/clchng.md.
// Streams: the inlet "IN" and the outlet "OUT", one substream each per substream of their class,
// labelled by substream name ("IN.MIXED.FLOW"). The property calls take the library's default
// options checked for the outlet's first substream.
#include <algorithm>
#include <cmath>

#include "kit/component_words.h"
#include "kit/declared_words.h"
#include "kit/families.h"
#include "kit/reference.h"
#include "kit/start_values.h"
#include "kit/stream_tables.h"
#include "kit/thermo_defaults.h"
#include "models/streams/clchng_internal.h"
#include "models/streams/stream_twins.h"
#include "qrorb/clchng.h"
#include "qrorb/inquiries.h"
#include "qrorb/thermo.h"

namespace qrorb::kit {
namespace {

constexpr Int kPropLen = KAV_THERMO_RES_WORDS;

// One class's tables as the model takes them.
struct ClassTables {
  ClassWords words;
  Int nss = 0, rec = 0, ldc = 1;
  std::vector<Int> ncomp, ids;
  explicit ClassTables(ClassWords w)
      : words(std::move(w)),
        nss(words.nss()),
        rec(words.record()),
        ldc(words.widest()),
        ncomp(words.counts()),
        ids(words.table()) {}
  // Position of substream k's molar flow, after substream 1's at `first`.
  Int at(Int first, Int k) const {
    Int len = 0, n = k - 1;
    const Int zero = 0;
    KAV_INQ_LSTREAM(&n, ncomp.data(), &zero, &zero, &len);
    return first + len;
  }
};

class ClassChange : public Instance {
 public:
  ClassChange(const Config& c, Int& errors)
      : Instance(c),
        in_(class_words(c.options, "INCLASS", "INCOMPONENTS", {1, 2, 3})),
        out_(class_words(c.options, "OUTCLASS", "OUTCOMPONENTS", {1, 2, 3})) {
    const DeclaredWords w(c.options, find_reference("CLCHNG")->words);
    phase_ = w.integer("PHASE");
    // An outlet "MIXED" substream the inlet class lacks takes its enthalpy and molar volume from a
    // property call at this code, as one phase: the codes of one phase only.
    const auto& in_names = in_.words.names;
    const bool mixed_unmatched = std::count(out_.words.names.begin(), out_.words.names.end(), "MIXED") > 0 &&
                                 std::count(in_names.begin(), in_names.end(), "MIXED") == 0;
    if (mixed_unmatched && phase_ != 1 && phase_ != -1 && phase_ != -4)
      throw OptionError("option PHASE: an outlet MIXED substream without a namesake is one phase: 1, -1 or -4");
    // The record's words take any whole number: FLOWONLY other than 0 is the short form, and SIGN
    // equal to it the difference row.
    opt_[CLCHNG_OPT_FLOWONLY] = w.integer("FLOWONLY", 0);
    opt_[CLCHNG_OPT_SIGN] = w.integer("SIGN", opt_[CLCHNG_OPT_FLOWONLY]);
    topt_ = checked_thermo_options(name(), out_.words.lists.front(), phase_, errors);
    KAV_CLCHNGNMZ(opt_.data(), &in_.nss, &in_.rec, in_.ncomp.data(), in_.ids.data(), &in_.ldc, &out_.nss, &out_.rec,
                  out_.ncomp.data(), out_.ids.data(), &out_.ldc, &sizes_.nvar, &sizes_.neq, &sizes_.nnz);
  }

  Sizes sizes() const override { return sizes_; }

  Int last_position() override {
    if (flowonly()) return sizes_.nvar;  // the short form's two values are not placed
    return place();
  }

  std::vector<std::string> labels() override {
    std::vector<std::string> l(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
    for (const Stream& s : streams()) {
      const ClassTables& t = s.inlet ? in_ : out_;
      const std::string sub = flowonly() ? "" : t.words.names[static_cast<std::size_t>(s.substream - 1)] + ".";
      label_stream(l, s, s.name + "." + sub);
    }
    fill_unnamed(l);
    return l;
  }

  std::vector<Stream> streams() override {
    if (flowonly()) return {flow_only("IN", true, 1), flow_only("OUT", false, 2)};
    place();
    std::vector<Stream> out;
    for (Int k = 1; k <= in_.nss; ++k)
      out.push_back(stream("IN", true, k, in_.at(CLCHNG_IDX[CLCHNG_IDX_IN1_MOLE], k), in_));
    for (Int k = 1; k <= out_.nss; ++k) {
      Int matched = 0;
      KAV_CLCHNGIDX1(&matched, &in_.nss, &in_.rec, in_.ncomp.data(), &k, &out_.rec, &out_.rec, out_.ncomp.data());
      out.push_back(stream("OUT", false, k, CLCHNG_IDX[CLCHNG_IDX_OUT_MOLE], out_));
    }
    return out;
  }

  // What the outlet class lacks is dropped by the change, and its variables enter no row: an inlet
  // substream no outlet substream is named after (but the first's temperature and pressure, which
  // an outlet substream without a namesake takes), and an inlet component whose index the outlet
  // substream of its name does not list.
  std::vector<FreeVariable> free_variables() override {
    std::vector<FreeVariable> out;
    if (flowonly()) return out;
    place();
    const ClassWords &in = in_.words, &cls = out_.words;
    bool unmatched_outlet = false;
    for (const std::string& n : cls.names)
      unmatched_outlet = unmatched_outlet || std::find(in.names.begin(), in.names.end(), n) == in.names.end();
    for (Int k = 1; k <= in_.nss; ++k) {
      const Int first = in_.at(CLCHNG_IDX[CLCHNG_IDX_IN1_MOLE], k);
      const auto i = static_cast<std::size_t>(k - 1);
      const auto j = std::find(cls.names.begin(), cls.names.end(), in.names[i]);
      const Int n = static_cast<Int>(in.lists[i].size());
      if (j == cls.names.end()) {
        for (Int p = first; p < first + n + 5; ++p)
          if (k > 1 || !unmatched_outlet || (p != first + 1 && p != first + 2))
            out.push_back({p, "an inlet substream the outlet class lacks: the change drops it"});
        continue;
      }
      const auto& listed = cls.lists[static_cast<std::size_t>(j - cls.names.begin())];
      for (Int m = 0; m < n; ++m)
        if (std::find(listed.begin(), listed.end(), in.lists[i][static_cast<std::size_t>(m)]) == listed.end())
          out.push_back({first + 5 + m, "an inlet component its outlet substream lacks: the change drops it"});
    }
    return out;
  }

  // The start below stands in for a case's feeds: a host's start from the feeds a case gives
  // replaces it.
  bool start_stands_in() const override { return true; }

  // An inlet of 10 lbmol/h in each substream at 400 F and 35 psia, each substream's components in
  // equal parts, its enthalpy and molar volume from the property calls of its phase ("MIXED" as a
  // vapour, the others as one phase without equilibrium); the outlet as its rows make it from there:
  // each substream its namesake's (its components' fractions added up by identifier), one without
  // a namesake empty at the inlet's first temperature and pressure in equal parts. A solve holding
  // the inlet starts at its answer.
  void start(std::vector<double>& x) override {
    if (flowonly()) {
      x.assign(x.size(), 10.0);
      return;
    }
    auto put = [&](Int pos, double v) {
      if (pos >= 1 && pos <= static_cast<Int>(x.size())) x[static_cast<std::size_t>(pos - 1)] = v;
    };
    auto at = [&](Int pos) { return kit::value_at(x, pos); };
    const double kFlow = 10.0, kTemp = 400.0, kPres = 35.0;
    // A substream's state at (t, p) and composition z: its enthalpy and molar volume at code.
    auto state = [&](Int first, Int code, const std::vector<Int>& ids, const std::vector<double>& z, double flow,
                     double t, double p) {
      Int n = static_cast<Int>(ids.size()), err = 0;
      std::vector<double> other(KAV_THERMO_RES_WORDS), phi1(ids.size() + 1), phi2(ids.size() + 1), k(ids.size() + 1),
          slot(256);
      KAV_THERMO(topt_.data(), &code, &n, ids.data(), z.data(), z.data(), &t, &p, prop_.data(), other.data(),
                 phi1.data(), phi2.data(), k.data(), slot.data(), &err);
      const std::vector<double>& r = code == 1 ? other : prop_;
      const double values[5] = {flow, t, p, r[2], r[1]};
      for (Int i = 0; i < 5; ++i) put(first + i, values[i]);
      for (std::size_t i = 0; i < z.size(); ++i) put(first + 5 + static_cast<Int>(i), z[i]);
    };
    const auto all = streams();
    for (const Stream& s : all) {
      if (!s.inlet) continue;
      const bool mixed = in_.words.names[static_cast<std::size_t>(s.substream - 1)] == "MIXED";
      state(s.flow, mixed ? 1 : -4, s.ids, std::vector<double>(s.ids.size(), 1.0 / static_cast<double>(s.ids.size())),
            kFlow, kTemp, kPres);
    }
    for (Int j = 1; j <= out_.nss; ++j) {
      Int i = 0;
      KAV_CLCHNGIDX1(&i, &in_.nss, &in_.rec, in_.ncomp.data(), &j, &out_.rec, &out_.rec, out_.ncomp.data());
      const Int* w = CLCHNG_IDX;
      const std::vector<Int>& ids = out_.words.lists[static_cast<std::size_t>(j - 1)];
      const bool mixed = out_.words.names[static_cast<std::size_t>(j - 1)] == "MIXED";
      if (i == 0) {
        state(w[CLCHNG_IDX_OUT_MOLE], mixed ? phase_ : -4, ids,
              std::vector<double>(ids.size(), 1.0 / static_cast<double>(ids.size())), 0.0,
              at(w[CLCHNG_IDX_IN1_TEMP]), at(w[CLCHNG_IDX_IN1_PRES]));
        continue;
      }
      for (Int v = 0; v < 5; ++v) put(w[CLCHNG_IDX_OUT_MOLE] + v, at(w[CLCHNG_IDX_IN_MOLE] + v));
      const std::vector<Int>& from = in_.words.lists[static_cast<std::size_t>(i - 1)];
      for (std::size_t l = 0; l < ids.size(); ++l) {
        double z = 0.0;
        for (std::size_t m = 0; m < from.size(); ++m)
          if (from[m] == ids[l]) z += at(w[CLCHNG_IDX_IN_COMP] + static_cast<Int>(m));
        put(w[CLCHNG_IDX_OUT_COMP] + static_cast<Int>(l), z);
      }
    }
  }

  // The short form's sum row (SIGN other than FLOWONLY) sets the outlet's value to the inlet's with
  // the opposite sign: the outlet's flow counted as leaving, at or below 0.
  std::vector<Limit> limits() override {
    if (!flowonly() || opt_[CLCHNG_OPT_SIGN] == opt_[CLCHNG_OPT_FLOWONLY]) return Instance::limits();
    return {{1, 0.0, HUGE_VAL, "the inlet's flow is not negative"},
            {2, -HUGE_VAL, 0.0, "the short form's sum row counts the outlet's flow as leaving: at or below 0"}};
  }

  std::vector<Int>* thermo_options() override { return &topt_; }

  // Material and energy pass only between substreams of one name and components of one index: the
  // model conserves them when every inlet substream has a namesake in the outlet class that lists
  // each of its components once. (An outlet substream without a namesake carries no flow.)
  Balances balances() override {
    Balances b;
    if (flowonly() || !conserving()) return b;
    b.components = b.mass = b.energy = true;
    return b;
  }

  Int residuals(const double* x, double* f) override {
    KAV_CLCHNGRES(x, f, opt_.data(), &in_.nss, &in_.rec, in_.ncomp.data(), in_.ids.data(), &in_.ldc, &out_.nss,
                  &out_.rec, out_.ncomp.data(), out_.ids.data(), &out_.ldc, topt_.data(), &phase_, gen_.data(),
                  prop_.data());
    return 0;
  }

  Int other_active() const override { return kPropLen; }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    const Int ld = std::max<Int>(g_p, 1);
    std::vector<double> gprop(static_cast<std::size_t>(kPropLen * ld), 0.0);
    G_KAV_CLCHNGRES(&g_p, x, gx, &ldx, f, gf, &ldf, opt_.data(), &in_.nss, &in_.rec, in_.ncomp.data(), in_.ids.data(),
                    &in_.ldc, &out_.nss, &out_.rec, out_.ncomp.data(), out_.ids.data(), &out_.ldc, topt_.data(),
                    &phase_, gen_.data(), prop_.data(), gprop.data(), &ld);
    return 0;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    const Int msg = message_unit();
    Int err = 0;
    KAV_CLCHNGJAC(name().data(), &sizes_.nvar, &sizes_.neq, x, f, values, p.row_starts.data(), p.columns.data(),
                  &p.ndir, p.dir_map.data(), &p.col_offset, work, &lwork, &kPropLen, opt_.data(), &in_.nss, &in_.rec,
                  in_.ncomp.data(), in_.ids.data(), &in_.ldc, &out_.nss, &out_.rec, out_.ncomp.data(),
                  out_.ids.data(), &out_.ldc, topt_.data(), &phase_, gen_.data(), prop_.data(), nullptr, &msg, &err,
                  static_cast<qr_len>(name().size()));
    return err;
  }

 private:
  bool flowonly() const { return opt_[CLCHNG_OPT_FLOWONLY] != 0; }
  Int place() const {
    Int next = 0;
    KAV_CLCHNGIDX(&next, &in_.nss, &in_.rec, in_.ncomp.data(), &out_.nss, &out_.rec, out_.ncomp.data());
    return next;
  }
  bool conserving() const {
    const ClassWords &in = in_.words, &out = out_.words;
    for (std::size_t i = 0; i < in.names.size(); ++i) {
      const auto j = std::find(out.names.begin(), out.names.end(), in.names[i]);
      if (j == out.names.end()) return false;
      const auto& listed = out.lists[static_cast<std::size_t>(j - out.names.begin())];
      for (Int id : in.lists[i])
        if (std::count(listed.begin(), listed.end(), id) != 1) return false;
    }
    return true;
  }
  // A substream's block: molar flow, temperature, pressure, enthalpy, molar volume, fractions;
  // "MIXED" in the phase of the property calls, the others in none the host checks.
  Stream stream(const std::string& name, bool inlet, Int k, Int first, const ClassTables& t) const {
    Stream s;
    s.name = name, s.inlet = inlet, s.substream = k;
    const Int none = 0;
    const bool mixed = t.words.names[static_cast<std::size_t>(k - 1)] == "MIXED";
    s.phase = !mixed || KAV_ISFLASH(&phase_, &none, &none) != 0 ? 0 : (phase_ == 1 ? 1 : 2);
    s.single_phase_substream = !mixed;
    s.flow = first, s.temp = first + 1, s.pres = first + 2, s.enth = first + 3, s.mvol = first + 4,
    s.comp = first + 5;
    s.ids = t.words.lists[static_cast<std::size_t>(k - 1)];
    return s;
  }
  static Stream flow_only(const std::string& name, bool inlet, Int pos) {
    Stream s;
    s.name = name, s.inlet = inlet, s.flow = pos, s.phase = 0;
    return s;
  }

  ClassTables in_, out_;
  Int phase_ = 1;
  std::vector<Int> opt_ = std::vector<Int>(2, 0), gen_ = std::vector<Int>(64, 0), topt_;
  std::vector<double> prop_ = std::vector<double>(kPropLen, 0.0);
  Sizes sizes_;
};

}  // namespace

std::unique_ptr<Instance> make_clchng(const Config& c, Int& errors) {
  return std::make_unique<ClassChange>(c, errors);
}

}  // namespace qrorb::kit
