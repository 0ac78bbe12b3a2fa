// KAV_CCOMPCHK: completes the arrays the host read from a centrifugal compressor's configuration
// (values given for all stages or cases, or taken from the previous one; unit conversions of
// base speeds and ranges; default units; property options) and writes one configuration error
// box for every inconsistency. Steps run in a fixed order; a first stage without a component
// count ends the checks at once.
#include "models/compressors/ccomp_check.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "models/compressors/ccomp_layout.h"
#include "qrorb/ccomp.h"
#include "qrorb/units.h"

namespace qrorb::compressors {
namespace {

// Marks an integer the configuration left out. Tests are for exact equality, so 0 counts as a
// given value wherever complete() does the filling.
constexpr Int kNotGiven = -999;
// Open ends of a correlation range. They are compared with ==, so a host must store exactly these
// values for ranges() to see an end as not given.
constexpr double kLowOpen = -1.0e20, kHighOpen = 1.0e20;
// A unit code with no conversion factor: it marks speeds stated as a percentage of the stage's
// base speed, and ranges() must branch on it before it calls factor().
constexpr Int kPercentUnit = -100;
constexpr Int kPropertyLevel = 2;  // THERMO_OPT word 2: enthalpies

// These values index range, range_all and range_unit alike, so their order has to match the order
// in which those arrays are filled. kRanges is the loop bound and must stay last.
enum Range { kHeadN, kHeadQ, kEffN, kEffQ, kSurgeN, kLossN, kLossQ, kRanges };
// Splits the ranges by dimension: the speed ranges convert to nunit or to percent, the remaining
// ones to qunit. A new speed range has to be added here, or it would be converted as a flow.
bool is_speed(int r) { return r == kHeadN || r == kEffN || r == kSurgeN || r == kLossN; }

std::string i3(Int v) { return fmt::int_field(v, 3); }
std::string i6(Int v) { return fmt::int_field(v, 6); }

// The box variants: [a] " Reading" with one blank, [b] a blank line after the Reading line,
// [c] two blank lines before the banner.
struct Variant {
  bool a = false, b = false, c = false;
};

// Holds no copy of the configuration: each step reads and completes the caller's arrays in place,
// so later steps see what earlier ones filled in. An object is meant for one run(), since links()
// adds to the caller's counters and speeds() scales the base speeds again on a second pass.
class Checks {
 public:
  explicit Checks(CheckArrays& a) : a_(a) {}

  // Filling steps come before the checks that read their results: forms() before fan_laws(),
  // speeds() before base_speeds() and ranges(), default_units() before ranges(), links() before
  // link_counts(). Moving a check ahead of its filling step would report values that were about to
  // be supplied.
  void run() {
    // Loops run to this clamped count, so a stage count above maxstg cannot index past the arrays,
    // while the messages still print the count as given.
    ns_ = std::clamp<Int>(*a_.nstage, 0, a_.maxstg);
    // Must precede duplicates() and membership(), which would otherwise find the single case still
    // holding the not-given marker and report the stages as unassigned.
    single_case();
    duplicates();
    // The comma operator puts both calls under the one condition. Both steps work on the count the
    // host passed in, before the configuration's count is adopted below.
    if (*a_.nstage > 0) membership(), coefficient_sets();
    if (*a_.nstage == 0) *a_.nstage = a_.nstage_cfg;
    // Clamped again because the line above may have replaced a zero count. With nstage 0,
    // nstage_cfg 4 and maxstg 10, ns_ goes from 0 to 4 here and the remaining steps see four
    // stages.
    ns_ = std::clamp<Int>(*a_.nstage, 0, a_.maxstg);
    cases_name_stages();
    sections();
    section_limits();
    // Without a component count the steps after this one do not run, so forms, units, ranges and
    // link counters stay as the host passed them.
    if (!components()) return;
    forms();
    speeds();
    fan_laws();
    base_speeds();
    coefficients_present();
    coefficients_beyond();
    coefficient_tables();
    percent_speeds();
    default_units();
    ranges();
    links();
    link_counts();
    link_pairs();
    beyond_count();
  }

 private:
  // Frames the given lines with the banner, the Reading line and the closing line, writes them to
  // the host's unit and adds one to IERR. IERR therefore grows by one per box, and callers must
  // pass only the body lines, with their own indentation.
  void box(const std::vector<std::string>& lines, Variant v = {}) {
    std::vector<std::string> all = {""};
    if (v.c) all.emplace_back();
    all.emplace_back(box::kError);
    all.emplace_back();
    all.push_back(std::string(v.a ? " Reading " : "  Reading ") + box::quoted(a_.model) + " configuration file.");
    if (v.b) all.emplace_back();
    all.insert(all.end(), lines.begin(), lines.end());
    all.emplace_back();
    all.emplace_back(box::kClose);
    box::indented(a_.lun, all);
    *a_.ierr += 1;
  }

  // The stored count is clamped because it comes straight from the configuration; a value above
  // maxstg would make the loops run into the next case's column, and a negative one becomes an
  // empty list.
  Int ncase_stages(Int c) const { return std::clamp<Int>(a_.case_nstg[c - 1], 0, a_.maxstg); }
  // Both indices count from 1 and a case is a column of maxstg entries. With maxstg 5, entry 2 of
  // case 3 is at (3 - 1) * 5 + 2 - 1 = 11.
  Int& case_stage(Int i, Int c) { return a_.case_stg[(c - 1) * a_.maxstg + i - 1]; }
  // Converts the value 1.0, so the result serves as a multiplier. That holds for units that differ
  // by a scale alone, not by an offset. The host's IERR is handed to the conversion routine as
  // well.
  double factor(Int from, Int to) {
    const double one = 1.0;
    double out = 0.0;
    KAV_EUCX(&from, &to, &one, &out, a_.ierr);
    return out;
  }

  // The rule of the values given for all: a stage without its own value takes the all value when
  // that is given; with neither, a stage after the first takes the previous one's, the first
  // `first`. Returns false when the first has neither.
  static bool complete(Int& own, Int all, const Int* previous, Int first) {
    // Callers must go through the stages in ascending order, because the previous entry has to be
    // complete before it is copied. If `first` is itself the not-given marker, the next stage
    // copies that marker and still returns true, so a missing value is reported once, for the
    // first stage, and not again for each later one.
    if (own != kNotGiven) return true;
    if (all != kNotGiven) {
      own = all;
      return true;
    }
    if (previous != nullptr) {
      own = *previous;
      return true;
    }
    own = first;
    return false;
  }

  void single_case() {
    // Applies only when the lone case names no stage at all; it then receives every stage in
    // order. With three stages the list becomes 1, 2, 3. A list the configuration did supply is
    // left untouched.
    if (a_.ncase != 1 || case_stage(1, 1) != kNotGiven || *a_.nstage <= 0) return;
    a_.case_nstg[0] = *a_.nstage;
    for (Int i = 1; i <= ns_; ++i) case_stage(i, 1) = i;
  }

  void duplicates() {
    // Compares each pair of entries once, so the number of boxes follows the pairs: a stage listed
    // twice gives one box, a stage listed three times gives three.
    for (Int c = 1; c <= a_.ncase; ++c)
      for (Int i = 1; i <= ncase_stages(c); ++i)
        for (Int j = i + 1; j <= ncase_stages(c); ++j)
          if (case_stage(i, c) == case_stage(j, c))
            box({"  In case " + i3(c) + " stage " + i3(case_stage(i, c)) + " is multiply defined."});
  }

  void membership() {
    for (Int s = 1; s <= ns_; ++s) {
      // The count rises only on a match, because the comparison stands before the increment. Each
      // occurrence after the first gives a box, so a stage found three times gives two; a repeat
      // within one case counts here too.
      Int seen = 0;
      for (Int c = 1; c <= a_.ncase; ++c)
        for (Int i = 1; i <= ncase_stages(c); ++i)
          if (case_stage(i, c) == s && ++seen > 1) box({"  Stage " + i3(s) + " is specified in multiple cases."});
      if (seen == 0) box({"  Stage " + i3(s) + " has not been assigned a case."});
    }
  }

  // A case entry that names no stage of the compressor: the case's power loss would be taken at
  // no stage's suction volume, or shared among stages that are not there.
  void cases_name_stages() {
    // Runs once the stage count is settled, so entries are held against the final ns_. An entry
    // still at the not-given marker is negative and is reported as well.
    for (Int c = 1; c <= a_.ncase; ++c)
      for (Int i = 1; i <= ncase_stages(c); ++i)
        if (const Int s = case_stage(i, c); s < 1 || s > ns_)
          box({"  Case stage list is invalid.  The stage is not a", "  stage of the compressor.",
               "    Number of stages   : " + i6(*a_.nstage), "    Case               : " + i6(c),
               "    Stage              : " + i6(s)});
  }

  static void copy_sets(Int n, const Int* set, double* table, Int ld, const double* all) {
    // Ascending order lets a set pass down through several stages. With flags 1, 0, 2, 0, stage 1
    // keeps its own column, stage 2 copies it, stage 3 takes the all set and stage 4 copies that
    // from stage 3. Flag 0 on stage 1 leaves its column as it is, since no column precedes it.
    for (Int s = 1; s <= n; ++s) {
      double* col = table + (s - 1) * ld;
      if (set[s - 1] == 2)
        std::copy(all, all + ld, col);
      else if (s > 1 && set[s - 1] == 0)
        std::copy(col - ld, col, col);
    }
  }

  void coefficient_sets() {
    copy_sets(ns_, a_.surgec_set, a_.surgec, a_.nsurgec, a_.surgec_all);
    copy_sets(ns_, a_.headc_set, a_.headc, a_.nheadc, a_.headc_all);
    copy_sets(ns_, a_.effc_set, a_.effc, a_.neffc, a_.effc_all);
    // Power loss belongs to cases, so this table has one column per case and is walked to ncase
    // rather than to the stage count.
    if (a_.ncase > 0) copy_sets(a_.ncase, a_.lossc_set, a_.lossc, a_.nlossc, a_.lossc_all);
  }

  void sections() {
    // Here 0 is the mark for not given, unlike the forms and component counts.
    for (Int s = 1; s <= ns_; ++s)
      if (a_.stg_nsec[s - 1] == 0) a_.stg_nsec[s - 1] = a_.nsec_all;
    // Has an effect only when nsec_all is 0 too. Counts 4, 0, 0 then become 4, 4, 4, as each stage
    // reads the one just filled. A stage with nothing positive before it stays at 0 and is
    // reported by section_limits().
    for (Int s = 2; s <= ns_; ++s)
      if (a_.stg_nsec[s - 1] == 0 && a_.stg_nsec[s - 2] > 0) a_.stg_nsec[s - 1] = a_.stg_nsec[s - 2];
  }

  // A section count beyond what a stage takes would size the stage past any host's arrays (and
  // past the integers the sizes are counted in); the layout takes the largest count instead. A
  // stage left without a section (none given for it, for all stages or for the stage before) has
  // no compression path; the layout would take one section instead.
  void section_limits() {
    for (Int s = 1; s <= ns_; ++s) {
      const Int n = a_.stg_nsec[s - 1];
      if (n > kMaxSections)
        box({"  Stage " + i3(s) + " is cut into more sections than a", "  stage can take.",
             "    Sections given     : " + std::to_string(n), "    Largest count      : " + i6(kMaxSections)});
      else if (n < 1)
        box({"  Stage " + i3(s) + " is cut into no section: its compression", "  path needs one at least.",
             "    Sections given     : " + std::to_string(n)});
    }
  }

  bool components() {
    for (Int s = 1; s <= ns_; ++s) {
      // The first stage has no predecessor, and the null pointer tells complete() so. Forming the
      // address for stage 1 would point before the array.
      const Int* prev_nc = s > 1 ? &a_.stg_nc[s - 2] : nullptr;
      if (!complete(a_.stg_nc[s - 1], a_.nc_all, prev_nc, 0) && s == 1) {
        box({"  Stream components have not been properly specified.",
             "  One of the following sets of keywords is required:", "   (1) \"Stage # Stream Components = ...\"",
             "   (2) \"Stage Stream Components = ...\"", "   (3) \"Wheel # Stream Components = ...\"",
             "   (4) \"Wheel Stream Components = ...\"", "   (5) \"Stream Components = ...\"", "",
             "  Check the KAV manual for valid specifications."});
        return false;
      }
      Int* col = a_.stg_comp + (s - 1) * a_.maxcmp;
      // The result is dropped on purpose: a component slot found nowhere becomes 0 and raises no
      // box. The earlier entry is the same slot k one column back, maxcmp entries away.
      for (Int k = 1; k <= a_.maxcmp; ++k)
        complete(col[k - 1], a_.comp_all[k - 1], s > 1 ? col - a_.maxcmp + k - 1 : nullptr, 0);
    }
    for (Int s = 1; s <= ns_; ++s) {
      Int* col = a_.stg_topt + (s - 1) * a_.ntopt;
      // Property options that are found nowhere become -1 on the first stage and pass on from
      // there, again without a box.
      for (Int k = 1; k <= a_.ntopt; ++k)
        complete(col[k - 1], a_.topt_all[k - 1], s > 1 ? col - a_.ntopt + k - 1 : nullptr, -1);
    }
    // Comes after the filling so that it replaces whatever word 2 was given or inherited. The size
    // test keeps the write inside the column when a stage has fewer than two words.
    for (Int s = 1; s <= ns_; ++s)
      if (a_.ntopt >= 2) a_.stg_topt[(s - 1) * a_.ntopt + 1] = kPropertyLevel;
    return true;
  }

  // A first stage (case) without its form: the named box, the four (three) forms listed.
  void form_missing(const char* first, const char* second, Variant v) {
    box({first, second, "             1) Fan Law", "             2) Polynomial", "             3) Constant",
         "             4) User Form"},
        v);
  }

  void forms() {
    if (a_.ncase > 0)
      for (Int c = 1; c <= a_.ncase; ++c)
        if (!complete(a_.loss_form[c - 1], a_.loss_form_all, c > 1 ? &a_.loss_form[c - 2] : nullptr, 0)) {
          // complete() returns false for case 1 alone, so index 0 is the case in hand. Storing 1
          // over the 0 just written gives later cases without a form something valid to inherit;
          // the box is still raised.
          a_.loss_form[0] = 1;
          box({"  A Power Loss Correlation Form has NOT been specified.", "  Possible head correlation forms are:",
               "             1) Model", "             2) Constant", "             3) User Form"},
              {false, true, false});
        }
    if (*a_.nstage <= 0) return;
    struct Pass {
      Int* form;
      Int all;
      const char *first, *second;
      Variant v;
    };
    // The three stage forms follow one rule and differ only in array, wording and box layout, so a
    // further form needs just a new row. Head is finished for all stages before efficiency begins,
    // which sets the order of the boxes.
    const Pass passes[] = {
        {a_.head_form,
         a_.head_form_all,
         "  A Head Correlation Form has NOT been specified.",
         "  Possible head correlation forms are:",
         {false, true, false}},
        {a_.eff_form,
         a_.eff_form_all,
         "  A Polytropic Efficieny Form has NOT been specified.",
         "  Possible efficiency correlation forms are:",
         {}},
        {a_.surge_form,
         a_.surge_form_all,
         "  A Surge Correlation Form has NOT been specified.",
         "  Possible surge correlation forms are:",
         {false, true, false}},
    };
    for (const Pass& p : passes)
      for (Int s = 1; s <= ns_; ++s)
        if (!complete(p.form[s - 1], p.all, s > 1 ? &p.form[s - 2] : nullptr, kNotGiven))
          form_missing(p.first, p.second, p.v);
  }

  void speeds() {
    for (Int s = 1; s <= ns_; ++s) {
      // Code and speed move together: a stage without a code takes both from the all values or
      // both from the previous stage. The all values count only when their code is 1.
      if (a_.spd_code[s - 1] != kNotGiven) continue;
      if (a_.spd_code_all == 1) {
        a_.spd_code[s - 1] = 1, a_.base_speed[s - 1] = a_.base_speed_all;
      } else if (s > 1) {
        a_.spd_code[s - 1] = a_.spd_code[s - 2], a_.base_speed[s - 1] = a_.base_speed[s - 2];
      }
    }
    // Conversion waits for its own loop so that the loop above copies speeds as entered. In a
    // single loop, a stage would copy an already converted speed and convert it a second time.
    for (Int s = 1; s <= ns_; ++s) {
      if (a_.base_speed_unit[s - 1] <= 0) a_.base_speed_unit[s - 1] = a_.nunit;
      a_.base_speed[s - 1] *= factor(a_.base_speed_unit[s - 1], a_.nunit);
    }
  }

  void fan_laws() {
    const Variant b{false, true, false};
    // Each of the three correlations is tested on its own, so a stage without a positive diameter
    // can raise up to three boxes.
    for (Int s = 1; s <= ns_; ++s) {
      const std::string stage = "  Stage " + fmt::int_field(s, 2);
      const bool no_diam = a_.diam[s - 1] <= 0.0;
      const char* const tail[] = {"  correlation but the EFFECTIVE WHEEL DIAMETER",
                                  "  has not been specified for this stage."};
      if (a_.head_form[s - 1] == 2 && no_diam)
        box({stage + " uses the Fan Law polytropic head", tail[0], tail[1]}, b);
      if (a_.eff_form[s - 1] == 2 && no_diam)
        box({stage + " uses the Fan Law polytropic efficiency", tail[0], tail[1]}, b);
      if (a_.surge_form[s - 1] == 2 && no_diam) box({stage + " uses the Fan Law surge volume", tail[0], tail[1]}, b);
    }
  }

  void base_speeds() {
    for (Int s = 1; s <= ns_; ++s)
      if (a_.spd_code[s - 1] == 1 && a_.base_speed[s - 1] <= 0.0)
        box({"  No base speed has been input for stage " + i6(s),
             "  which uses this value in the performance curves."},
            {false, true, false});
  }

  static bool all_zero(const double* col, Int n) {
    // A negative length is treated as empty, and an empty column counts as all zero, so a table of
    // size 0 is reported as having no coefficients.
    return std::all_of(col, col + std::max<Int>(n, 0), [](double v) { return v == 0.0; });
  }

  void coefficients_present() {
    for (Int s = 1; s <= ns_; ++s) {
      if (all_zero(a_.headc + (s - 1) * a_.nheadc, a_.nheadc))
        box({"  No Head Correlation Coefficients entered for", "  stage " + i3(s) + "."});
      if (all_zero(a_.effc + (s - 1) * a_.neffc, a_.neffc))
        box({"  No Polytropic Efficiency Correlation Coefficients", "  entered for stage " + i3(s) + "."});
      if (all_zero(a_.surgec + (s - 1) * a_.nsurgec, a_.nsurgec))
        box({"  No Surge Margin Correlation Coefficients", "  entered for stage " + i3(s) + "."});
    }
  }

  struct Excess {
    const char *l1, *l2, *form_label, *coef_label;
  };
  void excess(Int s, Int form, const double* col, Int ld, const Int (&most)[4], const Excess& e) {
    // Keeps the index into `most` within its four entries and leaves out a form that forms() has
    // already reported as missing.
    if (form < 1 || form > 4) return;
    const Int m = most[form - 1];
    // Raises a box for each nonzero coefficient past the form's limit. For head form 3 the limit
    // is 1, so nonzero values at positions 3 and 5 give two boxes; zeros there are taken as
    // unused.
    for (Int k = m + 1; k <= ld; ++k)
      if (col[k - 1] != 0.0)
        box({e.l1, e.l2, "  the correlation form entered.", "  Stage                                   = " + i6(s),
             e.form_label + i6(form), "  Index of coefficient                    = " + i6(k),
             "  Maximum number of coefficients expected = " + i6(m), e.coef_label + fmt::general(col[k - 1], 12, 5),
             "  Check the KAV manual for valid forms."});
  }

  void coefficients_beyond() {
    // The last entry is the table's own size, which makes the loop in excess() empty: a user form
    // may fill the whole column.
    const Int head[4] = {8, 4, 1, a_.nheadc}, eff[4] = {8, 4, 1, a_.neffc}, surge[4] = {3, 1, 1, a_.nsurgec};
    const Excess h{"  The number of Head Correlation Coefficients", "  entered exceeds the maximum expected for",
                   "  Head correlation form                   = ", "  Head correlation coefficient            = "};
    const Excess e{"  The number of Polytropic Efficiency Correlation",
                   "  Coefficients entered exceeds the maximum expected for",
                   "  Polytropic Efficiency correlation form  = ", "  Polytropic Efficiency coefficient       = "};
    const Excess g{"  The number of Surge Volume Correlation Coefficients",
                   "  entered exceeds the maximum expected for",
                   "  Surge Volume correlation form           = ", "  Surge Volume correlation coefficient    = "};
    for (Int s = 1; s <= ns_; ++s) {
      excess(s, a_.head_form[s - 1], a_.headc + (s - 1) * a_.nheadc, a_.nheadc, head, h);
      excess(s, a_.eff_form[s - 1], a_.effc + (s - 1) * a_.neffc, a_.neffc, eff, e);
      excess(s, a_.surge_form[s - 1], a_.surgec + (s - 1) * a_.nsurgec, a_.nsurgec, surge, g);
    }
  }

  // A form that reads more coefficients than its table holds: the correlation would read the next
  // stage's (case's) coefficients or beyond the table, so the model refuses to evaluate it.
  void short_table(const char* name, const char* form_label, const char* who, Int n, Int form, Int reads, Int count) {
    if (count >= reads) return;
    box({std::string("  The ") + name + " correlation form entered reads more",
         "  coefficients than the coefficient table holds.", std::string(who) + i6(n), form_label + i6(form),
         "  Coefficients read by the form           = " + i6(reads),
         "  Coefficients in the table               = " + i6(count), "  Check the KAV manual for valid forms."});
  }

  void coefficient_tables() {
    const char* stage = "  Stage                                   = ";
    for (Int s = 1; s <= ns_; ++s) {
      // Efficiency goes through head_reads() like head, so both must keep the same number of
      // coefficients per form; surge and power loss have counts of their own.
      const Int h = a_.head_form[s - 1], e = a_.eff_form[s - 1], g = a_.surge_form[s - 1];
      short_table("Head", "  Head correlation form                   = ", stage, s, h, head_reads(h), a_.nheadc);
      short_table("Polytropic Efficiency", "  Polytropic Efficiency correlation form  = ", stage, s, e, head_reads(e),
                  a_.neffc);
      short_table("Surge Volume", "  Surge Volume correlation form           = ", stage, s, g, surge_reads(g),
                  a_.nsurgec);
    }
    for (Int c = 1; c <= a_.ncase; ++c) {
      const Int f = a_.loss_form[c - 1];
      short_table("Power Loss",
                  "  Power Loss correlation form             = ", "  Case                                    = ", c,
                  f, loss_reads(f), a_.nlossc);
    }
  }

  // Unit table [MAXSTG][columns]: column col of stage s.
  Int unit_of(const Int* table, Int s, Int col) const { return table[(col - 1) * a_.maxstg + s - 1]; }

  void percent_speeds() {
    const Variant b{false, true, false};
    for (Int s = 1; s <= ns_; ++s) {
      // A percentage needs a base to be taken of, so only stages whose base speed is exactly zero
      // are looked at.
      if (a_.base_speed[s - 1] != 0.0) continue;
      const std::string n = fmt::int_field(s, 4);
      const std::string pct = "  PCT has been specified as the correlated speed units";
      const std::string tail1 = "  IF PCT is utilized as correlation speed unit";
      const std::string tail2 = "  a BASE CORRELATION SPEED must specified for stage" + n;
      // Surge keeps its speed unit in column 2, while efficiency, head and loss keep theirs in
      // column 3.
      if (unit_of(a_.surge_units, s, 2) == kPercentUnit)
        box({pct, "  for the SURGE VOLUME CORRELATION for stage" + n, tail1, tail2}, b);
      if (unit_of(a_.eff_units, s, 3) == kPercentUnit)
        box({pct + " for", "  the POLYTROPIC EFFICIENCY CORRELATION for stage" + n, tail1, tail2}, b);
      if (unit_of(a_.head_units, s, 3) == kPercentUnit)
        box({pct, "  for the EXPECTED HEAD CORRELATION for stage" + n, tail1, tail2}, b);
      if (unit_of(a_.loss_units, s, 3) == kPercentUnit)
        box({pct, "  for the POWER LOSS CORRELATION for stage" + n, tail1, tail2}, b);
    }
  }

  void default_units() {
    // Goes to maxstg rather than ns_, so the slots of stages beyond the count also leave here with
    // a unit code in place of 0.
    for (Int s = 1; s <= a_.maxstg; ++s) {
      for (int r = 0; r < kRanges; ++r) {
        Int& u = a_.range_unit[r][s - 1];
        // Speed ranges of a stage with speed code 1 default to percent, and ranges() then leaves
        // their numbers unscaled; other speed ranges default to nunit.
        if (u == 0) u = is_speed(r) ? (a_.spd_code[s - 1] == 1 ? kPercentUnit : a_.nunit) : a_.qunit;
      }
      if (a_.base_speed_unit[s - 1] == 0) a_.base_speed_unit[s - 1] = a_.nunit;
    }
  }

  void ranges() {
    for (Int s = 1; s <= ns_; ++s)
      for (int r = 0; r < kRanges; ++r) {
        double* pair = a_.range[r] + 2 * (s - 1);
        const double* all = a_.range_all[r];
        if (pair[0] == kLowOpen && all[0] != kLowOpen) pair[0] = all[0];
        if (pair[1] == kHighOpen && all[1] != kHighOpen) pair[1] = all[1];
        if (s > 1) {
          if (pair[0] == kLowOpen) pair[0] = pair[-2];
          if (pair[1] == kHighOpen) pair[1] = pair[-1];
        }
        const Int unit = a_.range_unit[r][s - 1];
        if (!is_speed(r)) {
          const double f = factor(unit, a_.qunit);
          pair[0] *= f, pair[1] *= f;
        } else if (unit != kPercentUnit) {
          const double f = factor(unit, a_.nunit);
          // Speeds of a stage with a base speed end up as a percentage of it. A bound of 9000 with
          // factor 1 and base speed 10000 becomes 9000 / 10000 * 100 = 90. The base must already
          // be in nunit, which speeds() has seen to, and the positive test prevents a division by
          // zero.
          const bool percent = a_.spd_code[s - 1] == 1 && a_.base_speed[s - 1] > 0.0;
          for (int e = 0; e < 2; ++e) pair[e] = percent ? pair[e] * f / a_.base_speed[s - 1] * 100.0 : pair[e] * f;
        }
      }
  }

  void beyond_box(const char* what, Int s, Int d) {
    box({"  Interstage " + std::string(what) + " is", "  invalid.  The destination stage is greater than",
         "  the number of stages in the compressor.", "    Number of stages   : " + i6(*a_.nstage),
         "    Source stage       : " + i6(s), "    Destination stage  : " + i6(d)});
  }

  // The link counters the host hands to the sizes gain only the links the model writes rows for,
  // to a stage 1..NSTAGE; the "Too many" boxes count every positive link, as given.
  void links() {
    // Taken before the loop raises the host's counters, so that given_ and the counters start from
    // the same values and then part. With three stages, a link to stage 5 adds to given_ but not
    // to the host's counter.
    for (int k = 0; k < 3; ++k) given_[k] = *counter(k);
    for (Int s = 1; s <= ns_; ++s) {
      const Int d = a_.link_strm[s - 1], h = a_.link_head[s - 1], e = a_.link_eff[s - 1];
      const Int to[3] = {d, h, e};
      for (int k = 0; k < 3; ++k) {
        given_[k] += to[k] > 0 ? 1 : 0;
        *counter(k) += to[k] > 0 && to[k] <= ns_ ? 1 : 0;
      }
      // Compared with the count as given, not with the clamped ns_. The last branch repeats the
      // ns_ bound because stream_link() indexes the destination's columns.
      if (d > *a_.nstage) {
        box({"  Interstage connection is invalid.  The destination",
             "  is greater than the number of stages in the compressor.",
             "    Number of stages   : " + i6(*a_.nstage), "    Source stage       : " + i6(s),
             "    Destination stage  : " + i6(d)});
      } else if (d == s) {
        box({"  Stage " + i3(s) + "  is connected to itself."});
      } else if (d >= 1 && d <= ns_) {
        stream_link(s, d);
      }
      if (h > *a_.nstage)
        beyond_box("head parameter connection", s, h);
      else if (h == s)
        box({"  Stage " + i3(s) + " head parameter is connected to itself."});
      if (e > *a_.nstage)
        beyond_box("efficiency parameter connection", s, e);
      else if (e == s)
        box({"  Stage " + i3(s) + " efficiency paramater is connected", "  to itself."});
    }
  }

  std::string cname(Int k, Int s) const {
    // Names lie end to end in fixed-width fields with no terminator, so the view is built from an
    // offset and a length. A negative length becomes 0 before the cast, which would otherwise turn
    // it into a huge size.
    const std::size_t len = static_cast<std::size_t>(std::max<Int>(a_.cname_len, 0));
    return box::quoted(std::string_view(a_.cname + ((s - 1) * a_.maxcmp + k - 1) * static_cast<Int>(len), len));
  }

  void stream_link(Int s, Int d) {
    const Int ns = a_.stg_nc[s - 1], nd = a_.stg_nc[d - 1];
    if (ns != nd) {
      box({"  Interstage connection is invalid.  The number of", "  components for the two stages are not equal.",
           "  Source stage                           : " + i6(s),
           "  Desination stage                       : " + i6(d),
           "  Source stage number of components      : " + i6(ns),
           "  Destination stage number of components : " + i6(nd)});
      // With unequal counts a slot-by-slot comparison has no meaning, so the component lists are
      // left alone.
      return;
    }
    // Compares by position, so the same components in another order are reported too, one box per
    // differing slot. The bound by maxcmp keeps a component count larger than the table inside the
    // stage's column.
    for (Int k = 1; k <= std::min(ns, a_.maxcmp); ++k)
      if (a_.stg_comp[(s - 1) * a_.maxcmp + k - 1] != a_.stg_comp[(d - 1) * a_.maxcmp + k - 1])
        box({"  Interstage connection is invalid.  The component", "  lists for the two stages are not equal.",
             "  Source stage          : " + i6(s), "  Desination stage      : " + i6(d),
             "  Source component      : " + (a_.cname != nullptr ? cname(k, s) : std::string("\"\"")),
             "  Destination component : " + (a_.cname != nullptr ? cname(k, d) : std::string("\"\""))});
  }

  // Shares its numbering with given_ and the `to` array in links(): 0 stream, 1 head, 2
  // efficiency.
  Int* counter(int k) const { return k == 0 ? a_.nlink_strm : k == 1 ? a_.nlink_head : a_.nlink_eff; }

  void link_counts() {
    const Int n = *a_.nstage;
    // The limit is one link fewer than there are stages, as in a single chain: with three stages,
    // two links pass and three raise the box.
    if (given_[0] >= n)
      box({" Too many interstage connections have been specified.",
           " " + i3(given_[0]) + " stages connections are specified but only", " " + i3(n) + " stages are present."},
          {true, false, false});
    const Variant ac{true, false, true};
    if (given_[1] >= n)
      box({" Too many stages have been specified as having", " equal head parameters.",
           " " + i3(given_[1]) + " stages are specified with equal parameters",
           " but only " + i3(n) + " stages are present."},
          ac);
    if (given_[2] >= n)
      box({" Too many stages have been specified as having", " equal efficiency parameters.",
           " " + i3(given_[2]) + " stages are specified with equal parameters",
           " but only " + i3(n) + " stages are present."},
          ac);
  }

  void link_pairs() {
    for (Int i = 1; i <= ns_; ++i)
      for (Int j = i + 1; j <= ns_; ++j) {
        const Int li = a_.link_strm[i - 1], lj = a_.link_strm[j - 1];
        // Looks at pairs of sources with the same destination; zero means no link and must not
        // match. Three stages feeding one destination make three pairs and so three boxes.
        if (li != 0 && li == lj)
          box({"  Multiple interstage connections are present for", "  stage " + i3(li) + "."});
        const std::string pair = "  Stage " + i3(j) + " and stage " + i3(i);
        // Finds only loops of two stages, where each names the other; a longer ring such as 1 to 2
        // to 3 to 1 does not match.
        if (li == j && lj == i) box({pair + " are connected such", "  that a total recycle exists."});
        if (a_.link_head[i - 1] == j && a_.link_head[j - 1] == i)
          box({pair + " head parameters", "  are connected more than once."});
        if (a_.link_eff[i - 1] == j && a_.link_eff[j - 1] == i)
          box({pair + " efficiency parameters", "  are connected more than once."});
      }
  }

  void beyond_count() {
    const Variant a{true, false, false};
    // Starts just past the stage count, at 1 when that count is negative, and tests for any
    // nonzero link, so negative entries are reported here although links() ignores them.
    for (Int s = std::max<Int>(*a_.nstage, 0) + 1; s <= a_.maxstg; ++s) {
      const std::string from = " Stage " + i3(s) + " to stage ";
      if (const Int d = a_.link_strm[s - 1]; d != 0)
        box({from + i3(d) + " connection is invalid", " because this stage is greater than the actual",
             " number of stages in the compressor."},
            a);
      if (const Int h = a_.link_head[s - 1]; h != 0)
        box({from + i3(h) + " head parameter connection", " is invalid because this stage is greater than the",
             " actual number of stages in the compressor."},
            a);
      if (const Int e = a_.link_eff[s - 1]; e != 0)
        box({from + i3(e) + " efficiency parameter", " connection is invalid because this stage is greater",
             " than the actual number of stages in the compressor."},
            a);
    }
  }

  CheckArrays& a_;
  // The stage count clamped to 0..maxstg and the bound for stage loops. run() has to refresh it
  // whenever it changes *a_.nstage.
  Int ns_ = 0;
  Int given_[3] = {};  // link counters as passed in plus every positive link: stream, head, efficiency
};

}  // namespace

void check(CheckArrays& a) { Checks(a).run(); }

}  // namespace qrorb::compressors
