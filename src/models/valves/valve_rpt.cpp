// The valve's report (KAV_VALVERPT): the K-values of a flashed outlet appended to the K-value
// file, then, unless the format is "NONE", the heading, the valve data, a stream table and the
// valve quantities. Only the diameters are converted; every other value prints as the variable
// holds it, beside the display name of its unit.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "framework/saved_state.h"
#include "models/common/report_line.h"
#include "models/common/report_units16.h"
#include "models/valves/valve_layout.h"
#include "qrorb/flash.h"
#include "qrorb/flash_init.h"
#include "qrorb/kavlink.h"
#include "qrorb/option_words.h"
#include "qrorb/units.h"
#include "qrorb/valve.h"

namespace qrorb::valves {
namespace {

using models::e12;
using models::pe12;
using models::small_flow;
using streams::ReportLine;

// What the first call looks up: the internal units' names, "IN" and the K-value file's unit.
struct FirstCall {
  // Each string starts as a blank field of kUnitName characters and serves as the buffer its
  // look-up writes into.
  std::string mole, temp, pres, enth, mvol, duty;
  qr_int inch = 0, kvl_unit = 0;
};

// The names of the unit-number arguments, kept from the last call that found them.
struct ArgumentNames {
  std::string mass, volu, size, dexp, dred;
};

// Fills the record through the look-ups while it is not marked ready; later calls return the
// stored record and leave ierr alone. The caller gets a reference to shared storage, not a copy.
FirstCall& first_call(qr_int& ierr) {
  static saved::Saved<FirstCall> saved;
  if (!saved.ready()) {
    FirstCall& f = saved.value();
    f = {std::string(models::kUnitName, ' '),
         std::string(models::kUnitName, ' '),
         std::string(models::kUnitName, ' '),
         std::string(models::kUnitName, ' '),
         std::string(models::kUnitName, ' '),
         std::string(models::kUnitName, ' '),
         0,
         0};
    models::internal_unit_name("LBMOL/H", f.mole, ierr);
    models::internal_unit_name("F", f.temp, ierr);
    models::internal_unit_name("PSIA", f.pres, ierr);
    models::internal_unit_name("M BTU/LBMOL", f.enth, ierr);
    models::internal_unit_name("FT3/LBMOL", f.mvol, ierr);
    models::internal_unit_name("MM BTU/H", f.duty, ierr);
    // The trailing 2 is the length of "IN", just as 3 goes with "KVL" below; the text and its
    // length must change together.
    KAV_EUCINDEX("IN", &f.inch, &ierr, 2);
    f.kvl_unit = KAV_INT("KVL", 3);
    // The record is marked ready whatever ierr holds, so the look-ups are not repeated because one
    // of them counted an error.
    saved.set_ready();
  }
  return saved.value();
}

// The blanks are only the starting value. KAV_VALVERPT overwrites the fields through the returned
// reference on every call.
ArgumentNames& argument_names() {
  static saved::Saved<ArgumentNames> saved;
  return saved.get([] {
    const std::string blank(models::kUnitName, ' ');
    return ArgumentNames{blank, blank, blank, blank, blank};
  });
}

std::string_view field(const char* text, qr_len len) {
  // A negative length is raised to 0 before the cast, which would otherwise turn it into a huge
  // unsigned size.
  return {text, static_cast<std::size_t>(std::max<qr_len>(len, 0))};
}

// The report's lines on one unit.
class Lines {
 public:
  explicit Lines(qr_int unit) : unit_(unit) {}
  void blank() { ReportLine(unit_).write(); }
  // A label at column 2, a unit text at `unit_col` and values from `value_col` in fields of 12.
  void values(std::string_view label, std::string_view unit, const std::vector<double>& v, int unit_col = 17,
              int value_col = 31) {
    ReportLine l(unit_);
    l.text(2, label);
    // An empty unit leaves its column untouched, as for the molecular weight and the valve
    // coefficients.
    if (!unit.empty()) l.text(unit_col, unit);
    // Values are placed by index alone: with value_col 31 they start at columns 31, 43, 55 and 67,
    // so their order must match the headings.
    for (std::size_t i = 0; i < v.size(); ++i) l.text(value_col + 12 * static_cast<int>(i), pe12(v[i]));
    l.write();
  }
  void fraction(std::string_view label, double v, int col = 31) {
    ReportLine l(unit_);
    l.text(2, label).text(col, e12(v)).write();
  }
  // A valve quantity: label at column 2, unit text at 31, value at 43.
  void quantity(std::string_view label, std::string_view unit, double v) { values(label, unit, {v}, 31, 43); }
  void header(const std::vector<std::string>& heads, int first) {
    ReportLine l(unit_), dashes(unit_);
    for (std::size_t i = 0; i < heads.size(); ++i) {
      // With first = 32 the dashes cover columns 32 to 41, inside the value field that starts at
      // 31; the second heading's dashes start at 44, inside the field at 43.
      const int col = first + 12 * static_cast<int>(i);
      l.text(col + 2, heads[i]);
      dashes.text(col, std::string(10, '-'));
    }
    l.write();
    dashes.write();
  }

 private:
  qr_int unit_;
};

}  // namespace
}  // namespace qrorb::valves

using namespace qrorb;
using namespace qrorb::valves;

// Works in a fixed order: unit names, K-value file, displayed fractions, printed report. The
// K-value step comes before the format test, so "NONE" suppresses the printing but not the file.
// The qr_len arguments at the end give the lengths of the character arguments, in the same order.
extern "C" QRORB_API void KAV_VALVERPT(const char* model, const char* descr, const double* x, const qr_int* nc,
                                       const void*, const qr_int* thermo_opt, const char* rptfmt, const char* cnames,
                                       const char* kvlfile, const qr_int* phase, const qr_int* nfw,
                                       const qr_int* heatsel, const qr_int* massunit, const qr_int* volunit,
                                       const qr_int* vtype, const qr_int* action, const qr_int* nfl,
                                       const double* size, const double* dexp, const double* dred,
                                       const qr_int* size_unit, const qr_int* dexp_unit, const qr_int* dred_unit,
                                       const qr_int* gen_opt, double* kval, const void* host26, const qr_int* rptunit,
                                       const qr_int* msgunit, qr_int* ierr, qr_len model_len, qr_len descr_len,
                                       qr_len rptfmt_len, qr_len cnames_len, qr_len kvlfile_len) {
  const FirstCall& u = first_call(*ierr);
  ArgumentNames& a = argument_names();
  // ierr is not tested after these look-ups: whatever they add to it goes back to the caller, and
  // the report is still printed.
  models::unit_display_name(*massunit, a.mass, *ierr);
  models::unit_display_name(*volunit, a.volu, *ierr);
  models::unit_display_name(*size_unit, a.size, *ierr);
  models::unit_display_name(*dexp_unit, a.dexp, *ierr);
  models::unit_display_name(*dred_unit, a.dred, *ierr);
  // A negative component count ends the call before the layout is worked out; a count of zero
  // carries on.
  if (*nc < 0) return;
  const qr_int n = *nc, w = *nfw;
  // The options given here must be those x was arranged by, because every position read below
  // comes from this layout.
  const Layout p = layout(n, *phase, gen_opt[GEN_OPT_FLASH_EFF] == 1, w, *vtype, *nfl);
  // Layout positions count from 1, hence the subtraction. Words that belong to an optional block
  // may be read only under that block's flag, such as p.flash, water or p.choked.
  auto X = [&](qr_int pos) { return x[pos - 1]; };
  const bool water = p.flash && w > 0;

  // K-values of a flashed outlet within its fractions.
  if (p.flash) {
    // The vapour fraction must lie between 0 and h. With free water h is the smaller of the mvapf
    // word and 1: if that word is 0.9, a fraction of 0.95 writes no K-values, while without water
    // it would pass.
    const double v = X(p.out.at.vfrac), h = water ? std::min(X(p.out.at.mvapf), 1.0) : 1.0;
    if (v >= 0.0 && v <= h && KAV_STRLEN(kvlfile, kvlfile_len) > 0) {
      // The THERMO_OPT constants count from 1 and need the subtraction; the GEN_OPT constants
      // index gen_opt directly.
      const qr_int first = thermo_opt[THERMO_OPT_DIST_FIRST - 1], last = thermo_opt[THERMO_OPT_DIST_LAST - 1];
      bool write = true;
      // K is the liquid word over the vapour word, so 1.8 over 0.9 gives 2. The loop is clamped to
      // 1..n. A zero vapour word stops it and cancels the file write, though entries of kval set
      // before it keep their new values.
      for (qr_int i = std::max<qr_int>(first, 1); i <= std::min(last, n) && write; ++i) {
        const double vphi = X(p.out.at.v.fugc + i - 1);
        if (vphi == 0.0)
          write = false;
        else
          kval[i - 1] = X(p.out.at.l.fugc + i - 1) / vphi;
      }
      // A range outside the component list writes nothing rather than read past it.
      const bool in_list = last < first || (first >= 1 && last <= n);
      if (write && in_list) {
        // A range of 2 to 4 gives count 3 and offset k0 = 1. An empty range, with last below
        // first, gives count 0 and still reaches the writer.
        const qr_int count = std::max<qr_int>(last - first + 1, 0), k0 = std::max<qr_int>(first, 1) - 1;
        const qr_int before = *ierr;
        const std::string ut = u.temp, up = u.pres;
        // The K-values, both compositions and the names all start at offset k0, so entry i of each
        // belongs to the same component. Names are fixed-width, so their offset is k0 times
        // cnames_len. The closing lengths follow the order of the text arguments, the 1 being that
        // of " ".
        KAV_KVLWRITE(model, " ", kvlfile, &count, &x[p.o_temp - 1], &x[p.o_pres - 1], kval + k0,
                     &x[p.out.at.l.comp - 1 + k0], &x[p.out.at.v.comp - 1 + k0], cnames + k0 * cnames_len, ut.data(),
                     up.data(), &u.kvl_unit, host26, msgunit, ierr, model_len, 1, kvlfile_len, cnames_len,
                     static_cast<qr_len>(ut.size()), static_cast<qr_len>(up.size()));
        // Only a failure of this step stops the printed report; a count handed in does not.
        if (*ierr != before) return;
      }
    }
  }

  // Displayed fractions; X(1) stands in for the words the layout lacks.
  double vf = 0.0, wf = 0.0;
  {
    // Position 0 marks an absent word and yields the address of x[0], so the call below is always
    // handed a readable address.
    auto at = [&](qr_int pos) { return pos > 0 ? &x[pos - 1] : &x[0]; };
    const qr_int fw_vle = gen_opt[GEN_OPT_FREE_WATER_VLE];
    const models::FlashSlots& s = p.out;
    // A free-water index outside the component list names no coefficient or fraction to read.
    const qr_int w_read = w >= 1 && w <= n ? w : 0;
    // Called with or without a flash block, since the inlet and outlet table prints vf too in the
    // full format.
    KAV_FLASHAB1(phase, &w_read, at(p.flash ? s.at.vfrac : 0), at(water ? s.at.wfrac : 0), at(water ? s.at.mvapf : 0),
                 &fw_vle, at(water ? s.wvp : 0), at(p.o_pres), at(p.flash ? s.at.v.fugc : 0), at(p.o_comp), &vf, &wf);
  }
  // Only the first four characters count, and case matters. Anything other than "NONE" or "FULL",
  // a blank or shorter text included, gives the short report.
  const std::string_view fmt = field(rptfmt, rptfmt_len).substr(0, 4);
  if (fmt == "NONE") return;
  const bool full = fmt == "FULL";
  const qr_int unit = *rptunit;
  KAV_PAGE(&unit);
  Lines o(unit);

  // Heading and valve data.
  o.blank();
  {
    const qr_int len = KAV_STRLEN(model, model_len);
    ReportLine(unit)
        .text(2, "Valve: " + std::string(model, static_cast<std::size_t>(std::max<qr_int>(len, 0))))
        .write();
    // The length is raised to at least 1, then capped at descr_len below, so a zero-length
    // argument gives an empty text and nothing is read past its end.
    const qr_int limit = descr_len, dl = std::max<qr_int>(KAV_STRLENB(descr, &limit, descr_len), 1);
    ReportLine(unit)
        .text(2, "Description: " + std::string(descr, static_cast<std::size_t>(std::min(dl, descr_len))))
        .write();
  }
  o.blank();
  // Any negative type is "Data"; 0 and values above 3 are "Unknown".
  const char* kind = *vtype == 1   ? "Equal percentage"
                     : *vtype == 2 ? "Parabolic"
                     : *vtype == 3 ? "Linear"
                     : *vtype < 0  ? "Data"
                                   : "Unknown";
  ReportLine(unit).text(2, std::string("Valve type:    ") + kind).write();
  const char* act = *action == 0 ? "Direct" : *action == 1 ? "Reverse" : "Unknown";
  ReportLine(unit).text(2, std::string("Valve action:  ") + act).write();
  // This test covers all three diameters: without a positive valve size, the reducer and expander
  // are not printed either.
  if (*size > 0.0) {
    o.blank();
    // Converts from inches to the unit whose name is printed beside the value, so the unit number
    // and the name must belong together: 4 inches shown in millimetres prints as 101.6.
    auto diameter = [&](const char* label, double v, qr_int to, const std::string& name) {
      double out = 0.0;
      KAV_EUCX(&u.inch, &to, &v, &out, ierr);
      o.values(label, name, {out});
    };
    diameter("Valve size      ", *size, *size_unit, a.size);
    if (*dred > 0.0) diameter("Reducer diam    ", *dred, *dred_unit, a.dred);
    if (*dexp > 0.0) diameter("Expander diam   ", *dexp, *dexp_unit, a.dexp);
  }

  // Only the label depends on heatsel; the duty prints with the sign it holds.
  const std::string heat = *heatsel >= 1 ? "Heat gain      " : "Heat loss      ";
  const std::string deg_t = "deg " + u.temp;
  // A flashed outlet is tabulated by phase and its inlet is not shown; otherwise inlet and outlet
  // stand side by side.
  if (p.flash) {
    const models::FlashSlots& s = p.out;
    o.blank();
    std::vector<std::string> heads = {"Outlet", "Vapor", "Liquid"};
    if (water) heads.push_back("Water");
    o.header(heads, 32);
    o.values("Flow rate      ", a.mass, {small_flow(X(p.o_mass))});
    o.values("               ", a.volu, {small_flow(X(p.o_volu))});
    // The order is that of the headings, with water last so that it lands in the fourth column.
    std::vector<double> flows = {small_flow(X(p.o_mole)), small_flow(X(s.at.v.mole)), small_flow(X(s.at.l.mole))};
    if (water) flows.push_back(small_flow(X(s.at.wmole)));
    o.values("               ", u.mole, flows);
    o.blank();
    o.values("Temperature    ", deg_t, {X(p.o_temp)});
    o.values("Pressure       ", u.pres, {X(p.o_pres)});
    o.blank();
    o.fraction("Vapor fraction ", vf);
    if (water) o.fraction("Water fraction ", wf);
    // The efficiency is the word after the vapour fraction. The condition repeats the one passed
    // to layout() and must stay the same as it.
    if (gen_opt[GEN_OPT_FLASH_EFF] == 1) {
      o.blank();
      o.fraction("Murphree efficiency", X(s.at.vfrac + 1));
    }
    if (full) {
      o.blank();
      std::vector<double> h = {X(p.o_enth), X(s.at.v.enth), X(s.at.l.enth)};
      std::vector<double> v = {X(p.o_mvol), X(s.at.v.mvol), X(s.at.l.mvol)};
      // The comma joins both calls into one statement, so the if governs the two of them.
      if (water) h.push_back(X(s.at.wenth)), v.push_back(X(s.at.wmvol));
      o.values("Molar enthalpy ", u.enth, h);
      o.values("Molar volume   ", u.mvol, v);
      o.blank();
      o.values("Molecular wt.  ", "", {X(p.mw)});
      if (water) {
        o.blank();
        // Column 67 is the fourth value field, 31 + 3 * 12, which puts the figure under "Water";
        // values() would have placed a single value under "Outlet".
        ReportLine(unit).text(2, "Vapor pressure ").text(20, u.pres).text(67, e12(X(s.wvp))).write();
      }
      o.blank();
      o.values(heat, u.duty, {X(p.duty)});
    }
  } else {
    o.blank();
    o.header({"Inlet", "Outlet"}, 32);
    // One mass flow passes through; the volumetric flow is the outlet's, under its heading.
    o.values("Flow rate      ", a.mass, {small_flow(X(p.o_mass))});
    // Starting at 43 instead of 31 moves the single value into the second column.
    o.values("               ", a.volu, {small_flow(X(p.o_volu))}, 17, 43);
    o.values("               ", u.mole, {small_flow(X(p.in_mole)), small_flow(X(p.o_mole))});
    o.blank();
    o.values("Temperature    ", deg_t, {X(p.in_temp), X(p.o_temp)});
    o.values("Pressure       ", u.pres, {X(p.in_pres), X(p.o_pres)});
    // In this table the vapour fraction belongs to the full format only, unlike the flash table,
    // which prints it in the short one as well.
    if (full) {
      o.blank();
      o.fraction("Vapor fraction ", vf);
      o.blank();
      o.values("Molar enthalpy ", u.enth, {X(p.in_enth), X(p.o_enth)});
      o.values("Molar volume   ", u.mvol, {X(p.in_mvol), X(p.o_mvol)});
      o.blank();
      o.values("Molecular wt.  ", "", {X(p.mw)});
      o.blank();
      o.values(heat, u.duty, {X(p.duty)});
    }
  }

  // Valve quantities.
  o.blank();
  o.blank();
  o.quantity("Valve Pres drop     ", u.pres, X(p.dp));
  o.quantity("Valve Pres drop bias", u.pres, X(p.dpbias));
  o.blank();
  o.quantity("Valve position        ", "pct", X(p.pos));
  o.quantity("Valve position bias   ", "pct", X(p.posbias));
  o.blank();
  o.quantity("Valve Cv              ", "", X(p.cv));
  // Only positive types have this line; KAV_VALVENMZ likewise counts one more variable for them.
  if (*vtype > 0) o.quantity("Valve Cv maximum      ", "", X(p.cvmax));
  o.quantity("Valve Cv parameter    ", "", X(p.q + 1));
  o.blank();
  o.quantity("Valve geometry factor   ", "", X(p.fp));
  o.quantity("Valve geometry parameter", "", X(p.kg));
  o.blank();
  // At most one of the two blocks is printed, the choked one taking precedence; with neither flag
  // set the report ends here.
  if (p.choked) {
    // The unit column carries "rated" or "actual" here, the only thing that tells the two equally
    // labelled lines apart.
    o.quantity("Liquid pres recov factor", "rated", X(p.fl));
    o.quantity("Liquid pres recov factor", "actual", X(p.flp));
    o.blank();
    o.quantity("Liquid vapor pressure      ", u.pres, X(p.pv));
    o.quantity("Liquid critical pressure   ", u.pres, X(p.pc));
    // This label is 29 characters long and fills columns 2 to 30, right up to the unit column at
    // 31; a longer one would run into it.
    o.quantity("Liquid crit pres ratio factor", "", X(p.ff));
    o.blank();
    o.quantity("Liquid choked flow factor  ", "", X(p.m));
    o.blank();
  } else if (p.vapour) {
    o.quantity("Specific heat ratio       ", "Cp/Cv", X(p.k));
    o.quantity("Specific heat ratio factor", "", X(p.fk));
    o.blank();
    // p.x is a position within the layout, not the array x, and is read through X like the others.
    o.quantity("Pressure drop ratio ", "dP/Pin", X(p.x));
    o.blank();
    o.quantity("Vapor DP ratio factor    ", "rated ", X(p.xt));
    o.quantity("Vapor DP ratio factor    ", "actual", X(p.xtp));
    o.blank();
    o.quantity("Vapor expansion factor   ", "", X(p.y));
    o.blank();
  }
}
