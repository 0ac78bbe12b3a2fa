// The isentropic and reference-state blocks, one template each for the base and the twin.
#include "models/compressors/compr_isentropic.h"

#include "models/compressors/compr_state_eval.h"

namespace qrorb::compr {
namespace {

namespace w = idx_word;

// Forms residual rows that vanish when the compressor's entropy, enthalpy, power and head
// relations hold. Both templates read variables through COMPR_IDX words, so the instance's
// positions must be placed before either runs. Each solves an outlet state by a phase split or by
// one property call, depending on the outlet's options, and moves the shared row counter as it
// writes. The ideal change closed by the first is the numerator of the slope in the second.
template <class Io>
void isentropic(const MethodArgs<Io>& a, Int& row) {
  io::Rows<Io> out{a.io, row};
  const bool t = a.outlet_true(), ex = a.efficiency_expansion();
  auto X = [&a](int k) { return a.X(k); };

  inlet_entropy(a, row, 71, 72, w::kInTemp, w::kInPres);
  // With true species the mole flow can change, so totals are balanced instead of molar values: 2
  // mol at 30 match 3 mol at 20.
  out.next(t ? X(85) * X(74) - X(72) * X(7) : X(85) - X(72));
  if (a.outlet_flash()) {
    split_state(a, row, isentropic_outlet(a));
  } else {
    const auto s = one_phase_state(a, a.out.phase, w::kOutComp, 73, w::kOutPres);
    out.next(X(85) - s.s);
    out.next(X(80) - s.h);
  }
  out.next(t ? (X(10) + X(86)) * X(7) - X(77) * X(74) : X(86) - X(77) + X(10));
  // An efficiency of 0.8 on an ideal change of 100 gives 125 in compression and 80 in expansion;
  // neither form divides by the efficiency.
  out.next(ex ? X(87) - X(86) * X(61) : X(87) * X(61) - X(86));
  out.next(t ? (X(10) + X(87)) * X(7) - X(27) * X(24) : X(87) - X(27) + X(10));
  out.next(t ? X(43) - X(87) * X(7) : X(43) - X(87) * X(24));
  out.next(ex ? X(43) - X(55) * X(17) * X(61) : X(61) * X(43) - X(55) * X(17));
}

template <class Io>
void reference_state(const MethodArgs<Io>& a, Int& row) {
  io::Rows<Io> out{a.io, row};
  auto X = [&a](int k) { return a.X(k); };
  const PhaseState in = a.inlet();
  // The inlet side follows its phase count: a flash block only for more than one phase.
  if (a.p(w::kInPhases) > 1 && inquiry::is_flash(in.phase, in.water, in.chem)) {
    split_state(a, row, {99, in, {7, 88, 89, 90, 91, 12}, {92, 93, 94, 95, 96, 97}, 100, 7, 88, 89});
  } else {
    const auto s = one_phase_state(a, in.phase, w::kInComp, 88, 89);
    out.next(X(90) - s.h);
    out.next(X(91) - s.v);
    out.next(X(101) - s.s);
  }
  out.next(X(115) - X(101));
  if (a.outlet_flash()) {
    split_state(a, row,
                {113, a.out, {24, 102, 103, 110, 111, 29}, {104, 105, 106, 107, 108, 109}, 114, 104, 102, 103});
  } else {
    const auto s = one_phase_state(a, a.out.phase, w::kOutComp, 102, 103);
    out.next(X(110) - s.h);
    out.next(X(111) - s.v);
    out.next(X(115) - s.s);
  }
  // Words 107 and 95 hold copies of 110 and 90 when there are no true species, so one row serves
  // both cases.
  out.next(X(w::kRefDh) - X(107) + X(95));
  // The reference change must not be zero; 50 over 40 gives a slope of 1.25.
  out.next(X(w::kHeadSlope) - X(w::kIdealDh) / X(w::kRefDh));
}

}  // namespace

void isentropic_rows(const MethodArgs<io::Plain>& a, Int& row) { isentropic(a, row); }
void isentropic_rows(const MethodArgs<io::Twin>& a, Int& row) { isentropic(a, row); }
void reference_state_rows(const MethodArgs<io::Plain>& a, Int& row) { reference_state(a, row); }
void reference_state_rows(const MethodArgs<io::Twin>& a, Int& row) { reference_state(a, row); }

}  // namespace qrorb::compr
