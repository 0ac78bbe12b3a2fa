// The stream mixer's report: the K-value block, the heading, the inlet tables in groups of four,
// the product table (with the phase columns of a two-phase outlet), the heat terms and the
// product composition.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "flashent/block.h"
#include "framework/fixed_format.h"
#include "framework/saved_state.h"
#include "models/common/report_line.h"
#include "models/streams/mixer_internal.h"
#include "qrorb/components.h"
#include "qrorb/flash.h"
#include "qrorb/flash_init.h"
#include "qrorb/flashent.h"
#include "qrorb/kavlink.h"
#include "qrorb/option_words.h"
#include "qrorb/units.h"

namespace qrorb::streams::mixer {
namespace {

// The internal units the report labels its values with, found on the first call.
struct MixerReportUnits {
  // Each name is kept at the full 16 characters it was returned in, so uses trim it before
  // printing.
  std::string mole, temp, pres, enth, mvol, duty;
  qr_int codes[6] = {};
  // Looked up once through KAV_INT and handed on to KAV_KVLWRITE when K-values are written.
  qr_int kvl = 0;
};

MixerReportUnits& mixer_report_units() {
  static saved::Saved<MixerReportUnits> units;
  return units.get([] {
    MixerReportUnits u;
    const char* names[6] = {"LBMOL/H", "F", "PSIA", "M BTU/LBMOL", "FT3/LBMOL", "MM BTU/H"};
    // Runs parallel to the names above: entry i receives the unit found for names[i], so both
    // lists must keep the same order.
    std::string* shown[6] = {&u.mole, &u.temp, &u.pres, &u.enth, &u.mvol, &u.duty};
    for (int i = 0; i < 6; ++i) {
      char name[16];
      qr_int err = 0;
      // The lengths travel as separate arguments, so the returned name is a fixed field with no
      // terminator to rely on; the string is therefore built from an explicit size.
      KAV_EUCDEF(names[i], name, &u.codes[i], &err, static_cast<qr_len>(std::strlen(names[i])), sizeof name);
      *shown[i] = std::string(name, sizeof name);
    }
    u.kvl = KAV_INT("KVL", 3);
    return u;
  });
}

// Returns a one-based position, like those in MIXER_IDX, so a direct index into x must subtract
// one.
qr_int mixer_vidx(const char* name) { return KAV_FLASHENT_VIDX(name, static_cast<qr_len>(std::strlen(name))); }

// One column of the product table: where its flows, state and composition sit (0: not shown).
struct Column {
  qr_int mass = 0, volu = 0, mole = 0, enth = 0, mvol = 0, comp = 0;
  // Tells the mass row that the liquid column comes from an outlet block, which is printed by a
  // different rule.
  bool block = false;  // an entrained phase's outlet block rather than the flash slot
};

// The outlet block of an entrained phase: mass, [volume], molar flow, T, P, enthalpy, volume, fractions.
Column outlet_block_column(qr_int first, bool vol) {
  // With first = 40 and volume flows the positions are mass 40, volume 41, moles 42, enthalpy 45,
  // molar volume 46 and fractions from 47. Without volume flows everything from the molar flow on
  // moves down by one, so vol must match the setting the layout was built with.
  Column c;
  c.block = true;
  c.mass = first;
  c.volu = vol ? first + 1 : 0;
  c.mole = first + (vol ? 2 : 1);
  c.enth = c.mole + 3;
  c.mvol = c.mole + 4;
  c.comp = c.mole + 5;
  return c;
}

// The letter is a prefix to the item names, so 'V' looks up VMASS, VVOLU, VMOLE and so on. The
// volume position is looked up even without volume flows, but its row is then not printed.
Column slot_column(char p) {
  auto n = [&](const char* item) { return mixer_vidx((std::string(1, p) + item).c_str()); };
  Column c;
  c.mass = n("MASS");
  c.volu = n("VOLU");
  c.mole = n("MOLE");
  c.enth = n("ENTH");
  c.mvol = n("MVOL");
  c.comp = n("COMP");
  return c;
}

}  // namespace
}  // namespace qrorb::streams::mixer

using namespace qrorb;
using namespace qrorb::streams;
using namespace qrorb::streams::mixer;

// Works in a fixed order: unit and component names, the variable layout, the K-value file, the
// phase fractions, then the printed page. The layout must be set before any position is read.
// Besides printing, it fills cnames, ipos and, when K-values are formed, kwork, while x is only
// read. ipos must have room for one entry more than the number of inlets.
extern "C" QRORB_API void KAV_MIXERRPT(const char* model, const char* descr, const qr_int* nc_in, const qr_int* nin,
                                       char* cnames, const qr_int* ncomp, const qr_int* ids, const qr_int* maxin,
                                       const qr_int* ldc, qr_int* ipos, const qr_int* hbalsign,
                                       const qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw,
                                       const qr_int* massunit, const qr_int* volunit, const qr_int* gen_opt,
                                       const double* x, const char* rptfmt, const char* kvlfile, double* kwork,
                                       const qr_int* extra, const qr_int* msgunit, const qr_int* rptunit,
                                       qr_int* ierr, qr_len model_len, qr_len descr_len, qr_len cnames_len,
                                       qr_len rptfmt_len, qr_len kvlfile_len) {
  // The page stops on errors this call counts before it, never on a count the host handed in.
  const qr_int errors_before = *ierr;
  const MixerReportUnits& u = mixer_report_units();
  const qr_int* g = gen_opt;
  const qr_int unit = *rptunit;
  // A negative component count becomes zero, so the composition loops below simply print no rows.
  const qr_int nc = std::max<qr_int>(*nc_in, 0);
  const bool vol = *volunit > 0;
  auto X = [&](qr_int pos) { return x[pos - 1]; };

  // Names of the flow units.
  char mass_name[16], vol_name[16];
  // The fields are blanked first because vol_name is not filled when there are no volume flows.
  // They are always read with their length of 16, never as terminated strings.
  std::memset(mass_name, ' ', sizeof mass_name);
  std::memset(vol_name, ' ', sizeof vol_name);
  KAV_EUCUNIT(massunit, mass_name, ierr, sizeof mass_name);
  if (vol) KAV_EUCUNIT(volunit, vol_name, ierr, sizeof vol_name);

  // Database names of the outlet's components.
  const StreamTables t(1, *nin, *maxin, ncomp, ids, *ldc);
  // The outlet has its own column in the same component tables as the inlets, which lets the
  // composition table compare the lists by identifier.
  const qr_int out = t.outlet();
  {
    // The name lookup counts into its own variable, which is then added, so the host's running
    // count is kept.
    qr_int nerr = 0;
    KAV_COMPNAME(&nc, t.ids_column(out), cnames, &nerr, cnames_len);
    *ierr += nerr;
    // If the host hands in a count of 2 and it is still 2 here, the report goes on; at 3 it stops
    // before anything is printed.
    if (*ierr != errors_before) return;
  }
  // Names are packed end to end in fields of cnames_len characters and i counts from one: with a
  // length of 32, the third name starts at offset 64.
  auto name_of = [&](qr_int i) { return trimmed(std::string_view(cnames + (i - 1) * cnames_len, cnames_len)); };

  // The layout: the mixer's own positions, then the flash block's names.
  qr_int next = 0;
  // The layout routine takes its arguments by address, so these constants need names. The report
  // covers one substream, and zero is passed for the substream record and for both chemistry
  // arguments.
  const qr_int one = 1, zero = 0;
  KAV_MIXERIDX(&next, &one, &zero, nin, maxin, ncomp, phase, nfw, &zero, &zero, volunit, g);
  const qr_int* W = MIXER_IDX;
  // Only codes 0 and -2 get separate phase columns; any other code, 3 included, takes the
  // single-column branches below.
  const bool two_phase = *phase == 0 || *phase == -2;
  // The phase code alone is not enough: the flash block's names are looked up as phase cells only
  // when this test also holds.
  const bool flashed = qrorb::flashent::flashes(*phase, *nfw, 0, g, t.column(out));

  // K-values, before the report format is looked at.
  if (two_phase && flashed && KAV_STRLEN(kvlfile, kvlfile_len) > 0) {
    const double vf = X(mixer_vidx("VFRACX"));
    // The upper limit of the vapour fraction: with free water it is the MVAPF value capped at 1,
    // otherwise 1. A fraction outside 0 to m writes no K-values.
    const double m = *nfw > 0 ? std::min(X(mixer_vidx("MVAPF")), 1.0) : 1.0;
    // The option constants are one-based, hence the -1. n1 and n2 are the first and last one-based
    // positions in the outlet list, and the test below rejects a range that is empty or runs past
    // the nc names.
    const qr_int n1 = thermo_opt[THERMO_OPT_DIST_FIRST - 1], n2 = thermo_opt[THERMO_OPT_DIST_LAST - 1];
    if (vf >= 0.0 && vf <= m && n1 >= 1 && n2 >= n1 && n2 <= nc) {
      const qr_int lf = mixer_vidx("LFUGC"), vfu = mixer_vidx("VFUGC"), lc = mixer_vidx("LCOMP"),
                   vc = mixer_vidx("VCOMP");
      // K is the liquid fugacity coefficient over the vapour one, so 0.9 over 0.6 gives 1.5. One
      // zero vapour coefficient in the range drops the whole write, so the file never gets a
      // partly filled set.
      bool zero_phi = false;
      for (qr_int i = n1; i <= n2 && !zero_phi; ++i) {
        const double phi_v = X(vfu + i - 1);
        if (phi_v == 0.0)
          zero_phi = true;
        else
          kwork[i - 1] = X(lf + i - 1) / phi_v;
      }
      if (!zero_phi) {
        // For n1 = 2 and n2 = 4 this is 3, and the K-values, both compositions and the names must
        // all start at the second component. The "- 2" in the composition offsets removes two
        // one-based starts, that of the position and that of n1.
        const qr_int count = n2 - n1 + 1;
        char temp[16], pres[16];
        // The unit names go out as blank-padded 16-character fields, matching the two lengths of
        // 16 at the end of the call.
        std::memset(temp, ' ', sizeof temp);
        std::memset(pres, ' ', sizeof pres);
        std::memcpy(temp, u.temp.data(), std::min<std::size_t>(16, u.temp.size()));
        std::memcpy(pres, u.pres.data(), std::min<std::size_t>(16, u.pres.size()));
        KAV_KVLWRITE(model, " ", kvlfile, &count, &x[W[MIXER_IDX_OUT_TEMP] - 1], &x[W[MIXER_IDX_OUT_PRES] - 1],
                     &kwork[n1 - 1], &x[lc + n1 - 2], &x[vc + n1 - 2], cnames + (n1 - 1) * cnames_len, temp, pres,
                     &u.kvl, extra, msgunit, ierr, model_len, 1, kvlfile_len, cnames_len, 16, 16);
      }
    }
  }

  // Phase fractions; the flash block's cells are read only for two-phase codes.
  double vf = 0.0, wf = 0.0;
  {
    // KAV_FLASHAB1 takes addresses for all its inputs, so a zero cell stands in wherever the
    // layout has no matching variable. The three water cells are looked up only when there is a
    // free-water component.
    double dummy[1] = {0.0};
    const double* vfr = dummy;
    const double *wfr = dummy, *mv = dummy, *wvp = dummy, *phi = dummy;
    if (two_phase && flashed) {
      vfr = &x[mixer_vidx("VFRACX") - 1];
      phi = &x[mixer_vidx("VFUGC") - 1];
      if (*nfw > 0) {
        wfr = &x[mixer_vidx("WFRAC") - 1];
        mv = &x[mixer_vidx("MVAPF") - 1];
        wvp = &x[mixer_vidx("WVP") - 1];
      }
    }
    // Sets vf and wf for single-phase codes too, which is why the one-column table can also print
    // a vapour fraction.
    KAV_FLASHAB1(phase, nfw, vfr, wfr, mv, &g[GEN_OPT_FREE_WATER_VLE], wvp, &x[W[MIXER_IDX_OUT_PRES] - 1], phi,
                 &x[W[MIXER_IDX_OUT_COMP] - 1], &vf, &wf);
  }

  // Nothing more for the format NONE.
  if (trimmed(std::string_view(rptfmt, rptfmt_len)) == "NONE") return;

  // Heading.
  report_heading(unit, "Stream mixer", std::string_view(model, model_len), std::string_view(descr, descr_len));

  // Units start at column 17 and the first value at 31, so a unit longer than 14 characters would
  // run into the numbers.
  const std::string tunit = cut("deg " + trimmed(u.temp), 14);
  // One line buffer serves the whole page: text and values are placed by column, and write() sends
  // the line out before the next one is filled.
  ReportLine l(unit);

  // Inlet tables in groups of four.
  const qr_int N = t.nin;
  // Inlet blocks follow one another and differ in length with their component lists, so the starts
  // are summed. If the first block takes 9 positions, the second starts at 10.
  qr_int p = 1;
  for (qr_int j = 1; j <= N; ++j) {
    ipos[j - 1] = p;
    p += t.inlet_length(j);
  }
  ipos[N] = p;  // one past the last inlet block
  // For the inlets, any format other than FULL leaves out the composition tables.
  const bool full = trimmed(std::string_view(rptfmt, rptfmt_len)) == "FULL";
  for (qr_int s = 1; s <= N; s += 4) {
    // Six inlets give the groups 1 to 4 and 5 to 6.
    const qr_int e = std::min(s + 3, N);
    // Headings and rules are always drawn for four columns; only the stream numbers stop at the
    // last inlet of the group.
    auto header = [&](bool composition) {
      for (int i = 0; i < 4; ++i) l.text(34 + 12 * i, "Stream");
      l.write();
      if (composition) l.text(8, "Composition");
      for (qr_int j = s; j <= e; ++j) l.integer(35 + 12 * static_cast<int>(j - s), j, 3);
      l.write();
      if (composition) l.text(2, std::string(25, '-'));
      for (int i = 0; i < 4; ++i) l.text(32 + 12 * i, std::string(10, '-'));
      l.write();
    };
    // The callback gets the start of the inlet's block and the inlet's number. Flow, temperature,
    // pressure, enthalpy and molar volume sit at offsets 0 to 4 from that start.
    auto row = [&](const char* label, const std::string& unit_name, auto&& value) {
      l.text(2, label).text(17, cut(unit_name, 14));
      for (qr_int j = s; j <= e; ++j) l.value(31 + 12 * static_cast<int>(j - s), value(ipos[j - 1], j));
      l.write();
    };
    blank_lines(unit, 2);
    header(false);
    row("Flow", trimmed(u.mole), [&](qr_int b, qr_int) { return X(b); });
    blank_lines(unit, 1);
    row("Temperature", tunit, [&](qr_int b, qr_int) { return X(b + 1); });
    row("Pressure", trimmed(u.pres), [&](qr_int b, qr_int) { return X(b + 2); });
    blank_lines(unit, 1);
    row("Molar enthalpy", trimmed(u.enth), [&](qr_int b, qr_int) { return X(b + 3); });
    row("Molar volume", trimmed(u.mvol), [&](qr_int b, qr_int) { return X(b + 4); });
    blank_lines(unit, 1);
    // The drop is the last cell of the block, after the fractions, so its offset depends on that
    // inlet's length.
    row("Pressure drop", trimmed(u.pres), [&](qr_int b, qr_int j) { return X(b + t.inlet_length(j) - 1); });
    if (!full) continue;
    blank_lines(unit, 2);
    header(true);
    // Rows follow the outlet's list, and inlets are matched by identifier because their lists may
    // be shorter or in another order. With the outlet as 5, 8, 9 and an inlet as 9, 5, the row for
    // 9 reads the inlet's first fraction and the row for 8 prints dashes.
    for (qr_int i = 1; i <= nc; ++i) {
      l.text(2, cut(name_of(i), 29));
      const qr_int id = t.id(i, 1, out);
      for (qr_int j = s; j <= e; ++j) {
        const int col = 31 + 12 * static_cast<int>(j - s);
        // Keeps the search inside the table column; the later max with zero stops a negative count
        // from giving a range whose end lies before its start.
        const qr_int n = std::min(t.count(1, j), t.ldc);
        const qr_int* list = t.ids_of(1, j);
        const qr_int* hit = std::find(list, list + std::max<qr_int>(n, 0), id);
        if (hit == list + std::max<qr_int>(n, 0))
          l.text(col, "   ----   ");
        else
          l.fixed(col, X(ipos[j - 1] + 5 + (hit - list)), 10, 6);
      }
      l.write();
    }
  }

  // Product table.
  blank_lines(unit, 3);
  const std::string mole_name = trimmed(u.mole), mass_label = trimmed(std::string_view(mass_name, 16));
  if (two_phase && flashed) {
    const bool water = *nfw > 0;
    // A phase is read from its outlet block when an option moves material into or out of it, and
    // from its flash slot otherwise. With only WAT_IN_LIQ set, the vapour keeps its slot while
    // liquid and water use their blocks.
    const Column vap = g[GEN_OPT_LIQ_IN_VAP] == 1 || g[GEN_OPT_WAT_IN_VAP] == 1 || g[GEN_OPT_VAP_IN_LIQ] == 1
                           ? outlet_block_column(mixer_vidx("OUT_VMASS"), vol)
                           : slot_column('V');
    const Column liq = g[GEN_OPT_LIQ_IN_VAP] == 1 || g[GEN_OPT_VAP_IN_LIQ] == 1 || g[GEN_OPT_WAT_IN_LIQ] == 1
                           ? outlet_block_column(mixer_vidx("OUT_LMASS"), vol)
                           : slot_column('L');
    const Column wat = g[GEN_OPT_WAT_IN_VAP] == 1 || g[GEN_OPT_WAT_IN_LIQ] == 1
                           ? outlet_block_column(mixer_vidx("OUT_WMASS"), vol)
                           : slot_column('W');
    const bool ll = *phase == -2 && !water;
    l.text(33, "Product").text(46, ll ? "Liquid1" : "Vapor").text(58, ll ? "Liquid2" : "Liquid");
    if (water) l.text(70, "Water");
    l.write();
    l.text(2, std::string(25, '-'));
    for (int i = 0; i < (water ? 4 : 3); ++i) l.text(32 + 12 * i, std::string(10, '-'));
    l.write();
    // The product value is passed ready made, while phase_value is called once per phase column
    // and must accept any of them. The water column is added only with a free-water component.
    auto values = [&](const char* label, const std::string& unit_name, double product, auto&& phase_value) {
      l.text(2, label).text(17, cut(unit_name, 14)).value(31, product);
      l.value(43, phase_value(vap)).value(55, phase_value(liq));
      if (water) l.value(67, phase_value(wat));
      l.write();
    };
    // Flows print as magnitudes, except the liquid's mass from an outlet block: below 1e-5 in size
    // it prints as 0, otherwise with its sign, so -2e-6 shows 0 and -0.5 stays -0.5. The address
    // test finds the liquid column, so values must pass the columns by reference and not as
    // copies.
    values("Flow rate      ", mass_label, std::fabs(X(W[MIXER_IDX_OUT_MASS])), [&](const Column& c) {
      const double m = X(c.mass);
      if (&c == &liq && c.block) return std::fabs(m) < 1e-5 ? 0.0 : m;
      return std::fabs(m);
    });
    if (vol)
      values("", trimmed(std::string_view(vol_name, 16)), std::fabs(X(W[MIXER_IDX_OUT_VOLU])),
             [&](const Column& c) { return c.volu > 0 ? std::fabs(X(c.volu)) : 0.0; });
    values("", mole_name, std::fabs(X(W[MIXER_IDX_OUT_MOLE])), [&](const Column& c) { return std::fabs(X(c.mole)); });
    blank_lines(unit, 1);
    l.text(2, "Temperature    ").text(17, tunit).value(31, X(W[MIXER_IDX_OUT_TEMP])).write();
    l.text(2, "Pressure       ").text(17, cut(trimmed(u.pres), 14)).value(31, X(W[MIXER_IDX_OUT_PRES])).write();
    blank_lines(unit, 1);
    l.text(2, *phase == -2 ? "Liquid1 fraction " : "Vapor fraction  ").value(31, vf).write();
    if (water) l.text(2, "Water fraction  ").value(31, wf).write();
    // FEFF is looked up only when the efficiency option is on.
    if (g[GEN_OPT_FLASH_EFF] == 1) {
      blank_lines(unit, 1);
      l.text(2, "Murphree efficiency").value(31, X(mixer_vidx("FEFF"))).write();
    }
    blank_lines(unit, 1);
    values("Molar enthalpy ", trimmed(u.enth), X(W[MIXER_IDX_OUT_ENTH]), [&](const Column& c) { return X(c.enth); });
    values("Molar volume   ", trimmed(u.mvol), X(W[MIXER_IDX_OUT_MVOL]), [&](const Column& c) { return X(c.mvol); });
    if (water) {
      blank_lines(unit, 1);
      // Column 67 is the water column, so the vapour pressure lines up under that phase.
      l.text(2, "Vapor pressure ").text(17, cut(trimmed(u.pres), 14)).value(67, X(mixer_vidx("WVP"))).write();
    }
  } else {
    // Reached by every outlet without two-phase columns, including a two-phase code for which the
    // flash test above is false; only the product's totals are printed.
    l.text(33, "Product").write();
    l.text(32, std::string(10, '-')).write();
    l.text(2, "Flow rate      ").text(17, cut(mass_label, 14)).value(31, std::fabs(X(W[MIXER_IDX_OUT_MASS]))).write();
    if (vol)
      l.text(17, cut(trimmed(std::string_view(vol_name, 16)), 14))
          .value(31, std::fabs(X(W[MIXER_IDX_OUT_VOLU])))
          .write();
    l.text(17, cut(mole_name, 14)).value(31, std::fabs(X(W[MIXER_IDX_OUT_MOLE]))).write();
    blank_lines(unit, 1);
    l.text(2, "Temperature    ").text(17, tunit).value(31, X(W[MIXER_IDX_OUT_TEMP])).write();
    l.text(2, "Pressure       ").text(17, cut(trimmed(u.pres), 14)).value(31, X(W[MIXER_IDX_OUT_PRES])).write();
    blank_lines(unit, 1);
    l.text(2, "Vapor fraction  ").value(31, vf).write();
    blank_lines(unit, 1);
    l.text(2, "Molar enthalpy ").text(17, cut(trimmed(u.enth), 14)).value(31, X(W[MIXER_IDX_OUT_ENTH])).write();
    l.text(2, "Molar volume   ").text(17, cut(trimmed(u.mvol), 14)).value(31, X(W[MIXER_IDX_OUT_MVOL])).write();
  }

  // Heat terms. The heat-stream variables and the Net Duty exist only on the extended path.
  const bool ext = g[GEN_OPT_CLIPPED] == 1;
  const std::string duty = cut(trimmed(u.duty), 14);
  if (ext && g[GEN_OPT_INLET_HEAT] > 0) {
    blank_lines(unit, 1);
    // The inlet heat streams occupy consecutive cells, numbered from 0 on the page.
    for (qr_int i = 0; i < g[GEN_OPT_INLET_HEAT]; ++i)
      l.text(2, "Heat " + fmt::int_field(i, 3) + "       ")
          .text(17, duty)
          .value(31, X(W[MIXER_IDX_Q_IN] + i))
          .write();
  }
  // Zero counts as a heat loss here, matching the energy row of the residuals, which treats any
  // sign not above zero that way.
  l.text(2, *hbalsign < 1 ? "Heat loss      " : "Heat gain      ").text(17, duty).value(31, X(W[MIXER_IDX_Q_DUTY]));
  l.write();
  if (ext && g[GEN_OPT_OUTLET_HEAT] > 0) {
    blank_lines(unit, 1);
    l.text(2, "Net Duty       ").text(17, duty).value(31, X(W[MIXER_IDX_Q_DUTY] + 1)).write();
  }

  // Product composition.
  blank_lines(unit, 2);
  const qr_int zc = W[MIXER_IDX_OUT_COMP];
  if (two_phase && flashed) {
    // These two tests repeat the ones that chose the vapour and liquid columns of the product
    // table; change them together, or flows and compositions will describe different streams.
    const bool block_v = g[GEN_OPT_LIQ_IN_VAP] == 1 || g[GEN_OPT_WAT_IN_VAP] == 1 || g[GEN_OPT_VAP_IN_LIQ] == 1;
    const bool block_l = g[GEN_OPT_LIQ_IN_VAP] == 1 || g[GEN_OPT_VAP_IN_LIQ] == 1 || g[GEN_OPT_WAT_IN_LIQ] == 1;
    const qr_int vcomp = block_v ? outlet_block_column(mixer_vidx("OUT_VMASS"), vol).comp : mixer_vidx("VCOMP");
    const qr_int lcomp = block_l ? outlet_block_column(mixer_vidx("OUT_LMASS"), vol).comp : mixer_vidx("LCOMP");
    const bool ll = *phase == -2;
    l.text(8, "Composition").text(33, "Product").text(46, ll ? "Liq 1" : "Vapor").text(58, ll ? "Liq 2" : "Liquid");
    l.write();
    l.text(2, std::string(25, '-')).text(32, std::string(10, '-')).text(44, std::string(10, '-'));
    l.text(56, std::string(10, '-')).write();
    for (qr_int i = 1; i <= nc; ++i) {
      l.text(2, cut(name_of(i), 29)).fixed(32, X(zc + i - 1), 10, 6);
      // A phase's column stays blank only when vf is exactly 0 or 1 and that phase has no outlet
      // block, since entrained material can give the block a composition of its own. At vf = 0.999
      // both columns print. Free water has no column in this table.
      if (vf == 1.0 && !block_l) {
        l.fixed(44, X(vcomp + i - 1), 10, 6);
      } else if (vf == 0.0 && !block_v) {
        l.fixed(56, X(lcomp + i - 1), 10, 6);
      } else {
        l.fixed(44, X(vcomp + i - 1), 10, 6).fixed(56, X(lcomp + i - 1), 10, 6);
      }
      l.write();
    }
  } else {
    l.text(8, "Composition").text(33, "Product").write();
    l.text(2, std::string(25, '-')).text(32, std::string(10, '-')).write();
    // Without separate phases, one row per component shows the outlet's overall fractions.
    for (qr_int i = 1; i <= nc; ++i) l.text(2, cut(name_of(i), 29)).fixed(32, X(zc + i - 1), 10, 6).write();
  }
}
