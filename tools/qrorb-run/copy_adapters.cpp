// The duplicator's and the stream-class change's adapters (see copy_adapters.h).
#include "copy_adapters.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "case_file.h"
#include "numbers.h"
#include "adapter_support.h"
#include "qrorb/clchng.h"
#include "qrorb/components.h"
#include "qrorb/dupl.h"
#include "qrorb/host_streams.hpp"
#include "qrorb/kavlink.h"
#include "qrorb/thermo.h"

namespace qrorb::run {
namespace {

// Length of the property result block: ClassChange sizes prop_ with it and also adds it to the
// work space per direction, so both must follow the same constant.
constexpr Int kLthres = KAV_THERMO_RES_WORDS;

// The statements of NAME.OPT, and a refusal naming the file and line.
struct OptionFile {
  // Declared before the statements and set in the initialiser list, so that the open failure and
  // fail() can name the file.
  std::string path;
  std::vector<Statement> statements;
  OptionFile(const std::string& folder, const std::string& name)
      : path((std::filesystem::path(folder) / (name + ".OPT")).string()) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    statements = read_case(in);
  }
  // Being noreturn, it lets integer() and real() end in a catch block without a return value.
  [[noreturn]] void fail(const Statement& st, const std::string& why) const {
    throw std::runtime_error(path + ": line " + std::to_string(st.line) + ": " + why);
  }
  // Takes a statement of exactly two words, keyword and value. A parse error is caught and thrown
  // again through fail(), so the message gains the path and the line.
  Int integer(const Statement& st) const {
    if (st.words.size() != 2) fail(st, "expected: " + st.words[0] + " VALUE");
    try {
      return parse_integer(st.words[1]);
    } catch (const std::runtime_error& e) {
      fail(st, e.what());
    }
  }
  double real(const Statement& st) const {
    if (st.words.size() != 2) fail(st, "expected: " + st.words[0] + " VALUE");
    try {
      return parse_real(st.words[1]);
    } catch (const std::runtime_error& e) {
      fail(st, e.what());
    }
  }
  // Component indices of the names from word `first` on.
  std::vector<Int> components(const Statement& st, std::size_t first) const {
    std::vector<Int> ids;
    for (std::size_t i = first; i < st.words.size(); ++i) {
      Int err = 0, unused = 0;
      // The name goes over as pointer and length, without relying on a terminator. Both the error
      // word and an index below 1 count as an unknown name.
      const Int id = KAV_COMPINDX(st.words[i].data(), &unused, &err, static_cast<qr_len>(st.words[i].size()));
      if (err != 0 || id < 1) fail(st, "unknown component: " + st.words[i]);
      ids.push_back(id);
    }
    // Reached when the statement ends before word `first`: a bare "components" is refused here, so
    // callers never get an empty list.
    if (ids.empty()) fail(st, "no components");
    return ids;
  }
};

// Property options for the host's stream fills: every word not given, then the checks of a
// configuration reader on the component list.
std::vector<Int> checked_options(const std::string& name, std::vector<Int> ids, Int phase, Int& errors) {
  // -1 marks a word as not given. The vector is handed to KAV_THERMCHK below and returned
  // afterwards, so callers keep the state the check leaves.
  std::vector<Int> topt(KAV_THERMO_OPT_WORDS, -1);
  // One blank-filled field of 32 characters per component, the same 32 that both calls below pass
  // as the string length. The minimum of one field keeps the buffer non-empty for an empty list.
  std::string cnames(32 * std::max<std::size_t>(ids.size(), 1), ' ');
  Int n = static_cast<Int>(ids.size()), fw = 0, first = 0, last = 0, msg = message_unit(), extra = 0;
  qr_logical wsol = 0;
  // The abbreviations must be in cnames before KAV_THERMCHK reads them. Both calls get the
  // caller's error counter, while ids is a copy, so the caller's list cannot change.
  KAV_COMPABBR(&n, ids.data(), cnames.data(), &errors, 32);
  KAV_THERMCHK(name.data(), cnames.data(), &n, ids.data(), topt.data(), &phase, &fw, &first, &last, &wsol, &extra,
               &msg, &errors, static_cast<qr_len>(name.size()), 32);
  return topt;
}

// Labels set by position, unlabelled positions named BLOCK.n.
struct Labels {
  std::vector<std::string> l;
  // A negative size becomes an empty list rather than a huge unsigned one.
  explicit Labels(Int n) : l(static_cast<std::size_t>(std::max<Int>(n, 0))) {}
  void set(Int pos, const std::string& s) {
    // Positions count from 1; one outside the list is ignored, so callers need not test a slot
    // before naming it.
    if (pos >= 1 && pos <= static_cast<Int>(l.size())) l[static_cast<std::size_t>(pos - 1)] = s;
  }
  // A stream takes 5 + n consecutive positions: flow, temperature, pressure, enthalpy, volume,
  // then the n fractions. With first = 8 and two components, FLOW is 8, V is 12 and the fractions
  // are 13 and 14.
  void stream(const std::string& p, Int first, const std::vector<Int>& ids) {
    const char* names[5] = {"FLOW", "T", "P", "H", "V"};
    for (Int k = 0; k < 5; ++k) set(first + k, p + names[k]);
    for (std::size_t i = 0; i < ids.size(); ++i) set(first + 5 + static_cast<Int>(i), p + "X(" + component_name(ids[i]) + ")");
  }
  std::vector<std::string> done() {
    // Runs after the last set(): a position still empty gets its own number, so the list has a
    // name for every variable.
    for (std::size_t i = 0; i < l.size(); ++i)
      if (l[i].empty()) l[i] = "BLOCK." + std::to_string(i + 1);
    return l;
  }
};

// Uses the same order as Labels::stream; a change to one layout has to be made in the other, or
// names and slots drift apart.
void fill_slots(StreamSlots& s, Int first, const std::vector<Int>& ids) {
  s.flow = first, s.temp = first + 1, s.pres = first + 2, s.enth = first + 3, s.mvol = first + 4, s.comp = first + 5;
  s.ids = ids;
}

// Stream duplicator for one substream. The constructor reads the options and fixes the sizes; the
// later calls pass those same members on, so changing an option after construction would make
// sizes_ and the labels disagree with the equations.
class Duplicator : public ModelInstance {
 public:
  Duplicator(const std::string& name, const std::string& folder, Int& errors) : name_(name) {
    const OptionFile file(folder, name);
    // Statements may come in any order, and a repeated one replaces the earlier value, the
    // component list included.
    for (const Statement& st : file.statements) {
      const std::string& w = st.words[0];
      if (w == "components")
        ids_ = file.components(st, 1);
      else if (w == "outlets")
        nout_ = file.integer(st);
      else if (w == "mode")
        opt_[DUPL_OPT_MODE] = file.integer(st);
      else if (w == "flowonly")
        opt_[DUPL_OPT_FLOWONLY] = file.integer(st);
      else if (w == "volume")
        volunit_ = file.integer(st);
      else if (w == "massfac")
        massfac_ = file.real(st);
      else if (w == "volfac")
        volfac_ = file.real(st);
      else
        file.fail(st, "unknown statement: " + w);
    }
    // The other settings have defaults (one outlet, factors of 1, option words 0); the component
    // list has none, so its absence ends the set-up.
    if (ids_.empty()) throw std::runtime_error(file.path + ": no components");
    ncomp_ = static_cast<Int>(ids_.size());
    // With a single substream the component table has one column, so its leading dimension is just
    // the component count.
    ldc_ = ncomp_;
    topt_ = checked_options(name_, ids_, 1, errors);
    // Has to follow the reading of the file: the variable, equation and nonzero counts depend on
    // outlets, components, volume and the option words.
    KAV_DUPLNMZ(&one_, &zero_, &nout_, &ncomp_, &volunit_, gen_.data(), opt_.data(), &sizes_.nvar, &sizes_.neq,
                &sizes_.nnz);
  }

  Sizes sizes() const override { return sizes_; }

  std::vector<std::string> labels() const override {
    Labels l(sizes_.nvar);
    if (opt_[DUPL_OPT_FLOWONLY] != 0) {
      l.set(1, "IN.FLOW");
      for (Int i = 1; i <= nout_; ++i) {
        const std::string o = "OUT" + std::to_string(i) + ".";
        // With scaling, every outlet brings a pair: for two outlets, IN.FLOW is 1, OUT1 takes 2
        // and 3, OUT2 takes 4 and 5. Without it the outlet flows simply follow the inlet at 2, 3
        // and so on.
        if (opt_[DUPL_OPT_MODE] == 2)
          l.set(2 * i, o + "FLOW"), l.set(2 * i + 1, o + "SCALE");
        else
          l.set(i + 1, o + "FLOW");
      }
      return l.done();
    }
    const Int* w = place(1);
    l.stream("IN.", w[DUPL_IDX_IN_MOLE], ids_);
    for (Int i = 1; i <= nout_; ++i) {
      // place() refills the shared index table, so the slots of outlet i must be read before the
      // next call.
      w = place(i);
      const std::string o = "OUT" + std::to_string(i) + ".";
      l.stream(o, w[DUPL_IDX_OUT_MOLE], ids_);
      l.set(w[DUPL_IDX_OUT_MASS], o + "MASS");
      // Without volume flows there is no such variable, and the table's entry is not used.
      if (volunit_ >= 1) l.set(w[DUPL_IDX_OUT_VOLU], o + "VOLU");
    }
    // One factor serves all outlets in the full form, so it is named once, from the table as the
    // last place() call left it.
    if (opt_[DUPL_OPT_MODE] == 2) l.set(w[DUPL_IDX_SCALE], "SCALE");
    return l.done();
  }

  Int residuals(const std::vector<double>& x, std::vector<double>& f) override {
    // This routine has no error argument, hence the constant 0 returned.
    KAV_DUPLRES(x.data(), f.data(), &one_, &zero_, &nout_, &ncomp_, ids_.data(), &ldc_, &volunit_, &massfac_,
                &volfac_, gen_.data(), opt_.data());
    return 0;
  }

  Int jacobian(const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values,
               const Pattern& p) override {
    const Int msg = message_unit(), joff = 0;
    // One value per variable and per equation for each direction: 4 directions, 10 variables and 6
    // equations need 64. At least one direction is counted, so the space is not empty when the
    // pattern has none.
    const Int lwork = std::max<Int>(p.ndir, 1) * (sizes_.nvar + sizes_.neq);
    std::vector<double> work(static_cast<std::size_t>(lwork), 0.0);
    Int err = 0;
    KAV_DUPLJAC(name_.data(), &sizes_.nvar, &sizes_.neq, x.data(), f.data(), values.data(), p.row_starts.data(),
                p.columns.data(), &p.ndir, p.dir_map.data(), &joff, work.data(), &lwork, &zero_, &one_, &zero_, &nout_,
                &ncomp_, ids_.data(), &ldc_, &volunit_, &massfac_, &volfac_, gen_.data(), opt_.data(), nullptr, &msg,
                &err, static_cast<qr_len>(name_.size()));
    // The library's error word goes back to the caller; nothing is thrown here.
    return err;
  }

  // The duplicator has no report.
  Int report(const std::vector<double>&, Int) override { return 0; }

  // The inlet (j = 1) and outlet 1 (j = 0) of the full form.
  bool stream(Int j, StreamSlots& s) const override {
    // The short form has no temperature, pressure or composition to point at, and with no outlets
    // j = 0 has no stream. In these cases s is left untouched.
    if (opt_[DUPL_OPT_FLOWONLY] != 0 || j < 0 || j > 1 || (j == 0 && nout_ < 1)) return false;
    const Int* w = place(1);
    fill_slots(s, j == 1 ? w[DUPL_IDX_IN_MOLE] : w[DUPL_IDX_OUT_MOLE], ids_);
    return true;
  }

  std::vector<Int>& thermo_options() override { return topt_; }

 private:
  // Fills the table DUPL_IDX for outlet iout and returns a pointer to that table, not a copy: the
  // next call changes what an earlier pointer shows.
  const Int* place(Int iout) const {
    const Int zero = 0, one = 1;
    KAV_DUPLIDX(&zero, &iout, &one, &one, &zero, &nout_, &ncomp_, &volunit_);
    return DUPL_IDX;
  }

  std::string name_;
  // The library takes its integers by address, so the constants 1 and 0 are kept as members that
  // can be pointed to.
  Int one_ = 1, zero_ = 0, nout_ = 1, ncomp_ = 0, ldc_ = 0, volunit_ = 0;
  double massfac_ = 1.0, volfac_ = 1.0;
  // opt_ is indexed by the DUPL_OPT_ constants, so its length must cover the largest of them.
  std::vector<Int> ids_, gen_ = std::vector<Int>(64, 0), opt_ = std::vector<Int>(3, 0), topt_;
  Sizes sizes_;
};

// One stream class: substream names, their component lists and the class record.
struct Class {
  std::vector<std::string> names;
  std::vector<std::vector<Int>> lists;
  std::vector<Int> ncomp, ids;
  Int nss = 0, ssrec = 0, ldc = 1;
  // Turns the lists read from the file into the arrays the library takes. Call it once, after the
  // last substream is added: ncomp is appended to, and a second call would double it.
  void lay_out() {
    nss = static_cast<Int>(names.size());
    std::vector<qrorb::host::Substream> subs;
    // The number is taken before the insertion, so the substreams are numbered 1, 2, 3 in file
    // order.
    for (const auto& n : names) subs.push_back({n, static_cast<std::int64_t>(subs.size() + 1)});
    // The longest list sets the column length, at least 1.
    for (const auto& l : lists) ldc = std::max<Int>(ldc, static_cast<Int>(l.size()));
    ssrec = qrorb::host::add_stream_class(subs);
    if (ssrec == 0) throw std::runtime_error("no room for a stream-class record");
    // One column of ldc entries per substream, short ones padded with 0. Lists of 2 and 3
    // components give ldc = 3, with columns starting at offsets 0 and 3 and a 0 at offset 2.
    ids.assign(static_cast<std::size_t>(ldc * nss), 0);
    for (Int k = 0; k < nss; ++k) {
      const auto& l = lists[static_cast<std::size_t>(k)];
      ncomp.push_back(static_cast<Int>(l.size()));
      std::copy(l.begin(), l.end(), ids.begin() + k * ldc);
    }
  }
};

// Change between two stream classes, each built from the "inlet" or "outlet" statements in file
// order. That order decides the variable layout, and the first substream of each side is the one
// stream() reports.
class ClassChange : public ModelInstance {
 public:
  ClassChange(const std::string& name, const std::string& folder, Int& errors) : name_(name) {
    const OptionFile file(folder, name);
    for (const Statement& st : file.statements) {
      const std::string& w = st.words[0];
      if (w == "inlet" || w == "outlet") {
        // A substream needs a name and at least one component, hence three words.
        if (st.words.size() < 3) file.fail(st, "expected: " + w + " SUBSTREAM NAME ...");
        if (st.words[1].size() > 8) file.fail(st, "substream names have at most 8 characters");
        Class& c = w == "inlet" ? in_ : out_;
        c.names.push_back(st.words[1]);
        c.lists.push_back(file.components(st, 2));
      } else if (w == "phase") {
        phase_ = file.integer(st);
      } else if (w == "flowonly") {
        opt_[CLCHNG_OPT_FLOWONLY] = file.integer(st);
      } else if (w == "sign") {
        opt_[CLCHNG_OPT_SIGN] = file.integer(st);
      } else {
        file.fail(st, "unknown statement: " + w);
      }
    }
    if (in_.names.empty() || out_.names.empty()) throw std::runtime_error(file.path + ": an inlet and an outlet substream are needed");
    // Both classes need their records and tables before the size call below, which reads them.
    in_.lay_out();
    out_.lay_out();
    // The property options are checked against the first outlet substream's components, so the
    // order of the "outlet" statements matters here too.
    topt_ = checked_options(name_, out_.lists[0], phase_, errors);
    prop_.assign(kLthres, 0.0);
    KAV_CLCHNGNMZ(opt_.data(), &in_.nss, &in_.ssrec, in_.ncomp.data(), in_.ids.data(), &in_.ldc, &out_.nss,
                  &out_.ssrec, out_.ncomp.data(), out_.ids.data(), &out_.ldc, &sizes_.nvar, &sizes_.neq, &sizes_.nnz);
  }

  Sizes sizes() const override { return sizes_; }

  std::vector<std::string> labels() const override {
    Labels l(sizes_.nvar);
    if (opt_[CLCHNG_OPT_FLOWONLY] != 0) {
      l.set(1, "IN.FLOW"), l.set(2, "OUT.FLOW");
      return l.done();
    }
    Int next = 0;
    KAV_CLCHNGIDX(&next, &in_.nss, &in_.ssrec, in_.ncomp.data(), &out_.nss, &out_.ssrec, out_.ncomp.data());
    // The substreams lie one behind the other, each 5 + its component count long, and p runs on
    // from the inlet's last into the outlet's first. From position 1, an inlet of two components
    // fills 1 to 7 and the outlet starts at 8.
    Int p = CLCHNG_IDX[CLCHNG_IDX_IN1_MOLE];
    for (Int k = 0; k < in_.nss; ++k) {
      l.stream("IN." + in_.names[static_cast<std::size_t>(k)] + ".", p, in_.lists[static_cast<std::size_t>(k)]);
      p += in_.ncomp[static_cast<std::size_t>(k)] + 5;
    }
    for (Int k = 0; k < out_.nss; ++k) {
      l.stream("OUT." + out_.names[static_cast<std::size_t>(k)] + ".", p, out_.lists[static_cast<std::size_t>(k)]);
      p += out_.ncomp[static_cast<std::size_t>(k)] + 5;
    }
    return l.done();
  }

  Int residuals(const std::vector<double>& x, std::vector<double>& f) override {
    KAV_CLCHNGRES(x.data(), f.data(), opt_.data(), &in_.nss, &in_.ssrec, in_.ncomp.data(), in_.ids.data(), &in_.ldc,
                  &out_.nss, &out_.ssrec, out_.ncomp.data(), out_.ids.data(), &out_.ldc, topt_.data(), &phase_,
                  gen_.data(), prop_.data());
    return 0;
  }

  Int jacobian(const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values,
               const Pattern& p) override {
    const Int msg = message_unit(), joff = 0;
    // As in the duplicator, but every direction also needs room for a property result block.
    const Int lwork = std::max<Int>(p.ndir, 1) * (sizes_.nvar + sizes_.neq + kLthres);
    std::vector<double> work(static_cast<std::size_t>(lwork), 0.0);
    Int err = 0;
    KAV_CLCHNGJAC(name_.data(), &sizes_.nvar, &sizes_.neq, x.data(), f.data(), values.data(), p.row_starts.data(),
                  p.columns.data(), &p.ndir, p.dir_map.data(), &joff, work.data(), &lwork, &kLthres, opt_.data(),
                  &in_.nss, &in_.ssrec, in_.ncomp.data(), in_.ids.data(), &in_.ldc, &out_.nss, &out_.ssrec,
                  out_.ncomp.data(), out_.ids.data(), &out_.ldc, topt_.data(), &phase_, gen_.data(), prop_.data(),
                  nullptr, &msg, &err, static_cast<qr_len>(name_.size()));
    return err;
  }

  // The stream-class change has no report.
  Int report(const std::vector<double>&, Int) override { return 0; }

  // The inlet's (j = 1) and the outlet's (j = 0) first substream.
  bool stream(Int j, StreamSlots& s) const override {
    // The short form has just two flows, so there are no stream slots to give.
    if (opt_[CLCHNG_OPT_FLOWONLY] != 0 || j < 0 || j > 1) return false;
    Int next = 0;
    // The index table is filled again before it is read, since another call may have changed it in
    // the meantime.
    KAV_CLCHNGIDX(&next, &in_.nss, &in_.ssrec, in_.ncomp.data(), &out_.nss, &out_.ssrec, out_.ncomp.data());
    if (j == 1)
      fill_slots(s, CLCHNG_IDX[CLCHNG_IDX_IN1_MOLE], in_.lists[0]);
    else
      fill_slots(s, CLCHNG_IDX[CLCHNG_IDX_OUT1_MOLE], out_.lists[0]);
    return true;
  }

  std::vector<Int>& thermo_options() override { return topt_; }

 private:
  std::string name_;
  Class in_, out_;
  Int phase_ = 1;
  // The option words are indexed by the CLCHNG_OPT_ constants; unset ones stay 0, which selects
  // the full form.
  std::vector<Int> opt_ = std::vector<Int>(2, 0), gen_ = std::vector<Int>(64, 0), topt_;
  std::vector<double> prop_;
  Sizes sizes_;
};

}  // namespace

// The adapter classes are local to this source, so callers get them through the base class.
// Configuration errors are added to `errors`, whereas a file that cannot be read or understood
// throws.
std::unique_ptr<ModelInstance> make_duplicator(const std::string& name, const std::string& folder, Int& errors) {
  return std::make_unique<Duplicator>(name, folder, errors);
}

std::unique_ptr<ModelInstance> make_class_change(const std::string& name, const std::string& folder, Int& errors) {
  return std::make_unique<ClassChange>(name, folder, errors);
}

}  // namespace qrorb::run
