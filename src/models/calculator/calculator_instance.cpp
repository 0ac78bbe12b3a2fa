// The calculator's instance, configured from its file MATH.CFG (the instance's name) through its
// reader; the host's array limits as option words.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// calculator_reference.cpp, printed by qrorb-run's "reference MATH" and in docs/models/math.md.
// The calculator has no streams and keeps no balance. Its variables are, for each operation i,
// its operands OPi.V1 .. OPi.Vn and its result OPi.RESULT.
#include <algorithm>
#include <string>
#include <vector>

#include "kit/declared_words.h"
#include "kit/families.h"
#include "models/calculator/calculator_twins.h"
#include "qrorb/calculator.h"

namespace qrorb::kit {

const Reference& calculator_reference();

namespace {

constexpr Int kNopt = 64;
constexpr qr_len kVarLen = 30, kResLen = 30, kOpLen = 65, kTitleLen = 80, kFormatLen = 8;

class Calculator : public Instance {
 public:
  Calculator(const Config& c, Int& errors) : Instance(c) {
    // The host's array limits, 1 to 999 each: the reader's boxes print them in three characters,
    // and the arrays allocated for them grow with the product of the operations and their
    // variables; an array of no element holds nothing the reader could store.
    const DeclaredWords w(c.options, calculator_reference().words);
    maxops_ = w.integer("MAXOPS");
    maxvars_ = w.integer("MAXVARS");
    maxconn_ = w.integer("MAXCONN");
    maxinstr_ = w.integer("MAXINSTR");
    if (c.folder.empty()) throw OptionError("a calculator is configured from its file: give its folder");
    nopvar_.assign(static_cast<std::size_t>(maxops_), 0);
    optype_.assign(nopvar_.size(), 0);
    conn_.assign(static_cast<std::size_t>(3 * maxconn_), 0);
    instr_.assign(static_cast<std::size_t>(3 * maxinstr_), 0);
    vardesc_.assign(static_cast<std::size_t>(maxops_ * maxvars_ * kVarLen), ' ');
    resdesc_.assign(static_cast<std::size_t>(maxops_ * kResLen), ' ');
    opdesc_.assign(static_cast<std::size_t>(maxops_ * kOpLen), ' ');
    title_.assign(kTitleLen, ' ');
    repfmt_.assign(kFormatLen, ' ');
    gen_.assign(kNopt, 0);
    const Int nopt = kNopt, extra = 0, raw = 0, msg = message_unit();
    KAV_MATHCFG(c.folder.data(), name().data(), title_.data(), &nops_, nopvar_.data(), optype_.data(), &nconn_,
                conn_.data(), vardesc_.data(), resdesc_.data(), opdesc_.data(), instr_.data(), &ninstr_, &maxops_,
                &maxvars_, &maxconn_, &maxinstr_, &raw, repfmt_.data(), gen_.data(), &nopt, &sizes_.nvar, &sizes_.neq,
                &sizes_.nnz, &extra, &msg, &errors, static_cast<qr_len>(c.folder.size()),
                static_cast<qr_len>(name().size()), kTitleLen, kVarLen, kResLen, kOpLen, kFormatLen);
    // An unopened file leaves the sizes unwritten: an instance of nothing.
    if (errors != 0 && sizes_.nvar < 0) sizes_ = Sizes{};
  }

  Sizes sizes() const override { return sizes_; }

  // A start for a host that gives no values: every operand and result at 1, where every
  // operation is defined (a logarithm's, root's and ratio's operands positive).
  void start(std::vector<double>& x) override { std::fill(x.begin(), x.end(), 1.0); }

  std::optional<Sizes> reader_sizes() const override { return sizes_; }

  // A calculator's operands and results are numbers whose units only the user knows.
  std::vector<LabelUnit> own_units() override { return {{"*", kUnitNotKnown}}; }

  // Operation i's operands and result follow those of operation i - 1.
  std::vector<std::string> labels() override {
    std::vector<std::string> l;
    for (Int i = 1; i <= std::min(nops_, maxops_); ++i) {
      const std::string op = "OP" + std::to_string(i);
      for (Int k = 1; k <= nopvar_[static_cast<std::size_t>(i - 1)]; ++k) l.push_back(op + ".V" + std::to_string(k));
      l.push_back(op + ".RESULT");
    }
    l.resize(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
    fill_unnamed(l);
    return l;
  }

  Int residuals(const double* x, double* f) override {
    Int code = 0;
    KAV_MATHRES(x, f, &nops_, nopvar_.data(), optype_.data(), &nconn_, conn_.data(), instr_.data(), &ninstr_,
                &maxinstr_, gen_.data(), &code);
    return code;
  }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    Int code = 0;
    G_KAV_MATHRES(&g_p, x, gx, &ldx, f, gf, &ldf, &nops_, nopvar_.data(), optype_.data(), &nconn_, conn_.data(),
                  instr_.data(), &ninstr_, &maxinstr_, gen_.data(), &code);
    return code;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    Int err = 0;
    const Int msg = message_unit();
    KAV_MATHJAC(name().data(), &sizes_.nvar, &sizes_.neq, x, f, values, p.row_starts.data(), p.columns.data(),
                &p.ndir, p.dir_map.data(), &p.col_offset, work, &lwork, &nops_, nopvar_.data(), optype_.data(),
                &nconn_, conn_.data(), instr_.data(), &ninstr_, &maxinstr_, gen_.data(), nullptr, &msg, &err,
                static_cast<qr_len>(name().size()));
    return err;
  }

  bool has_pattern() const override { return true; }
  Int pattern(std::vector<std::pair<Int, Int>>& entries) override {
    std::vector<Int> rows(static_cast<std::size_t>(std::max<Int>(sizes_.nnz, 1))), cols(rows.size());
    Int err = 0;
    const Int msg = message_unit();
    KAV_MATHSPR(name().data(), nullptr, &sizes_.neq, &sizes_.nnz, rows.data(), cols.data(), &nops_, nopvar_.data(),
                nullptr, &nconn_, conn_.data(), nullptr, &msg, &err, static_cast<qr_len>(name().size()));
    entries.clear();
    for (Int k = 0; k < sizes_.nnz; ++k)
      entries.emplace_back(rows[static_cast<std::size_t>(k)], cols[static_cast<std::size_t>(k)]);
    return err;
  }

  Int report(const double* x, Int unit) override {
    KAV_MATHRPT(name().data(), title_.data(), repfmt_.data(), x, &nops_, nopvar_.data(), optype_.data(), &nconn_,
                conn_.data(), vardesc_.data(), resdesc_.data(), opdesc_.data(), nullptr, nullptr, &maxops_, &maxvars_,
                nullptr, nullptr, &unit, nullptr, static_cast<qr_len>(name().size()), kTitleLen, kFormatLen);
    return 0;
  }

 private:
  Int maxops_ = 0, maxvars_ = 0, maxconn_ = 0, maxinstr_ = 0;
  Int nops_ = 0, nconn_ = 0, ninstr_ = 0;
  std::vector<Int> nopvar_, optype_, conn_, instr_, gen_;
  std::string vardesc_, resdesc_, opdesc_, title_, repfmt_;
  Sizes sizes_{-1, -1, -1};
};

}  // namespace

std::unique_ptr<Instance> make_calculator(const Config& c, Int& errors) {
  return std::make_unique<Calculator>(c, errors);
}

}  // namespace qrorb::kit
