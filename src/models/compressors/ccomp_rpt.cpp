// KAV_CCOMPRPT: the centrifugal compressor's report. Fills the stage start list, then prints the
// heading, the speed and total brake power and, for the format "FULL", the stage table four
// stages to a group and the warnings of every stage outside a correlation's range. Values are
// read from X as they stand, in the normal layout without work values, and labelled with unit
// texts kept from call to call.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "framework/saved_state.h"
#include "models/common/report_line.h"
#include "models/compressors/ccomp_layout.h"
#include "qrorb/ccomp.h"
#include "qrorb/kavlink.h"
#include "qrorb/units.h"

namespace qrorb::compressors {
namespace {

using streams::ReportLine;

// Prints a compressor report from a solved or partly solved X without changing it. KAV_CCOMPRPT
// refreshes the kept unit texts, fills the stage start list and only then builds a Report, which
// borrows the caller's arrays and finds its values through that list. The start list therefore has
// to be complete, including the entry after the last stage, before a stage value is looked up. The
// format word decides how far the printing goes: "NONE" stops before the heading, "FULL" adds
// stage groups and warnings, and other words stop after the overall part.
constexpr int kScale = 1;  // the report's general fields print 1.23456E+05 out of the fixed range
constexpr int kValueColumn = 31, kUnitColumn = 20, kColumnStep = 12;

// The report's general number field, 12 columns: 5 significant digits in fixed notation and four
// blanks for 0.1 <= |x| < 100000, the exponent form otherwise, zero included (0.00000E+00).
std::string report_number(double v) {
  return v == 0.0 ? fmt::exponent(v, 12, 5, kScale) : fmt::general(v, 12, 5, kScale);
}

// The unit texts, 16 characters each, kept for the life of the library.
struct Texts {
  std::string mole, pres, head, speed, temp, vol, mass, power;
};
std::string sixteen() { return std::string(16, ' '); }

// The buffer is created at its full length and filled with blanks, because the callee writes into
// it through a pointer and a fixed length and cannot make it grow.
std::string internal_name(const char* unit, std::size_t length) {
  std::string shown(length, ' ');
  Int code = 0, err = 0;
  KAV_EUCDEF(unit, shown.data(), &code, &err, static_cast<qr_len>(std::strlen(unit)), static_cast<qr_len>(length));
  return shown;
}

// Only volume, mass, power, speed and head texts are replaced by each report call. The mole,
// pressure and temperature texts keep the names set here, and volume, mass and power can start
// blank because they are replaced before printing.
Texts& texts() {
  static saved::Saved<Texts> t;
  return t.get([] {
    Texts x;
    x.mole = internal_name("LBMOL/H", 16), x.pres = internal_name("PSIA", 16);
    x.head = internal_name("FT LBF/LBM", 16), x.speed = internal_name("RPM", 16);
    // Four characters of "deg " plus a name of 12 make up the common width of 16.
    x.temp = "deg " + internal_name("F", 12);
    x.vol = x.mass = x.power = sixteen();
    return x;
  });
}

// The length 16 is passed as a constant, so the text must already hold 16 characters; the initial
// record gives each text that size.
void replace(std::string& text, Int unit, Int* ierr) { KAV_EUCUNIT(&unit, text.data(), ierr, 16); }

// Trailing blanks are dropped because a fixed-length argument may be padded: "FULL    " matches
// "FULL", while "full" or " FULL" does not.
bool format_is(std::string_view format, std::string_view word) {
  while (!format.empty() && format.back() == ' ') format.remove_suffix(1);
  return format == word;
}

// Holds pointers and views only, so the caller's arrays must outlive it. The starts array has n +
// 1 entries, since the end of stage k is read as the start of stage k + 1.
struct Report {
  std::string_view model, descr;
  const Int *nc, *nsec;
  Int n;
  Int* starts;
  const double* x;
  const Int* spd_code;
  const double* base_speed;
  // Seven arrays with a low and high value for each stage, in this order: head speed, head volume,
  // efficiency speed, efficiency volume, surge speed, loss speed, loss volume. The tables in
  // warnings() index them by this order.
  const double* range[7];
  Int unit;

  // Positions count from 1, as in the start list; speed is position 1 and total brake power
  // position 2.
  double at(Int pos) const { return x[pos - 1]; }

  void overall(const Texts& t) const {
    ReportLine l(unit);
    box::line(unit, "");
    box::line(unit, "");
    l.text(2, "Overall Compressor").write();
    box::line(unit, std::string(31, '-'));
    box::line(unit, "");
    l.text(2, "Speed").text(21, t.speed).text(kValueColumn, report_number(at(1))).write();
    box::line(unit, "");
    l.text(2, "Total Brake Power").text(21, t.power).text(kValueColumn, report_number(at(2))).write();
  }

  // One printed line of the stage table. Values that lie behind the section data are addressed
  // back from the next stage's start, because their distance from the stage's own start changes
  // with the number of sections.
  struct Row {
    const char* label;
    const std::string* unit;  // null: no unit text
    int which;                // how the position follows from the stage's start S, next start E and NC
    Int offset;
  };
  enum { kFromStart, kBeforeNext, kMolecularWeight, kBlank };

  // For a stage starting at 3 with 3 components and 1 section the next start is 3 + 6 + 8 + 32 =
  // 49. The mass flow is then at 49 - 3 - 6 = 40 and the molecular weight at 3 + 3 + 25 = 31.
  // Blank rows must be filtered out before the call, since anything but the first two kinds falls
  // through to the molecular weight.
  Int position(const Row& r, Int k) const {
    const Int s = starts[k - 1], e = starts[k], ncs = components(nc[k - 1]);
    if (r.which == kFromStart) return s + r.offset;
    if (r.which == kBeforeNext) return e - ncs - r.offset;
    return s + ncs + 25;
  }

  // Six stages give the groups 1 to 4 and 5 to 6. The "Stage" headings and dashes are printed for
  // four columns even in a short group, while numbers and values appear only for stages that
  // exist.
  void group(const Texts& t, Int first) const {
    const Int last = std::min(first + 3, n);
    ReportLine l(unit);
    box::line(unit, "");
    box::line(unit, "");
    for (int g = 0; g < 4; ++g) l.text(34 + kColumnStep * g, "Stage");
    l.write();
    for (Int k = first; k <= last; ++k) l.integer(34 + kColumnStep * static_cast<int>(k - first), k, 3);
    l.write();
    for (int g = 0; g < 4; ++g) l.text(32 + kColumnStep * g, std::string(10, '-'));
    l.write();
    box::line(unit, "");
    // The multipliers are plain factors: blank unit text, as beside the molecular weight.
    static const std::string blanks = sixteen(), percent = "percent";
    // The table's order is the print order. A label starts in column 2 and its unit in column 20,
    // so a label with a unit has room for 18 characters.
    const Row rows[] = {
        {"Brake Power", &t.power, kFromStart, 0},
        {"Gas Power", &t.power, kFromStart, 1},
        {"Power Loss", &t.power, kFromStart, 3},
        {nullptr, nullptr, kBlank, 0},
        {"Mass Flow Rate", &t.mass, kBeforeNext, 6},
        {"Suction Volume", &t.vol, kFromStart, 7},
        {"Molar Flow Rate", &t.mole, kBeforeNext, 5},
        {"Molecular Weight", &blanks, kMolecularWeight, 0},
        {nullptr, nullptr, kBlank, 0},
        {"Surge Volume", &t.vol, kFromStart, 8},
        {"Surge Margin", &percent, kFromStart, 9},
        {nullptr, nullptr, kBlank, 0},
        {"Poly Head", &t.head, kFromStart, 10},
        {"Poly Head Exp", &t.head, kFromStart, 11},
        {"Poly Head Offset", &t.head, kFromStart, 12},
        {"Poly Head Mult", &blanks, kFromStart, 13},
        {nullptr, nullptr, kBlank, 0},
        {"Polytropic Eff", &percent, kFromStart, 14},
        {"Poly Eff Exp", &percent, kFromStart, 15},
        {"Poly Eff Offset", &percent, kFromStart, 16},
        {"Poly Eff Mult", &blanks, kFromStart, 17},
        {nullptr, nullptr, kBlank, 0},
        {"Suction Temp", &t.temp, kFromStart, 21},
        {"Discharge Temp", &t.temp, kBeforeNext, 4},
        {"Temperature Ratio", nullptr, kFromStart, 18},
        {nullptr, nullptr, kBlank, 0},
        {"Suction Pres", &t.pres, kFromStart, 22},
        {"Discharge Pres", &t.pres, kBeforeNext, 3},
        {"Compression Ratio", nullptr, kFromStart, 19},
    };
    for (const Row& r : rows) {
      if (r.which == kBlank) {
        box::line(unit, "");
        continue;
      }
      l.text(2, r.label);
      if (r.unit != nullptr) l.text(kUnitColumn, *r.unit);
      // The position is worked out again for each stage because component and section counts may
      // differ between neighbouring columns.
      for (Int k = first; k <= last; ++k)
        l.text(kValueColumn + kColumnStep * static_cast<int>(k - first), report_number(at(position(r, k))));
      l.write();
    }
    box::line(unit, "");
    box::line(unit, "");
  }

  // The limits themselves count as inside: with a range of 80 to 105, a value of 105 prints
  // nothing and 105.1 prints the warning. A NaN value also prints nothing, as both comparisons are
  // false.
  void warning(Int k, bool speed, const char* third, const double* pair, double value) const {
    if (!(value < pair[0] || value > pair[1])) return;
    ReportLine l(unit);
    l.text(2, "********************WARNING*********************").write();
    l.text(6, "For stage " + fmt::int_field(k, 4) +
                  (speed ? ", the speed is currently outside its" : ", the suction vol. is currently outside"))
        .write();
    l.text(6, third).write();
    l.text(6, "The correlated range is: " + report_number(pair[0]) + " to " + report_number(pair[1])).write();
    l.text(6, "The current value is :   " + report_number(value)).write();
  }

  void warnings() const {
    static const char* const kThird[7] = {"correlated range for the head correlation.",
                                          "its correlated range for the head correl.",
                                          "correlated range for the polytropic efficiency correl.",
                                          "its correlated range for the polytropic effic. correl.",
                                          "correlated range for the surge volume correl.",
                                          "correlated range for the power loss correl.",
                                          "its correlated range for the power loss correl."};
    // The ranges in the order compared: the four speed ranges, then the three volume ranges.
    static const int kOrder[7] = {0, 2, 4, 5, 1, 3, 6};
    for (Int k = 1; k <= n; ++k) {
      // With speed code 1 the ranges are in percent of the base speed: 9000 against a base of
      // 10000 is compared as 90. Other codes compare the speed as it stands.
      const double v = spd_code[k - 1] == 1 ? 100.0 * at(1) / base_speed[k - 1] : at(1);
      const double q = at(starts[k - 1] + 7);
      for (int r : kOrder) {
        const bool speed = r == 0 || r == 2 || r == 4 || r == 5;
        // Each stage owns two neighbouring entries, so the pair of stage 3 begins at element 4 of
        // its range array.
        warning(k, speed, kThird[r], range[r] + 2 * (k - 1), speed ? v : q);
      }
    }
  }
};

}  // namespace
}  // namespace qrorb::compressors

using namespace qrorb;
using namespace qrorb::compressors;

extern "C" QRORB_API void KAV_CCOMPRPT(
    const char* model, const char* descr, const qr_int* stg_nc, const qr_int* nstage, const qr_int* stg_nsec,
    const qr_int* vol_unit, const qr_int* mass_unit, const qr_int* power_unit, const qr_int* speed_unit,
    const qr_int* head_unit, qr_int* starts, const double* x, const qr_int* spd_code, const double* base_speed,
    const double* head_nrange, const double* head_qrange, const double* eff_nrange, const double* eff_qrange,
    const double* surge_nrange, const double* loss_nrange, const double* loss_qrange, const char* format,
    const void* /*unused*/, const qr_int* unit, qr_int* ierr, qr_len model_len, qr_len descr_len, qr_len format_len) {
  // This is a reference to the kept record, so texts replaced here are also the ones a later call
  // starts from.
  Texts& t = texts();
  replace(t.vol, *vol_unit, ierr);
  replace(t.mass, *mass_unit, ierr);
  replace(t.power, *power_unit, ierr);
  replace(t.speed, *speed_unit, ierr);
  replace(t.head, *head_unit, ierr);
  const Int n = *nstage;
  // Positions 1 and 2 belong to the whole compressor, so the first stage starts at 3.
  starts[0] = 3;
  // The loop writes starts[1] to starts[n], so the caller's array needs n + 1 entries. With 3
  // components and 2 sections a stage takes 6 + 16 + 32 = 54 positions and the next one starts at
  // 57.
  for (Int k = 1; k <= n; ++k)
    starts[k] = starts[k - 1] + 2 * components(stg_nc[k - 1]) + 8 * sections(stg_nsec[k - 1]) + 32;
  const std::string_view fmt_text(format, static_cast<std::size_t>(format_len > 0 ? format_len : 0));
  // Leaving here still gives the caller the start list and the updated unit texts.
  if (format_is(fmt_text, "NONE")) return;
  const std::string_view name(model, static_cast<std::size_t>(model_len > 0 ? model_len : 0));
  const qr_int dl = KAV_STRLENB(descr, nullptr, descr_len);
  streams::report_heading(*unit, "Compressor", name, std::string_view(descr, static_cast<std::size_t>(dl)));
  // The description stays empty because the heading has already been printed with it. The order of
  // the seven ranges must agree with kThird and kOrder.
  Report r{name,       {},
           stg_nc,     stg_nsec,
           n,          starts,
           x,          spd_code,
           base_speed, {head_nrange, head_qrange, eff_nrange, eff_qrange, surge_nrange, loss_nrange, loss_qrange},
           *unit};
  r.overall(t);
  if (!format_is(fmt_text, "FULL")) return;
  box::line(*unit, "");
  box::line(*unit, "");
  if (n < 1) return;
  // The step of 4 has to match the four columns laid out by group().
  for (Int first = 1; first <= n; first += 4) r.group(t, first);
  r.warnings();
}
