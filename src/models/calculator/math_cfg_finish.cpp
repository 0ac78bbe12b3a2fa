// The calculator reader's defaults and its steps after the statements: the interpreted switch,
// TITLE, the checks, default descriptions, connection positions and sizes.
#include <algorithm>
#include <string>

#include "framework/box.h"
#include "models/calculator/math_cfg.h"

namespace qrorb::calculator {

using streams::int_text;

void cfg_box(streams::ConfigReader& r, bool spaced, const std::vector<std::string>& lines) {
  std::vector<std::string> all = {"  Reading " + r.quoted_model() + " configuration file."};
  if (spaced) all.emplace_back();
  all.insert(all.end(), lines.begin(), lines.end());
  r.plain_box(all);
}

// Leaves one interpreted operation with one operand, no instructions and no connections. NOPS
// becomes 1 even when maxops is 0, which is why later loops run to held_ops() and not to NOPS.
void reset(const CfgArrays& a) {
  *a.nops = 1;
  for (Int i = 1; i <= a.maxops; ++i) {
    a.operands(i) = 1;
    a.type(i) = kInterpreted;
    // Blank marks a description as not given; default_descriptions later fills just the fields
    // that are still blank.
    for (Int k = 1; k <= a.maxvars; ++k) put_text(a.var_text(i, k), a.vardesc_len, "");
    put_text(a.res_text(i), a.resdesc_len, "");
    put_text(a.op_text(i), a.opdesc_len, "");
  }
  *a.nconn = 0;
  std::fill(a.conn, a.conn + 3 * a.maxconn, Int{0});
  *a.ninstr = 0;
  std::fill(a.instr, a.instr + 3 * a.maxinstr, Int{0});
}

namespace {

// Position of the result of operation m (the sum of NOPVAR(i) + 1 over i = 1..m).
Int result_position(const CfgArrays& a, Int m) {
  // With 2 and 3 operands, operation 1 has its result at position 3 and operation 2 at 7. For m =
  // 0 the loop does not run, and the 0 returned is the offset of the first operation's operands.
  Int pos = 0;
  for (Int i = 1; i <= m; ++i) pos = add_sat(pos, add_sat(a.operands(i), 1));
  return pos;
}

// Boxes what it finds and changes no array. It must see the connections as operation and variable
// numbers, so it has to run before convert_connections turns them into positions.
void checks(const CfgArrays& a, streams::ConfigReader& r) {
  const Int nops = a.held_ops();
  if (*a.nops == 1 && nops == 1 && a.type(1) == kInterpreted && *a.ninstr == 0)
    cfg_box(r, false,
            {"  No arithmetic operation(s) specified for", "  operation 1 - or - ",
             "  interpreted operation instruction stack."});
  if (*a.nops >= 2)
    for (Int i = 1; i <= nops; ++i)
      if (a.type(i) == kInterpreted)
        cfg_box(r, false, {"  No arithmetic operation specified for", "  Operation # " + int_text(i, 3)});
  if (nops >= 1 && a.type(1) != kInterpreted)
    for (Int i = 1; i <= nops; ++i)
      if (needs_two_operands(a.type(i)) && a.operands(i) < 2)
        cfg_box(r, false,
                {"  Insufficient number of operands for",
                 "   specified operation # " + int_text(i, 3) + " minimum of 2"});
  // Every operand the interpreter will fetch lies among the interpreted operation's variables.
  if (nops >= 1 && a.type(1) == kInterpreted) {
    const Int top = a.operands(1);
    for (Int i = 1; i <= *a.ninstr; ++i) {
      // A negation takes its single operand from column 2, so its column 3 is not looked at; the
      // break below keeps it to one box per instruction.
      for (Int c = 2; c <= (a.instr_word(i, 1) == kNegate ? 2 : 3); ++c) {
        const Int k = a.instr_word(i, c);
        if (k >= 0 && k <= top) continue;
        cfg_box(r, true,
                {"  Invalid operand " + int_text(k, 6) + " in instruction " + int_text(i, 3) + ".",
                 "  Operands lie between 0 and " + int_text(top, 3) + "."});
        break;
      }
    }
  }
  // Every connection ties an operand that exists to the result of an operation that exists.
  for (Int j = 1; j <= *a.nconn; ++j) {
    const Int n = a.conn_word(1, j), k = a.conn_word(2, j), m = a.conn_word(3, j);
    if (m < 1 || m > *a.nops)
      cfg_box(r, true,
              {"  Internal connection " + int_text(j, 3) + " takes the result of operation " + int_text(m, 6) + ",",
               "  but the operations are numbered 1 to " + int_text(*a.nops, 3) + "."});
    // n is tested against the held operations first because operands(n) indexes NOPVAR without a
    // check of its own.
    if (n >= 1 && n <= nops && k > a.operands(n))
      cfg_box(r, true,
              {"  Internal connection " + int_text(j, 3) + " names variable " + int_text(k, 3) + " of operation " +
                   int_text(n, 3) + ",",
               "  which has " + int_text(a.operands(n), 3) + " variables."});
  }
}

void default_descriptions(const CfgArrays& a) {
  for (Int i = 1; i <= a.held_ops(); ++i) {
    const std::string num = std::to_string(i);
    // An operation may count more operands than the description array has columns, hence the
    // smaller of the two limits.
    for (Int k = 1; k <= std::min(a.operands(i), a.maxvars); ++k)
      if (models::blank(text::field(a.var_text(i, k), a.vardesc_len)))
        put_text(a.var_text(i, k), a.vardesc_len, "Oper " + num + " Var " + std::to_string(k));
    const std::string prefix = "Op " + num + " " + std::string(type_label(a.type(i)));
    if (models::blank(text::field(a.op_text(i), a.opdesc_len)))
      put_text(a.op_text(i), a.opdesc_len, prefix + " Operation");
    if (models::blank(text::field(a.res_text(i), a.resdesc_len)))
      put_text(a.res_text(i), a.resdesc_len, prefix + " Result");
  }
}

void convert_connections(const CfgArrays& a) {
  for (Int j = 1; j <= *a.nconn; ++j) {
    // The three words are read before any is overwritten. With 2 and 3 operands, the connection
    // (2, 1, 1) becomes (4, 3, 0): variable 1 of operation 2 is at 3 + 1, the result of operation
    // 1 at 3. A second run would take these positions for operation numbers.
    const Int n = a.conn_word(1, j), k = a.conn_word(2, j), m = a.conn_word(3, j);
    a.conn_word(1, j) = add_sat(result_position(a, n - 1), k);
    // A source outside the operations (boxed above) has no position.
    a.conn_word(2, j) = m >= 1 && m <= a.held_ops() ? result_position(a, m) : 0;
    a.conn_word(3, j) = 0;
  }
}

}  // namespace

void finish(const CfgArrays& a, streams::ConfigReader& r, Int rawconn, Int* nvar, Int* neqn, Int* nnz) {
  // A first instruction with two variable operands makes the instance interpreted.
  if (a.maxinstr >= 1 && a.maxops >= 1 && a.instr_word(1, 2) != 0 && a.instr_word(1, 3) != 0)
    a.type(1) = kInterpreted;
  // The title is copied before default_descriptions runs, so it comes from the description as read
  // and not from a generated one.
  if (a.maxops >= 1 && (*a.nops == 1 || a.type(1) == kInterpreted) &&
      models::blank(text::field(a.title, a.title_len)))
    text::assign(a.title, a.title_len, text::rtrim(text::field(a.op_text(1), a.opdesc_len)));
  checks(a, r);
  default_descriptions(a);
  if (*a.nconn > 0 && rawconn == 0) convert_connections(a);
  // Each operation has one variable per operand and one for its result; each connection adds one
  // equation and two nonzeros. Operations with 2 and 3 operands and one connection give 7
  // variables, 3 equations and 9 nonzeros.
  Int vars = 0;
  for (Int i = 1; i <= a.held_ops(); ++i) vars = add_sat(vars, add_sat(a.operands(i), 1));
  *nvar = vars;
  *neqn = add_sat(*a.nops, *a.nconn);
  *nnz = add_sat(vars, add_sat(*a.nconn, *a.nconn));
}

}  // namespace qrorb::calculator
