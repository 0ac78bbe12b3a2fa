// The table of model adapters of qrorb-run: the stream mixer and the flange here; the duplicator
// and the stream-class change in copy_adapters.cpp, the splitter and the stream specification in
// their own files.
#include "model_adapters.h"

#include <algorithm>
#include <cstring>

#include "copy_adapters.h"

#include "adapter_support.h"
#include "qrorb/components.h"
#include "qrorb/flange.h"
#include "qrorb/kavlink.h"
#include "qrorb/mixer.h"
#include "qrorb/thermo.h"
#include "split_adapter.h"
#include "strm_adapter.h"

namespace qrorb::run {
namespace {

// Upper limits that size the tables and are also passed to the library by address, so a table's
// length and the limit the library is told must change together.
constexpr Int kMaxin = 10, kLdc = 20, kNopt = 64, kLthres = KAV_THERMO_RES_WORDS, kLchem = 64;

// A mixer instance as its configuration reader returns it.
class Mixer : public ModelInstance, PropertyWork {
 public:
  // Each buffer gets its full length before the reader is called, because the reader receives bare
  // pointers and cannot grow a vector. Text buffers are filled with blanks, with no terminator;
  // their lengths travel separately.
  Mixer(const std::string& name, const std::string& folder, Int& errors) : name_(name) {
    ldc_ = kLdc;
    descr_.assign(80, ' ');
    // One flat text of 20 names with 32 characters each, 640 in all.
    cnames_.assign(32 * static_cast<std::size_t>(ldc_), ' ');
    kvl_.assign(80, ' ');
    rptfmt_.assign(8, ' ');
    idsdef_.assign(static_cast<std::size_t>(ldc_), 0);
    // Each stream owns a block of 2 * ldc_ entries, inlets first and the outlet in the last block,
    // number kMaxin + 1. With 20 components inlet 2 starts at index 40 and the outlet at 400, out
    // of 440 entries.
    ids_.assign(static_cast<std::size_t>(2 * ldc_ * (kMaxin + 1)), 0);
    ncomp_.assign(static_cast<std::size_t>(2 * (kMaxin + 1)), 0);
    gen_.assign(kNopt, 0);
    topt_.assign(KAV_THERMO_OPT_WORDS, -1);
    // The library takes its scalars by address, so even constants need a named variable that lives
    // through the call.
    const Int ntopt = KAV_THERMO_OPT_WORDS, nopt = kNopt, extra = 0, msg = message_unit();
    // The values at the end are the lengths of the text arguments in the order those appear:
    // folder, name, descr_ 80, cnames_ 32 per name, kvl_ 80, rptfmt_ 8. They must agree with the
    // lengths assigned above.
    KAV_MIXERCFG(folder.data(), name_.data(), descr_.data(), &nin_, cnames_.data(), &ncdef_, idsdef_.data(), &ldc_,
                 ids_.data(), ncomp_.data(), &kMaxin, &hbal_, topt_.data(), &ntopt, &phase_, &nfw_, &wsol_, &extflash_,
                 kvl_.data(), rptfmt_.data(), &massunit_, &volunit_, &massfac_, &volfac_, &dutyfac_, gen_.data(), &nopt,
                 &compact_, &sizes_.nvar, &sizes_.neq, &sizes_.nnz, &extra, &msg, &errors,
                 static_cast<Int>(folder.size()), static_cast<Int>(name_.size()), 80, 32, 80, 8);
    // Prepares the work arrays inherited from PropertyWork, which residuals() and jacobian() hand
    // to the library; it must run before either of them.
    size_work(kLthres, ldc_, kLchem);
  }

  Sizes sizes() const override { return sizes_; }

  std::vector<std::string> labels() const override {
    std::vector<std::string> l(static_cast<std::size_t>(sizes_.nvar));
    // Positions count from 1, and one outside 1 to NVAR is dropped, so a slot of 0 for an absent
    // variable needs no test by the caller. A later call for the same position replaces the
    // earlier label.
    auto set = [&](Int pos, const std::string& s) {
      if (pos >= 1 && pos <= sizes_.nvar) l[static_cast<std::size_t>(pos - 1)] = s;
    };
    // The outlet comes first, and its stream(0) call also runs KAV_MIXERIDX for this instance. The
    // block labels below read MIXER_IDX and depend on that call having been made.
    for (Int j = 0; j <= std::min(nin_, kMaxin); ++j) {
      StreamSlots s;
      if (!stream(j, s)) continue;
      const std::string p = j == 0 ? "OUT." : "IN" + std::to_string(j) + ".";
      set(s.flow, p + "FLOW"), set(s.temp, p + "T"), set(s.pres, p + "P"), set(s.enth, p + "H"), set(s.mvol, p + "V");
      for (std::size_t i = 0; i < s.ids.size(); ++i) set(s.comp + static_cast<Int>(i), p + "X(" + component_name(s.ids[i]) + ")");
      // An inlet has one more variable right after its last fraction. With three components and
      // FLOW at 1, the fractions sit at 6 to 8 and DP at 9.
      if (j > 0) set(s.comp + static_cast<Int>(s.ids.size()), p + "DP");
    }
    const Int* w = MIXER_IDX;
    if (gen_[29] == 1) {
      // With gen_[51] equal to 1, PMIN gets no label and DP_OUT needs just one inlet; otherwise
      // both need at least two inlets.
      if (gen_[51] != 1 && nin_ > 1) set(w[MIXER_IDX_PMIN], "PMIN");
      if (gen_[51] != 1 ? nin_ > 1 : nin_ > 0) set(w[MIXER_IDX_DP_OUT], "DP_OUT");
      // The Q_IN variables lie side by side from one index: gen_[10] = 2 labels that position
      // Q_IN1 and the next Q_IN2. Q_NET is labelled only when both gen_[10] and gen_[11] are
      // positive.
      for (Int i = 0; i < gen_[10]; ++i) set(w[MIXER_IDX_Q_IN] + i, "Q_IN" + std::to_string(i + 1));
      if (gen_[10] > 0 && gen_[11] > 0) set(w[MIXER_IDX_Q_NET], "Q_NET");
      if (gen_[11] > 0) set(w[MIXER_IDX_Q_OUT], "Q_OUT");
    }
    set(w[MIXER_IDX_Q_DUTY], "Q_DUTY");
    set(w[MIXER_IDX_OUT_MASS], "OUT.MASS");
    if (volunit_ > 0) set(w[MIXER_IDX_OUT_VOLU], "OUT.VOLU");
    if (gen_[9] == 1) set(w[MIXER_IDX_OUT_STDV], "OUT.STDV");
    // A variable no rule above has named still gets a unique label from its position, such as
    // BLOCK.7.
    for (std::size_t i = 0; i < l.size(); ++i)
      if (l[i].empty()) l[i] = "BLOCK." + std::to_string(i + 1);
    return l;
  }

  // The vector f is passed as a bare pointer and not resized, so the caller must give it NEQ
  // elements, and x NVAR elements, beforehand.
  Int residuals(const std::vector<double>& x, std::vector<double>& f) override {
    Int err = 0;
    const Int msg = message_unit();
    KAV_MIXERRES(name_.data(), x.data(), f.data(), &one_, &zero_, &nin_, &kMaxin, ncomp_.data(), ids_.data(), &ldc_,
                 topt_.data(), &phase_, &nfw_, &zero_, &zero_, &zero_, &wsol_, &extflash_, &hbal_, &volunit_, &massfac_,
                 &volfac_, &dutyfac_, gen_.data(), &compact_, rec_[0].data(), rec_[1].data(), rec_[2].data(),
                 phi_[0].data(), phi_[1].data(), phi_[2].data(), kval_.data(), dslot_.data(), chem_.data(), nullptr,
                 &msg, &err, static_cast<Int>(name_.size()));
    return err;
  }

  Int jacobian(const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values,
               const Pattern& p) override {
    const Int msg = message_unit(), joff = 0;
    // One block of work space per direction, so the length grows in proportion to ndir. The lower
    // bound of 1 keeps a full block even for a pattern with no directions.
    const Int lwork = std::max<Int>(p.ndir, 1) * (sizes_.nvar + sizes_.neq + 3 * kLthres + 4 * ldc_ + kLchem);
    std::vector<double> work(static_cast<std::size_t>(lwork), 0.0);
    Int err = 0;
    // The row starts, columns and direction map go in exactly as the pattern holds them, with a
    // zero column offset. The caller must have sized f for NEQ values and values for the pattern's
    // entries.
    KAV_MIXERJAC(name_.data(), &sizes_.nvar, &sizes_.neq, x.data(), f.data(), values.data(), p.row_starts.data(),
                 p.columns.data(), &p.ndir, p.dir_map.data(), &joff, work.data(), &lwork, &kLthres, &one_, &zero_, &nin_,
                 &kMaxin, ncomp_.data(), ids_.data(), &ldc_, topt_.data(), &phase_, &nfw_, &zero_, &zero_, &zero_, &wsol_,
                 &extflash_, &hbal_, &volunit_, &massfac_, &volfac_, &dutyfac_, gen_.data(), &compact_, rec_[0].data(),
                 rec_[1].data(), rec_[2].data(), phi_[0].data(), phi_[1].data(), phi_[2].data(), kval_.data(),
                 dslot_.data(), chem_.data(), &kLchem, nullptr, &msg, &err, static_cast<Int>(name_.size()));
    return err;
  }

  Int report(const std::vector<double>& x, Int unit) override {
    Int err = 0;
    const Int extra = 0, msg = message_unit();
    std::vector<Int> ipos(static_cast<std::size_t>(kMaxin) + 1, 0);
    std::vector<double> kwork(static_cast<std::size_t>(ldc_), 0.0);
    // The closing lengths follow this call's own argument order, where rptfmt_ comes before kvl_;
    // hence 8 then 80, the reverse of the configuration call.
    KAV_MIXERRPT(name_.data(), descr_.data(), &ncdef_, &nin_, cnames_.data(), ncomp_.data(), ids_.data(), &kMaxin,
                 &ldc_, ipos.data(), &hbal_, topt_.data(), &phase_, &nfw_, &massunit_, &volunit_, gen_.data(), x.data(),
                 rptfmt_.data(), kvl_.data(), kwork.data(), &extra, &msg, &unit, &err, static_cast<Int>(name_.size()),
                 80, 32, 8, 80);
    return err;
  }

  bool stream(Int j, StreamSlots& s) const override {
    const Int out = kMaxin + 1;
    // The inlet tables have kMaxin blocks, so a larger nin_ must not let j reach into the outlet's
    // block.
    if (j < 0 || j > std::min(nin_, kMaxin)) return false;
    if (j == 0) {
      Int next = 0;
      // The index table is computed afresh from this instance's settings right before it is read,
      // since MIXER_IDX is not a member and holds nothing tied to this object.
      KAV_MIXERIDX(&next, &one_, &zero_, &nin_, &kMaxin, ncomp_.data(), &phase_, &nfw_, &zero_, &zero_, &volunit_,
                   gen_.data());
      const Int* w = MIXER_IDX;
      s.flow = w[MIXER_IDX_OUT_MOLE], s.temp = w[MIXER_IDX_OUT_TEMP], s.pres = w[MIXER_IDX_OUT_PRES];
      s.enth = w[MIXER_IDX_OUT_ENTH], s.mvol = w[MIXER_IDX_OUT_MVOL], s.comp = w[MIXER_IDX_OUT_COMP];
      // Copies the first count(out) entries of the outlet's block; the second half of the block is
      // not used here.
      s.ids.assign(&ids_[static_cast<std::size_t>(2 * ldc_ * (out - 1))],
                   &ids_[static_cast<std::size_t>(2 * ldc_ * (out - 1) + count(out))]);
      return true;
    }
    Int first = 1;
    // Inlets are packed one after another: one with n components takes n + 6 positions (five state
    // variables, n fractions and DP), and one with none takes a single position. Counts of 3, 0
    // and 2 put the inlets at 1, 10 and 11.
    for (Int i = 1; i < j; ++i) first += count(i) > 0 ? count(i) + 6 : 1;
    s.flow = first, s.temp = first + 1, s.pres = first + 2, s.enth = first + 3, s.mvol = first + 4, s.comp = first + 5;
    s.ids.assign(&ids_[static_cast<std::size_t>(2 * ldc_ * (j - 1))],
                 &ids_[static_cast<std::size_t>(2 * ldc_ * (j - 1) + count(j))]);
    return true;
  }

  // The reference gives direct access to the array that the residual and Jacobian calls pass on,
  // so a change takes effect at the next evaluation. Its length must stay as the reader was told.
  std::vector<Int>& thermo_options() override { return topt_; }

 private:
  // Reads the first of a stream's two counts, with j starting at 1, so the outlet's is at index
  // 20. The clamp to 0 to ldc_ keeps the ranges that stream() copies inside one block.
  Int count(Int j) const { return std::clamp<Int>(ncomp_[static_cast<std::size_t>(2 * (j - 1))], 0, ldc_); }

  std::string name_;
  // Constants kept as members so that const and non-const methods alike can pass their addresses
  // to the library.
  Int one_ = 1, zero_ = 0;
  Int ldc_ = 0, nin_ = 0, ncdef_ = 0, hbal_ = -1, phase_ = 0, nfw_ = 0, massunit_ = 0, volunit_ = 0, compact_ = 0;
  Int wsol_ = 0, extflash_ = -1;
  double massfac_ = 0, volfac_ = 0, dutyfac_ = 0;
  std::string descr_, cnames_, kvl_, rptfmt_;
  std::vector<Int> idsdef_, ids_, ncomp_, gen_, topt_;
  // Written by the reader through three separate pointers; the zero defaults mean no variables
  // until then.
  Sizes sizes_;
};


// A flange instance as its configuration reader returns it. The host knows the fixed layout of
// each type; the ORB stream is the stream the host fills (slot 0), the SELVA side follows from the
// conversion rows.
class Flange : public ModelInstance {
 public:
  // Works like the mixer's constructor, but the flange keeps its own work arrays, and those can be
  // sized only after the reader has returned the component count.
  Flange(const std::string& name, const std::string& folder, Int& errors) : name_(name) {
    descr_.assign(80, ' ');
    cnames_.assign(32 * static_cast<std::size_t>(kLdc), ' ');
    rptfmt_.assign(8, ' ');
    comps_.assign(static_cast<std::size_t>(kLdc), 0);
    gen_.assign(kNopt, 0);
    topt_.assign(KAV_THERMO_OPT_WORDS, -1);
    const Int maxnc = kLdc, ntopt = KAV_THERMO_OPT_WORDS, nopt = kNopt, extra = 0, msg = message_unit();
    KAV_FLNGCFG(folder.data(), name_.data(), descr_.data(), cnames_.data(), &nc_, comps_.data(), &maxnc, &ntopt,
                topt_.data(), &phase_, &nfw_, &wsol_, &extflash_, &massunit_, &volunit_, &massfac_, &volfac_,
                &fltype_, rptfmt_.data(), gen_.data(), &nopt, &sizes_.nvar, &sizes_.neq, &sizes_.nnz, &extra, &msg,
                &errors, static_cast<Int>(folder.size()), static_cast<Int>(name_.size()), 80, 32, 8);
    // Must precede the sizing and loops that use nc_: a count of 25 becomes 20, the length of
    // comps_, so no later index runs past it.
    nc_ = std::clamp<Int>(nc_, 0, kLdc);
    tres1_.assign(kLthres, 0.0);
    tres2_.assign(kLthres, 0.0);
    // At least one element, so that data() points at real storage even with no components.
    fug1_.assign(static_cast<std::size_t>(std::max<Int>(nc_, 1)), 0.0);
    fug2_ = fug1_;
    kval_ = fug1_;
    tderiv_.assign(64, 0.0);
  }

  Sizes sizes() const override { return sizes_; }

  // No index table is consulted: the names are appended in layout order, so a name's place in the
  // list is its variable's position. Changing the order or leaving out a name shifts each one
  // after it, and stream() finds its slots from this list.
  std::vector<std::string> labels() const override {
    std::vector<std::string> l;
    auto add = [&](std::initializer_list<const char*> names) {
      for (const char* n : names) l.emplace_back(n);
    };
    auto comp = [&](const std::string& side) {
      for (Int i = 0; i < nc_; ++i) l.push_back(side + "X(" + component_name(comps_[static_cast<std::size_t>(i)]) + ")");
    };
    auto orb = [&] {
      add({"O.FLOW", "O.T", "O.P", "O.H", "O.V"});
      comp("O.");
    };
    // O.VOLU exists only with a volume unit, and then moves the ORB stream, which follows it, one
    // position on.
    auto flows = [&] {
      add({"O.MASS"});
      if (volunit_ > 0) add({"O.VOLU"});
    };
    // The comma operator runs the appends from left to right, which the layout relies on. For type
    // 1 with two components, the ORB stream takes 1 to 7, DPRES and DENTH 8 and 9, the SELVA
    // fractions 10 and 11, and S.FLOW to S.T 12 to 15.
    switch (fltype_) {
      case 1:
        orb(), add({"DPRES", "DENTH"}), comp("S."), add({"S.FLOW", "S.H", "S.P", "S.T"});
        break;
      case -1:
        orb(), add({"DPRES", "DENTH", "S.FLOW", "S.T", "S.P", "S.H", "S.V"}), comp("S.");
        break;
      case 2:
        comp("S."), add({"S.FLOW", "S.H", "S.P", "DPRES", "DENTH"}), flows(), orb();
        break;
      case -2:
        add({"S.FLOW", "S.T", "S.P", "S.H", "S.V"}), comp("S."), add({"DPRES", "DENTH"}), flows(), orb();
        break;
      // An unknown type adds no names, so its variables all become BLOCK.n and stream(0) reports
      // no stream.
      default:
        break;
    }
    // Fits the list to the configured NVAR: surplus names are cut, and missing ones become empty
    // strings that the loop below names.
    l.resize(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
    for (std::size_t i = 0; i < l.size(); ++i)
      if (l[i].empty()) l[i] = "BLOCK." + std::to_string(i + 1);
    return l;
  }

  Int residuals(const std::vector<double>& x, std::vector<double>& f) override {
    Int err = 0;
    const Int msg = message_unit();
    KAV_FLNGRES(name_.data(), x.data(), f.data(), &nc_, comps_.data(), topt_.data(), &phase_, &nfw_, gen_.data(),
                &volunit_, &fltype_, &massfac_, &volfac_, &wsol_, &extflash_, tres1_.data(), tres2_.data(),
                fug1_.data(), fug2_.data(), kval_.data(), tderiv_.data(), nullptr, &msg, &err,
                static_cast<Int>(name_.size()));
    return err;
  }

  Int jacobian(const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values,
               const Pattern& p) override {
    const Int msg = message_unit(), joff = 0;
    // Per direction, the terms cover x, f, the two tres arrays and the three arrays of nc_ values.
    // Apart from the tres part, 15 variables, 8 equations and 2 components need 29 words.
    const Int lwork = std::max<Int>(p.ndir, 1) * (sizes_.nvar + sizes_.neq + 2 * kLthres + 3 * nc_);
    std::vector<double> work(static_cast<std::size_t>(lwork), 0.0);
    Int err = 0;
    KAV_FLNGJAC(name_.data(), &sizes_.nvar, &sizes_.neq, x.data(), f.data(), values.data(), p.row_starts.data(),
                p.columns.data(), &p.ndir, p.dir_map.data(), &joff, work.data(), &lwork, &kLthres, &nc_, comps_.data(),
                topt_.data(), &phase_, &nfw_, gen_.data(), &volunit_, &fltype_, &massfac_, &volfac_, &wsol_,
                &extflash_, tres1_.data(), tres2_.data(), fug1_.data(), fug2_.data(), kval_.data(), tderiv_.data(),
                nullptr, &msg, &err, static_cast<Int>(name_.size()));
    return err;
  }

  Int report(const std::vector<double>& x, Int unit) override {
    Int err = 0;
    KAV_FLNGRPT(name_.data(), descr_.data(), x.data(), &nc_, comps_.data(), nullptr, &phase_, &nfw_, rptfmt_.data(),
                gen_.data(), &massunit_, &volunit_, &massfac_, &volfac_, &fltype_, nullptr, &unit, nullptr, &err,
                static_cast<Int>(name_.size()), 80);
    return err;
  }

  // Slot 0: the ORB stream.
  bool stream(Int j, StreamSlots& s) const override {
    if (j != 0) return false;
    // Looking positions up by label keeps the layout defined in one place, for the price of
    // building the list at each call.
    const auto l = labels();
    auto at = [&](const char* label) {
      const auto it = std::find(l.begin(), l.end(), label);
      // Turns the iterator into a position from 1, with 0 for a label that is not there.
      return it == l.end() ? Int{0} : static_cast<Int>(it - l.begin()) + 1;
    };
    s.flow = at("O.FLOW"), s.temp = at("O.T"), s.pres = at("O.P"), s.enth = at("O.H"), s.mvol = at("O.V");
    // The fractions follow O.V directly in each layout, so O.V at 5 puts the first one at 6;
    // without O.V the slot stays absent.
    s.comp = s.mvol > 0 ? s.mvol + 1 : 0;
    s.ids.assign(comps_.begin(), comps_.begin() + nc_);
    return s.flow > 0;
  }

  std::vector<Int>& thermo_options() override { return topt_; }

 private:

  std::string name_;
  Int nc_ = 0, phase_ = 0, nfw_ = 0, massunit_ = 0, volunit_ = 0, fltype_ = 0;
  Int wsol_ = 0, extflash_ = -1;
  double massfac_ = 0, volfac_ = 0;
  std::string descr_, cnames_, rptfmt_;
  std::vector<Int> comps_, gen_, topt_;
  Sizes sizes_;
  std::vector<double> tres1_, tres2_, fug1_, fug2_, kval_, tderiv_;
};

}  // namespace

const std::vector<ModelAdapter>& model_adapters() {
  // Built once, at the first call, and kept until the program ends, so callers may hold the
  // reference.
  static const std::vector<ModelAdapter> table = {
      {"MIXER",
       [](const std::string& name, const std::string& folder, Int& errors) -> std::unique_ptr<ModelInstance> {
         // An instance is returned even when its configuration counted errors; the caller must
         // look at errors before using it.
         return std::make_unique<Mixer>(name, folder, errors);
       }},
      {"FLNG",
       [](const std::string& name, const std::string& folder, Int& errors) -> std::unique_ptr<ModelInstance> {
         return std::make_unique<Flange>(name, folder, errors);
       }},
      {"DUPL", make_duplicator},
      {"CLCHNG", make_class_change},
      {"SPLIT", make_splitter},
      {"STRM", make_strm},
  };
  return table;
}

}  // namespace qrorb::run
