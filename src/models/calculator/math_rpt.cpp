// The calculator's report: each operation with its operand and result values and the formula of
// its type, then the internal connections by operation and operand.
#include <algorithm>
#include <limits>
#include <string>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "models/calculator/calculator.h"
#include "models/common/report_line.h"
#include "qrorb/calculator.h"

namespace qrorb::calculator {
namespace {

// A report line built by columns: col(c) moves to column c (1-based), add() writes from there.
class Line {
 public:
  explicit Line(qr_int unit) : unit_(unit) {}
  // Columns count from 1, so c must be at least 1. Moving alone writes nothing, and moving back
  // lets the next add() overwrite what stands there.
  Line& col(int c) {
    pos_ = static_cast<std::size_t>(c - 1);
    return *this;
  }
  // Grows the line with blanks up to the end of the new text, then writes over exactly that
  // stretch and leaves the rest alone. After col(16), "Result =" fills columns 16 to 23; a value
  // added at column 31 leaves 24 to 30 blank.
  Line& add(std::string_view t) {
    if (text_.size() < pos_ + t.size()) text_.resize(pos_ + t.size(), ' ');
    text_.replace(pos_, t.size(), t);
    pos_ += t.size();
    return *this;
  }
  Line& g(double v) { return add(fmt::general(v, 12, 5)); }
  // Clearing the text and position lets one Line serve for a whole block; writing with nothing
  // added gives an empty line.
  void write() {
    box::line(unit_, streams::trimmed(text_));
    text_.clear();
    pos_ = 0;
  }

 private:
  qr_int unit_;
  std::string text_;
  std::size_t pos_ = 0;
};

// The descriptions as the reader stored them: an operand past MAXVARS (a count the reader boxed
// keeps its operands) has none and shows one blank.
struct Texts {
  const char* vardesc;
  const char* resdesc;
  const char* opdesc;
  Int maxops, maxvars;
  // The texts are fixed fields of 30 characters, stored with the operation running fastest. With
  // maxops = 5, variable 3 of operation 2 starts at (1 + 2 * 5) * 30 = 330.
  std::string var(Int i, Int k) const {
    if (k > maxvars) return " ";
    return box::shown({vardesc + ((i - 1) + (k - 1) * maxops) * 30, 30});
  }
  std::string res(Int i) const { return box::shown({resdesc + (i - 1) * 30, 30}); }
  std::string op(Int i) const { return box::shown({opdesc + (i - 1) * 65, 65}); }
};

// One operation's formula block. v(k) is operand k, r the result, n the operands.
class Formula {
 public:
  // s is the position in X of the operation's first operand, which puts its result at s + n.
  Formula(qr_int unit, const double* x, Int nvar, Int s, Int n) : l_(unit), x_(x), nvar_(nvar), s_(s), n_(n) {}

  // The formulas show the solved form of the residual rows in typed_row, so a change to a row
  // there needs the matching change here. A code without a case writes nothing.
  void write(Int code) {
    const Int n = n_;
    switch (code) {
      case kInterpreted:
        l_.col(25).add("* Interpreted Result *").write();
        blank();
        l_.col(11).g(r()).add(" = f (").col(31).g(v(1)).write();
        // Only the operands between the first and the last are written here; the last has its own
        // line because it carries the closing parenthesis.
        for (Int k = 2; k <= n - 1; ++k) l_.col(28).add(" ").col(31).g(v(k)).write();
        l_.col(28).add(" ").col(31).g(v(n)).add("  )").write();
        break;
      case kSum:
      case kDifference:
      case kProduct: {
        const char* sign = code == kSum ? "+" : code == kDifference ? "-" : "*";
        l_.col(28).add(" ").col(31).g(v(1)).write();
        for (Int k = 2; k <= n; ++k) l_.col(28).add(sign).col(31).g(v(k)).write();
        total("");
        break;
      }
      case kSign: line({" = "}, -1.0, {" * "}, v(1)); break;
      case kRatio:
      case kPercent:
        // Two operands fit on one line. With more, the first is divided by the sum of all the
        // others, so 3 operands read v(1) / (v(2) + v(3)), stacked above a result line.
        if (n == 2) {
          l_.col(8)
              .g(r())
              .add(code == kRatio ? " = " : "% = ")
              .g(v(1))
              .add(code == kRatio ? " / " : " * 100.0 / ")
              .g(v(2))
              .write();
          blank();
        } else {
          l_.col(28).add(" ").col(31).g(v(1)).add(code == kRatio ? "" : " * 100.0").write();
          l_.col(26).add("/").add(" ").add("(").col(31).g(v(2)).write();
          for (Int k = 3; k <= n - 1; ++k) l_.col(28).add("+").col(31).g(v(k)).write();
          l_.col(28).add("+").col(31).g(v(n)).add("  )").write();
          total(code == kRatio ? "" : "%");
        }
        break;
      case kMean:
        if (n == 2) {
          l_.col(8).g(r()).add(" = (").g(v(1)).add(" + ").g(v(2)).add(") / ").g(2.0).write();
          blank();
        } else {
          l_.col(28).add("(").col(31).g(v(1)).write();
          for (Int k = 2; k <= n - 1; ++k) l_.col(28).add("+").col(31).g(v(k)).write();
          l_.col(28).add("+").col(31).g(v(n)).add("  )").write();
          l_.col(28).add("/").col(31).g(static_cast<double>(n)).write();
          total("");
        }
        break;
      case kPower: l_.col(8).g(r()).add(" = ").g(v(1)).add("**").g(v(2)).write(), blank(); break;
      case kSquare: l_.col(8).g(r()).add(" = ").g(v(1)).add(" * ").g(v(1)).write(), blank(); break;
      case kRoot: l_.col(8).g(r()).add(" = ").g(v(1)).add("**").g(0.5).write(), blank(); break;
      case kInverse: l_.col(8).g(r()).add(" = ").g(1.0).add(" / ").g(v(1)).write(), blank(); break;
      case kLog10: call(" = LOG10("); break;
      case kAntiLog10: call(" = 10.0**("); break;
      case kLn: call(" = LN("); break;
      case kExp: call(" = EXP("); break;
      // The square keeps the sign of the operand: -3 gives |-3| * -3 = -9.
      case kReflected: l_.col(8).g(r()).add(" = |").g(v(1)).add("| * ").g(v(1)).write(), blank(); break;
      case kGeoMean:
        if (n == 2) {
          l_.col(8).g(r()).add(" = (").g(v(1)).add(" * ").g(v(2)).add(")**0.5").write();
          blank();
        } else {
          l_.col(13).g(r()).add(" = (").col(31).g(v(1)).write();
          for (Int k = 2; k <= n - 1; ++k) l_.col(28).add("*").col(31).g(v(k)).write();
          l_.col(28).add("*").col(31).g(v(n)).add(" ) ** (1.0/").g(static_cast<double>(n)).add(")").write();
          blank();
        }
        break;
      case kPolynomial: {
        // The last operand is the argument and the ones before it are coefficients, v(k) going
        // with the power k - 1. For operands 1, 2, 3 and x = 2 the lines read 1 + 2 * 2 + 3 *
        // 2**2, which is 17.
        const double x = v(n);
        l_.col(11).g(r()).add(" =").col(28).g(v(1)).write();
        // With n = 2 the second operand is x itself, so there is a constant term only.
        if (n >= 3) l_.col(26).add("+").col(28).g(v(2)).add(" * ").g(x).write();
        for (Int k = 3; k <= n - 1; ++k)
          l_.col(26).add("+").col(28).g(v(k)).add(" * ").g(x).add("** ").add(fmt::int_field(k - 1, 2)).write();
        blank();
        blank();
        break;
      }
      default: break;
    }
  }

 private:
  // A value of the instance at a position inside X, else 0 (a layout the reader refuses).
  double at(Int pos) const { return pos >= 1 && pos <= nvar_ ? x_[pos - 1] : 0.0; }
  // Operands count from 1. Both v and r go through at(), so a position outside X shows as 0 and is
  // never read.
  double v(Int k) const { return at(s_ + k - 1); }
  double r() const { return at(s_ + n_); }
  void blank() { l_.write(); }
  // Closes a stacked formula with a rule and the result in the operands' column; `after` is the
  // unit behind the value, "%" or nothing.
  void total(std::string_view after) {
    l_.col(30).add(std::string(14, '-')).write();
    l_.col(16).add("Result =").col(31).g(r()).add(after).write();
    blank();
  }
  void line(std::string_view a, double u, std::string_view b, double w) {
    l_.col(8).g(r()).add(a).g(u).add(b).g(w).write();
    blank();
  }
  // f must bring its own opening parenthesis, as in " = LN("; the closing one is added here.
  void call(std::string_view f) {
    l_.col(8).g(r()).add(f).g(v(1)).add(")").write();
    blank();
  }

  Line l_;
  const double* x_;
  Int nvar_, s_, n_;
};

// The operation whose result sits at `pos`, and the operation and operand of an operand position;
// 0 where none is found.
Int result_of(const Params& p, Int pos) {
  // The running sum is each operation's result position, and only an exact match counts. With 2
  // and 3 operands the sums are 3 and 7, so 7 gives operation 2 and 4 gives 0.
  Int sum = 0;
  for (Int l = 1; l <= p.nops; ++l) {
    sum = add_sat(sum, add_sat(p.operands(l), 1));
    if (sum == pos) return l;
  }
  return 0;
}
std::pair<Int, Int> operand_of(const Params& p, Int pos) {
  // Finds the first operation that ends past pos; `before` is the last position of the operation
  // ahead of it. With 2 and 3 operands, position 5 gives operation 2 and operand 5 - 3 = 2. pos is
  // expected to be an operand's position, not a result's.
  Int before = 0;
  for (Int l = 1; l <= p.nops; ++l) {
    const Int sum = add_sat(before, add_sat(p.operands(l), 1));
    if (sum > pos) return {l, pos - before};
    before = sum;
  }
  return {0, 0};
}

}  // namespace
}  // namespace qrorb::calculator

extern "C" QRORB_API void KAV_MATHRPT(const char* model, const char* title, const char* repfmt, const double* x,
                                      const qr_int* nops, const qr_int* nopvar, const qr_int* optype,
                                      const qr_int* nconn, const qr_int* conn, const char* vardesc,
                                      const char* resdesc, const char* opdesc, const void*, const void*,
                                      const qr_int* maxops, const qr_int* maxvars, const void*, const void*,
                                      const qr_int* rptunit, const void*, qr_len model_len, qr_len title_len,
                                      qr_len repfmt_len) {
  using namespace qrorb;
  using namespace qrorb::calculator;
  // The keyword is compared after trimming and in capitals only; it suppresses the whole report,
  // heading included.
  if (streams::trimmed({repfmt, static_cast<std::size_t>(std::max<qr_len>(repfmt_len, 0))}) == "NONE") return;
  const qr_int unit = *rptunit;
  streams::report_heading(unit, "Calculator", {model, static_cast<std::size_t>(std::max<qr_len>(model_len, 0))},
                          {title, static_cast<std::size_t>(std::max<qr_len>(title_len, 0))});
  box::line(unit, "");
  // The report shows values and never the instructions, so the instruction fields stay empty; this
  // Params must not be handed to the interpreter.
  const Params p{*nops, nopvar, optype, *nconn, conn, nullptr, 0, 0};
  // Without a MAXVARS argument there is no limit, and var() looks up a description for each
  // operand.
  const Texts t{vardesc, resdesc, opdesc, *maxops, maxvars != nullptr ? *maxvars : std::numeric_limits<Int>::max()};
  // No size of X is passed in, so the bound for reading it is worked out from the layout.
  const Int nvar = variable_count(p);
  // s walks through X, one operation at a time, past its operands and its result. With 2 and 3
  // operands it is 1, then 4, and operation 2 has its result at 4 + 3 = 7.
  Int s = 1;
  for (Int i = 1; i <= p.nops; ++i) {
    const Int n = p.operands(i);
    box::line(unit, "");
    box::line(unit, "       Operation Number " + fmt::int_field(i, 3) + " - " + t.op(i));
    box::line(unit, "");
    for (Int k = 1; k <= n; ++k) {
      const Int pos = s + k - 1;
      box::line(unit, "         Variable (" + fmt::int_field(k, 2) + ") = (" +
                          fmt::general(pos <= nvar ? x[pos - 1] : 0.0, 12, 5) + ") - " + t.var(i, k));
    }
    box::line(unit, "");
    const double r = s + n >= 1 && s + n <= nvar ? x[s + n - 1] : 0.0;
    box::line(unit, "           Result      = (" + fmt::general(r, 12, 5) + ") - " + t.res(i));
    box::line(unit, "");
    Formula(unit, x, nvar, s, n).write(optype[i - 1]);
    s = add_sat(s, add_sat(n, 1));
  }
  if (p.nconn == 0) return;
  streams::blank_lines(unit, 2);
  box::line(unit, "       Internal Connections Summary");
  box::line(unit, "");
  for (Int j = 1; j <= p.nconn; ++j) {
    // The connection words are read as positions in X, the form convert_connections leaves: word 2
    // is the source result, word 1 the operand it feeds. With 2 and 3 operands, (4, 3, 0) prints
    // as result of operation 1 to operation 2, variable 1.
    const Int m = result_of(p, p.conn_word(2, j));
    const auto [op, var] = operand_of(p, p.conn_word(1, j));
    box::line(unit, "              Result Op " + fmt::int_field(m, 2) + " ==> Op " + fmt::int_field(op, 2) + " Var " +
                        fmt::int_field(var, 2));
  }
  streams::blank_lines(unit, 3);
}
