// The extent-of-reaction reactor's report (KAV_XNTRPT): the K-values of a flashed product to the
// K-value file, then the inlet, the product with its phases, the heat term, compositions and, in
// the full format, each reaction's equation, extent and net generation. Positions come from this
// call's layout (KAV_XNTIDX and the flash block's record). The exported entry point lays the
// reactions out in parallel, as nothing among its arguments tells a series; the library's own
// instance, which knows its series flag, prints through report() with it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/box.h"
#include "models/common/report_line.h"
#include "models/reactors/xnt_internal.h"
#include "models/reactors/xnt_words.h"
#include "qrorb/components.h"
#include "qrorb/flash.h"
#include "qrorb/flash_init.h"
#include "qrorb/flashent.h"
#include "qrorb/kavlink.h"
#include "qrorb/option_words.h"
#include "qrorb_common/text_field.h"
#include "units/cached_unit.h"

namespace qrorb::reactors::xnt {
namespace {

using streams::ReportLine;

// A real in exponent form, one digit before the point and five after, in 12 columns.
std::string e_field(double v) {
  // The widest finite result, a negative number with a three-digit exponent, takes 13 characters,
  // so 32 leave room.
  char b[32];
  std::snprintf(b, sizeof b, "%12.5E", v);
  return b;
}
// The same width with 0 before the point and five significant digits after it (0.50000E+00).
std::string e0_field(double v) {
  // The exponent is chosen so that the mantissa falls from 0.1 up to 1: for 0.5 the logarithm is
  // -0.30, its floor -1, so e is 0 and m is 0.5. Zero, which has no logarithm, and non-finite
  // values skip this and print as 0.00000E+00.
  int e = 0;
  double m = 0.0;
  if (v != 0.0 && std::isfinite(v)) {
    e = static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1;
    m = v / std::pow(10.0, e);
    // For 0.999996 the five decimals would show 1.00000, so m becomes 0.0999996, which prints as
    // 0.10000, and e rises to 1.
    if (std::fabs(m) >= 0.999995) m /= 10.0, ++e;  // rounding to 1.00000 moves the exponent
  }
  char b[32];
  std::snprintf(b, sizeof b, "%8.5f", m);
  std::string mant = b;
  // A positive mantissa comes out of the 8-wide format with one leading blank and a negative one
  // with its sign there. Dropping the blank and padding the joined text to 12 lines both up on the
  // right.
  if (mant.rfind(" ", 0) == 0) mant.erase(0, 1);
  std::snprintf(b, sizeof b, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
  std::string s = mant + b;
  return std::string(s.size() < 12 ? 12 - s.size() : 0, ' ') + s;
}
// Flows below 1e-5 in magnitude print as 0.
double flow(double v) { return std::fabs(v) < 1e-5 ? 0.0 : v; }
// Pads and cuts to exactly 16 characters, the width that KAV_KVLWRITE is told for its two unit
// names.
std::string display(const std::string& s) { return streams::cut(s + std::string(16, ' '), 16); }

struct Units {
  std::string mole, temp, pres, enth, mvol, duty, mass, volume;
};

// Holds the output unit and lays out the lines that the report shares. It keeps a reference to
// Units, not a copy, so the Units object has to outlive it; report() declares both as locals in
// that order.
class Report {
 public:
  Report(qr_int unit, const Units& u) : unit_(unit), u_(u) {}
  void blank(int n = 1) const { streams::blank_lines(unit_, n); }
  // A value row: label, unit from column 17, values from column 31 in consecutive fields.
  void row(const std::string& label, const std::string& unit, const std::vector<double>& v) const {
    ReportLine l(unit_);
    l.text(2, label).text(17, unit);
    // Fields are 12 wide, so up to four values start at columns 31, 43, 55 and 67, under the
    // product and the phase headings.
    for (std::size_t k = 0; k < v.size(); ++k) l.text(31 + 12 * static_cast<int>(k), e_field(v[k]));
    l.write();
  }
  void fraction(const std::string& label, double v) const {
    ReportLine l(unit_);
    l.text(2, label).text(31, e0_field(v)).write();
  }
  // Headings at their columns, then the dashes (25 under the labels unless value-only).
  void heading(const std::vector<std::pair<int, std::string>>& words, int columns, bool labels) const {
    // The number of dashed columns is passed apart from the words, because the word over the
    // labels has no value column: four words with "Composition" among them go with three columns.
    ReportLine l(unit_);
    for (const auto& [c, w] : words) l.text(c, w);
    l.write();
    ReportLine d(unit_);
    if (labels) d.text(2, std::string(25, '-'));
    for (int k = 0; k < columns; ++k) d.text(32 + 12 * k, std::string(10, '-'));
    d.write();
  }
  // The caller gives each value its column, so a phase that is absent leaves a gap instead of
  // moving the next value to the left.
  void composition(const std::string& name, const std::vector<std::pair<int, double>>& v) const {
    ReportLine l(unit_);
    l.text(2, name);
    for (const auto& [c, x] : v) l.fixed(c, x, 10, 6);
    l.write();
  }
  qr_int unit() const { return unit_; }
  const Units& units() const { return u_; }

 private:
  qr_int unit_;
  const Units& u_;
};

}  // namespace
}  // namespace qrorb::reactors::xnt

// Works in a fixed order: unit and component names, this call's variable layout, the K-value file
// and phase fractions of a flashed product, then the printed report. The layout step rewrites the
// global XNT_IDX, and the values are then looked up in x through it and the flash record. Format
// NONE still writes the K-value file. The names buffer is working storage: it holds full names
// first and abbreviations once the reactions are reached.
void qrorb::reactors::xnt::report(const char* model, const char* title, const qr_int* ncomp, char* names,
                                  const qr_int* cids, const qr_int* lossgain, qr_int* thermo_opt, const qr_int* phase,
                                  const qr_int* nfw, const double* x, const char* repfmt, const qr_int* gen_opt,
                                  const qr_int* massunit, const qr_int* volflow, const double* fmass,
                                  const qr_int* nrxn, const qr_int* rbegin, const qr_int* pbegin, const qr_int* rcomp,
                                  const qr_int* pcomp, const double* rcoef, const double* pcoef, const qr_int* key,
                                  const double* keycoef, qr_int series, const char* kvlfile, double* kwork,
                                  const void* spare, const qr_int* msgunit, const qr_int* rptunit, qr_int* ierr,
                                  qr_len model_len, qr_len title_len, qr_len names_len, qr_len repfmt_len,
                                  qr_len kvlfile_len) {
  const qr_int n = ncomp[0] > 0 ? ncomp[0] : 0;
  qr_int& err = *ierr;
  // Units: the internal ones of their classes, kept from the first call; mass and volume every call.
  static const streams::StreamUnitNames names_of = streams::stream_unit_names();
  static units::CachedUnit duty_unit("MM BTU/H", true);
  Units u{names_of.mole, names_of.temp, names_of.pres, names_of.enth, names_of.mvol, "", "", ""};
  // The volume name stays empty without a volume flow, and the rows that show it make the same
  // test.
  u.duty = streams::unit_name(duty_unit.get(err), err);
  u.mass = streams::unit_name(*massunit, err);
  if (*volflow > 0) u.volume = streams::unit_name(*volflow, err);
  KAV_COMPNAME(&n, cids, names, &err, names_len);
  // Stops before the K-value file and the report, so a failed name lookup leaves no partial
  // output.
  if (err != 0) return;
  // Reads the buffer at the time of each call, so the same lambda gives full names up to
  // KAV_COMPABBR and abbreviations after it.
  auto name = [&](qr_int i) { return streams::trimmed(text::field(names + (i - 1) * names_len, names_len)); };

  // This call's layout: one substream, reactions in series or in parallel as the rows take them;
  // with inlet mixing, GEN_OPT word 27 inlets of the reactor's components.
  const qr_int one = 1, zero = 0, none = -1, nr = *nrxn > 0 ? *nrxn : 0;
  const std::size_t columns = static_cast<std::size_t>(std::clamp<qr_int>(gen_opt[GEN_OPT_MIX_INLETS], 1, 100)) + 1;
  // The extra element keeps the id and conversion arrays from being empty when there are no
  // components or no reactions, so their data pointers can still be passed on.
  std::vector<qr_int> counts = {n, 0}, inlet(2 * columns, 0),
                      inlet_ids(2 * columns * static_cast<std::size_t>(n + 1), 0),
                      conv(static_cast<std::size_t>(nr + 1), 0);
  // Each inlet takes two columns of ids, of which the first is filled. With 5 components, inlet j
  // = 1 starts at element 10, which agrees with the leading dimension ld passed below.
  for (std::size_t j = 0; j < columns; ++j) {
    inlet[2 * j] = n;
    for (qr_int i = 0; i < n; ++i)
      inlet_ids[2 * j * static_cast<std::size_t>(n > 0 ? n : 1) + static_cast<std::size_t>(i)] = cids[i];
  }
  qr_int next = 0, ld = n > 0 ? n : 1;
  // The zero conversions and the heat-of-reaction mode of -1 need not match the instance: both
  // blocks come after the extents and generations, so they cannot move a position that is printed.
  // The series flag does matter, because the intermediate states lie before the extents.
  KAV_XNTIDX(&next, &one, &zero, counts.data(), inlet.data(), inlet_ids.data(), &ld, thermo_opt, phase, nfw, &zero,
             &zero, gen_opt, volflow, &nrxn[0], &zero, &series, &none, conv.data());
  // Positions are 1-based. One below 1 reads as 0.0, so a value without a place in x prints as
  // zero instead of reading before the array.
  auto X = [&](qr_int pos) { return pos >= 1 ? x[pos - 1] : 0.0; };
  auto XW = [&](int w, qr_int k = 0) { return X(reactors::xnt::W(w) + k); };
  const bool two = *phase == 0 || *phase == -2, water = two && *nfw >= 1;
  const bool murphree = gen_opt[GEN_OPT_FLASH_EFF] == 1;
  const qr_int* fx = FLASHENT_IDX;
  auto slot = [&](int s, int w) { return fx[s + w]; };

  // The K-value file of a flashed product.
  double vf = two ? -999.0 : (*phase == 1 ? 1.0 : 0.0), wf = 0.0;
  if (two) {
    const double f = X(fx[FLASHENT_IDX_VFRACX]);
    // With a water phase the vapor fraction has its own upper limit, capped at 1. A fraction
    // outside 0 to m writes no K-value file.
    const double m = water ? std::min(X(fx[FLASHENT_IDX_MVAPF]), 1.0) : 1.0;
    const qr_int first = thermo_opt[THERMO_OPT_DIST_FIRST - 1], last = thermo_opt[THERMO_OPT_DIST_LAST - 1];
    const std::string file = streams::trimmed(text::field(kvlfile, kvlfile_len));
    // A range given backwards is empty: a block without component lines. One that reaches outside
    // the component list writes nothing rather than read past it.
    const bool in_list = last < first || (first >= 1 && last <= n);
    if (f >= 0.0 && f <= m && !file.empty() && in_list) {
      const qr_int v1 = slot(FLASHENT_IDX_VSLOT, FLASHENT_IDX_FUGC), l1 = slot(FLASHENT_IDX_LSLOT, FLASHENT_IDX_FUGC);
      bool zero_phi = false;
      // The K-value is the liquid's value over the vapor's. One zero in the vapor drops the whole
      // file, since a ratio cannot be formed for that component and the file lists the range
      // complete.
      for (qr_int i = first; i <= last; ++i) {
        if (X(v1 + i - 1) == 0.0)
          zero_phi = true;
        else
          kwork[i - 1] = X(l1 + i - 1) / X(v1 + i - 1);
      }
      if (!zero_phi) {
        // For components 2 to 4 the count is 3 and the offset 1. A backwards range gives count 0
        // and offset 0, so the pointers built from k0 stay at the start of their arrays.
        const qr_int count = std::max<qr_int>(last - first + 1, 0), k0 = count > 0 ? first - 1 : 0;
        const qr_int kunit = KAV_INT("KVL", 3);
        const double t = XW(kProdTemp), p = XW(kProdPres);
        auto fractions = [&](int phase_slot) {
          const double* at = x + slot(phase_slot, FLASHENT_IDX_COMP) - 1 + k0;
          return std::vector<double>(at, at + count);
        };
        const std::vector<double> xl = fractions(FLASHENT_IDX_LSLOT), xv = fractions(FLASHENT_IDX_VSLOT);
        const std::string tn = display(u.temp), pn = display(u.pres);
        // The lengths at the end follow the order of the character arguments: model, the single
        // blank, the file name, the component names, then the two unit names. A character argument
        // added or moved needs its length moved too.
        KAV_KVLWRITE(model, " ", kvlfile, &count, &t, &p, kwork + k0, xl.data(), xv.data(), names + k0 * names_len,
                     tn.data(), pn.data(), &kunit, spare, msgunit, ierr, model_len, 1, kvlfile_len, names_len, 16,
                     16);
      }
    }
    const double wfrac = X(fx[FLASHENT_IDX_WFRAC]), limit = X(fx[FLASHENT_IDX_MVAPF]), wvp = X(fx[FLASHENT_IDX_WVP]),
                 pres = XW(kProdPres);
    // Runs for each flashed product, with or without a K-value file, because vf decides further
    // down which phase columns the composition table fills.
    KAV_FLASHAB1(phase, nfw, &f, &wfrac, &limit, &gen_opt[GEN_OPT_FREE_WATER_VLE], &wvp, &pres,
                 x + slot(FLASHENT_IDX_VSLOT, FLASHENT_IDX_FUGC) - 1, x + reactors::xnt::W(kProdComp) - 1, &vf, &wf);
  }
  const std::string format = streams::trimmed(text::field(repfmt, repfmt_len));
  if (format == "NONE") return;
  const bool full = format.rfind("FULL", 0) == 0;

  const Report r(*rptunit, u);
  streams::report_heading(*rptunit, "Extent of Reaction", text::field(model, model_len),
                          text::field(title, title_len));
  r.blank(2);
  r.heading({{33, "Inlet"}}, 1, false);
  double mw = 0.0;
  KAV_STREAMMW(&n, cids, x + reactors::xnt::W(kFeedComp) - 1, &mw);
  // The feed's words begin with its mole flow and include no mass flow, so the mass is formed here
  // from the molecular weight of the feed's composition, the factor fmass and the mole flow.
  r.row("Flow rate      ", display(u.mass), {flow(mw * *fmass * XW(kFeedMole))});
  r.row(std::string(15, ' '), display(u.mole), {XW(kFeedMole)});
  r.blank();
  r.row("Temperature    ", display("deg " + u.temp), {XW(kFeedTemp)});
  r.row("Pressure       ", display(u.pres), {XW(kFeedPres)});
  r.blank();
  r.row("Molar enthalpy ", display(u.enth), {XW(kFeedEnth)});
  r.row("Molar volume   ", display(u.mvol), {XW(kFeedMvol)});
  r.blank(2);
  r.heading({{8, "Composition"}, {33, "Inlet"}}, 1, true);
  for (qr_int i = 1; i <= n; ++i) r.composition(name(i), {{32, XW(kFeedComp, i - 1)}});
  r.blank(3);
  // The flag chooses the label only; the duty is printed with the sign it has in x.
  const std::string heat = *lossgain < 1 ? "Heat loss      " : "Heat gain      ";

  if (!two) {
    r.blank();
    r.heading({{33, "Product"}}, 1, false);
    r.row("Flow rate      ", display(u.mass), {flow(XW(kProdMass))});
    if (*volflow > 0) r.row(std::string(15, ' '), display(u.volume), {flow(XW(kProdVolu))});
    r.row(std::string(15, ' '), display(u.mole), {flow(XW(kProdMole))});
    r.blank();
    r.row("Temperature    ", display("deg " + u.temp), {XW(kProdTemp)});
    r.row("Pressure       ", display(u.pres), {XW(kProdPres)});
    if (full) {
      r.blank();
      r.fraction("Vapor fraction  ", vf);
      r.blank();
      r.row("Molar enthalpy ", display(u.enth), {XW(kProdEnth)});
      r.row("Molar volume   ", display(u.mvol), {XW(kProdMvol)});
    }
    r.blank();
    // Stands outside the full-format block, so a single-phase product shows its duty in the short
    // format too; for a flashed product the row belongs to the full format.
    r.row(heat, display(u.duty), {XW(reactors::xnt::kQduty)});
    r.blank(2);
    r.heading({{8, "Composition"}, {33, "Product"}}, 1, true);
    for (qr_int i = 1; i <= n; ++i) r.composition(name(i), {{32, XW(kProdComp, i - 1)}});
  } else {
    // The same slots serve both kinds of flash: with phase -2 the V slot is printed under Liquid1
    // and the L slot under Liquid2.
    const int V = FLASHENT_IDX_VSLOT, L = FLASHENT_IDX_LSLOT, Wt = FLASHENT_IDX_WSLOT;
    if (water)
      r.heading({{33, "Product"}, {46, "Vapor"}, {58, "Liquid"}, {70, "Water"}}, 4, false);
    else if (*phase == -2)
      r.heading({{33, "Product"}, {45, "Liquid1"}, {57, "Liquid2"}}, 3, false);
    else
      r.heading({{33, "Product"}, {46, "Vapor"}, {58, "Liquid"}}, 3, false);
    // The water value goes last to fall under the fourth heading. Small flows are set to 0 here,
    // while props below prints its values as they are.
    auto phases = [&](int w, int product_word) {
      std::vector<double> v = {flow(XW(product_word)), flow(X(slot(V, w))), flow(X(slot(L, w)))};
      if (water) v.push_back(flow(X(slot(Wt, w))));
      return v;
    };
    r.row("Flow rate      ", display(u.mass), phases(FLASHENT_IDX_MASS, kProdMass));
    if (*volflow > 0) r.row(std::string(15, ' '), display(u.volume), phases(FLASHENT_IDX_VOLU, kProdVolu));
    r.row(std::string(15, ' '), display(u.mole), phases(FLASHENT_IDX_MOLE, kProdMole));
    r.blank();
    r.row("Temperature    ", display("deg " + u.temp), {XW(kProdTemp)});
    r.row("Pressure       ", display(u.pres), {XW(kProdPres)});
    if (full) {
      r.blank();
      r.fraction(*phase == -2 ? "Liquid 1 fraction " : "Vapor fraction  ", vf);
      if (water) r.fraction("Water fraction  ", wf);
      if (murphree) {
        r.blank();
        r.fraction("Murphree efficiency", X(fx[FLASHENT_IDX_FEFF]));
      }
      r.blank();
      auto props = [&](int w, int product_word) {
        std::vector<double> v = {XW(product_word), X(slot(V, w)), X(slot(L, w))};
        if (water) v.push_back(X(slot(Wt, w)));
        return v;
      };
      r.row("Molar enthalpy ", display(u.enth), props(FLASHENT_IDX_ENTH, kProdEnth));
      r.row("Molar volume   ", display(u.mvol), props(FLASHENT_IDX_MVOL, kProdMvol));
      if (water) {
        r.blank();
        ReportLine l(*rptunit);
        // Column 67 is the fourth value field (31 + 3 * 12), so the vapor pressure stands under
        // Water.
        l.text(2, "Vapor pressure ").text(17, display(u.pres)).text(67, e_field(X(fx[FLASHENT_IDX_WVP]))).write();
      }
      r.blank();
      r.row(heat, display(u.duty), {XW(reactors::xnt::kQduty)});
    }
    r.blank(2);
    if (*phase == -2)
      r.heading({{8, "Composition"}, {33, "Product"}, {46, "Liq 1"}, {58, "Liq 2"}}, 3, true);
    else
      r.heading({{8, "Composition"}, {33, "Product"}, {46, "Vapor"}, {58, "Liquid"}}, 3, true);
    for (qr_int i = 1; i <= n; ++i) {
      const double p = XW(kProdComp, i - 1), a = X(slot(V, FLASHENT_IDX_COMP) + i - 1),
                   b = X(slot(L, FLASHENT_IDX_COMP) + i - 1);
      // The comparisons are exact: only a fraction of exactly 0 or 1 hides the phase that is
      // absent, and even a tiny amount of vapor prints both columns.
      if (vf == 0.0)
        r.composition(name(i), {{32, p}, {56, b}});
      else if (vf == 1.0)
        r.composition(name(i), {{32, p}, {44, a}});
      else
        r.composition(name(i), {{32, p}, {44, a}, {56, b}});
    }
  }
  if (!full) return;

  // The reactions: equations over the abbreviations, the extent and the net generation.
  KAV_COMPABBR(&n, cids, names, &err, names_len);
  if (nr < 1) return;
  // A position outside the component list gives a blank instead of reading beyond the names.
  auto abbr = [&](qr_int pos) { return pos >= 1 && pos <= n ? name(pos) : std::string(" "); };
  // The key's abbreviation on the extent line: its first 10 characters, trailing blanks included.
  auto key_text = [&](qr_int pos) {
    const std::string a = pos >= 1 && pos <= n ? std::string(text::field(names + (pos - 1) * names_len, names_len))
                                               : "";
    return streams::cut(a + std::string(10, ' '), 10);
  };
  // The generation rows count reaction events in series and, in parallel, when GEN_OPT word 29 is
  // non-zero (a component's generation is its coefficient times the extent); in parallel with
  // word 29 at 0 moles of key reactant (the coefficient over the key's).
  const bool events = in_series(series) || gen_opt[GEN_OPT_CLIPPED] != 0;
  auto equation = [&](const qr_int* begin, const qr_int* comp, const double* coef, qr_int k) {
    // Columns are 1-based and terms start at 14. METHANE there puts its coefficient at 14 to 19,
    // the asterisk at 20 and the name at 21 to 27; the plus follows at 29 and the next term at 32.
    std::string buf(80, ' ');
    std::size_t c = 14;
    auto put = [&](std::size_t at, const std::string& s) {
      for (std::size_t i = 0; i < s.size() && at - 1 + i < buf.size(); ++i) buf[at - 1 + i] = s[i];
    };
    for (qr_int e = begin[k - 1]; e < begin[k]; ++e) {
      const std::string a = abbr(comp[e - 1]);
      const std::size_t len = std::max<std::size_t>(a.size(), 1);
      // A term that would run too far right starts a new line, and the plus already placed stays
      // at the end of the line before. The name ends at c + len + 6, so by column 68 at the latest
      // for a term that passes the test.
      if (c + len > 62) {
        box::line(*rptunit, " " + streams::trimmed(buf));
        buf.assign(80, ' ');
        c = 14;
      }
      char num[16];
      std::snprintf(num, sizeof num, "%6.2f", coef[e - 1]);
      put(c, num);
      put(c + 6, "*");
      put(c + 7, a);
      c += len + 8;
      if (e + 1 < begin[k]) {
        put(c, "+");
        c += 3;
      }
    }
    box::line(*rptunit, " " + streams::trimmed(buf));
  };
  for (qr_int k = 1; k <= nr; ++k) {
    r.blank(2);
    r.blank();
    box::line(*rptunit, " " + std::string(70, '-'));
    r.blank();
    box::line(*rptunit, " Reaction Number: " + boxtext::right_int(k, 4));
    r.blank();
    box::line(*rptunit, "   Reactants: ");
    equation(rbegin, rcomp, rcoef, k);
    r.blank();
    r.blank();
    box::line(*rptunit, "   Product: ");
    equation(pbegin, pcomp, pcoef, k);
    r.blank(2);
    const double extent = XW(reactors::xnt::kExtent, k - 1);
    // A key coefficient of 0 counts as 1, which keeps the divisions below defined.
    const double kc = events || keycoef[k - 1] == 0.0 ? 1.0 : keycoef[k - 1];
    ReportLine e(*rptunit);
    e.text(4, "Rxn Extent (" + key_text(key[k - 1]) + ")").text(33, e_field(extent)).write();
    r.blank();
    ReportLine g(*rptunit);
    g.text(4, "Net Generation " + u.mole).write();
    // Reactants get the minus sign through -kc. With extent 10, coefficient 4 and key coefficient
    // 2 the row shows -20, or -40 when reaction events are counted. Rows follow the equation's
    // entries, so a component on both sides appears twice and is not netted.
    for (qr_int e2 = rbegin[k - 1]; e2 < rbegin[k]; ++e2) {
      ReportLine l(*rptunit);
      l.text(6, abbr(rcomp[e2 - 1])).text(33, e_field(extent * rcoef[e2 - 1] / -kc)).write();
    }
    for (qr_int e2 = pbegin[k - 1]; e2 < pbegin[k]; ++e2) {
      ReportLine l(*rptunit);
      l.text(6, abbr(pcomp[e2 - 1])).text(33, e_field(extent * pcoef[e2 - 1] / kc)).write();
    }
  }
}

using namespace qrorb;

// A host's report: argument 25 is not read (whatever a host passes there, a flag of another
// meaning included, cannot move the positions read past the instance's variables).
extern "C" QRORB_API void KAV_XNTRPT(
    const char* model, const char* title, const qr_int* ncomp, char* names, const qr_int* cids,
    const qr_int* lossgain, qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw, const double* x,
    const char* repfmt, const qr_int* gen_opt, const qr_int* massunit, const qr_int* volflow, const double* fmass,
    const qr_int* nrxn, const qr_int* rbegin, const qr_int* pbegin, const qr_int* rcomp, const qr_int* pcomp,
    const double* rcoef, const double* pcoef, const qr_int* key, const double* keycoef, const void* /*unused25*/,
    const char* kvlfile, double* kwork, const void* spare, const qr_int* msgunit, const qr_int* rptunit, qr_int* ierr,
    qr_len model_len, qr_len title_len, qr_len names_len, qr_len repfmt_len, qr_len kvlfile_len) {
  // The 0 in the place of the series flag lays out no intermediate states, so the extents are read
  // directly after the product and flash blocks. The generation rows then depend on GEN_OPT word
  // 29 alone for their basis.
  reactors::xnt::report(model, title, ncomp, names, cids, lossgain, thermo_opt, phase, nfw, x, repfmt, gen_opt,
                        massunit, volflow, fmass, nrxn, rbegin, pbegin, rcomp, pcomp, rcoef, pcoef, key, keycoef, 0,
                        kvlfile, kwork, spare, msgunit, rptunit, ierr, model_len, title_len, names_len, repfmt_len,
                        kvlfile_len);
}
