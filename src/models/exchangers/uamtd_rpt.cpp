// The UA exchanger's report: the temperatures, approaches, mean difference, U, area and duty of
// the mean-temperature-difference methods (with the kettle-bundle block's part), or the radiant
// section's temperatures, factors and duties.
#include <array>
#include <string>

#include "framework/fixed_format.h"
#include "framework/saved_state.h"
#include "models/common/report_line.h"
#include "models/exchangers/uamtd_rows.h"
#include "qrorb/amax.h"
#include "qrorb/option_words.h"
#include "qrorb/uamtd.h"
#include "qrorb/units.h"
#include "qrorb_common/text_field.h"

namespace {

using qrorb::streams::ReportLine;
using Int = std::int64_t;

// Display names of the internal units, looked up once: those of temperature, heat-transfer
// coefficient, area and duty are printed.
struct UamtdUnitNames {
  std::string temp, coefficient, area, duty;
  // Kept with the names so that the call that made the look-up can add the failures to its own
  // error count.
  Int errors = 0;
};

// Asks for the display name of ten units and keeps the four that the report prints. Failures add
// up over the whole loop instead of ending it.
UamtdUnitNames look_up() {
  // The order matters: the names are picked out below by index, 2 for temperature, 6 for duty, 7
  // for the coefficient and 8 for area. An entry inserted ahead of these would put wrong units on
  // the report without any error.
  static constexpr std::array<std::string_view, 10> kNames{"LB/H",        "LBMOL/H",   "F",        "PSIA",
                                                           "M BTU/LBMOL", "FT3/LBMOL", "MM BTU/H", "BTU/H FT2 R",
                                                           "FT2",         "FT"};
  std::array<std::string, 10> shown;
  UamtdUnitNames u;
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    char text[16];
    Int unit = 0;
    KAV_EUCDEF(kNames[i].data(), text, &unit, &u.errors, static_cast<qr_len>(kNames[i].size()), sizeof text);
    // The buffer is read as a fixed-length field and its trailing blanks are cut, so that the
    // names can be joined to other text.
    shown[i] = std::string(qrorb::text::rtrim(qrorb::text::field(text, sizeof text)));
  }
  u.temp = shown[2];
  u.duty = shown[6];
  u.coefficient = shown[7];
  u.area = shown[8];
  return u;
}

std::string sci(double v) { return qrorb::fmt::sci(v, 12, 5); }

// Prints one labelled value per line. Positions count from 1, as in the rows, so pos 7 reads x[6].
// The two columns are set by the caller because the two reports have labels of different length.
struct Printer {
  Int unit;
  const double* x;
  int unit_col, value_col;
  void value(std::string_view label, std::string_view unit_text, Int pos) const {
    ReportLine(unit).text(2, label).text(unit_col, unit_text).text(value_col, sci(x[pos - 1])).write();
  }
  void blank() const { ReportLine(unit).write(); }
};

// Prints the variables of the mean-difference layout. FT and FT x U sit at positions 9 and 10 when
// the option is on, which moves the area from 9 to 11 and the duty from 10 to 12, hence the steps
// of 2 * k.
void mtd_report(const Printer& p, const UamtdUnitNames& n, bool ft) {
  const std::string deg = "deg " + n.temp;
  const Int k = ft ? 1 : 0;
  p.blank();
  ReportLine(p.unit).text(33, "Hot in").text(45, "Hot out").text(57, "Cold in").text(69, "Cold out").write();
  const std::string dashes(10, '-');
  ReportLine(p.unit).text(32, dashes).text(44, dashes).text(56, dashes).text(68, dashes).write();
  ReportLine temps(p.unit);
  temps.text(2, "Temperature    ").text(17, deg);
  // The inlet and outlet temperatures are the first four variables, in the order of the headings;
  // their fields start at columns 31, 43, 55 and 67.
  for (Int i = 0; i < 4; ++i) temps.text(static_cast<int>(31 + 12 * i), sci(p.x[i]));
  temps.write();
  p.blank();
  p.blank();
  p.value("Left appr temp ", deg, 5);
  p.value("Right appr temp", deg, 6);
  p.value("LMTD           ", deg, 7);
  p.value("U      ", n.coefficient, 8);
  if (ft) {
    p.value("FT     ", "", 9);
    p.value("FT * U ", n.coefficient, 10);
  }
  p.value("Area ", n.area, 9 + 2 * k);
  p.value("Duty ", n.duty, 10 + 2 * k);
}

// Prints the radiant layout, grouped by subject and not in order of position. The squared and
// fourth-power temperatures at 4, 5, 14 and 15 are left out, being only steps towards the radiant
// duty.
void radiant_report(const Printer& p, const UamtdUnitNames& n, bool ft) {
  const std::string deg = "deg " + n.temp;
  const Int k = ft ? 1 : 0;
  p.blank();
  p.blank();
  p.value("Bridgewall Temp       ", deg, 1);
  p.value("Bridgewall Temp Offset", deg, 2);
  p.blank();
  p.value("Effective flue gas temp", deg, 3);
  p.blank();
  p.value("Process Inlet Temp  ", deg, 6);
  p.value("Process Outlet Temp ", deg, 7);
  p.blank();
  p.value("Avg Process Temp     ", deg, 10);
  p.value("Wt Avg Process Temp  ", deg, 11);
  p.blank();
  p.value("Process Inlet Temp Weight  ", "", 8);
  p.value("Process Outlet Temp Weight ", "", 9);
  p.blank();
  p.value("Tube surface temp     ", deg, 12);
  p.value("Tube front face temp  ", deg, 13);
  p.blank();
  p.value("Tube wall delta temp factor", "", 16);
  // The offset, when present, takes position 17 and pushes everything from the maldistribution
  // factor on up by one: the total duty moves from 25 to 26. Without it, 17 is the maldistribution
  // factor itself.
  p.value("Peripheral maldistribution factor", "", 17 + k);
  if (ft) p.value("Tube wall delta temp offset", deg, 17);
  p.blank();
  p.value("Radiant exchange factor ", "", 18 + k);
  p.value("Cold plane effectiveness", "", 19 + k);
  p.value("Cold plane area         ", n.area, 20 + k);
  p.blank();
  p.value("Convective U            ", n.coefficient, 21 + k);
  p.value("Tube surface area       ", n.area, 22 + k);
  p.blank();
  p.value("Radiant duty    ", n.duty, 23 + k);
  p.value("Convective duty ", n.duty, 24 + k);
  p.value("Total duty      ", n.duty, 25 + k);
}

}  // namespace

extern "C" QRORB_API void KAV_UAMTDRPT(const char* model, const char* descr, const double* x, const qr_int* method,
                                       const char* rptfmt, const qr_int* max_area, const qr_int* orientation,
                                       const qr_int* nbundles, const qr_int* gen_opt, const qr_int* unused1,
                                       const qr_int* rpt_unit, const qr_int* unused2, qr_int* ierr, qr_len model_len,
                                       qr_len descr_len, qr_len rptfmt_len) {
  namespace uamtd = qrorb::exchangers::uamtd;
  // The names outlive the call, so later reports reuse them without another look-up.
  static qrorb::saved::Saved<UamtdUnitNames> saved;
  bool looked_up = false;
  const UamtdUnitNames& names = saved.get([&] {
    looked_up = true;
    return look_up();
  });
  // Only the call that made the look-up adds its failures; otherwise each later report would count
  // the same ones again.
  if (looked_up) *ierr += names.errors;
  // Tested after the look-up, so unit errors are counted even when no report is wanted. Only the
  // first four characters decide.
  if (qrorb::text::field(rptfmt, rptfmt_len).substr(0, 4) == "NONE") return;

  const Int unit = *rpt_unit;
  qrorb::streams::report_heading(unit, "UAMTD", qrorb::text::field(model, model_len),
                                 qrorb::text::field(descr, descr_len));
  const bool ft = gen_opt[GEN_OPT_CLIPPED] == 1;
  if (*method == uamtd::kRadiant) {
    // The radiant labels run to 27 characters where a unit follows, from column 2 to 28, so units
    // start at 31 here instead of 19.
    radiant_report(Printer{unit, x, 31, 43}, names, ft);
    return;
  }
  mtd_report(Printer{unit, x, 19, 31}, names, ft);
  // The radiant case has already returned, so this test and the bundle count together match the
  // conditions under which the rows include the block.
  if (*max_area != 1) return;
  const Int s = uamtd::block_start(ft), n = *nbundles;
  if (!qrorb::exchangers::amax::valid_count(n)) return;
  // The block's start counts from 1: it is 11 without FT and 13 with it, so b points at x[10] or
  // x[12].
  const double* b = x + (s - 1);
  // Eight scalars come first, then n levels, n covered heights and the biases, the same layout the
  // rows read. With two bundles and no FT these three groups start at positions 19, 21 and 23.
  KAV_AMAXRPT(rptfmt, orientation, nbundles, b, b + 1, b + 2, b + 3, b + 4, b + 5, b + 6, b + 7, b + 8, b + 8 + n,
              b + 8 + 2 * n, unused1, rpt_unit, unused2, ierr, unused2, rptfmt_len);
}
