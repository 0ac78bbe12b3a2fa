// The pump's sizes (KAV_PUMPNMZ) and positions (KAV_PUMPIDX, KAV_PUMPIDX1), in step with the rows
// of pump_res.cpp. Substreams without components have no block, count or rows; every outlet
// substream carries its volumetric flow.
#include <array>

#include "flashent/entry.h"
#include "models/drives/pump_internal.h"
#include "qrorb/flashent.h"
#include "qrorb/inquiries.h"
#include "qrorb/pump.h"
#include "qrorb/wksmgr.h"

// Counts the pump's variables, rows and Jacobian entries for a set of options, and gives every
// variable a 1-based position in x. Sizing and placing pick their optional blocks through the same
// helpers, so a block added to one needs its match in the other and in the residual rows. The
// positions are shared through this global table, which the residual body has filled first and
// then points at one substream after another. Words of some absent blocks keep their earlier
// contents, so a word may be read only under the condition that sets it.
QRORB_API qr_int PUMP_IDX[PUMP_IDX_WORDS] = {};

namespace qrorb::drives::pump {

// The residuals branch on this same result, which keeps their rows in step with the counts. Only
// speedflag 1 brings in a reference speed, while any non-zero nocurve or suction counts as set.
Shape shape(const qr_int* gen_opt, qr_int nocurve, qr_int speedflag, qr_int fe, qr_int fh, qr_int ft, qr_int suction,
            double line_area, double extra_head) {
  Shape s;
  s.full = gen_opt[GEN_OPT_CLIPPED] != 0;
  s.s1 = speedflag == 1;
  s.nocurve = nocurve != 0;
  // Without curve variables no curve row could read its speed or scale factor.
  if (!s.nocurve) s.fe = fe, s.fh = fh, s.ft = ft;
  s.suction = suction != 0;
  // These two inputs have no flag of their own: a value strictly below the host's marker means
  // given, so an area or extra head of 0 still places its variable.
  const double marker = WKS_RGLOB[0];
  s.area = line_area < marker;
  s.extra = extra_head < marker;
  return s;
}

// The outlet word is a switch, so 5 gives one stream just as 1 does; a negative inlet count
// becomes 0 and cannot move later positions backwards.
WorkStreams work_streams(const qr_int* gen_opt) {
  const qr_int in = gen_opt[GEN_OPT_INLET_WORK];
  return {in > 0 ? in : 0, gen_opt[GEN_OPT_OUTLET_WORK] > 0 ? 1 : 0};
}

// The order is that of the flash block's six mode arguments, which callers pass on by index.
Modes outlet_modes(const qr_int* g) {
  return {{g[GEN_OPT_LIQ_IN_VAP], g[GEN_OPT_WAT_IN_VAP], g[GEN_OPT_SALT_IN_VAP], g[GEN_OPT_VAP_IN_LIQ],
           g[GEN_OPT_WAT_IN_LIQ], g[GEN_OPT_SALT_DEST]}};
}

}  // namespace qrorb::drives::pump

using namespace qrorb;
using namespace qrorb::drives::pump;

namespace {

// Counts of one model part.
struct Count {
  qr_int* nvar;
  qr_int* neq;
  qr_int* nnz;
  void add(qr_int v, qr_int e, qr_int z) const { *nvar += v, *neq += e, *nnz += z; }
};

// The result multiplies the four coefficient variables; a spline's negative form gives 0 because
// its table is input data, not variables.
qr_int cubic(qr_int form) { return form == 1 ? 1 : 0; }

// The flash-with-entrainment block of the suction-head feed: one substream, no mass flows, no
// entrainment, at property level 4.
struct SuctionFlash {
  // Held as members because the flash routines take these arguments by address.
  qr_int one = 1, zero = 0, modes[6] = {};
};

}  // namespace

extern "C" {

QRORB_API void KAV_PUMPNMZ(const qr_int* gen_opt, qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw,
                           const qr_int* chem, const qr_int* chem_rec, const qr_int* nss, const qr_int* ssrec,
                           const qr_int* ncomp, const qr_int* ids, const void*, const qr_int* volflag,
                           const qr_int* nocurve, const qr_int* speedflag, const qr_int* eff_form,
                           const qr_int* head_form, const qr_int* npsh_form, const qr_int* suction,
                           const qr_int* suction_phase, const qr_int* suction_nfw, const double* line_area,
                           const double* extra_head, qr_int* nvar, qr_int* neq, qr_int* nnz) {
  const qr_int c1 = ncomp[0];
  *nvar = *neq = *nnz = 0;
  // With 3 components this gives 28 variables, 16 rows and 58 entries. The optional blocks below
  // belong to the full form, so the short form must leave here.
  if (gen_opt[GEN_OPT_CLIPPED] == 0) {
    *nvar = 2 * c1 + 22, *neq = c1 + 13, *nnz = 5 * c1 + 43;
    return;
  }
  const Shape s = shape(gen_opt, *nocurve, *speedflag, *eff_form, *head_form, *npsh_form, *suction, *line_area,
                        *extra_head);
  const Count n{nvar, neq, nnz};
  // The solid's component count sits in ncomp just after the last substream's.
  const qr_int cs = ncomp[*nss];
  std::array<qr_int, 3> flash_counts{};
  *nvar += stream_length(*nss, ncomp, 0);
  if (cs > 0) {
    if (gen_opt[GEN_OPT_MIX_ON] != 0) {
      n.add(0, 0, 4);
    } else {
      const qr_int zero = 0;
      KAV_MXSOLNMZ(&cs, &zero, &zero, nvar, neq, nnz);
    }
  }
  if (KAV_ISTRUE(&gen_opt[GEN_OPT_MIX_PHASE], &gen_opt[GEN_OPT_MIX_CHEM]) != 0) n.add(c1 + 5, 0, 0);
  n.add(1, 1, 3);  // inlet volumetric flow
  // The outlet is flashed when its phase code asks for it and the flash block has a case for it;
  // otherwise its "MIXED" substream takes its enthalpy and volume from a property call.
  bool outlet_block = false;
  if (KAV_ISFLASH(phase, nfw, chem) != 0) {
    const Modes m = outlet_modes(gen_opt);
    const qr_int one = 1, zero = 0, cs_copy = cs;
    // Counting from zero in locals shows whether the flash block has a case for this phase. The
    // substream loop needs that answer before the totals are added further down.
    qr_int v = 0, e = 0, z = 0;
    KAV_FLASHENT_NMZ(nss, ssrec, ncomp, ids, &cs_copy, thermo_opt, gen_opt, phase, nfw, chem, chem_rec, &one, volflag,
                     &zero, &m.m[0], &m.m[1], &m.m[2], &m.m[3], &m.m[4], &m.m[5], &one, &one, &v, &e, &z);
    outlet_block = v > 0;
    flash_counts = {v, e, z};
  }
  qr_int substreams = 0;
  for (qr_int j = 1; j <= *nss; ++j) {
    const qr_int size = ncomp[j - 1];
    if (size <= 0) continue;
    ++substreams;
    const bool flashed = mixed_substream(*ssrec, j) && outlet_block;
    // For 3 components in the first substream: 10 variables, 8 rows and 16 entries, from 5 in the
    // mass row, 3 in the volume row, 2 in the mole balance and 6 in the composition rows. Later
    // substreams add two rows of two entries that tie temperature and pressure to the first.
    const qr_int block = size + 7;
    n.add(block, size + 5 + (j > 1 ? 2 : 0), 3 * size + 5 + (j > 1 ? 6 : 2));
    if (KAV_ISTRUE(phase, chem) != 0) n.add(block, 0, 0);
    // The enthalpy and volume rows are already counted; without a flash each depends on its own
    // variable, temperature, pressure and the composition, size + 3 entries.
    if (!flashed) n.add(0, 0, 2 * size + 6);
  }
  // Six rows for molecular weight, energy, pressure rise, temperature rise, pressure power and
  // pressure ratio, plus the three power rows. The energy row has four entries per substream and
  // one for the shaft power.
  n.add(0, 9, c1 + 4 * substreams + 23);
  if (s.nocurve) {
    n.add(10, 0, 0);
  } else {
    // The 12 are the 10 of the curveless case plus speed and scale.
    n.add(12 + (s.s1 ? 1 : 0) + (s.head_exponent() ? 1 : 0), 0, 0);
    if (s.fe != 0) n.add(1 + 4 * cubic(s.fe) + (s.s1 ? 1 : 0), 0, 0);
    if (s.fh != 0) n.add(1 + 4 * cubic(s.fh), 0, 0);
    if (s.ft != 0) n.add(1 + 4 * cubic(s.ft), 0, 0);
  }
  if (s.suction) {
    n.add(1, 1, 5);
    if (s.area) n.add(1, 0, 2);
    if (s.extra) n.add(1, 0, 1);
    if (s.ft != 0) n.add(1, 1, 3);
  }
  // The reference speed and the exponent enter a curve row only when they are variables; otherwise
  // the speed serves as its own reference and the exponent is fixed.
  const qr_int s2 = s.s1 ? 2 : 0;
  if (s.fe != 0) n.add(0, 1, 5 + s2 + 4 * cubic(s.fe));
  if (s.fh != 0) n.add(0, 1, 5 + s2 + 4 * cubic(s.fh));
  if (s.ft != 0) n.add(0, 1, 4 + s2 + 4 * cubic(s.ft));
  const WorkStreams ws = work_streams(gen_opt);
  n.add(ws.in + 1 + ws.out, 1 + ws.out, ws.in + 2 + 2 * ws.out);
  n.add(flash_counts[0], flash_counts[1], flash_counts[2]);
  if (s.suction) {
    n.add(3, 2, 0);
    if (KAV_ISTRUE(suction_phase, chem) != 0) n.add(c1 + 5, 0, 0);
    const SuctionLevel level(thermo_opt);
    const SuctionFlash f;
    // Taken after the suction's own variables are added, so that a later difference can come only
    // from the flash block.
    const qr_int before = *nvar;
    KAV_FLASHENT_NMZ(&f.one, &f.zero, ncomp, ids, &cs, thermo_opt, gen_opt, suction_phase, suction_nfw, chem,
                     chem_rec, &f.zero, volflag, &f.zero, &f.modes[0], &f.modes[1], &f.modes[2], &f.modes[3],
                     &f.modes[4], &f.modes[5], &f.one, &f.one, nvar, neq, nnz);
    // A phase the flash block has no case for: the feed's enthalpy and volume rows from a property
    // call at the inlet temperature, the flash pressure and the inlet composition.
    if (*nvar == before) n.add(0, 0, 2 * (c1 + 3));
  }
}

// On entry pos is the last position already in use, and on return the last one used here; the
// residual body starts from 0. The order of placement defines the layout of x, so moving a block
// shifts everything after it.
QRORB_API void KAV_PUMPIDX(qr_int* pos, const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp,
                           const qr_int* inlet_counts, const qr_int* inlet_ids, const qr_int* ld, qr_int* thermo_opt,
                           const qr_int* phase, const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec,
                           const qr_int* gen_opt, const qr_int* volflag, const qr_int* speedflag,
                           const qr_int* nocurve, const qr_int* eff_form, const qr_int* head_form,
                           const qr_int* npsh_form, const qr_int* suction, const qr_int* suction_phase,
                           const qr_int* suction_nfw, const double* line_area, const double* extra_head) {
  // The flash blocks' and inlet mixing's counts place words here; their boxes belong to the sizes
  // and to the rows, where they are counted, not to the positions the rows call again.
  const qrorb::flashent::Quiet quiet;
  qr_int* w = PUMP_IDX;
  qr_int& p = *pos;
  auto set = [&](int k, qr_int v) { w[k - 1] = v; };
  auto take = [&](int k) { set(k, ++p); };
  auto take4 = [&](int k) {
    for (int i = 0; i < 4; ++i) take(k + i);
  };
  const qr_int c1 = ncomp[0];
  if (gen_opt[GEN_OPT_CLIPPED] == 0) {
    // Only the first component's position is stored, and the step of c1 - 1 reserves the rest.
    // From pos 0 with 3 components the inlet takes 1 to 8, the outlet 9 to 18 and the ten scalars
    // 19 to 28, matching the short form's size.
    for (int k = kInMole; k <= kInComp; ++k) take(k);
    p += c1 - 1;
    for (int k = kOutMass; k <= kOutComp; ++k) take(k);
    p += c1 - 1;
    for (int k : {kMw, kDeltaT, kDeltaP, kSpeed, kScale, kEff, kEffOffset, kHead, kHeadOffset, kShaftPower}) take(k);
    return;
  }
  const Shape s = shape(gen_opt, *nocurve, *speedflag, *eff_form, *head_form, *npsh_form, *suction, *line_area,
                        *extra_head);
  const qr_int cs = ncomp[*nss];
  {
    const qr_int one = 1;
    qr_int neq = 0, nnz = 0;
    // Called only to move p past the mixing block's variables; the row and entry counts are
    // dropped.
    KAV_IMIX1NMZ(nss, ssrec, &one, inlet_counts, inlet_ids, ld, thermo_opt, gen_opt, &p, &neq, &nnz);
  }
  if (cs > 0 && gen_opt[GEN_OPT_MIX_ON] != 0) p -= cs + 7;  // the mixing block counted the solid block placed below
  for (int k = kInMole; k <= kInComp; ++k) set(k, p + (k - kInMole) + 1);
  p += stream_length(*nss, ncomp, 0);
  if (cs > 0) {
    // With 2 solid components the fraction is at p + 1, the composition at p + 7 and p + 8, and
    // the sum at p + 9.
    for (int k = kSolFrac; k <= kSolComp; ++k) set(k, p + (k - kSolFrac) + 1);
    set(kSolSum, p + 7 + cs);
    p = w[kSolSum - 1];
  } else {
    set(kSolFrac, 0), set(kSolSum, 0);
    for (int k = 0; k < 6; ++k) set(kSolMole + k, w[kInMole - 1 + k]);
  }
  if (KAV_ISTRUE(&gen_opt[GEN_OPT_MIX_PHASE], &gen_opt[GEN_OPT_MIX_CHEM]) != 0) {
    for (int k = 0; k < 6; ++k) set(kTruInMole + k, p + k + 1);
    p += c1 + 5;
  } else {
    // Without chemistry the true-species words point at the apparent inlet, so the rows can read
    // them in either case.
    for (int k = 0; k < 6; ++k) set(kTruInMole + k, w[kInMole - 1 + k]);
  }
  // With two inlet streams and one outlet stream the volume flow is at p + 1, the inlet work at p
  // + 2 and p + 3, the outlet work at p + 4 and the total at p + 5. With no streams all three work
  // words equal p + 2, so the stream words are read only when their counts are above 0.
  const WorkStreams ws = work_streams(gen_opt);
  set(kInVolu, p + 1), set(kWorkIn, p + 2), set(kWorkOut, p + 2 + ws.in), set(kWorkTotal, p + 2 + ws.in + ws.out);
  p = w[kWorkTotal - 1];
  for (int k = kOutMass; k <= kOutComp; ++k) set(k, p + (k - kOutMass) + 1);
  p += stream_length(*nss, ncomp, 2);
  if (KAV_ISTRUE(phase, chem) != 0) {
    for (int k = 0; k < 8; ++k) set(kTruOutMass + k, p + k + 1);
    p += stream_length(*nss, ncomp, 2);
  } else {
    for (int k = 0; k < 8; ++k) set(kTruOutMass + k, w[kOutMass - 1 + k]);
  }
  for (int k : {kMw, kDeltaT, kDeltaP, kRatio}) take(k);
  if (s.nocurve) {
    for (int k : {kEff, kDriveEff, kHead}) take(k);
  } else {
    take(kSpeed);
    if (s.s1) take(kRefSpeed);
    take(kScale);
    if (s.fe == 1) take4(kEffC0);
    if (s.fe != 0 && s.s1) take(kEffExpo);
    take(kEff);
    if (s.fe != 0) take(kEffOffset);
    take(kDriveEff);
    if (s.fh == 1) take4(kHeadC0);
    if (s.head_exponent()) take(kHeadExpo);
    take(kHead);
    if (s.fh != 0) take(kHeadOffset);
    if (s.ft == 1) take4(kNpshC0);
    if (s.ft != 0) take(kNpshReq);
  }
  if (s.suction) {
    if (s.area) take(kLineArea);
    if (s.extra) take(kExtraHead);
    for (int k : {kSucPres, kSucEnth, kSucMvol}) take(k);
    if (KAV_ISTRUE(suction_phase, chem) != 0) {
      for (int k = 0; k < 6; ++k) set(kSucTruMole + k, p + k + 1);
      p += c1 + 5;
    } else {
      const int from[6] = {kOutMole, kOutTemp, kSucPres, kSucEnth, kSucMvol, kOutComp};
      for (int k = 0; k < 6; ++k) set(kSucTruMole + k, w[from[k] - 1]);
    }
    const SuctionFlash f;
    const qr_int before = p;
    // The lookup below goes by name alone, and the outlet's flash asks for the same name, so this
    // position must be fetched before that block is placed.
    KAV_FLASHENT_IDX(&p, &f.one, &f.zero, ncomp, suction_phase, suction_nfw, chem, chem_rec, gen_opt, &f.zero,
                     volflag, &f.modes[0], &f.modes[1], &f.modes[2], &f.modes[3], &f.modes[4], &f.modes[5]);
    // 0: no flash block (a phase it has no case for), the feed taken as a single phase.
    set(kSucVfracx, p == before ? 0 : KAV_FLASHENT_VIDX("VFRACX", 6));
    take(kNpshAvail);
    if (s.ft != 0) take(kNpshMargin);
  }
  for (int k : {kDrivePower, kShaftPower, kHydPower}) take(k);
  // When the phase asks for no flash these words are left untouched, so the residuals test the
  // phase before they read them.
  if (KAV_ISFLASH(phase, nfw, chem) != 0) {
    const Modes m = outlet_modes(gen_opt);
    const qr_int one = 1;
    const qr_int before = p;
    KAV_FLASHENT_IDX(&p, nss, ssrec, ncomp, phase, nfw, chem, chem_rec, gen_opt, &one, volflag, &m.m[0], &m.m[1],
                     &m.m[2], &m.m[3], &m.m[4], &m.m[5]);
    // 0: no flash block for this phase code; the outlet is then not flashed.
    const bool placed = p != before;
    set(kOutVfracx, placed ? KAV_FLASHENT_VIDX("VFRACX", 6) : 0);
    set(kOutLmole, placed ? KAV_FLASHENT_VIDX("OUT_LMOLE", 9) : 0);
    set(kOutWmole, placed ? KAV_FLASHENT_VIDX("OUT_WMOLE", 9) : 0);
  }
}

// Needs the table filled by KAV_PUMPIDX, and must be called again whenever a loop over substreams
// moves on, since the current words hold one substream at a time.
QRORB_API void KAV_PUMPIDX1(const qr_int* j, const qr_int*, const qr_int*, const qr_int* ncomp, const void*,
                            const void*) {
  qr_int* w = PUMP_IDX;
  const qr_int o_in = stream_length(*j - 1, ncomp, 0), o_out = stream_length(*j - 1, ncomp, 2);
  // The first substream reads its inlet from the true-species words because chemistry applies to
  // it alone; the others are offset from the apparent inlet.
  for (int k = 0; k < 6; ++k) w[kCurInMole - 1 + k] = *j == 1 ? w[kTruInMole - 1 + k] : w[kInMole - 1 + k] + o_in;
  for (int k = 0; k < 8; ++k) w[kCurOutMass - 1 + k] = w[kOutMass - 1 + k] + o_out;
}

}  // extern "C"
