// The stream splitter in qrorb-run: its configuration reader, the host's inlet mixing and outlet
// specifications from settings, the entry points, labels and the report values gathered from
// the variables.
#include "split_adapter.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "adapter_support.h"
#include "qrorb/components.h"
#include "qrorb/flashent.h"
#include "qrorb/kavlink.h"
#include "qrorb/option_words.h"
#include "qrorb/split.h"
#include "qrorb/thermo.h"

namespace qrorb::run {
namespace {

// kLdc is both the room for one component list and the stride between lists, so every array
// indexed by component must keep this length.
constexpr Int kLdc = 20, kNopt = 64, kLthres = KAV_THERMO_RES_WORDS, kLchem = 64, kMaxMix = 10;

Int setting(const std::string& name) { return KAV_INT(name.data(), static_cast<qr_len>(name.size())); }

// The constructor settles counts, options and layout; the other methods hand the stored arrays to
// the library by address. Positions come from SPLIT_IDX, which lies outside the instance, so it
// must be laid out with place() and then place1() before it is read.
class Splitter : public ModelInstance, PropertyWork {
 public:
  // The order matters: the reader gives the components and outlets, the property check needs the
  // components, and the size calls need the options and codes that the settings have changed.
  Splitter(const std::string& name, const std::string& folder, Int& errors) : name_(name) {
    title_.assign(80, ' ');
    cname_.assign(32 * static_cast<std::size_t>(kLdc), ' ');
    rptfmt_.assign(8, ' ');
    ncomp_.assign(2, 0);
    ids_.assign(static_cast<std::size_t>(2 * kLdc), 0);
    gen_.assign(kNopt, 0);
    opt_.assign(5, 0);
    // The other three copy code_ only to get its length of SPLIT_MAXOUT zeros.
    code_.assign(SPLIT_MAXOUT, 0), order_ = code_, key_ = code_, group_ = code_;
    const Int maxcomp = kLdc, nopt = kNopt, msg = message_unit();
    // The closing 80, 32 and 8 are text lengths and must match title_, one name in cname_ and
    // rptfmt_ as filled above.
    KAV_SPLITCFG(folder.data(), name_.data(), title_.data(), &nout_, cname_.data(), ncomp_.data(), ids_.data(),
                 &maxcomp, &massunit_, &volunit_, &massfac_, &volfac_, rptfmt_.data(), gen_.data(), &nopt,
                 opt_.data(), code_.data(), order_.data(), key_.data(), group_.data(), &own_.nvar, &own_.neq,
                 &own_.nnz, nullptr, &msg, &errors, static_cast<Int>(folder.size()), static_cast<Int>(name_.size()),
                 80, 32, 8);
    // After a failed read topt_ and the inlet lists stay empty and sizes_ is not computed, so the
    // caller must look at errors before using the object.
    if (errors != 0) return;
    // The host's part: property options for the component list, inlet mixing and the codes.
    topt_.assign(KAV_THERMO_OPT_WORDS, -1);
    Int phase = 1, fw = 0, first = 0, last = 0, unused = 0;
    qr_logical wk = 0;
    std::string names(32 * static_cast<std::size_t>(kLdc), ' ');
    KAV_THERMCHK(name_.data(), names.data(), &ncomp_[0], ids_.data(), topt_.data(), &phase, &fw, &first, &last, &wk,
                 &unused, &msg, &errors, static_cast<Int>(name_.size()), 32);
    // Out-of-range settings are pulled in: 12 gives 10 inlets, -1 gives none. The mixing options
    // must be in gen_ before the two size calls below read it.
    nin_ = std::clamp<Int>(setting("SPLITMIX"), 0, kMaxMix);
    if (nin_ > 0)
      gen_[GEN_OPT_MIX_ON] = 1, gen_[GEN_OPT_MIX_PHASE] = 1, gen_[GEN_OPT_MIX_FREE_WATER] = gen_[GEN_OPT_MIX_CHEM] = 0,
      gen_[GEN_OPT_MIX_INLETS] = nin_;
    for (Int i = 1; i <= nout_; ++i) {
      const Int c = setting("SPLITCODE" + std::to_string(i));
      // A setting of 0 counts as absent and keeps the code the reader left.
      if (c != 0) code_[static_cast<std::size_t>(i - 1)] = c;
    }
    inncomp_.assign(static_cast<std::size_t>(2 * (kMaxMix + 1)), 0);
    inids_.assign(static_cast<std::size_t>(2 * kLdc * (kMaxMix + 1)), 0);
    // Each stream takes 2 counts and 2 * kLdc = 40 ids, so stream 3 starts at count 6 and id 120.
    // Only the first half of each is filled; the second stays 0. Stream 0 is filled even without
    // mixing.
    for (Int j = 0; j <= nin_; ++j) {
      inncomp_[static_cast<std::size_t>(2 * j)] = ncomp_[0];
      std::copy(ids_.begin(), ids_.begin() + kLdc, inids_.begin() + 2 * kLdc * j);
    }
    const Int one = 1, zero = 0;
    KAV_SPLITNMZ(&one, &zero, &nout_, ncomp_.data(), &volunit_, gen_.data(), opt_.data(), code_.data(),
                 group_.data(), grp_, grp_, grp_, order_.data(), &own_.nvar, &own_.neq, &own_.nnz);
    // The mixing call gets this copy, so own_ keeps the counts of the splitter alone.
    sizes_ = own_;
    KAV_IMIX1NMZ(&one, &zero, &one, inncomp_.data(), inids_.data(), &ldc_, topt_.data(), gen_.data(), &sizes_.nvar,
                 &sizes_.neq, &sizes_.nnz);
    size_work(kLthres, kLdc, kLchem);
  }

  Sizes sizes() const override { return sizes_; }

  std::vector<std::string> labels() const override {
    std::vector<std::string> l(static_cast<std::size_t>(sizes_.nvar));
    // Positions count from 1, and one outside 1 to nvar is dropped, so a variable that has no
    // place can be offered without a test.
    auto set = [&](Int pos, const std::string& s) {
      if (pos >= 1 && pos <= sizes_.nvar) l[static_cast<std::size_t>(pos - 1)] = s;
    };
    auto stream_labels = [&](const StreamSlots& s, const std::string& p) {
      set(s.flow, p + "FLOW"), set(s.temp, p + "T"), set(s.pres, p + "P"), set(s.enth, p + "H"), set(s.mvol, p + "V");
      for (std::size_t i = 0; i < s.ids.size(); ++i) set(s.comp + static_cast<Int>(i), p + "X(" + component_name(s.ids[i]) + ")");
    };
    // The upper bound of at least 1 reaches the plain inlet when nothing is mixed: stream() then
    // refuses 0 and accepts 1, which is labelled IN1. With two mixed inlets the passes give FEED,
    // IN1 and IN2.
    for (Int j = 0; j <= std::max<Int>(nin_, 1); ++j) {
      StreamSlots s;
      if (!stream(j, s)) continue;
      const std::string p = j == 0 ? "FEED." : "IN" + std::to_string(j) + ".";
      stream_labels(s, p);
      // A mixed inlet has one more variable after its composition: with 3 components inlet 1 has
      // its fractions at 6 to 8 and DP at 9. The splitter's own inlet has none, hence the test of
      // nin_.
      if (j > 0 && nin_ > 0) set(s.comp + static_cast<Int>(s.ids.size()), p + "DP");
    }
    // These two follow the last inlet block: 2 inlets of 3 components fill 2 * 9 = 18 positions,
    // so they stand at 19 and 20.
    if (nin_ >= 2) set(nin_ * (ncomp_[0] + 6) + 1, "PMIN"), set(nin_ * (ncomp_[0] + 6) + 2, "DP_OUT");
    const Int* w = SPLIT_IDX;
    place();
    const char* totals[4] = {"IN.TOTMASS", "IN.TOTVOLU", "IN.TOTSTDV", "IN.TOTMOLE"};
    for (int k = 0; k < 4; ++k)
      if (w[SPLIT_IDX_TOTMASS_ON + k] != 0) set(w[SPLIT_IDX_IN_TOTMASS + k], totals[k]);
    for (Int o = 1; o <= nout_; ++o) {
      // Each call overwrites the outlet entries of the table, so all of this outlet's positions
      // must be read before the next pass.
      place1(o, 1);
      const std::string p = "OUT" + std::to_string(o) + ".";
      StreamSlots s;
      s.flow = w[SPLIT_IDX_OUT_MOLE], s.temp = w[SPLIT_IDX_OUT_TEMP], s.pres = w[SPLIT_IDX_OUT_PRES];
      s.enth = w[SPLIT_IDX_OUT_ENTH], s.mvol = w[SPLIT_IDX_OUT_MVOL], s.comp = w[SPLIT_IDX_OUT_COMP];
      s.ids.assign(ids_.begin(), ids_.begin() + ncomp_[0]);
      stream_labels(s, p);
      set(w[SPLIT_IDX_OUT_MASS], p + "MASS");
      if (volunit_ > 0) set(w[SPLIT_IDX_OUT_VOLU], p + "VOLU");
      if (volunit_ > 0 && gen_[GEN_OPT_STD_VOLUME] == 1) set(w[SPLIT_IDX_OUT_STDV], p + "STDV");
      if (opt_[SPLIT_OPT_RATIO] == 1) set(w[SPLIT_IDX_OUT_FRAC], p + "FRAC");
      if (has_spec(o)) set(w[SPLIT_IDX_OUT_SPEC], p + "SPEC");
    }
    // Whatever no rule above named gets its position as a name, so position 7 becomes BLOCK.7 and
    // no label is empty.
    for (std::size_t i = 0; i < l.size(); ++i)
      if (l[i].empty()) l[i] = "BLOCK." + std::to_string(i + 1);
    return l;
  }

  // x and f go in as bare pointers without lengths, so the caller must size them by sizes(),
  // mixing included.
  Int residuals(const std::vector<double>& x, std::vector<double>& f) override {
    Int err = 0;
    const Int msg = message_unit(), one = 1, zero = 0;
    KAV_SPLITRES(name_.data(), x.data(), f.data(), &one, &zero, &nout_, ncomp_.data(), ids_.data(), inncomp_.data(),
                 inids_.data(), &ldc_, topt_.data(), &volunit_, &massfac_, &volfac_, gen_.data(), opt_.data(),
                 code_.data(), group_.data(), grp_, grp_, grp_, grp_, nullptr, order_.data(), rec_[0].data(),
                 rec_[1].data(), rec_[2].data(), phi_[0].data(), phi_[1].data(), phi_[2].data(), kval_.data(),
                 dslot_.data(), chem_.data(), nullptr, &msg, &err, static_cast<Int>(name_.size()));
    return err;
  }

  Int jacobian(const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values,
               const Pattern& p) override {
    const Int msg = message_unit(), joff = 0, one = 1, zero = 0;
    // Work space for each direction, and for one at least when the pattern has none. With 50
    // variables and equations in total and 3 directions it is 3 * (50 + 3 * kLthres + 80 + 64).
    const Int lwork = std::max<Int>(p.ndir, 1) * (sizes_.nvar + sizes_.neq + 3 * kLthres + 4 * ldc_ + kLchem);
    std::vector<double> work(static_cast<std::size_t>(lwork), 0.0);
    Int err = 0;
    KAV_SPLITJAC(name_.data(), &sizes_.nvar, &sizes_.neq, x.data(), f.data(), values.data(), p.row_starts.data(),
                 p.columns.data(), &p.ndir, p.dir_map.data(), &joff, work.data(), &lwork, &kLthres, &one, &zero,
                 &nout_, ncomp_.data(), ids_.data(), inncomp_.data(), inids_.data(), &ldc_, topt_.data(), &volunit_,
                 &massfac_, &volfac_, gen_.data(), opt_.data(), code_.data(), group_.data(), grp_, grp_, grp_, grp_,
                 nullptr, order_.data(), rec_[0].data(), rec_[1].data(), rec_[2].data(), phi_[0].data(),
                 phi_[1].data(), phi_[2].data(), kval_.data(), dslot_.data(), chem_.data(), &kLchem, nullptr, &msg,
                 &err, static_cast<Int>(name_.size()));
    return err;
  }

  // The report values in the one-substream layout: the inlet, then each outlet's flows, state,
  // composition and split fraction.
  Int report(const std::vector<double>& x, Int unit) override {
    const Int* w = SPLIT_IDX;
    // Unlike set() in labels() this checks no range, so a position of 0 would read before the
    // start of x.
    auto X = [&](Int pos) { return x[static_cast<std::size_t>(pos - 1)]; };
    const Int n = ncomp_[0];
    // The order of the pushes is the layout the report call expects, and no length goes with it.
    // With 3 components, 2 outlets and no options there are 8 inlet values and 9 for each outlet,
    // 26 in all.
    std::vector<double> r;
    place();
    place1(0, 1);
    // Here k steps through five neighbouring table entries, each holding a position of its own;
    // for the composition below the table holds the first position only and k is added to it.
    for (Int k = 0; k < 5; ++k) r.push_back(X(w[SPLIT_IDX_IN_MOLE + k]));
    for (Int k = 0; k < n; ++k) r.push_back(X(w[SPLIT_IDX_IN_COMP] + k));
    for (Int o = 1; o <= nout_; ++o) {
      place1(o, 1);
      r.push_back(X(w[SPLIT_IDX_OUT_MASS]));
      // The optional values depend on the same options that are passed to the report call, and
      // labels() tests them too; a change to one condition must be made in all places.
      if (volunit_ > 0) r.push_back(X(w[SPLIT_IDX_OUT_VOLU]));
      if (volunit_ > 0 && gen_[GEN_OPT_STD_VOLUME] == 1) r.push_back(X(w[SPLIT_IDX_OUT_STDV]));
      for (Int k = 0; k < 5; ++k) r.push_back(X(w[SPLIT_IDX_OUT_MOLE + k]));
      for (Int k = 0; k < n; ++k) r.push_back(X(w[SPLIT_IDX_OUT_COMP] + k));
      if (opt_[SPLIT_OPT_RATIO] == 1) r.push_back(X(w[SPLIT_IDX_OUT_FRAC]));
    }
    Int err = 0;
    KAV_SPLITRPT(name_.data(), title_.data(), &ncomp_[0], ids_.data(), &nout_, cname_.data(), r.data(),
                 rptfmt_.data(), &massunit_, &volunit_, &massfac_, &volfac_, gen_.data(), opt_.data(), nullptr, &unit,
                 &err, static_cast<Int>(name_.size()), 80, 32, 8);
    return err;
  }

  bool stream(Int j, StreamSlots& s) const override {
    const Int n = ncomp_[0];
    s.ids.assign(ids_.begin(), ids_.begin() + n);
    if (nin_ == 0 || j == 0) {
      // Exactly one number is valid here: 1 without mixing, 0 with it. With nin_ = 0 and j = 0 the
      // two sides are true and false, so the stream is refused; with nin_ = 3 and j = 0 both are
      // false and it goes on.
      if ((nin_ == 0) != (j == 1)) return false;
      place();
      place1(0, 1);
      const Int* w = SPLIT_IDX;
      s.flow = w[SPLIT_IDX_IN_MOLE], s.temp = w[SPLIT_IDX_IN_TEMP], s.pres = w[SPLIT_IDX_IN_PRES];
      s.enth = w[SPLIT_IDX_IN_ENTH], s.mvol = w[SPLIT_IDX_IN_MVOL], s.comp = w[SPLIT_IDX_IN_COMP];
      return true;
    }
    if (j < 0 || j > nin_) return false;
    // Inlet blocks lie end to end, each with 5 state values, n fractions and a DP. With n = 3,
    // inlet 2 starts at 1 + 9 = 10 and its composition at 15.
    const Int first = 1 + (j - 1) * (n + 6);
    s.flow = first, s.temp = first + 1, s.pres = first + 2, s.enth = first + 3, s.mvol = first + 4, s.comp = first + 5;
    return true;
  }

  // The caller gets the vector itself, so a change takes effect at the next residual or Jacobian
  // call.
  std::vector<Int>& thermo_options() override { return topt_; }

 private:
  // Although const, this rewrites the shared table for this instance; positions another instance
  // left there are replaced.
  void place() const {
    Int next = 0;
    const Int one = 1, zero = 0;
    KAV_SPLITIDX(&next, &one, &zero, &nout_, ncomp_.data(), inncomp_.data(), inids_.data(), &ldc_,
                 const_cast<Int*>(topt_.data()), gen_.data(), nullptr, opt_.data(), code_.data());
  }
  // o = 0 places the inlet, 1 and up an outlet; it relies on place() having run for this instance.
  void place1(Int o, Int s) const {
    const Int one = 1, zero = 0;
    KAV_SPLITIDX1(&o, &s, &one, &zero, ncomp_.data(), &volunit_, gen_.data(), opt_.data(), code_.data());
  }
  // Tells whether the outlet's code brings a SPEC variable; any code not listed, such as 1, has
  // none. o counts from 1.
  bool has_spec(Int o) const {
    switch (code_[static_cast<std::size_t>(o - 1)]) {
      case 2: case 4: case 5: case 6: case 8: case 9: case 10: case 12: case 13: case 14: case 16: case 17: case 18:
        return true;
      default:
        return false;
    }
  }

  std::string name_, title_, cname_, rptfmt_;
  Int ldc_ = kLdc, nout_ = 0, nin_ = 0, massunit_ = 0, volunit_ = 0;
  Int grp_[1] = {0};
  double massfac_ = 0, volfac_ = 0;
  std::vector<Int> ncomp_, ids_, inncomp_, inids_, gen_, opt_, topt_, code_, order_, key_, group_;
  Sizes own_, sizes_;
};

}  // namespace

std::unique_ptr<ModelInstance> make_splitter(const std::string& name, const std::string& folder, Int& errors) {
  return std::make_unique<Splitter>(name, folder, errors);
}

}  // namespace qrorb::run
