// KAV_COMPRIDX's position assignment: the instance's variables in order, after `next`.
#include "flashent/entry.h"
#include "framework/inquiries.h"
#include "models/compressors/compr_flash_blocks.h"
#include "models/compressors/compr_layout.h"
#include "models/compressors/compr_property_block.h"
#include "qrorb/flashent.h"
#include "qrorb/option_words.h"

namespace qrorb::compr {

// Hands out consecutive variable positions to one compressor instance and records where each block
// starts. A small placer carries the running position, and each helper takes what its block needs
// in a fixed order: inlet mixing, streams, work, speeds, curves, reference state, then the
// method's own variables. The phase counts are set first because later helpers read them back from
// the record. Blocks an option switches off take no positions and leave their words untouched, so
// readers must test the same options before using a word.
Method method_family(Int m) {
  if (m == 2 || m == 6 || m == 8) return Method::polytropic;
  if (m == 3 || m == 4) return Method::isentropic;
  if (m == 5 || m == 7) return Method::entropy;
  if (m == 9 || m == 10) return Method::path_sections;
  return Method::none;
}

// Method 4 in mode 2 with a head curve qualifies; method 5 does not, since its family places no
// word 86.
bool has_reference_state(const LayoutArgs& a) {
  const Method f = method_family(a.method);
  return a.mode == 2 && a.head.present() && (f == Method::polytropic || f == Method::isentropic);
}

namespace {

namespace w = idx_word;

// The running position and the record being filled (word k is idx[k - 1]).
struct Placer {
  // Refers to the caller's counter, which holds the last position taken, not the first free one.
  Int& next;
  Int* idx;
  // With next at 10, take(3) returns 11 and leaves next at 13. A zero count returns the following
  // position without claiming it, so such a word may point into the next block.
  Int take(Int k = 1) {
    const Int first = next + 1;
    next += k;
    return first;
  }
  void set(int word, Int v) { idx[word - 1] = v; }
  Int get(int word) const { return idx[word - 1]; }
  // Copies the value as it stands now, so the source word must be set beforehand.
  void copy(int word, int from) { set(word, get(from)); }
  // A stream block of five items and NCOMP compositions at words first..first+5.
  void stream(int first, Int ncomp) {
    // With three components a stream takes eight positions, five single ones and a run of three.
    for (int k = 0; k < 5; ++k) set(first + k, take());
    set(first + 5, take(ncomp));
  }
  // Words first..first+5 as own positions when `own`, else copies of `from` (six words).
  void true_block(int first, bool own, Int ncomp, const int (&from)[6]) {
    if (own) {
      stream(first, ncomp);
      return;
    }
    for (int k = 0; k < 6; ++k) copy(first + k, from[k]);
  }
};

// Must read the same option words as MethodArgs::inlet, or the rows would describe a different
// inlet from the one placed here.
PhaseState mixed_inlet(const Int* g) {
  return {g[GEN_OPT_MIX_PHASE], g[GEN_OPT_MIX_FREE_WATER], g[GEN_OPT_MIX_CHEM], g[GEN_OPT_MIX_CHEM_RECORD]};
}

void place_inlet_region(const LayoutArgs& a, Placer& p) {
  const Int* g = a.gen_opt;
  const PhaseState in = mixed_inlet(g);
  if (inquiry::is_flash(in.phase, in.water, in.chem)) {
    const Int n = g[GEN_OPT_MIX_INLETS];
    // Two inlets with 3 and 4 components take 9 + 10 positions, and two more follow because there
    // is more than one inlet.
    for (Int i = 0; i < n; ++i) p.take(a.ncin[i] + 6);
    if (n > 1) p.take(2);
    // The start is recorded before place_flash moves the running position past the block; the
    // other flash blocks keep this order too.
    p.set(w::kInFlash, p.next + 1);
    p.set(w::kInFlashSize, place_flash(p.next, a.ncomp, in, g, EntrainmentModes{}));
    return;
  }
  const Int nss = 1, zero = 0;
  Int neq = 0, nnz = 0;
  // The running position goes in as the variable count, so the mixing routine itself moves it; the
  // row and nonzero counts are dropped.
  KAV_IMIX1NMZ(&nss, &zero, &zero, a.ncin, a.cin, &a.ncmax, a.thermo_opt, g, &p.next, &neq, &nnz);
}

// An isentropic outlet state (methods 3, 4, 5, 7): words 71 to 85.
void place_isentropic_state(const LayoutArgs& a, Placer& p, bool outlet_true, bool outlet_flash, bool entropy) {
  // Per-phase entropies exist for a split inlet only; a single phase needs just the total in word
  // 72.
  if (p.get(w::kInPhases) > 1) p.set(71, p.take(p.get(w::kInPhases)));
  p.set(72, p.take());
  p.set(73, p.take());
  // Own true-basis positions come here; copies are taken once words 80 and 81 hold this
  // instance's positions.
  const int from[6] = {w::kOutMole, 73, w::kOutPres, 80, 81, w::kOutComp};
  if (outlet_true) p.true_block(74, true, a.ncomp, from);
  if (outlet_flash) {
    p.set(80, p.take());
    p.set(81, p.take());
    p.set(83, p.next + 1);
    p.set(82, place_flash(p.next, a.ncomp, {a.phase, a.water, a.chem, a.chem_rec}, a.gen_opt, EntrainmentModes{}));
    p.set(84, p.take(p.get(w::kOutPhases)));
    p.set(85, p.take());
  } else {
    // Entropy comes before enthalpy, in the order the one-phase rows write them.
    p.set(85, p.take());
    p.set(80, p.take());
    if (entropy) p.set(81, p.take());
  }
  if (!outlet_true) p.true_block(74, false, a.ncomp, from);
}

void place_reference_state(const LayoutArgs& a, Placer& p, bool inlet_true, bool outlet_true, bool outlet_flash) {
  const PhaseState in = mixed_inlet(a.gen_opt);
  for (int k = 88; k <= 91; ++k) p.set(k, p.take());
  p.true_block(92, inlet_true, a.ncomp, {w::kInMole, 88, 89, 90, 91, w::kInComp});
  // The reference inlet follows the mixed inlet's phase count: split over its phases only when
  // it has more than one, else one property call as for a single phase.
  if (p.get(w::kInPhases) > 1 && inquiry::is_flash(in.phase, in.water, in.chem)) {
    p.set(99, p.next + 1);
    p.set(98, place_flash(p.next, a.ncomp, in, a.gen_opt, EntrainmentModes{}));
    p.set(100, p.take(p.get(w::kInPhases)));
  }
  // The enthalpy and volume words 110 and 111 are placed ahead of 104 to 109 because the true
  // block may copy from them.
  for (int k : {101, 102, 103, 110, 111}) p.set(k, p.take());
  p.true_block(104, outlet_true, a.ncomp, {w::kOutMole, 102, 103, 110, 111, w::kOutComp});
  if (outlet_flash) {
    p.set(113, p.next + 1);
    p.set(112, place_flash(p.next, a.ncomp, {a.phase, a.water, a.chem, a.chem_rec}, a.gen_opt, EntrainmentModes{}));
    p.set(114, p.take(p.get(w::kOutPhases)));
  }
  p.set(115, p.take());
  p.set(w::kRefDh, p.take());
}

void place_polytropic(const LayoutArgs& a, Placer& p) {
  // A negative option keeps one variable per phase and others keep two: with two inlet phases, -2
  // takes 2 positions and 2 takes 4.
  const Int per_phase = a.kopt < 0 ? 1 : 2;
  if (p.get(w::kInPhases) > 1) p.set(117, p.take(per_phase * p.get(w::kInPhases)));
  p.set(118, p.take());
  if (a.kopt == 2 || a.kopt == -2) {
    if (p.get(w::kOutPhases) > 1) p.set(119, p.take(per_phase * p.get(w::kOutPhases)));
    p.set(120, p.take());
    p.set(121, p.take());
  }
  p.set(122, p.take());
  p.set(w::kIdealDh, p.take());
  p.set(w::kActualDh, p.take());
}

void place_path_sections(const LayoutArgs& a, Placer& p, bool outlet_true, bool outlet_flash) {
  const Int n = sections(a.npoint);
  // A path of n sections has n - 1 inner boundaries. With one section nothing is taken here, and
  // the rows use the inlet and outlet positions instead.
  for (int k : {129, 130, 131}) p.set(k, p.take(n - 1));
  if (outlet_flash) p.set(132, p.take(n - 1));
  p.set(133, p.take(n));
  p.set(134, p.take());
  // Words 135 and 136 cover both ends as well: four sections give five boundaries but three inner
  // ones.
  p.set(135, p.take(n + 1));
  p.set(136, p.take(n + 1));
  p.set(137, p.take(n));
  p.set(138, p.take(n));
  // The stride of ncomp + 5 per inner boundary must match the one inner_flash uses to find its
  // true-basis items.
  if (outlet_true) p.set(139, p.take((n - 1) * (a.ncomp + 5)));
  if (outlet_flash) {
    p.set(141, p.next + 1);
    // The block's sizes only step over its positions here: what it refuses is boxed where the host
    // sizes the model and counted where its rows are written.
    const flashent::Quiet quiet;
    const Sizes one = flash_sizes(a.ncomp, a.comps, a.thermo_opt, a.gen_opt, {a.phase, a.water, a.chem, a.chem_rec},
                                  EntrainmentModes{});
    // The size doubles as the stride between blocks: with 20 variables each, four sections place
    // three blocks at offsets 0, 20 and 40 from word 141.
    p.set(140, one.nvar);
    p.take((n - 1) * one.nvar);
  }
}

}  // namespace

WorkStreams place(const LayoutArgs& a, Int& next, Int* idx) {
  Placer p{next, idx};
  const Int* g = a.gen_opt;
  const PhaseState in = mixed_inlet(g);
  p.set(w::kOutPhases, phase_slots(a.ncomp, {a.phase, a.water, a.chem, a.chem_rec}));
  p.set(w::kInPhases, phase_slots(a.ncomp, in));
  const bool inlet_true = inquiry::is_true_chemistry(in.phase, in.chem);
  const bool outlet_true = inquiry::is_true_chemistry(a.phase, a.chem);
  const bool outlet_flash = inquiry::is_flash(a.phase, a.water, a.chem);

  place_inlet_region(a, p);
  p.stream(w::kInMole, a.ncomp);
  // Follows the stream because, without true species, these words are copies of words 1 to 6.
  p.true_block(7, inlet_true, a.ncomp, {1, 2, 3, 4, 5, 6});
  p.set(w::kMolWeight, p.take());
  p.set(w::kMassFlow, p.take());
  p.stream(w::kOutMole, a.ncomp);
  p.true_block(w::kOutTrue, outlet_true, a.ncomp, {18, 19, 20, 21, 22, 23});
  if (outlet_flash) {
    p.set(w::kOutFlash, p.next + 1);
    // The real outlet is the one flash here that takes its entrainment modes from the options; the
    // hypothetical states use the defaults.
    p.set(w::kOutFlashSize, place_flash(p.next, a.ncomp, {a.phase, a.water, a.chem, a.chem_rec}, g, outlet_modes(g)));
  }
  const WorkStreams ws{g[GEN_OPT_INLET_WORK], g[GEN_OPT_OUTLET_WORK]};
  if (ws.in > 0) p.set(w::kWorkIn, p.take(ws.in));
  // Inlet work streams get a position each, whereas any number of outlet streams shares one; the
  // full outlet count is still returned.
  if (ws.out > 0) p.set(w::kWorkOut, p.take());
  p.set(w::kNetWork, p.take());

  const CurveCounts k = curve_counts(a.head, a.eff, a.surge, a.lossrec);
  // Words 36 to 38 hold counts, not positions.
  p.set(w::kHasSpeed, k.speed);
  p.set(w::kLineSpeeds, k.line_speeds);
  p.set(w::kHasDiameter, k.diameter);
  // With next at 50, one speed, three line speeds and one diameter, the words become 51, 52 and
  // 55, and next ends at 55. If a count is zero its word still gets a value, so the count must be
  // checked first.
  p.set(w::kSpeed, p.next + 1);
  p.set(w::kFirstLineSpeed, p.next + 1 + k.speed);
  p.set(w::kDiameter, p.get(w::kFirstLineSpeed) + k.line_speeds);
  p.take(k.speed + k.line_speeds + k.diameter);
  for (int word = w::kShaftPower; word <= w::kInVolFlow; ++word) p.set(word, p.take());

  if (a.surge.present()) {
    for (int word = w::kSurgeFlow; word <= w::kSurgeSlope; ++word) p.set(word, p.take());
    p.set(w::kSurgeCoef, p.take(a.surge[curve_word::kCoefficients]));
    p.set(w::kSurgeMargin, p.take());
  }
  p.set(w::kHead, p.take());
  if (has_head_coefficient(a.head)) p.set(w::kHeadCoefficient, p.take());
  // Raw value, offset and slope come first, then the multipliers: four coefficients on three lines
  // take 15 positions in all.
  auto place_curve = [&p](int first, Int multipliers) {
    for (int word = first; word < first + 3; ++word) p.set(word, p.take());
    p.set(first + 3, p.take(multipliers));
  };
  if (a.head.present()) place_curve(w::kHeadRaw, a.head[curve_word::kCoefficients] * a.head[curve_word::kLines]);
  p.set(w::kEfficiency, p.take());
  if (a.eff.present()) place_curve(w::kEffRaw, a.eff[curve_word::kCoefficients] * a.eff[curve_word::kLines]);
  p.set(w::kPowerLoss, p.take());
  if (a.lossrec[kLossForm - 1] > 0) place_curve(w::kLossRaw, a.lossrec[kLossCoefficients - 1]);

  // Its word 116 is placed before word 86, which the method block below sets; only the rows need
  // both.
  if (has_reference_state(a)) place_reference_state(a, p, inlet_true, outlet_true, outlet_flash);
  switch (method_family(a.method)) {
    case Method::isentropic:
      place_isentropic_state(a, p, outlet_true, outlet_flash, false);
      p.set(w::kIdealDh, p.take());
      p.set(w::kActualDh, p.take());
      break;
    case Method::entropy:
      place_isentropic_state(a, p, outlet_true, outlet_flash, true);
      p.set(123, p.take());
      p.set(124, p.take());
      // Method 7 skips these two words, so they may still hold an earlier instance's positions.
      if (a.method == 5) {
        p.set(125, p.take());
        p.set(126, p.take());
      }
      p.set(127, p.take());
      p.set(128, p.take());
      p.set(w::kActualDh, p.take());
      break;
    case Method::polytropic: place_polytropic(a, p); break;
    case Method::path_sections: place_path_sections(a, p, outlet_true, outlet_flash); break;
    case Method::none: break;
  }
  return ws;
}

}  // namespace qrorb::compr
