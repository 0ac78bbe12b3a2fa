// The component mapper's report (KAV_CMAPRPT): the inlet stream, the mapping (or skewing)
// summary, the outlet stream with the netting effects, and the calculated outlet component
// properties, each on its own page. Values as they stand in X at the positions KAV_CMAPIDX gives;
// words the instance's mode does not place are never read.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "models/common/report_line.h"
#include "models/components/cmap_internal.h"
#include "qrorb/components.h"
#include "qrorb/flash.h"
#include "qrorb/flashent.h"
#include "qrorb/inquiries.h"
#include "qrorb/kavlink.h"
#include "qrorb/option_words.h"
#include "qrorb/units.h"

namespace qrorb::components::cmap {
namespace {

using streams::ReportLine;

// The display names of the internal mass-flow, molar-flow, temperature, pressure, enthalpy,
// volume and duty units, taken on the first call.
struct Labels {
  std::string mass, mole, temp, pres, enth, mvol, duty;
};

const Labels& labels(qr_int& ierr) {
  static Labels l;
  static bool taken = false;
  if (taken) return l;
  // Set before the lookups, so they run once whatever they report: later calls return the names as
  // first taken and leave their ierr untouched.
  taken = true;
  // The two arrays run in parallel: the name found for names[i] goes to *into[i], so an insertion
  // or a reordering has to be made in both.
  const char* names[7] = {"LB/H", "LBMOL/H", "F", "PSIA", "M BTU/LBMOL", "FT3/LBMOL", "BTU/H"};
  std::string* into[7] = {&l.mass, &l.mole, &l.temp, &l.pres, &l.enth, &l.mvol, &l.duty};
  for (int i = 0; i < 7; ++i) {
    char name[16];
    // The buffer is blank-padded text without a terminator, its length passed beside it. Filling
    // it first lets trimmed() drop whatever the call does not write.
    std::memset(name, ' ', sizeof name);
    qr_int code = 0;
    KAV_EUCDEF(names[i], name, &code, &ierr, static_cast<qr_len>(std::strlen(names[i])), sizeof name);
    *into[i] = streams::trimmed(std::string_view(name, sizeof name));
  }
  return l;
}

// Twelve characters is also the pitch of the stream tables' value columns at 31, 43, 55 and 67, so
// a wider number would run into the next column.
std::string s12(double v) { return fmt::sci(v, 12, 5); }
std::string s10(double v) { return fmt::sci(v, 10, 3); }
std::string z12(double v) { return fmt::exponent(v, 12, 5); }
// n is the number of spaced characters in a title word, as 5 for "I N L E T"; 0 or less gives an
// empty string.
std::string pairs(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "- ";
  return s;
}
// Title underlines: groups of "- " separated by three blanks.
std::string underline(std::initializer_list<int> groups) {
  // A group already ends in a blank, so the three added here make a gap of four, the same as
  // between the words of the spaced titles. A gap goes only before the second and later groups.
  std::string s;
  for (int g : groups) s += (s.empty() ? "" : "   ") + pairs(g);
  return s;
}
// Blank text comes back as one blank, so the result is not empty even for an unnamed component or
// a missing description.
std::string shown(std::string_view s) {
  const std::string t = streams::trimmed(s);
  return t.empty() ? " " : t;
}

// What the page-writing code shares for one report. Only model and desc are owned; x, the two name
// tables and the labels are borrowed, so a Report must not outlive the call that builds it. The
// methods are const because they write to the unit and change nothing here.
struct Report {
  qr_int unit;
  std::string model, desc;
  const double* x;
  // Name tables of fixed-width entries, in_len and out_len characters each, one after another with
  // no separator.
  std::string_view in_abbr, out_abbr;
  qr_len in_len, out_len;
  const Labels& u;

  // Positions count from 1, so at(5) reads x[4]. A position of 0 or less means the variable is
  // absent and reads as 0.0, which lets the pages print optional flash values without a test.
  double at(qr_int pos) const { return pos >= 1 ? x[pos - 1] : 0.0; }
  // word and j both count from 1: X(6, 3) reads the position in CMAP_IDX[5] plus 2. The
  // absent-variable guard in at() covers j = 1 only, since a larger j lifts a position of 0 into
  // the valid range; a word with several entries must therefore be placed before it is read.
  double X(int word, qr_int j = 1) const { return at(CMAP_IDX[word - 1] + j - 1); }
  // With in_len 8, component 2 takes characters 8 to 15. i has to lie in 1 to the inlet count:
  // substr throws when the start is beyond the end of the table.
  std::string in(qr_int i) const { return shown(in_abbr.substr(static_cast<std::size_t>((i - 1) * in_len), static_cast<std::size_t>(in_len))); }
  std::string out(qr_int j) const { return shown(out_abbr.substr(static_cast<std::size_t>((j - 1) * out_len), static_cast<std::size_t>(out_len))); }
  void blank(int n = 1) const { streams::blank_lines(unit, n); }
  void heading() const {
    KAV_PAGE(&unit);
    blank();
    ReportLine(unit).text(2, "Component Mapper: " + model).write();
    ReportLine(unit).text(2, "Description: " + desc).write();
    blank();
  }
  void title(std::string_view t, std::string_view line) const {
    ReportLine(unit).text(2, t).write();
    ReportLine(unit).text(2, line).write();
    blank();
  }
  void row(std::string_view label, std::string_view unit_label, double v) const {
    ReportLine(unit).text(2, label).text(17, unit_label).text(31, s12(v)).write();
  }
  void composition_header() const {
    ReportLine(unit).text(8, "Composition").text(35, "Wtpct    Mole frac.   Mole Wt.   Sp.Gr.").write();
    ReportLine l(unit);
    l.text(2, std::string(25, '-')).text(32, std::string(10, '-')).text(44, std::string(10, '-'));
    l.text(56, std::string(10, '-')).text(67, std::string(8, '-')).write();
  }
  void composition_row(std::string_view name, double wt, double y, double mw, double sg) const {
    // The first three numbers are 11 wide and start one column left of their 10-wide rules, so the
    // right edges meet: 31 + 11 and 32 + 10 both end at column 41.
    ReportLine(unit).text(2, name).text(31, fmt::fixed(wt, 11, 3)).text(43, fmt::fixed(y, 11, 6))
        .text(55, fmt::fixed(mw, 11, 5)).text(67, fmt::fixed(sg, 8, 5)).write();
  }
  // Temperature and pressure rows, then the enthalpy and volume rows, from the stream's words.
  void state_rows(int t, int p, int h, int v, bool gap) const {
    row("Temperature", "deg " + u.temp, X(t));
    row("Pressure", u.pres, X(p));
    blank(gap ? 2 : 1);
    row("Molar Enthalpy", u.enth, X(h));
    row("Molar Volume", u.mvol, X(v));
    blank();
  }
  void table_titles(int outlet_column) const {
    ReportLine(unit).text(12, "INLET COMPONENT").text(outlet_column, "OUTLET COMPONENT").write();
    ReportLine(unit).text(12, std::string(15, '-')).text(outlet_column, std::string(16, '-')).write();
  }
};

// The flash-block positions the outlet table reads, by name; all 0 unless the outlet is flashed
// with two fluid phases.
struct FlashAt {
  // The zeros are what Report::at turns into 0.0. vfugc is the exception: it serves as the start
  // of an array, so its user tests it first.
  qr_int wfrac = 0, vmole = 0, vfugc = 0, lmole = 0, wmole = 0, wvp = 0, mvapf = 0;
};

}  // namespace
}  // namespace qrorb::components::cmap

using namespace qrorb;
using namespace qrorb::components::cmap;

// Writes the report straight through, page by page, with three early ends: format NONE writes
// nothing, a reordered instance stops after the mapping page, and a summary format or no property
// asked for stops after the outlet page. in_abbr and out_abbr are work space the caller provides,
// one entry per component; they are filled here before a page reads them. The row-start, target,
// source and split numbers all count from 1.
extern "C" QRORB_API void KAV_CMAPRPT(const char* model, const char* desc, const double* x, qr_int* thermo_opt,
                                      const qr_int* phase, const qr_int* nfw, const qr_int* ncin, const qr_int* ncout,
                                      const qr_int* in_ids, const qr_int* out_ids, const double* mw_in,
                                      const double* mw_out, const double* sg_in, const double* sg_out, char* in_abbr,
                                      char* out_abbr, const qr_int* cmap_opt, const qr_int* gen_opt,
                                      const qr_int* in_rows, const qr_int* targets, const qr_int* out_rows,
                                      const qr_int* sources, const qr_int* split_var, const char* atoms_all,
                                      const qr_int* nknot, const char* rptfmt, const qr_int* lunrpt, qr_int* ierr,
                                      qr_len model_len, qr_len desc_len, qr_len in_abbr_len, qr_len out_abbr_len,
                                      qr_len atoms_all_len, qr_len rptfmt_len) {
  const Labels& u = labels(*ierr);
  const std::string format = streams::trimmed(std::string_view(rptfmt, static_cast<std::size_t>(rptfmt_len)));
  if (format == "NONE") return;
  const bool reorder = cmap_opt[kMode] == kReorder;
  // A reordered instance has no knot positions; a count of 0 or less is no skewing.
  const qr_int knots = reorder ? 0 : std::max<qr_int>(*nknot, 0);
  {
    // CMAP_IDX is one shared table that Report::X reads, so this instance's positions are set
    // again before the first page. The arguments have to lead to the layout x was filled with, or
    // the reads would pick up other variables.
    qr_int next = 0;
    const qr_int one = 1, zero = 0, dist = 0;
    KAV_CMAPIDX(&next, &one, &zero, ncin, ncout, &zero, &zero, &one, gen_opt, thermo_opt, phase, nfw, &zero, &zero,
                cmap_opt, atoms_all, &dist, &knots, atoms_all_len);
  }
  const qr_int chem = 0;
  // Code 0 is printed as vapour and liquid, code -2 as two liquids. This flag governs the phase
  // columns and the FlashAt positions, while flashed only decides whether word 83 is read.
  const bool two_phase = *phase == 0 || *phase == -2;
  const bool flashed = KAV_ISFLASH(phase, nfw, &chem) != 0;
  FlashAt fa;
  if (two_phase) {
    // The second argument is the length of the name, 5 for WFRAC and 3 for WVP, so it has to
    // change with the name.
    fa.wfrac = KAV_FLASHENT_VIDX("WFRAC", 5), fa.vmole = KAV_FLASHENT_VIDX("VMOLE", 5);
    fa.vfugc = KAV_FLASHENT_VIDX("VFUGC", 5), fa.lmole = KAV_FLASHENT_VIDX("LMOLE", 5);
    fa.wmole = KAV_FLASHENT_VIDX("WMOLE", 5), fa.wvp = KAV_FLASHENT_VIDX("WVP", 3);
    fa.mvapf = KAV_FLASHENT_VIDX("MVAPF", 5);
  }
  // A negative count becomes 0, which skips the loops and keeps the table sizes below from turning
  // into huge unsigned values. Only the first entry of each count list is used, so the report
  // covers the first substream.
  const qr_int n = std::max<qr_int>(ncin[0], 0), m = std::max<qr_int>(ncout[0], 0);
  KAV_COMPABBR(&n, in_ids, in_abbr, ierr, in_abbr_len);
  KAV_COMPABBR(&m, out_ids, out_abbr, ierr, out_abbr_len);
  // Aggregate initialisation: the values go to the members by position, so this list has to keep
  // the order in which Report declares them.
  const Report r{*lunrpt,
                 streams::trimmed(std::string_view(model, static_cast<std::size_t>(model_len))),
                 shown(std::string_view(desc, static_cast<std::size_t>(desc_len))),
                 x,
                 std::string_view(in_abbr, static_cast<std::size_t>(n * in_abbr_len)),
                 std::string_view(out_abbr, static_cast<std::size_t>(m * out_abbr_len)),
                 in_abbr_len,
                 out_abbr_len,
                 u};
  const qr_int unit = *lunrpt;

  // Page 1: the inlet.
  r.heading();
  r.title(reorder ? "R E - O R D E R E D    S T R E A M" : "I N L E T    S T R E A M",
          underline({reorder ? 10 : 5, 6}));
  // A reordered instance has no inlet mass-flow variable: its mass flow is the outlet's.
  r.row("Flow rate", u.mass, reorder ? r.X(30) : r.X(20));
  // The empty label continues the flow rate of the row above in molar units.
  r.row("", u.mole, r.X(1));
  r.blank();
  r.state_rows(2, 3, 4, 5, false);
  // The reorder rows of the residuals do not use word 19, so the line is left out for a reordered
  // instance.
  if (!reorder) {
    ReportLine(unit).text(2, "Molecular wt.").text(31, s12(r.X(19))).write();
    r.blank();
  }
  r.composition_header();
  double total = 0.0;
  // Used only for a reordered instance, which has no inlet component mass flows: its weight
  // percents come from mole fraction times molecular weight. Fractions 0.5 and 0.5 with weights 40
  // and 60 total 50 and give 40 and 60 percent. The whole sum is needed before the first row can
  // be written.
  for (qr_int j = 1; j <= n; ++j) total += r.X(6, j) * mw_in[j - 1];
  for (qr_int j = 1; j <= n; ++j) {
    double wt = 0.0;
    if (reorder)
      wt = total > 0.0 ? 100.0 * r.X(6, j) * mw_in[j - 1] / total : 0.0;
    else
      wt = r.X(20) > 0.0 ? 100.0 * r.X(21, j) / r.X(20) : 0.0;
    r.composition_row(r.in(j), wt, r.X(6, j), mw_in[j - 1], sg_in[j - 1]);
  }
  r.blank();

  // Page 2: the mapping or the skewing summary.
  r.heading();
  if (knots <= 0) {
    r.title("C O M P O N E N T    M A P P I N G    S U M M A R Y", underline({9, 7, 7}));
    if (reorder) {
      r.blank();
      ReportLine(unit).text(26, "MAPPING BY REORDERING").write();
      ReportLine(unit).text(26, std::string(21, '=')).write();
      r.blank();
      r.table_titles(46);
      // Components are paired by their place in the two lists, which relies on reorder mode having
      // lists of one length: r.out(j) is read up to the inlet count.
      for (qr_int j = 1; j <= n; ++j) ReportLine(unit).text(12, r.in(j)).text(46, r.out(j)).write();
      r.blank(3);
      // The pages that follow read words such as 20 and 26, which the reorder rows do not use, so
      // the report ends here.
      return;
    }
    if (cmap_opt[kNSplit] > 0) {
      r.blank();
      ReportLine(unit).text(24, "MAPPING BY INLET COMPONENT").write();
      ReportLine(unit).text(24, std::string(26, '=')).write();
      r.blank();
      r.table_titles(45);
      // Runs on across the inlet components and advances only for those with several targets,
      // because only these have split factors. If component 1 has one target and components 2 and
      // 3 have two each, component 2 uses factors 1 and 2 and component 3 uses 3 and 4.
      qr_int s = 0;
      for (qr_int i = 1; i <= n; ++i) {
        // Row starts: inlet i owns the entries from in_rows[i - 1] up to but not including
        // in_rows[i], so the array needs n + 1 values. With starts 1, 2, 4, component 1 owns entry
        // 1 and component 2 owns entries 2 and 3. Equal starts mean no entry and no line.
        const qr_int first = in_rows[i - 1], end = in_rows[i];
        for (qr_int e = first; e < end; ++e) {
          ReportLine l(unit);
          l.text(35, "==>").text(45, r.out(targets[e - 1]));
          if (end - first == 1) {
            l.text(12, r.in(i));
          } else {
            // The name stands on the component's first line only; the following ones carry a ditto
            // mark.
            l.text(12, e == first ? r.in(i) : "\"");
            l.text(62, fmt::fixed(100.0 * r.X(23, ++s), 7, 2) + " wt%");
          }
          l.write();
        }
      }
    }
    r.blank(2);
    ReportLine(unit).text(24, "MAPPING BY OUTLET COMPONENT").write();
    ReportLine(unit).text(24, std::string(27, '=')).write();
    r.blank();
    r.table_titles(45);
    for (qr_int j = 1; j <= m; ++j) {
      const qr_int first = out_rows[j - 1], end = out_rows[j];
      for (qr_int e = first; e < end; ++e) {
        // s is the number of the split factor on this slot, or 0 when the inlet component's whole
        // flow goes to this outlet component.
        const qr_int i = sources[e - 1], s = split_var[e - 1];
        ReportLine l(unit);
        l.text(12, r.in(i)).text(35, "==>");
        if (end - first == 1) {
          l.text(45, r.out(j));
        } else {
          l.text(45, e == first ? r.out(j) : "\"");
          // The share of the outlet component's mass that comes from this source. An inlet flow of
          // 10 with a split factor of 0.4 brings 4, which is 50 percent of an outlet mass of 8. A
          // zero outlet mass has no shares and would divide by zero, hence the word in place of a
          // number.
          const double mass = r.X(51, j);
          if (mass == 0.0)
            l.text(63, "UNDEFINED");
          else
            l.text(62, fmt::fixed(100.0 * r.X(21, i) * (s > 0 ? r.X(23, s) : 1.0) / mass, 7, 2) + " wt%");
        }
        l.write();
      }
    }
    r.blank(3);
  } else {
    r.title("C O M P O N E N T    S K E W I N G    S U M M A R Y", underline({9, 7, 7}));
    r.blank(2);
    ReportLine(unit).text(2, "Knot Num").text(16, "Knot Value").text(32, "Knot Temp").write();
    ReportLine(unit).text(2, std::string(8, '-')).text(15, std::string(12, '-')).text(30, std::string(12, '-')).write();
    for (qr_int k = 1; k <= knots; ++k)
      ReportLine(unit).integer(2, k, 8).text(15, s12(r.X(78, k))).text(30, s12(r.X(79, k))).write();
    r.blank(2);
    ReportLine(unit).text(8, "Composition").text(30, "Skew Temp").text(42, "Inlet Mass").text(56, "Skew Mult")
        .text(67, "Outlet Mass").write();
    ReportLine dashes(unit);
    dashes.text(2, std::string(25, '-'));
    for (int c : {28, 41, 54, 67}) dashes.text(c, std::string(12, '-'));
    dashes.write();
    // The inlet mass is read with the outlet's index j, which relies on skewing having inlet and
    // outlet lists of one length. The multiplier is interpolated linearly between knots: values 1
    // and 2 at 100 and 200 degrees give 1.5 at a skew temperature of 150.
    for (qr_int j = 1; j <= m; ++j)
      ReportLine(unit).text(2, r.out(j)).text(28, s12(r.X(80, j))).text(41, s12(r.X(21, j)))
          .text(54, s12(r.X(81, j))).text(67, s12(r.X(51, j))).write();
    r.blank(2);
    // The factor that keeps the total mass: the sum of inlet mass times multiplier over the inlet
    // mass. Inlet masses 10 and 30 with multipliers 1 and 2 give 70 / 40 = 1.75; when each
    // component maps onto its own place, the outlet masses are 10 / 1.75 and 60 / 1.75, again 40
    // together.
    ReportLine(unit).text(2, "Outlet Mass Normalization").text(31, s12(r.X(82))).write();
  }

  // Page 3: the outlet and the netting effects.
  r.heading();
  r.title("O U T L E T    S T R E A M", underline({6, 6}));
  double vf = 0.0, wf = 0.0;
  {
    // Fractions from the flash block's variables where it has them; the phase code alone otherwise.
    const std::vector<double> none(static_cast<std::size_t>(std::max<qr_int>(m, 1)), 0.0);
    const double vfrac = flashed ? r.X(83) : 0.0, wfrac = r.at(fa.wfrac), mvapf = r.at(fa.mvapf);
    const double wvp = r.at(fa.wvp), pres = r.X(33);
    // The call takes an array here, so an absent position is replaced by a vector of zeros, which
    // has at least one element even for an empty outlet list.
    const double* vfugc = fa.vfugc > 0 ? x + fa.vfugc - 1 : none.data();
    const qr_int fw_vle = gen_opt[GEN_OPT_FREE_WATER_VLE];
    // CMAP_IDX[35] is word 36, the outlet mole fractions, and the 1 taken off turns its position
    // into an offset from x. vf and wf receive the fractions printed below the stream table.
    KAV_FLASHAB1(phase, nfw, &vfrac, &wfrac, &mvapf, &fw_vle, &wvp, &pres, vfugc, x + CMAP_IDX[35] - 1, &vf, &wf);
  }
  const bool water = *nfw >= 1;
  if (two_phase) {
    ReportLine t(unit);
    if (water)
      t.text(34, "Stream").text(46, "Vapor").text(58, "Liquid").text(70, "Water");
    else if (*phase == -2)
      t.text(34, "Stream").text(45, "Liquid1").text(57, "Liquid2");
    else
      t.text(34, "Stream").text(46, "Vapor").text(58, "Liquid");
    t.write();
    ReportLine d(unit);
    // Stream plus two phases make three columns, free water a fourth, at 32, 44, 56 and 68.
    for (int c = 0; c < (water ? 4 : 3); ++c) d.text(32 + 12 * c, std::string(10, '-'));
    d.write();
  }
  r.row("Flow rate", u.mass, r.X(30));
  {
    ReportLine l(unit);
    l.text(17, u.mole).text(31, s12(r.X(31)));
    if (two_phase) {
      // Only the molar flow is split by phase; the mass flow above is given for the whole stream.
      l.text(43, s12(r.at(fa.vmole))).text(55, s12(r.at(fa.lmole)));
      if (water) l.text(67, s12(r.at(fa.wmole)));
    }
    l.write();
  }
  r.blank();
  r.state_rows(32, 33, 34, 35, true);
  ReportLine(unit).text(2, "Molecular wt.").text(31, s12(r.X(29))).write();
  r.blank();
  ReportLine(unit).text(2, *phase == -2 ? "Liquid1 fraction " : "Vapor fraction   ").text(31, z12(vf)).write();
  if (two_phase && water) ReportLine(unit).text(2, "Water fraction   ").text(31, z12(wf)).write();
  r.blank(2);
  r.composition_header();
  for (qr_int j = 1; j <= m; ++j)
    r.composition_row(r.out(j), r.X(30) > 0.0 ? 100.0 * r.X(51, j) / r.X(30) : 0.0, r.X(36, j), mw_out[j - 1],
                      sg_out[j - 1]);
  r.blank(2);
  // Both titles share the tail "I N G", and MAPPING and SKEWING have seven letters each, so one
  // underline fits either.
  r.title(std::string("N E T    ") + (knots <= 0 ? "M A P P " : "S K E W ") + "I N G    E F F E C T S",
          underline({3, 7, 7}));
  // The differences are outlet minus inlet, so cooling from 100 to 90 degrees shows as -10. The
  // apparent heat is no difference but word 26 as it stands. The unit labels are pointers so that
  // nullptr can mark the molecular weight, which prints without a unit.
  const struct {
    const char* label;
    double value;
    const std::string* unit_label;
  } netting[] = {{"Delta Mass Flow", r.X(30) - r.X(20), &u.mass},    {"Delta Molar Flow", r.X(31) - r.X(1), &u.mole},
                 {"Delta AMW", r.X(29) - r.X(19), nullptr},           {"Apparent Heat Loss/Gain", r.X(26), &u.duty},
                 {"Delta Temperature", r.X(32) - r.X(2), &u.temp},    {"Delta Pressure", r.X(33) - r.X(3), &u.pres}};
  for (const auto& e : netting) {
    ReportLine l(unit);
    l.text(2, e.label).text(28, s12(e.value));
    if (e.unit_label != nullptr) l.text(41, *e.unit_label);
    l.write();
  }
  r.blank(2);

  // Pages 4 on: the calculated outlet component properties.
  qr_int asked = 0;
  // Counts the properties asked for by adding the option words from kSG to kMABP, so these indices
  // have to stay next to each other.
  for (int w = kSG; w <= kMABP; ++w) asked += cmap_opt[w];
  // Four letters decide, so SUMM and SUMMARY both end the report here, while a shorter text such
  // as SUM does not match.
  if (format.compare(0, 4, "SUMM") == 0 || asked <= 0) return;
  r.heading();
  r.title("C A L C U L A T E D    O U T L E T    C O M P O N E N T    P R O P E R T I E S",
          underline({10, 6, 9, 10}));
  const bool diff = cmap_opt[kDiff] > 0;
  const struct {
    int word;
    std::string title;
    const char* label;
    int calc, db, delta;
  } blocks[] = {{kMW, "MOLECULAR WT.", "Mole Wt.", 56, 62, 66},
                {kSG, "SPECIFIC GRAVITY", "Sp.Gr.", 57, 63, 67},
                {kVABP, "VOLUME AVERAGE NBP (deg " + u.temp + ")", "VolAvNBP", 60, 64, 68},
                {kMABP, "MOLAR AVERAGE NBP (deg " + u.temp + ")", "MolAvNBP", 59, 0, 0}};
  // The first block goes on the page that carries the title; each later one opens its own page.
  bool first = true;
  for (const auto& b : blocks) {
    // The mole-average boiling point has no database or difference words, only the zeros in the
    // table, so it is left out of the comparison layout: X(0) would index before the start of
    // CMAP_IDX.
    if (cmap_opt[b.word] <= 0 || (b.word == kMABP && diff)) continue;
    if (!first) r.heading();
    first = false;
    ReportLine(unit).text(2, b.title).write();
    // Centres the label in nine characters: "Sp.Gr." has 6, so (9 - 6) / 2 puts one blank before
    // it, and the eight-letter labels get none. A label must not exceed nine characters, because
    // the subtraction is unsigned and would wrap to a huge count.
    const std::string label = std::string(static_cast<std::size_t>((9 - std::strlen(b.label)) / 2), ' ') + b.label;
    r.blank();
    if (!diff) {
      ReportLine(unit).text(2, "Outlet Component").text(32, label).write();
      ReportLine(unit).text(2, std::string(24, '-')).text(32, std::string(13, '-')).write();
      for (qr_int j = 1; j <= m; ++j) ReportLine(unit).text(2, r.out(j)).text(34, s10(r.X(b.calc, j))).write();
    } else {
      ReportLine(unit).text(2, "Outlet Component").text(32, label + " Calc").text(48, label + " ORB ")
          .text(65, "Difference").write();
      ReportLine(unit).text(2, std::string(24, '-')).text(32, std::string(13, '-')).text(48, std::string(13, '-'))
          .text(64, std::string(12, '-')).write();
      for (qr_int j = 1; j <= m; ++j)
        ReportLine(unit).text(2, r.out(j)).text(35, s10(r.X(b.calc, j))).text(52, s10(r.X(b.db, j)))
            .text(67, s10(r.X(b.delta, j))).write();
    }
    r.blank();
  }
}
