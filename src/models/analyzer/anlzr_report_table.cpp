// The analyzer's table of stream and phase properties. Values are read from X as they stand;
// flows of magnitude below 1.0E-5 show as 0. Value columns start at 31, 43, 55 and 67 (stream,
// vapour side, liquid, water).
#include <cmath>
#include <string>
#include <vector>

#include "framework/box.h"
#include "models/analyzer/anlzr_report.h"
#include "models/common/report_line.h"
#include "qrorb/option_words.h"

namespace qrorb::anlzr {
namespace {

using streams::ReportLine;

// Columns count from 1 and lie 12 apart, the width of a G12.5 field, so neighbouring values touch
// but do not overlap: 31 to 42, then 43 to 54.
constexpr int kCol[4] = {31, 43, 55, 67};
constexpr int kScaled = 1, kPlain = 0;

// The test is on magnitude, so -4.0E-6 shows as 0 while -2.0E-5 keeps its sign and value. A NaN
// fails the comparison and is shown as it is.
double flow(double v) { return std::fabs(v) < 1.0e-5 ? 0.0 : v; }

bool any(const qr_int* flags) { return flags[0] > 0 || flags[1] > 0 || flags[2] > 0 || flags[3] > 0; }

// Names are 16 characters long; 14 from column 17 end at column 30, just before the first value.
std::string cut14(const std::string& s) { return s.substr(0, 14); }

void blank(qr_int unit) { box::line(unit, ""); }

// One row of values from column 31 on (1P,G12.5), one per column.
void values_row(ReportLine& l, const std::vector<double>& v) {
  // A label or unit already placed in l goes out on the same row. kCol has four entries, so v may
  // hold four values at most.
  for (std::size_t k = 0; k < v.size(); ++k) l.field(kCol[k], v[k], kScaled);
  l.write();
}

// An assembled row: the label from column 2, the unit's first 14 characters in 17 to 30 when
// it has one, and the group's value of each slot whose flag is set (slots below `slots`).
void assembled(const ReportContext& c, const char* label, const std::string* unit, const qr_int* flags, int group,
               int slots) {
  // The row has a line object of its own on the same unit, so a caller must have written its own
  // line before calling to keep the rows in order.
  ReportLine l(c.unit);
  l.text(2, label);
  if (unit != nullptr) l.text(17, cut14(*unit));
  // A slot with no flag leaves its column empty instead of moving the others left: flags 1, 0, 1,
  // 0 fill columns 31 and 55. The group's record words must follow one another in slot order.
  for (int k = 0; k < slots; ++k)
    if (flags[k] > 0) l.field(kCol[k], c.word(group + k), kScaled);
  l.write();
}

// Rows 3 to 5: mass, volume and standard volume flows.
void flow_rows(const ReportContext& c, ReportLine& l) {
  // Only the stream column is filled, in both tables. The caller's line is used for each row in
  // turn, so it must hold nothing when this is called.
  const ReportNames& n = *c.names;
  l.text(2, "Flow rate      ").text(17, n.mass).field(31, flow(c.word(ANLZR_IDX_MASSF)), kScaled).write();
  l.text(17, n.vol).field(31, flow(c.word(ANLZR_IDX_VOLF)), kScaled).write();
  // Standard volume shares the user's volume unit with the row above it and appears only when the
  // option word is 1.
  if (c.gopt[GEN_OPT_STD_VOLUME] == 1)
    l.text(2, "Std Volume Rate").text(17, n.vol).field(31, flow(c.word(ANLZR_IDX_STDVF)), kScaled).write();
}

void conditions(const ReportContext& c, ReportLine& l) {
  blank(c.unit);
  l.text(2, "Temperature    ").text(17, "deg " + c.names->temp).field(31, c.word(ANLZR_IDX_AN_T), kScaled).write();
  l.text(2, "Pressure       ").text(17, c.names->pres).field(31, c.word(ANLZR_IDX_AN_P), kScaled).write();
  blank(c.unit);
}

// Also serves a phase code of 0 or -2 when no flash block is placed, so it reads record words
// alone and none of the flash block's positions.
void single_phase(const ReportContext& c) {
  ReportLine l(c.unit);
  const ReportNames& n = *c.names;
  blank(c.unit);
  l.text(34, "Stream").write();
  l.text(32, std::string(10, '-')).write();
  flow_rows(c, l);
  l.text(17, n.mole).field(31, flow(c.word(ANLZR_IDX_IN_F)), kScaled).write();
  conditions(c, l);
  // Fractions are printed without the scale factor that the flow and property rows use.
  l.text(2, "Vapor fraction   ").field(31, c.vf, kPlain).write();
  if (c.full) {
    blank(c.unit);
    l.text(2, "Compressibility").fixed(31, c.word(ANLZR_IDX_ZFAC), 7, 5).write();
    l.text(2, "Molar enthalpy ").text(17, n.enth).field(31, c.word(ANLZR_IDX_AN_H), kScaled).write();
    l.text(2, "Molar volume   ").text(17, n.mvol).field(31, c.word(ANLZR_IDX_AN_V), kScaled).write();
    // One slot is passed, so only the stream's flag counts; flags of the other phases add nothing
    // to this table.
    if (c.denflag[0] > 0) assembled(c, "Density", &n.den, c.denflag, ANLZR_IDX_DENS, 1);
    blank(c.unit);
    l.text(2, "Molecular wt.  ").field(31, c.word(ANLZR_IDX_MW), kScaled).write();
  }
  if (c.hhvflag[0] > 0) assembled(c, "HHV", &n.hv, c.hhvflag, ANLZR_IDX_HHV, 1);
  if (c.lhvflag[0] > 0) assembled(c, "LHV", &n.hv, c.lhvflag, ANLZR_IDX_LHV, 1);
  if (c.sgflag[0] > 0) assembled(c, "Specific Gravity", nullptr, c.sgflag, ANLZR_IDX_SG, 1);
  if (c.apiflag[0] > 0) assembled(c, "API Gravity", nullptr, c.apiflag, ANLZR_IDX_API, 1);
}

// One transport group: a blank line, then a row per set flag among `slots`.
void transport_lines(const ReportContext& c, const qr_int* flags, const std::array<std::string, 4>& units,
                     const char* const* labels, int group, int first_slot) {
  // The blank line waits for the first set flag, so a group with none set prints nothing at all.
  bool started = false;
  ReportLine l(c.unit);
  for (int k = first_slot; k < 4; ++k) {
    if (flags[k] <= 0) continue;
    if (!started) blank(c.unit);
    started = true;
    // The value stays in column 31 whatever the slot, since the label already names the phase; the
    // assembled rows instead give each slot its own column.
    l.text(2, labels[k]).text(17, units[static_cast<std::size_t>(k)]).field(31, c.word(group + k), kScaled).write();
  }
}

// The water column, its fraction and its property values all depend on iwat being above 0, so each
// value list grows from three entries to four together with the heading.
void two_phase(const ReportContext& c) {
  ReportLine l(c.unit);
  const ReportNames& n = *c.names;
  const bool water = c.iwat > 0;
  const int cols = water ? 4 : 3;
  const std::string dashes(10, '-');
  blank(c.unit);
  if (water)
    l.text(34, "Stream").text(46, "Vapor").text(58, "Liquid").text(70, "Water").write();
  else if (c.phase == -2)
    l.text(34, "Stream").text(45, "Liquid1").text(57, "Liquid2").write();
  else
    l.text(34, "Stream").text(46, "Vapor").text(58, "Liquid").write();
  // Dashes start one column inside each value field: 32 to 41 under Stream, 44 to 53 for the next.
  for (int k = 0; k < cols; ++k) l.text(kCol[k] + 1, dashes);
  l.write();
  flow_rows(c, l);
  std::vector<double> moles = {c.word(ANLZR_IDX_IN_F), c.word(ANLZR_IDX_VMOLE), c.word(ANLZR_IDX_LMOLE)};
  if (water) moles.push_back(c.word(ANLZR_IDX_WMOLE));
  // The cut for small flows is applied to the copies, so X itself is untouched.
  for (double& m : moles) m = flow(m);
  l.text(17, n.mole);
  values_row(l, moles);
  conditions(c, l);
  // With phase -2 the two sides are both liquids, so the same number is labelled as the first
  // liquid's share.
  l.text(2, c.phase == -2 ? "Liquid1 fraction " : "Vapor fraction   ").field(31, c.vf, kPlain).write();
  if (water) l.text(2, "Water fraction   ").field(31, c.wf, kPlain).write();
  // A position of 0 means the flash block has no such variable, so it must be tested before X is
  // read there.
  if (c.gopt[GEN_OPT_FLASH_EFF] == 1 && c.pos->feff > 0) {
    blank(c.unit);
    l.text(2, "Murphree efficiency").field(31, c.at(c.pos->feff), kPlain).write();
  }
  if (c.full) {
    blank(c.unit);
    // Compressibility has no stream value here, so column 31 stays empty and the phases start at
    // 44, 56 and 68.
    l.text(2, "Compressibility").fixed(44, c.word(ANLZR_IDX_Z_V), 7, 5).fixed(56, c.word(ANLZR_IDX_Z_L), 7, 5);
    if (water) l.fixed(68, c.word(ANLZR_IDX_Z_W), 7, 5);
    l.write();
    // The phase enthalpies come from flash-block positions, which are looked up only when the
    // block is placed; phase_table has tested that before coming here.
    std::vector<double> h = {c.word(ANLZR_IDX_AN_H), c.at(c.pos->venth), c.at(c.pos->lenth)};
    std::vector<double> v = {c.word(ANLZR_IDX_AN_V), c.word(ANLZR_IDX_VMVOL), c.word(ANLZR_IDX_LMVOL)};
    if (water) h.push_back(c.at(c.pos->wenth)), v.push_back(c.word(ANLZR_IDX_WMVOL));
    l.text(2, "Molar enthalpy ").text(17, n.enth);
    values_row(l, h);
    l.text(2, "Molar volume   ").text(17, n.mvol);
    values_row(l, v);
    // The water flag is cleared in a copy when there is no water column, so a density flag set for
    // water alone prints no row.
    const qr_int den[4] = {c.denflag[0], c.denflag[1], c.denflag[2], water ? c.denflag[3] : 0};
    if (any(den)) assembled(c, "Density", &n.den, den, ANLZR_IDX_DENS, 4);
    blank(c.unit);
    std::vector<double> mw = {c.word(ANLZR_IDX_MW), c.word(ANLZR_IDX_MW_V), c.word(ANLZR_IDX_MW_L)};
    if (water) mw.push_back(c.word(ANLZR_IDX_MW_W));
    l.text(2, "Molecular wt.  ");
    values_row(l, mw);
    // The water's vapour pressure where the flash block holds one: the complementarity
    // formulation has none, and a row of 0 would pass for a value.
    if (water && c.pos->at(ANLZR_IDX_WVP) >= 1) {
      blank(c.unit);
      l.text(2, "Vapor pressure ").text(20, n.pres).field(67, c.word(ANLZR_IDX_WVP), kPlain).write();
    }
  }
  blank(c.unit);
  if (any(c.hhvflag)) assembled(c, "HHV", &n.hv, c.hhvflag, ANLZR_IDX_HHV, 4);
  if (any(c.lhvflag)) assembled(c, "LHV", &n.hv, c.lhvflag, ANLZR_IDX_LHV, 4);
  if (any(c.sgflag)) assembled(c, "Specific Gravity", nullptr, c.sgflag, ANLZR_IDX_SG, 4);
  if (any(c.apiflag)) assembled(c, "API Gravity", nullptr, c.apiflag, ANLZR_IDX_API, 4);
  static const char* const kVisc[4] = {"Total Visc      ", "Vapor Visc      ", "Liquid Visc     ",
                                       "Water Visc      "};
  static const char* const kSurf[4] = {"", "", "Liquid Sur Ten  ", "Water Sur Ten   "};
  static const char* const kCond[4] = {"Total Th Cond   ", "Vapor Th Cond   ", "Liquid Th Cond  ",
                                       "Water Th Cond   "};
  transport_lines(c, c.visflag, n.vis, kVisc, ANLZR_IDX_VISC, 0);
  // transport_lines writes its own blank line before its first row, so the one here is for flags
  // set only in slots 0 or 1. Flags 1, 0, 0, 0 give the blank line and no row.
  if (any(c.stflag)) {
    // The blank line comes with any surface-tension flag; only the liquid and water rows print.
    if (c.stflag[2] <= 0 && c.stflag[3] <= 0) blank(c.unit);
    transport_lines(c, c.stflag, n.st, kSurf, ANLZR_IDX_SURFT, 2);
  }
  transport_lines(c, c.tcflag, n.tc, kCond, ANLZR_IDX_THCOND, 0);
}

}  // namespace

void phase_table(const ReportContext& c) {
  // The flashed test also guards two_phase's reads: without a flash block the enthalpy positions
  // would still be 0, which is no position in X.
  if ((c.phase == 0 || c.phase == -2) && c.pos->flashed)
    two_phase(c);
  else
    single_phase(c);
}

}  // namespace qrorb::anlzr
