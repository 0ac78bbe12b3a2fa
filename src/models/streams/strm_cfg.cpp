// The stream specification model's configuration reader: its keyword table over the shared
// reader, the stream values of the value statements, the unit factors and the instance's sizes.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "framework/box.h"
#include "models/common/config_reader.h"
#include "models/streams/strm_checks.h"
#include "models/streams/strm_composition.h"
#include "qrorb/components.h"
#include "qrorb/framework.h"
#include "qrorb/kavlink.h"
#include "qrorb/startup.h"
#include "qrorb/strm.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"

namespace qrorb::streams::strm {
namespace {

constexpr double kNotGiven = -9999.0;

std::string strm_trimmed(std::string t) {
  const auto a = t.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  const auto b = t.find_last_not_of(' ');
  return t.substr(a, b - a + 1);
}

std::string upper(std::string t) {
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return t;
}

// A unit text of a value statement or of COMPOSITION UNITS: trimmed, lower-cased with its first
// letter upper-cased, and a leading "STD " (standard volume) taken off.
struct UnitText {
  std::string text;
  bool standard = false;
};

UnitText unit_text(const std::string& raw) {
  UnitText u;
  std::string t = strm_trimmed(raw);
  for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!t.empty()) t[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
  if (t.size() > 4 && upper(t.substr(0, 4)) == "STD ") {
    u.standard = true;
    t = strm_trimmed(t.substr(4));
  }
  u.text = t;
  return u;
}

// The registry's unit of that name; false when there is none.
bool find_unit(const std::string& name, qr_int& unit) {
  qr_int err = 0;
  unit = 0;
  if (name.empty()) return false;
  KAV_EUCINDEX(name.data(), &unit, &err, static_cast<qr_len>(name.size()));
  return err == 0 && unit > 0;
}

qr_int class_of(qr_int unit) {
  qr_int cls = 0, err = 0;
  KAV_EUCCLASS(&unit, &cls, &err);
  return err == 0 ? cls : 0;
}

// The composition-unit code of a unit text (0 when it is none), the flow unit behind codes 9 to
// 12 and the text the unit is shown as.
struct CompositionUnit {
  qr_int code = 0, unit = 0;
  std::string shown;
};

CompositionUnit composition_unit(const std::string& raw, const ModelUnits& m) {
  static const char* const kWords[8] = {"Mfrac", "Molpct", "Wfrac", "Wtpct", "Vfrac", "Volpct", "Svfrac", "Stdvpct"};
  const UnitText t = unit_text(raw);
  CompositionUnit c;
  if (!find_unit(t.text, c.unit)) {
    c.unit = 0;
    for (qr_int i = 0; i < 8; ++i)
      if (upper(t.text) == upper(kWords[i])) c.code = i + 1, c.shown = kWords[i];
    return c;
  }
  const qr_int cls = class_of(c.unit);
  if (cls == m.mole_class)
    c.code = 9;
  else if (cls == m.mass_class)
    c.code = 10;
  else if (cls == m.volume_class)
    c.code = t.standard ? 12 : 11;
  char name[16];
  qr_int err = 0;
  std::memset(name, ' ', sizeof name);
  KAV_EUCUNIT(&c.unit, name, &err, sizeof name);
  c.shown = strm_trimmed(std::string(name, sizeof name));
  return c;
}

// The unit text between the parentheses of a value statement's keyword.
std::string paren_unit(const Statement& s, qr_int& ierr) {
  char unit[16];
  const qr_int item = 1;
  std::memset(unit, ' ', sizeof unit);
  KAV_RDPAREN(s.text, &s.line, &s.pfirst, &s.plast, unit, &item, &ierr, Statement::kTextLen, sizeof unit);
  return strm_trimmed(std::string(unit, sizeof unit));
}

double strm_number(const Statement& s) {
  const std::string v = s.value();
  return KAV_ATOD(v.data(), static_cast<qr_len>(v.size()));
}

double strm_convert(qr_int from, qr_int to, double value, qr_int& ierr) {
  double out = value;
  KAV_EUCX(&from, &to, &value, &out, &ierr);
  return out;
}

void text_into(char* field, qr_len len, const std::string& value) {
  if (len < 1) return;
  std::memset(field, ' ', static_cast<std::size_t>(len));
  std::memcpy(field, value.data(), std::min<std::size_t>(value.size(), static_cast<std::size_t>(len)));
}

// The lines of the option and unit boxes that follow the message.
std::vector<std::string> field_box(const std::string& message, const Statement& s, const std::string& advice) {
  return {message + s.line6(), "  in field " + s.quoted() + ".", advice};
}
std::vector<std::string> composition_units_box(const Statement& s) {
  return {"  Invalid COMPOSITION UNITS specified on line " + s.line6(),
          "  in field " + s.quoted() + ".",
          "",
          "  Valid units are WTPCT, WFRAC, VOLPCT, VFRAC,",
          "                  MOLPCT and MFRAC, or",
          "                  MOLE, MASS or VOLUME FLOW units"};
}
const char* const kUnitsAdvice = "  Check the KAV manual for valid units.";
const char* const kYesNoAdvice = "  Valid options are YES or NO.";

}  // namespace
}  // namespace qrorb::streams::strm

using namespace qrorb;
using namespace qrorb::streams;
using namespace qrorb::streams::strm;

extern "C" QRORB_API void KAV_STRMCFG(
    const char* cfgpath, const char* model, char* descr, char* cnames, qr_int* ncomp, qr_int* ids,
    const qr_int* ldc_in, const qr_int* ntopt, qr_int* thermo_opt, qr_int* phase, qr_int* nfw, qr_logical* wsolflg,
    qr_logical* extflash, qr_int* compunit, char* comptext, qr_int* massunit, qr_int* volunit, double* massfac,
    double* volfac, double* compfac, char* kvlfile, char* rptfmt, qr_int* gen_opt, const qr_int* nopt,
    qr_int* passthru, qr_int* normalize, double* cmw, double* csg, double* clmv, qr_int* nvar, qr_int* neq,
    qr_int* nnz, qr_int* flowbasis, double* flowval, double* tempval, double* presval, double* compval,
    const qr_int* extra, const qr_int* msgunit, qr_int* ierr, qr_len cfgpath_len, qr_len model_len, qr_len descr_len,
    qr_len cnames_len, qr_len comptext_len, qr_len kvlfile_len, qr_len rptfmt_len) {
  qr_int& err = *ierr;
  const qr_int ldc = std::max<qr_int>(*ldc_in, 0);

  // Initial values.
  err = 0;
  *ncomp = 0;
  std::fill(ids, ids + ldc, 0);
  *phase = 0;
  std::fill(thermo_opt, thermo_opt + std::max<qr_int>(*ntopt, 0), -1);
  *nfw = 0;
  text_into(kvlfile, kvlfile_len, "");
  *compunit = 4;
  text_into(comptext, comptext_len, "Wtpct");
  *wsolflg = 0;
  *extflash = -1;
  *massunit = 0;
  *volunit = 0;
  *passthru = 0;
  *normalize = 0;
  KAV_GENINIT(descr, rptfmt, gen_opt, nopt, descr_len, rptfmt_len);

  // The first call's start-up and the model's units.
  ModelUnits u;
  if (!strm_units(err, u)) return;

  // No stream values yet.
  *flowbasis = 0;
  *flowval = *tempval = *presval = kNotGiven;
  if (ldc > 0) compval[0] = kNotGiven;

  // The file.
  ConfigReader r(model, model_len, *msgunit, err);
  if (!r.open(cfgpath, cfgpath_len, 3)) return;

  // The statements.
  qr_int first_dist = 0, last_dist = 0;
  qr_int comp_unit = 0;                        // the flow unit of COMPOSITION UNITS (codes 9 to 12)
  CompositionUnit values_unit{1, 0, "Mfrac"};  // the unit of the COMPOSITION values
  std::string values_field, values_line;       // the COMPOSITION statement, for its zero-sum box
  Statement s;
  while (r.next(s)) {
    if (s.is("MODE", "TYPE", "")) {
      const std::string v = s.upper_value();
      if (v.substr(0, 4) != "STRE")
        r.reading_box(
            {"  The model type is specified as " + box::quoted(v) + " ", "  but a STREAM model was called."});
    } else if (s.is("COMP", "UNIT", "")) {
      const CompositionUnit c = composition_unit(s.value(), u);
      if (c.code == 0) {
        r.reading_box(composition_units_box(s));
      } else {
        *compunit = c.code;
        comp_unit = c.unit;
        text_into(comptext, comptext_len, c.shown);
      }
    } else if (s.is("MASS", "FLOW", "UNIT")) {
      qr_int unit = 0;
      if (find_unit(strm_trimmed(s.value()), unit) && class_of(unit) == u.mass_class)
        *massunit = unit;
      else
        r.reading_box(field_box("  Invalid MASS FLOW UNITS specified on line ", s, kUnitsAdvice));
    } else if (s.is("VOLU", "FLOW", "UNIT")) {
      qr_int unit = 0;
      if (find_unit(strm_trimmed(s.value()), unit) && class_of(unit) == u.volume_class)
        *volunit = unit;
      else
        r.reading_box(field_box("  Invalid VOLUME FLOW UNITS specified on line ", s, kUnitsAdvice));
    } else if (s.is("PASS", "THRU", "STRE")) {
      const int yn = ConfigReader::yes_no(s);
      if (yn < 0)
        r.reading_box(field_box("  Invalid PASS THRU STREAM option on line ", s, kYesNoAdvice));
      else
        *passthru = yn;
    } else if (s.is("NORM", "INLE", "STRE")) {
      const int yn = ConfigReader::yes_no(s);
      if (yn < 0)
        r.reading_box(field_box("  Invalid NORMALIZE INLET STREAM option on line ", s, kYesNoAdvice));
      else
        *normalize = yn;
    } else if (s.is("OUTL", "PHAS", "") || s.is("PHAS", "", "")) {
      const std::string v = s.value();
      qr_int perr = 0;
      KAV_GETPHASE(v.data(), phase, &perr, static_cast<qr_len>(v.size()));
      if (perr != 0)
        r.reading_box(
            field_box("  Invalid PHASE specification on line ", s, "  Check the KAV manual for valid options."));
    } else if (r.flash_options(s, nfw, extflash)) {
    } else if (s.is("STRE", "COMP", "")) {
      *ncomp = r.names(s, cnames, cnames_len, ldc, ids, 2);
    } else if (s.is("FLOW", "RATE", "")) {
      const std::string paren = paren_unit(s, err);
      if (paren.empty()) {
        *flowbasis = u.mole;
      } else {
        const UnitText t = unit_text(paren);
        qr_int unit = 0;
        const bool found = find_unit(t.text, unit);
        const qr_int cls = found ? class_of(unit) : 0;
        if (!found || (cls != u.mole_class && cls != u.mass_class && cls != u.volume_class))
          r.reading_box(field_box("  Invalid flow rate units on line ", s, kUnitsAdvice));
        *flowbasis = t.standard ? -unit : unit;
      }
      *flowval = strm_number(s);
    } else if (s.is("TEMP", "", "") || s.is("PRES", "", "")) {
      const bool temperature = s.word(1) == "TEMP";
      const qr_int model_unit = temperature ? u.temp : u.pres;
      const std::string paren = paren_unit(s, err);
      qr_int unit = model_unit;
      const bool found = paren.empty() || find_unit(unit_text(paren).text, unit);
      if (!found || class_of(unit) != (temperature ? u.temp_class : u.pres_class))
        r.reading_box(
            field_box(temperature ? "  Invalid temperature units on line " : "  Invalid pressure units on line ", s,
                      kUnitsAdvice));
      if (found) *(temperature ? tempval : presval) = strm_convert(unit, model_unit, strm_number(s), err);
    } else if (s.is("COMP", "", "")) {
      const std::string paren = paren_unit(s, err);
      values_unit = paren.empty() ? CompositionUnit{1, 0, "Mfrac"} : composition_unit(paren, u);
      if (values_unit.code == 0) r.reading_box(composition_units_box(s));
      values_field = s.quoted();
      values_line = s.line6();
      // The values, over continuation lines; the list is read past even after a bad unit.
      std::fill(compval, compval + ldc, 0.0);
      qr_int count = 0, unit = r.unit();
      KAV_READDBLE(&unit, s.text, &s.textlen, &r.line(), &s.vfirst, &s.vlast, compval, &count, &ldc, &err,
                   Statement::kTextLen);
    } else if (!r.common(s, descr, descr_len, rptfmt, rptfmt_len, gen_opt, extra) &&
               !r.thermo(s, thermo_opt, first_dist, last_dist, kvlfile, kvlfile_len, extra)) {
      r.invalid_keyword(s);
    }
  }
  // Close, then the checks after the statements: components, the property options, the flow
  // units and the factors.
  r.close();
  const qr_int n = std::clamp<qr_int>(*ncomp, 0, ldc);
  finish_stream(r, model, model_len,
                StreamStatements{cnames, cnames_len, ncomp, ids, ldc, thermo_opt, phase, nfw, first_dist, last_dist,
                                 wsolflg, *compunit, comp_unit, massunit, volunit, massfac, volfac, compfac},
                u, extra, *msgunit, err);

  // The flow rate into the model's unit of its basis.
  if (*flowbasis != 0) {
    const bool standard = *flowbasis < 0;
    const qr_int unit = std::abs(*flowbasis);
    const qr_int cls = class_of(unit);
    *flowbasis = unit;
    if (cls == u.mole_class) {
      *flowval = strm_convert(unit, u.mole, *flowval, err);
      *flowbasis = 1;
    } else if (cls == u.mass_class) {
      *flowval = strm_convert(unit, *massunit, *flowval, err);
      *flowbasis = 2;
    } else if (cls == u.volume_class) {
      *flowval = strm_convert(unit, *volunit, *flowval, err);
      *flowbasis = standard ? 4 : 3;
    }
  }

  // Component data.
  KAV_COMPMW(&n, ids, cmw, &err);
  KAV_COMPSPGR(&n, ids, csg, &err);
  KAV_COMPLMV(&n, ids, clmv, &err);

  // A complete set of stream values whose composition sums to zero (or beyond the largest real)
  // has no normalised form: a box instead of a division.
  const bool complete_set = *tempval != kNotGiven && *presval != kNotGiven && ldc > 0 && compval[0] != kNotGiven;
  const double abs_sum = complete_set ? composition_abs_sum(n, compval) : 1.0;
  if (!(abs_sum > 0.0 && std::isfinite(abs_sum)))
    r.reading_box({"  Invalid COMPOSITION values on line " + values_line, "  in field " + values_field + ".",
                   "  Their sum must be finite and non-zero."});

  // Sizes, only without errors; the sizes read a solid count after the component count.
  if (err != 0) return;
  const qr_int one = 1, zero = 0, counts[2] = {*ncomp, 0};
  KAV_STRMNMZ(&one, &zero, counts, ids, thermo_opt, phase, nfw, &zero, &zero, gen_opt, passthru, normalize, &zero,
              compunit, nvar, neq, nnz);

  // The stream values count only as a complete set.
  if (!complete_set) {
    *flowbasis = 0;
    *flowval = *tempval = *presval = kNotGiven;
    if (ldc > 0) compval[0] = kNotGiven;
    return;
  }
  // Normalised values, the flow they give when no FLOW RATE was read, and the
  // composition on a mole basis.
  const double total = abs_sum;
  for (qr_int j = 0; j < n; ++j) compval[j] /= total;
  if (*flowbasis == 0) {
    const qr_int code = values_unit.code;
    *flowbasis = flow_basis_of(code);
    *flowval = total;
    if (code == 9) *flowval = strm_convert(values_unit.unit, u.mole, total, err);
    if (code == 10) *flowval = strm_convert(values_unit.unit, *massunit, total, err);
    if (code == 11 || code == 12) *flowval = strm_convert(values_unit.unit, *volunit, total, err);
  }
  to_mole_basis(values_unit.code, n, cmw, csg, clmv, compval);
}
