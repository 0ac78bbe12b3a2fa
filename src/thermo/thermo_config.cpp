// KAV_THERMCFG: the thermodynamic keywords of a model configuration file.
#include <string>
#include <string_view>

#include "framework/fixed_format.h"
#include "qrorb/startup.h"
#include "qrorb/thermo.h"
#include "qrorb_common/text_field.h"
#include "thermo/keyword_table.h"
#include "thermo/option_words.h"
#include "thermo/options.h"
#include "thermo/thermo_boxes.h"

namespace qrorb::thermo {
namespace {

namespace tx = qrorb::text;

// Words are compared exactly and by position, so a two-word keyword needs "" as its third: USER
// PROP followed by another word does not match USER, PROP, "".
struct Words {
  std::string w[3];
  bool is(std::string_view a, std::string_view b, std::string_view c) const {
    return w[0] == a && w[1] == b && w[2] == c;
  }
  bool is(std::string_view a, std::string_view b) const { return w[0] == a && w[1] == b; }
};

// Method keywords a configuration file may hold: accepted, passed nowhere.
bool method_keyword(const Words& k) {
  // The side must come first here: LIQU COMP METH returns true at once, while LIQU ACTI METH finds
  // no match in this loop and is caught by the list further down.
  for (std::string_view side : {"LIQU", "VAPO"}) {
    if (k.w[0] != side) continue;
    if (k.is(side, "COMP", "METH") || k.is(side, "ENTH", "METH") || k.is(side, "ENTR", "METH") ||
        k.is(side, "MOLA", "VOLU") || k.is(side, "FUGA", "METH") || k.is(side, "VISC", "METH") ||
        k.is(side, "THER", "COND"))
      return true;
  }
  for (std::string_view first : {"COMP", "ENTH", "ENTR", "FUGA"})
    if (k.is(first, "METH", "")) return true;
  if (k.is("MOLA", "VOLU", "METH") || k.is("LIQU", "ACTI", "METH") || k.is("WATE", "PROP", "METH") ||
      k.is("WATE", "KVAL", "METH") || k.is("KVAL", "REGR", "FILE") || k.is("CUBI", "ROOT", "METH") ||
      k.is("SURF", "TENS", "METH"))
    return true;
  for (std::string_view set : {"SRK", "PR", "WILS", "GWIL", "UNIQ", "GUNI", "NRTL"})
    if (k.is(set, "PARA", "SET")) return true;
  return false;
}

std::string statement_text(std::string_view statement) {
  return tx::rtrim(statement).empty() ? " " : std::string(tx::rtrim(statement));
}

}  // namespace

// Tries the keyword groups in turn and returns at the first match; what no group claims goes to
// the option store. Only the USER PROP and component branches add to ierr.
void thermcfg(std::string_view model, std::int64_t& handled, std::string_view statement, std::int64_t line,
              std::int64_t vfirst, std::int64_t vlast, const std::string_view (&kw)[3], std::int64_t* opt,
              std::int64_t& first_dist, std::int64_t& last_dist, char* kfile, std::int64_t kfile_len,
              std::int64_t unit, std::int64_t& ierr) {
  // Stays true even when a matched keyword has a bad value, which ierr reports; only the last step
  // can clear it.
  handled = tx::kTrue;
  std::string value;
  // Columns are 1-based and inclusive: vfirst 5 and vlast 8 take four characters from offset 4. A
  // vlast past the end is clipped by substr, and a range that is empty or starts outside the
  // statement leaves the value empty.
  if (vfirst >= 1 && vlast >= vfirst && static_cast<std::size_t>(vfirst) <= statement.size())
    value = std::string(
        statement.substr(static_cast<std::size_t>(vfirst - 1), static_cast<std::size_t>(vlast - vfirst + 1)));
  Words k;
  // Cutting to four upper-case letters makes Component and COMP the same word; the trim lets
  // shorter words such as PR equal their table entries.
  for (int i = 0; i < 3; ++i) k.w[i] = std::string(tx::rtrim(tx::upper(kw[i].substr(0, 4))));
  const std::string quoted_statement = "\"" + statement_text(statement) + "\"";
  const std::string in_field = "  in field " + quoted_statement;

  // The option store wants writable fields.
  auto pass_on = [&](std::string keyword, std::int64_t code) {
    // A separate count keeps the store's errors out of the caller's ierr, so each use of pass_on
    // decides how to report them.
    std::int64_t local = 0;
    std::string val = value.empty() ? std::string(" ") : value;
    thermop(model, 2, keyword.data(), static_cast<std::int64_t>(keyword.size()), code, val.data(),
            static_cast<std::int64_t>(val.size()), opt, local);
    return local;
  };

  if (k.is("USER", "PROP", "")) {
    if (pass_on("USER PROP", 1) != 0) {
      ierr += 1;
      config_error(unit, model,
                   {"  Invalid USER PROPERTIES option on line" + fmt::int_field(line, 6), in_field,
                    "  Valid options are \"YES\" or \"NO\"."});
    }
    return;
  }

  struct Range {
    const char* w[3];
    const char* text;
  };
  static constexpr Range kRanges[] = {
      {{"FIRS", "COMP", "DEPE"}, "  FIRST COMPOSITION DEPENDENT COMPONENT on line"},
      {{"LAST", "COMP", "DEPE"}, "  LAST COMPOSITION DEPENDENT COMPONENT on line"},
      {{"FIRS", "DIST", "COMP"}, "  FIRST DISTRIBUTING COMPONENT on line"},
      {{"LAST", "DIST", "COMP"}, "  LAST DISTRIBUTING COMPONENT on line"},
  };
  // Same order as kRanges, since r indexes both: the first two answers go into the option record,
  // the last two into the caller's own integers.
  std::int64_t* targets[4] = {&word(opt, THERMO_OPT_COMP_FIRST), &word(opt, THERMO_OPT_COMP_LAST), &first_dist,
                              &last_dist};
  for (int r = 0; r < 4; ++r) {
    if (!k.is(kRanges[r].w[0], kRanges[r].w[1], kRanges[r].w[2])) continue;
    // The look-up writes its answer into the target, 0 for a name it does not know.
    std::int64_t local = 0;
    std::string name = value.empty() ? std::string(" ") : value;
    KAV_COMPLOAD(name.data(), targets[r], &local, static_cast<qr_len>(name.size()));
    // Either sign of failure is enough, because an unknown name may show only as a 0 in the
    // target.
    if (local != 0 || *targets[r] == 0) {
      ierr += 1;
      config_error(unit, model, {kRanges[r].text + fmt::int_field(line, 6), in_field, "  is not a valid component."});
    }
    return;
  }

  if (method_keyword(k)) return;

  if (k.is("KVAL", "OUTP", "FILE")) {
    // Leading blanks go first so that they do not use up the 80 characters kept.
    tx::assign(kfile, kfile_len, tx::upper(tx::ltrim(value).substr(0, 80)));
    return;
  }

  std::string keyword = k.w[0] + " " + k.w[1] + " " + k.w[2];
  keyword.resize(80, ' ');
  // Code 0 makes thermop look the keyword up. An error there, such as an unknown keyword or a
  // refused value, becomes handled false and leaves ierr unchanged.
  if (pass_on(keyword, 0) != 0) handled = tx::kFalse;
}

}  // namespace qrorb::thermo

extern "C" QRORB_API void KAV_THERMCFG(const char* model, qr_logical* handled, const char* statement,
                                       const qr_int* stmt_len, const qr_int* line, const qr_int*, const qr_int*,
                                       const qr_int* vfirst, const qr_int* vlast, const char* word1,
                                       const char* word2, const char* word3, qr_int* thermo_opt, qr_int* first_dist,
                                       qr_int* last_dist, char* kfile, const qr_int*, const qr_int* message_unit,
                                       qr_int* ierr, qr_len model_len, qr_len statement_len, qr_len word1_len,
                                       qr_len word2_len, qr_len word3_len, qr_len kfile_len) {
  namespace tx = qrorb::text;
  std::string_view stmt = tx::field(statement, statement_len);
  // The given length can only shorten the field: 25 for a field of 80 keeps 25 characters, while a
  // negative or larger length keeps the whole field.
  if (*stmt_len >= 0 && static_cast<std::size_t>(*stmt_len) < stmt.size())
    stmt = stmt.substr(0, static_cast<std::size_t>(*stmt_len));
  const std::string_view kw[3] = {tx::field(word1, word1_len), tx::field(word2, word2_len),
                                  tx::field(word3, word3_len)};
  std::int64_t h = 0;
  qrorb::thermo::thermcfg(tx::field(model, model_len), h, stmt, *line, *vfirst, *vlast, kw, thermo_opt, *first_dist,
                          *last_dist, kfile, kfile_len, *message_unit, *ierr);
  *handled = h;
}
