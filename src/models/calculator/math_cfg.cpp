// The calculator's configuration reader: its statement table over the shared reader, then the
// steps after reading (math_cfg_finish.cpp). Numbers in words and values are taken only when
// they are whole integers that fit; operation and variable numbers from 1.
#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "models/calculator/math_cfg.h"
#include "qrorb/calculator.h"
#include "qrorb/framework.h"
#include "qrorb/kavlink.h"

namespace qrorb::calculator {
namespace {

using streams::int_text;
using streams::Statement;

// A sign does not count as a digit, so "-3" and "+3" fail here whatever the number parser would
// accept. An empty word gives false.
bool starts_with_digit(std::string_view w) { return !w.empty() && w[0] >= '0' && w[0] <= '9'; }

// The result is optional because 0 is a valid number and could not also stand for a failed parse.
std::optional<Int> whole_number(std::string_view text) {
  Int v = 0;
  if (!fmt::parse_int(text, v)) return std::nullopt;
  return v;
}

// The first three characters of a keyword word, as the instruction rows compare them.
std::string_view head3(const Statement& s, int i) { return s.word(i).substr(0, 3); }

// Turns one statement at a time into entries of the caller's arrays. It keeps no results itself:
// counts and rows live behind a_, so each statement sees what the earlier ones left. A statement
// that fails a check gets a box and reading goes on with the next. The arrays' descriptor, the
// shared reader and the error counter are borrowed and must outlive this object.
class Reader {
 public:
  Reader(const CfgArrays& a, streams::ConfigReader& r, Int* ierr) : a_(a), r_(r), ierr_(ierr) {}

  void statement(Statement& s, char* repfmt, qr_len repfmt_len, Int* gen_opt, const Int* extra);

 private:
  void number_box(const Statement& s) {
    cfg_box(r_, true,
            {"  Invalid keywords identified on line " + s.line6(), "  in field " + s.quoted(),
             "  Expecting operation or variable number."});
  }
  // A number from a word: the digit check and a whole number, at least `least`.
  std::optional<Int> digits(const Statement& s, std::string_view w, Int least = std::numeric_limits<Int>::min()) {
    // Both tests are needed: the first refuses signs and letters, the second refuses a word that
    // begins with a digit but is not a whole number, such as "3A".
    const auto n = starts_with_digit(w) ? whole_number(w) : std::nullopt;
    if (n && *n >= least) return n;
    number_box(s);
    return std::nullopt;
  }
  // An operation or variable number from a word: counted from 1.
  std::optional<Int> number(const Statement& s, std::string_view w) { return digits(s, w, 1); }
  // The operation check: n within MAXOPS, which then counts among the operations.
  bool operation(const Statement& s, Int n) {
    // Callers pass n >= 1, so this upper check is what keeps later writes to row n inside the
    // arrays.
    if (n > a_.maxops) {
      cfg_box(r_, true,
              {"  Too many operations, " + int_text(n, 2) + ", on line " + s.line6(), "  in field " + s.quoted(),
               "  The maximum number of operations is " + int_text(a_.maxops, 3) + "."});
      return false;
    }
    *a_.nops = std::max(*a_.nops, n);
    return true;
  }
  // A variable count from the value into NOPVAR(n); above MAXVARS it is boxed and stays stored.
  void variable_count(const Statement& s, Int n) {
    const auto count = whole_number(s.value());
    if (!count || *count < 0) return number_box(s);
    // The form without an operation number comes here with n = 1 and has not been through
    // operation(), so with MAXOPS 0 this is the only guard for the write below.
    if (n > a_.maxops) return;
    // This overwrites, whereas operand_of_operation only raises the count. A statement for
    // variable 3 followed by a count of 2 leaves 2; in the opposite order 3 remains.
    a_.operands(n) = *count;
    if (*count > a_.maxvars)
      cfg_box(r_, false,
              {"  Too many variables specified (" + int_text(*count, 3) + ") on line " + s.line6(),
               "  in field " + s.quoted() + ".", "  Maximum variables allowed: " + int_text(a_.maxvars, 3)});
  }
  void variables_box(const Statement& s, Int k) {
    cfg_box(r_, true,
            {"  Too many variables " + int_text(k, 2) + ", in operation line " + s.line6(),
             "  in field " + s.quoted(), "  The maximum number of variables is " + int_text(a_.maxvars, 3) + "."});
  }
  void statement_box(const Statement& s) {
    cfg_box(r_, true,
            {"  Invalid operation statement, line " + s.line6(), "  in field " + s.quoted(),
             "  Statement not understood."});
  }
  void instruction(Statement& s, Int opcode, Int expected);
  void description_of_variable(const Statement& s, std::optional<Int> k);
  // OPERATION n VARIABLE k ...: n and k checked, k counted among the operation's variables.
  std::optional<std::pair<Int, Int>> operand_of_operation(const Statement& s);
  void connection(const Statement& s);
  void operand_description(const Statement& s);
  void operation_type(const Statement& s);

  const CfgArrays& a_;
  streams::ConfigReader& r_;
  Int* ierr_;
};

// Whether every comma-separated field of text is a whole number.
bool whole_fields(std::string_view text) {
  // Only wholeness is judged, not how many fields there are: an empty field passes, so "1,,2" is
  // accepted here while "1,2.5" is not. Without a further comma, substr has already taken the rest
  // of the text as the last field.
  for (;;) {
    const auto comma = text.find(',');
    const std::string_view f = text.substr(0, comma);
    if (!text::trim(f).empty() && !whole_number(f)) return false;
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

void Reader::instruction(Statement& s, Int opcode, Int expected) {
  // Copied before read_ints, which gets the statement itself and may put a continuation line in
  // place of its text; the boxes below must still quote the original field.
  const std::string shown = s.quoted(), value = s.value();
  const Int line_before = r_.line();
  Int values[2] = {0, 0}, read_errors = 0;
  // The list is read in full (it may run on over further lines) even when it is not stored.
  const Int count = r_.read_ints(s, values, expected, read_errors);
  bool whole = whole_fields(value);
  // A changed line number means s.text now holds a continuation line, which the check of the saved
  // value did not cover. The clamp keeps the view within the buffer whatever textlen says.
  if (r_.line() != line_before)  // the last continuation line read
    whole = whole && whole_fields(std::string_view(
                         s.text, static_cast<std::size_t>(std::clamp<Int>(s.textlen, 0, Statement::kTextLen))));
  if (*a_.ninstr >= a_.maxinstr) {
    cfg_box(r_, true,
            {"  Too many instructions, line " + s.line6(), "  in field " + shown,
             "  The maximum number of instructions is " + int_text(a_.maxinstr, 3) + "."});
    return;
  }
  // This box does not stop the instruction from being stored. Both values begin at 0, so an
  // operand that the read leaves unset is stored as 0, the code for the stack's top.
  if (count != expected || read_errors != 0 || !whole)
    cfg_box(r_, false,
            {"  Invalid number of operand indices on line " + s.line6(), "  in field " + shown,
             "  The expected number of operands is " + int_text(expected, 3) + "."});
  // Rows count from 1, and the limit check above ensures that the raised count is at most
  // MAXINSTR.
  const Int i = ++*a_.ninstr;
  a_.instr_word(i, 1) = opcode;
  a_.instr_word(i, 2) = values[0];
  // A sign change has one operand; its third word is set to 0 and layout_code does not examine it.
  a_.instr_word(i, 3) = expected > 1 ? values[1] : 0;
}

// Serves the forms without an operation number, so the text goes to operation 1. Neither NOPS nor
// the operand count is raised. An empty k means the caller has already reported the bad number.
void Reader::description_of_variable(const Statement& s, std::optional<Int> k) {
  if (!k) return;
  if (*k < 1 || *k > a_.maxvars || a_.maxops < 1) {
    cfg_box(r_, false,
            {"  Invalid description index (" + int_text(*k, 3) + ") on line " + s.line6(),
             "  in field " + s.quoted() + ".", "  Maximum index allowed: " + int_text(a_.maxvars, 3)});
    return;
  }
  put_text(a_.var_text(1, *k), a_.vardesc_len, s.value());
}

void Reader::operation_type(const Statement& s) {
  Int n = 1;
  // Without a number the statement sets the type of operation 1.
  if (s.word(2) != "    ") {
    const auto w = number(s, s.word(2));
    if (!w) return;
    n = *w;
  }
  if (!operation(s, n)) return;
  // Four characters decide the type: "SQRT" gives kRoot but "SQR" kSquare, and "LOG10" gives
  // kLog10 but "LOG" kLn.
  const Int code = type_code(s.upper_value());
  if (code == kInvalidType)
    cfg_box(r_, false,
            {"  Invalid operation type " + s.quoted() + " specified.", "  Check the KAV manual for valid keywords."});
  // An unknown word is stored too, as kInvalidType, and the operation stays counted in NOPS.
  a_.type(n) = code;
}

std::optional<std::pair<Int, Int>> Reader::operand_of_operation(const Statement& s) {
  const auto n = number(s, s.word(2));
  if (!n) return std::nullopt;
  const auto k = number(s, s.word(4));
  // operation() comes last because it raises NOPS: a statement whose variable number is unreadable
  // leaves the count alone. One whose variable number is above MAXVARS has already raised it.
  if (!k || !operation(s, *n)) return std::nullopt;
  if (*k > a_.maxvars) {
    variables_box(s, *k);
    return std::nullopt;
  }
  // Naming variable 3 alone makes the count 3, so the operands below it exist without statements
  // of their own.
  a_.operands(*n) = std::max(a_.operands(*n), *k);
  return std::pair{*n, *k};
}

void Reader::connection(const Statement& s) {
  // From here on operation n and operand k are counted, even if the source turns out to be
  // unusable and no connection is stored.
  const auto nk = operand_of_operation(s);
  if (!nk) return;
  const auto [n, k] = *nk;
  // The source: a number, or RESULT followed by a number (its first four characters).
  const std::string v = s.value();
  const Int len = static_cast<Int>(v.size());
  char word[4];
  // A position counted from 1 that both calls of next_word share, so the second call continues
  // after RESULT.
  Int pos = 1;
  auto next_word = [&] {
    KAV_GETKEYW(word, 4, v.data(), &pos, &len, static_cast<qr_len>(v.size()));
    return std::string_view(word, 4);
  };
  std::string_view w = next_word();
  std::optional<Int> m;
  if (starts_with_digit(w)) {
    // The whole value is parsed here, not just its first word, so anything after the number that
    // makes it unreadable is refused.
    m = whole_number(v);
  } else if (w == "RESU") {
    w = next_word();
    if (starts_with_digit(w))
      m = whole_number(w);
    else
      w = {};
  }
  // Two failures are told apart. A source such as "FEED", or RESULT without a number after it, is
  // not understood as a statement; one such as "2.5" begins like a number and gets the number box
  // below.
  if (!m && !starts_with_digit(w)) {
    ++*ierr_;  // an unreadable source counts once more than the box it gets
    return statement_box(s);
  }
  if (!m) return number_box(s);
  // An operation fed by its own result is refused. Longer loops through other operations are not
  // looked for at this point, and m may name an operation declared further down, so the present
  // NOPS is no bound for it.
  if (*m == n)
    return cfg_box(r_, true,
                   {"  Invalid internal connection, line " + s.line6(), "  in field " + s.quoted(),
                    "  Result of an operation cannot be connected", "   to a variable used in the same operation."});
  if (*a_.nconn >= a_.maxconn)
    return cfg_box(r_, true,
                   {"  Too many internal connections" + int_text(*a_.nconn + 1, 2) + ", line " + s.line6(),
                    "  in field " + s.quoted(),
                    "  The maximum number of connections is " + int_text(a_.maxconn, 3) + "."});
  // The row keeps operation, variable and source as numbers. Positions in X cannot be settled yet,
  // because they depend on the operand counts of the preceding operations and later statements may
  // still change those.
  const Int j = ++*a_.nconn;
  a_.conn_word(1, j) = n;
  a_.conn_word(2, j) = k;
  a_.conn_word(3, j) = *m;
}

// Describing an operand also counts it: a description of variable 4 makes the operation have at
// least four operands.
void Reader::operand_description(const Statement& s) {
  if (const auto nk = operand_of_operation(s))
    put_text(a_.var_text(nk->first, nk->second), a_.vardesc_len, s.value());
}

// The first matching row wins, so the order of the tests is part of the grammar. OPERATION
// DESCRIPTION has a blank third word and must be tried before the type row, which would take
// DESCRIPTION for an operation number. The shared reader's common statements come last.
void Reader::statement(Statement& s, char* repfmt, qr_len repfmt_len, Int* gen_opt, const Int* extra) {
  const bool w3_blank = s.word(3) == "    ";
  const std::string_view w1 = s.word(1), w3 = s.word(3), w5 = s.word(5);
  if (s.is("MODE", "TYPE", "")) {
    // Only the first four characters count, and either MATH or CALC will do. With another type the
    // box is written and the file is still read as a calculator's.
    const std::string v = s.upper_value();
    const std::string head = v.substr(0, std::min<std::size_t>(4, v.size()));
    if (head != "MATH" && head != "CALC")
      cfg_box(r_, false, {"  The model type is specified as " + box::quoted(v), "  but a MATH model was called."});
  } else if (w1 == "NUMB" && s.word(2) == "OF  " && w3 == "OPER" && w5 == "VARI") {
    const auto n = number(s, s.word(4));
    if (n && operation(s, *n)) variable_count(s, *n);
  } else if (w1 == "NUMB" && s.word(2) == "OF  " && w3 == "VARI") {
    // The form without an operation number sets the count of operation 1 and leaves NOPS as it is.
    variable_count(s, 1);
  } else if (head3(s, 2) == "   " && head3(s, 3) == "   " &&
             (head3(s, 1) == "SUM" || head3(s, 1) == "DIF" || head3(s, 1) == "MUL" || head3(s, 1) == "DIV")) {
    // These words are instructions only as the keyword itself, with the next two words blank; as
    // the value of an OPERATION statement the same word chooses a type instead.
    const std::string_view h = head3(s, 1);
    instruction(s, h == "SUM" ? kAdd : h == "DIF" ? kSubtract : h == "MUL" ? kMultiply : kDivide, 2);
  } else if (head3(s, 1) == "SIG" && head3(s, 2) == "   " && head3(s, 3) == "   ") {
    instruction(s, kNegate, 1);
  } else if (w1 == "VARI" && w3 == "DESC") {
    // digits() is called without a lower limit so that index 0 gets the box about description
    // indices, which names the allowed maximum, rather than the general number box.
    description_of_variable(s, digits(s, s.word(2)));
  } else if (s.is("VARI", "DESC", "")) {
    // Without an index in parentheses the text belongs to variable 1. If the index is unreadable,
    // k becomes empty and the call below does nothing more.
    std::optional<Int> k = 1;
    if (s.pfirst > 0) {
      char item[4];
      const Int one = 1;
      KAV_RDPAREN(s.text, &s.line, &s.pfirst, &s.plast, item, &one, ierr_, Statement::kTextLen, 4);
      k = whole_number(std::string_view(item, 4));
      if (!k) number_box(s);
    }
    description_of_variable(s, k);
  } else if (s.is("USER", "DESC", "")) {
    // operation() is not called, so NOPS stays unchanged and MAXOPS has to be tested here before
    // row 1 is written.
    if (a_.maxops >= 1) put_text(a_.res_text(1), a_.resdesc_len, s.value());
  } else if (w1 == "USER" && w3 == "DESC") {
    const auto n = number(s, s.word(2));
    if (n && operation(s, *n)) put_text(a_.res_text(*n), a_.resdesc_len, s.value());
  } else if (s.is("OPER", "DESC", "")) {
    if (a_.maxops >= 1) put_text(a_.op_text(1), a_.opdesc_len, s.value());
  } else if (w1 == "OPER" && w3_blank) {
    operation_type(s);
  } else if (w1 == "OPER" && w3 == "VARI" && s.word(4) != "    " && w5 == "    ") {
    connection(s);
  } else if (w1 == "OPER" && w3 == "VARI" && w5 == "DESC") {
    operand_description(s);
  } else if (w1 == "OPER" && w3 == "DESC") {
    const auto n = number(s, s.word(2));
    if (n && operation(s, *n)) put_text(a_.op_text(*n), a_.opdesc_len, s.value());
  } else if (w1 == "OPER") {
    // Catches the remaining OPERATION forms, for example VARIABLE without a number after it,
    // before they can reach the shared reader.
    statement_box(s);
  } else if (!r_.common(s, a_.title, a_.title_len, repfmt, repfmt_len, gen_opt, extra)) {
    // Unlike the shared reader's box of the same words, this one has no empty line after the
    // reading line.
    cfg_box(r_, false,
            {"  Invalid keywords identified on line " + s.line6(), "  in field " + s.quoted(),
             "  Check the KAV manual for valid keywords."});
  }
}

}  // namespace
}  // namespace qrorb::calculator

// Reads the file into the caller's arrays in one pass, then lets finish() work out the sizes. The
// arrays must have room for the limits passed in, since each store is checked against those limits
// alone.
extern "C" QRORB_API void KAV_MATHCFG(const char* cfgpath, const char* model, char* title, qr_int* nops,
                                      qr_int* nopvar, qr_int* optype, qr_int* nconn, qr_int* conn, char* vardesc,
                                      char* resdesc, char* opdesc, qr_int* instr, qr_int* ninstr,
                                      const qr_int* maxops, const qr_int* maxvars, const qr_int* maxconn,
                                      const qr_int* maxinstr, const qr_int* rawconn, char* repfmt, qr_int* gen_opt,
                                      const qr_int* nopt, qr_int* nvar, qr_int* neqn, qr_int* nnz,
                                      const qr_int* extra, const qr_int* msgunit, qr_int* ierr, qr_len cfgpath_len,
                                      qr_len model_len, qr_len title_len, qr_len vardesc_len, qr_len resdesc_len,
                                      qr_len opdesc_len, qr_len repfmt_len) {
  using namespace qrorb;
  using namespace qrorb::calculator;
  // A negative limit becomes 0, so the checks against it refuse every entry.
  const CfgArrays a{std::max<Int>(*maxops, 0),
                    std::max<Int>(*maxvars, 0),
                    std::max<Int>(*maxconn, 0),
                    std::max<Int>(*maxinstr, 0),
                    nops,
                    nopvar,
                    optype,
                    nconn,
                    conn,
                    instr,
                    ninstr,
                    title,
                    title_len,
                    vardesc,
                    vardesc_len,
                    resdesc,
                    resdesc_len,
                    opdesc,
                    opdesc_len};
  *ierr = 0;
  // Must come before the first statement: the statements raise counts with max and ++ and would
  // otherwise build on whatever the caller's memory held.
  reset(a);
  KAV_GENINIT(title, repfmt, gen_opt, nopt, title_len, repfmt_len);
  streams::ConfigReader r(model, model_len, *msgunit, *ierr);
  // Returning here skips finish(), so nvar, neqn and nnz keep the caller's values. The Calculator
  // constructor relies on this: it presets them to -1 to recognize the case.
  if (!r.open(cfgpath, cfgpath_len, streams::Statement::kMaxWords)) return;
  Reader reader(a, r, ierr);
  streams::Statement s;
  while (r.next(s)) reader.statement(s, repfmt, repfmt_len, gen_opt, extra);
  r.close();
  // Runs after the last statement because the file may give its statements in any order, and only
  // now are the operation, operand and connection counts final.
  finish(a, r, *rawconn, nvar, neqn, nnz);
}
