// KAV_COMPRNMZ's counts, block by block in the order the positions are placed. Every block is
// counted exactly as the position routine places it, so sizes and positions always agree.
#include "framework/inquiries.h"
#include "models/compressors/compr_flash_blocks.h"
#include "models/compressors/compr_layout.h"
#include "models/compressors/compr_property_block.h"
#include "qrorb/option_words.h"

namespace qrorb::compr {

namespace {

namespace cw = curve_word;

// Nonzeros of the raw and target rows of a head or efficiency curve.
Int line_curve_nonzeros(const CurveRecord& c, Int mode) {
  // Each speed line has its own set of coefficient variables, so 4 coefficients on 3 lines give 12
  // entries in the raw row.
  const Int kl = c[cw::kCoefficients] * c[cw::kLines];
  const Int form = c.form(), flow = c[cw::kFlow], lines = c[cw::kLines];
  if (form == 1) return kl + 7;
  if (form != 2 && form != 3) return 4;
  // Without scaling, several lines add the speed and one entry per line. With form 2, 4
  // coefficients, 3 lines, flow code 1 and mode 1, a is 4 and the total is 12 + 6 + 4 = 22.
  const Int a = c[cw::kScale] == 1 ? 2 : (lines > 1 || speed_flow(flow) ? 1 : 0) + (lines > 1 ? lines : 0);
  // From mode 3 on the curve also depends on the inlet temperature and pressure through theta and
  // delta, hence the 2.
  return kl + 6 + a + (flow == 3 ? 1 : 0) + (mode >= 3 ? 2 : 0);
}

Int surge_nonzeros(const CurveRecord& c, Int mode, Int line_speeds) {
  const Int n = c[cw::kCoefficients], flow = c[cw::kFlow];
  // Flow code 4 adds 2 entries, or 4 from mode 3 on; other flow codes add none.
  const Int corrected = flow == 4 ? (mode >= 3 ? 4 : 2) : 0;
  switch (c.form()) {
    case 1: return n + 9;
    case 2:
      return n + 7 + (c[cw::kScale] == 1 ? 3 : 1 + (speed_flow(flow) ? 1 : 0)) + (flow == 3 ? 1 : 0) + corrected;
    case 3: return n + 9 + line_speeds + (flow == 3 ? 1 : 0) + corrected;
    default: return 7;
  }
}

struct State {
  PhaseState ph;
  Int phases = 0;  // phase slots, as COMPR_IDX words 16 and 32 count them
  bool flash = false, true_basis = false;
};

State state_of(const PhaseState& s, Int ncomp) {
  return {s, phase_slots(ncomp, s), inquiry::is_flash(s.phase, s.water, s.chem),
          inquiry::is_true_chemistry(s.phase, s.chem)};
}

class Counter {
 public:
  // Only a reference to the layout is kept, so the layout must outlive the counter.
  explicit Counter(const LayoutArgs& a) : a_(a), n_(a.ncomp) {}

  Sizes flash(const State& s) const {
    // The default modes mean no entrainment, as in split_state. The outlet's own flash uses
    // outlet_modes and is therefore counted separately in sizes_of.
    return flash_sizes(a_.ncomp, a_.comps, a_.thermo_opt, a_.gen_opt, s.ph, EntrainmentModes{});
  }
  Sizes property(const State& s, PhaseProperty p) const {
    return property_block_sizes(n_, p, s.ph.phase, s.ph.water, s.ph.chem, s.ph.chem_rec);
  }
  // One state's entropy (or heat-capacity) variable: a property block over its phases when the
  // state has more than one, else one variable with its row over T, P and the compositions.
  Sizes state_property(const State& s, PhaseProperty p) const {
    // The row holds the variable itself, temperature, pressure and n fractions: 5 entries for 2
    // components.
    return s.phases > 1 ? property(s, p) : Sizes{1, 1, n_ + 3};
  }
  // A split state: its flash block, its enthalpy and volume rows and its phase entropy block.
  Sizes flashed_end(const State& s) const {
    Sizes z = flash(s);
    // Enthalpy and volume get a variable each, and the two rows match those flash_state reserves
    // ahead of the block.
    z.nvar += 2;
    z.neq += 2;
    z += property(s, PhaseProperty::entropy);
    return z;
  }

 private:
  const LayoutArgs& a_;
  Int n_;
};

Sizes size_table_reference_state(const LayoutArgs& a, const Counter& c, const State& in, const State& out) {
  const Int n = a.ncomp;
  // A true-component block has flow, temperature, pressure, enthalpy, volume and n fractions, so n
  // + 5 variables: 8 for 3 components.
  Sizes z{2 + (in.true_basis ? n + 5 : 0), 0, 0};
  // A state that is not split has three property rows of n + 3 entries each, which makes 18 for 3
  // components.
  z += in.flash && in.phases > 1 ? c.flashed_end(in) : Sizes{3, 3, 3 * n + 9};
  z += Sizes{2 + (out.true_basis ? n + 5 : 0), 1, 2};
  z += out.flash ? c.flashed_end(out) : Sizes{3, 3, 3 * n + 9};
  z += Sizes{1, 2, 6};
  return z;
}

Sizes method_rows(const LayoutArgs& a, const Counter& c, const State& in, const State& out) {
  const Int n = a.ncomp, to = out.true_basis ? 1 : 0;
  Sizes z;
  switch (method_family(a.method)) {
    case Method::isentropic:
      z += c.state_property(in, PhaseProperty::entropy);
      z += Sizes{1 + (n + 5) * to, 1, 2 + 2 * to};
      z += out.flash ? c.flashed_end(out) : Sizes{2, 2, 2 * n + 6};
      z += Sizes{2, 5, 16 + 4 * to};
      return z;
    case Method::entropy: {
      // Method 5 needs two more variables, two more rows and seven more entries than the other
      // entropy-based method.
      const bool five = a.method == 5;
      z += c.state_property(in, PhaseProperty::entropy);
      z += Sizes{1 + (n + 5) * to, 1, 2};
      z += out.flash ? c.flashed_end(out) : Sizes{3, 3, 3 * n + 9};
      z += Sizes{five ? 7 : 5, five ? 10 : 8, five ? 41 : 34};
      return z;
    }
    case Method::polytropic: {
      // The sign of kopt chooses the ideal or real ratio, and a magnitude of 2 evaluates it at
      // both ends, so -2 means ideal at inlet and outlet.
      const PhaseProperty p = a.kopt < 0 ? PhaseProperty::ideal_ratio : PhaseProperty::real_ratio;
      const bool both = a.kopt == 2 || a.kopt == -2;
      z += c.state_property(in, p);
      if (both) {
        z += c.state_property(out, p);
        z += Sizes{1, 1, 3};
      }
      z += Sizes{3, 6, 20 + (a.method == 2 || a.method == 6 ? 1 : 0) + (both ? 2 : 0)};
      return z;
    }
    case Method::path_sections: {
      const Int p = sections(a.npoint), fo = out.flash ? 1 : 0;
      const Sizes one = out.flash ? c.flash(out) : Sizes{};
      // Terms in p - 1 belong to the points between sections and vanish for a single one. Without
      // flash or true components, 1 section gives 8 variables and 11 rows, and 3 sections give 24
      // and 27.
      z.nvar = 8 * p + (p - 1) * (n + 5) * to + fo * ((p - 1) + (p - 1) * one.nvar);
      z.neq = 2 + (fo ? 3 * p - 3 : 2 * p - 2) + (p < 2 ? 5 * p + 1 : 6 * p) + 3 + (p - 1) * one.neq;
      z.nnz = 7 + (fo ? 4 * p - 4 : (2 * n + 6) * (p - 1)) + 2 * p + (p < 2 ? 18 * p + 4 : 22 * p - 1) + 6 +
              (p - 1) * one.nnz;
      return z;
    }
    case Method::none: return z;
  }
  return z;
}

}  // namespace

Sizes sizes_of(const LayoutArgs& a) {
  const Int* g = a.gen_opt;
  const Int n = a.ncomp;
  const State in = state_of({g[GEN_OPT_MIX_PHASE], g[GEN_OPT_MIX_FREE_WATER], g[GEN_OPT_MIX_CHEM],
                             g[GEN_OPT_MIX_CHEM_RECORD]},
                            n);
  const State out = state_of({a.phase, a.water, a.chem, a.chem_rec}, n);
  const Counter c(a);
  // The n + 3 rows are molecular weight, mass flow, molar flow and n compositions. For 2
  // components that is 5 rows, with 3 + 3 + 2 + 4 = 12 entries.
  Sizes z{(n + 5) + (n + 7) + (in.true_basis ? n + 5 : 0) + (out.true_basis ? n + 5 : 0), n + 3, 3 * n + 6};
  if (out.flash) {
    // The modes must be those outlet() passes to its flash, or the counts would differ from the
    // rows written.
    Sizes f = flash_sizes(n, a.comps, a.thermo_opt, g, out.ph, outlet_modes(g));
    f.neq += 2;
    z += f;
  } else {
    // Enthalpy and volume take one row each of n + 3 entries; their variables are already in the
    // count above.
    z += Sizes{0, 2, 2 * n + 6};
  }
  // work streams as placed: the outlet has at most one
  const Int win = g[GEN_OPT_INLET_WORK] > 0 ? g[GEN_OPT_INLET_WORK] : 0;
  const Int wout = g[GEN_OPT_OUTLET_WORK] > 0 ? 1 : 0;
  const CurveCounts k = curve_counts(a.head, a.eff, a.surge, a.lossrec);
  // The seven rows are volume flow, temperature ratio, pressure ratio, pressure difference,
  // mechanical efficiency, power loss and net work. The first six have 3 entries each, and net
  // work has the inlet works plus 2.
  z += Sizes{k.speed + k.line_speeds + k.diameter + 11, 7, 18 + win + 2};
  if (win + wout > 0) z += Sizes{win + wout, 1, win + wout + 1};
  // Besides the coefficients, the 3 variables are the raw value, the slope and the offset.
  if (a.head.present())
    z += Sizes{a.head[cw::kCoefficients] * a.head[cw::kLines] + 3, 2, line_curve_nonzeros(a.head, a.mode)};
  if (has_head_coefficient(a.head)) z += Sizes{1, 1, 4};
  if (a.eff.present())
    z += Sizes{a.eff[cw::kCoefficients] * a.eff[cw::kLines] + 3, 2, line_curve_nonzeros(a.eff, a.mode)};
  // The surge curve has two variables more than the others, flow and margin, and so a third row.
  if (a.surge.present())
    z += Sizes{a.surge[cw::kCoefficients] + 5, 3, surge_nonzeros(a.surge, a.mode, k.line_speeds)};
  const Int nloss = a.lossrec[kLossCoefficients - 1];
  // The raw row has the raw value, the coefficients, volume flow and speed, and the final row has
  // 4 entries: 3 coefficients give 6 + 4 = 10.
  if (a.lossrec[kLossForm - 1] > 0) z += Sizes{nloss + 3, 2, nloss + 7};
  if (has_reference_state(a)) z += size_table_reference_state(a, c, in, out);
  z += method_rows(a, c, in, out);
  return z;
}

}  // namespace qrorb::compr
