// The UA exchanger's configuration reader: its four keywords, then the kettle-bundle block's,
// then the common ones (no thermodynamic keywords); the unit factors and the sizes.
#include <string>

#include "framework/box.h"
#include "framework/saved_state.h"
#include "models/common/config_reader.h"
#include "models/exchangers/uamtd_rows.h"
#include "qrorb/amax.h"
#include "qrorb/framework.h"
#include "qrorb/option_words.h"
#include "qrorb/uamtd.h"
#include "qrorb/units.h"

using namespace qrorb;
using namespace qrorb::streams;

namespace {

struct Units {
  qr_int duty = 0, coefficient = 0, area = 0, temp = 0, watt = 0, m2 = 0;
};

// The first four go through internal_unit, the last two straight to KAV_EUCINDEX, whose final
// argument is the length of the unit name (1 for "W", 2 for "M2").
void find_units(Units& u, qr_int& ierr) {
  u.duty = internal_unit("MM BTU/H", ierr);
  u.coefficient = internal_unit("BTU/H FT2 R", ierr);
  u.area = internal_unit("FT2", ierr);
  u.temp = internal_unit("R", ierr);
  KAV_EUCINDEX("W", &u.watt, &ierr, 1);
  KAV_EUCINDEX("M2", &u.m2, &ierr, 2);
}

// The first four characters of the left-trimmed, upper-cased value.
std::string head(const Statement& s) { return s.upper_value().substr(0, 4); }

// The method words of the LMTD METHOD and HEAT TRANSFER METHOD statements; 0 for none.
qr_int method_code(const std::string& v) {
  // Callers pass the result of head, so "RIGOROUS LMTD" arrives as "RIGO" and gives 1; later
  // characters are not compared.
  if (v == "APPR") return -1;
  if (v == "RIGO") return 1;
  if (v == "RADI") return exchangers::uamtd::kRadiant;
  return 0;
}

void method_box(ConfigReader& r, const Statement& s, std::string_view what) {
  r.reading_box({"  Invalid " + std::string(what) + " specified on line " + s.line6(), "  in field " + s.quoted(), "",
                 "  Valid methods are RIGOROUS LMTD,     ", "                    APPROXIMATE LMTD,  ",
                 "                    RADIANT "});
}

// The sizes of the rows without the kettle-bundle block.
void own_sizes(qr_int method, bool ft, qr_int* nvar, qr_int* neq, qr_int* nnz) {
  // With ft set, either branch gains one degree of freedom: radiant goes from 25 - 12 = 13 to 26 -
  // 12 = 14, the others from 10 - 4 = 6 to 12 - 5 = 7.
  if (method == exchangers::uamtd::kRadiant) {
    *nvar = ft ? 26 : 25;
    *neq = 12;
    *nnz = ft ? 40 : 39;
  } else {
    *nvar = ft ? 12 : 10;
    *neq = ft ? 5 : 4;
    *nnz = ft ? 18 : 15;
  }
}

}  // namespace

// Defaults are written first, the statements then overwrite them, and the sizes come last because
// they depend on the method and options read. The unit indices live in a static that first_call
// manages with find_units. A failed unit lookup returns before the defaults are set; a failed open
// returns after them, but with the factors and sizes unwritten.
extern "C" QRORB_API void KAV_UAMTDCFG(const char* dir, const char* model, char* descr, qr_int* flow, qr_int* method,
                                       char* rptfmt, double* dfac, double* efac, qr_int* gen_opt, const qr_int* nopt,
                                       qr_int* max_area, qr_int* source, qr_int* area_method, qr_int* orientation,
                                       qr_int* nbundles, qr_int* nvar, qr_int* neq, qr_int* nnz, const qr_int* unused,
                                       const qr_int* msg_unit, qr_int* ierr, qr_len dir_len, qr_len model_len,
                                       qr_len descr_len, qr_len rptfmt_len) {
  qr_int& err = *ierr;
  err = 0;
  static saved::Saved<Units> kept;
  Units u;
  if (!first_call(kept, err, find_units, u)) return;

  *flow = 1;
  *method = 1;
  KAV_GENINIT(descr, rptfmt, gen_opt, nopt, descr_len, rptfmt_len);
  KAV_AMAXINIT(max_area, area_method, source, orientation, nbundles);
  ConfigReader r(model, model_len, *msg_unit, err);
  if (!r.open(dir, dir_len, 4)) return;

  Statement s;
  while (r.next(s)) {
    // A wrong model type is reported but does not stop the loop, so later statements are still
    // checked.
    if (s.is("MODE", "TYPE", "")) {
      const std::string v = s.upper_value();
      if (v.substr(0, 4) != "UAMT")
        r.reading_box(
            {"  The model type is specified as " + box::quoted(v) + " ", "  but a UAMTD model was called."});
    } else if (s.is("FLOW", "", "")) {
      const std::string v = head(s);
      if (v == "COUN") {
        *flow = 1;
      } else if (v == "COCU") {
        *flow = 2;
      } else {
        r.reading_box({"  Invalid FLOW direction specified on line " + s.line6(), "  in field " + s.quoted(), "",
                       "  Valid flows are COUNTERCURRENT and COCURRENT."});
      }
    } else if (s.is("LMTD", "METH", "") || s.is("HEAT", "TRAN", "METH")) {
      // An unknown method leaves *method as it was, which is rigorous (1) unless an earlier
      // statement changed it.
      if (const qr_int code = method_code(head(s)); code != 0)
        *method = code;
      else
        method_box(r, s, s.word(1) == "LMTD" ? "LMTD METHOD" : "HEAT TRANSFER METHOD");
    } else {
      // Keywords not matched above go to the kettle-bundle reader first, and to the common reader
      // only if that one leaves them unhandled.
      const qr_int name_len = r.name_length();
      qr_logical handled = 0;
      KAV_AMAXCFG(model, &name_len, &handled, s.text, &s.textlen, &s.line, &s.kfirst, &s.kend, &s.vfirst, &s.vlast,
                  s.words, max_area, source, orientation, nbundles, area_method, unused, msg_unit, ierr, model_len,
                  Statement::kTextLen, 4);
      // Only the low bit of the logical is tested. The keyword is reported as invalid once both
      // readers have declined it.
      if ((handled & 1) == 0 && !r.common(s, descr, descr_len, rptfmt, rptfmt_len, gen_opt, unused))
        r.invalid_keyword(s);
    }
  }
  r.close();

  *dfac = factor({u.duty, u.coefficient, u.area, u.temp}, {0, 1, 1, 1}, unused, *msg_unit, err);
  *efac = factor({u.duty, u.watt, u.m2, u.area}, {0, 1, -1, 1}, unused, *msg_unit, err);
  // own_sizes assigns the three sizes outright, so it has to run before KAV_AMAXNMZ, which
  // receives the same three pointers. The radiant method skips that call even when *max_area is 1.
  own_sizes(*method, gen_opt[GEN_OPT_CLIPPED] == 1, nvar, neq, nnz);
  if (*method != exchangers::uamtd::kRadiant && *max_area == 1) KAV_AMAXNMZ(nbundles, nvar, neq, nnz);
}
