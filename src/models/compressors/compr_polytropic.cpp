// The polytropic block, one template for the base and the twin.
#include "models/compressors/compr_polytropic.h"

#include "models/compressors/compr_state_eval.h"
#include "models/compressors/ratio_guards.h"

namespace qrorb::compr {
namespace {

namespace w = idx_word;

// Floors of the pressure ratio and its power in the head row.
inline constexpr double kPolytropicPressureFloor = 0.01, kPolytropicRatioFloor = 1e-4;

template <class Io>
class Polytropic {
  using T = typename Io::T;

 public:
  Polytropic(const MethodArgs<Io>& a, Int& row) : a_(a), row_(row), out_{a.io, row} {}

  void run() {
    const bool both = a_.kopt == 2 || a_.kopt == -2;
    {
      ThermoScope scope(a_.topt);
      scope.level(2);
      scope.heat_capacities(1);
      ratio(a_.inlet(), EntrainmentModes{}, 118, 117, w::kInComp, 7, w::kInTemp, w::kInPres, w::kInFlash,
            a_.p(w::kInPhases));
      if (both) {
        ratio(a_.out, outlet_modes(a_.gen_opt), 120, 119, w::kOutComp, 24, w::kOutTemp, w::kOutPres, w::kOutFlash,
              a_.p(w::kOutPhases));
        out_.next(X(121) - 0.5 * (X(120) + X(118)));
      }
    }
    const T kappa = both ? X(121) : X(118), m = X(122), eff = X(w::kEfficiency);
    out_.next(a_.method == 8 ? kappa * m + 1.0 - kappa : kappa * m * eff + 1.0 - kappa);
    const T p = guarded_ratio_power(X(w::kOutPres), X(w::kInPres), m, kPolytropicPressureFloor,
                                    kPolytropicRatioFloor);
    if (both) {
      out_.next(m * X(w::kIdealDh) * X(w::kTempRatio) -
                0.5 * (X(w::kInPres) * X(11) * X(w::kTempRatio) + X(w::kOutPres) * X(28)) * (p - 1.0));
    } else {
      out_.next(m * X(w::kIdealDh) - X(w::kInPres) * X(11) * (p - 1.0));
    }
    out_.next(X(w::kEfficiency) * X(w::kActualDh) - X(w::kIdealDh));
    out_.next(X(w::kActualDh) - X(27) + X(10));
    out_.next(X(w::kGasPower) - X(w::kActualDh) * X(24));
    out_.next(X(w::kEfficiency) * X(w::kGasPower) - X(w::kHead) * X(w::kMassFlow));
  }

 private:
  T X(int k) const { return a_.X(k); }

  // kappa = Cp / (Cp - R) from the ideal-gas heat capacity, or the real Cp / Cv.
  T kappa_of(const typename Io::Out& r) const {
    if (a_.kopt < 0) {
      const T cp = io::word(r, 7);
      return cp / (cp - kGasConstantSI);
    }
    return io::word(r, 9);
  }

  // A state's ratio at word `ratio`: one property row for a single phase, else the ratio block
  // over its phases (per-phase words from `first`).
  void ratio(const PhaseState& s, const EntrainmentModes& modes, int ratio, int first, int comp, int flow, int temp,
             int pres, int flash, Int phases) {
    if (phases < 2) {
      out_.next(X(ratio) - kappa_of(one_phase_call(a_, s.phase, comp, temp, pres)));
      return;
    }
    PropertyBlockArgs<Io> b;
    b.split = a_.p(flash) - 1;
    b.nc = a_.nc, b.comps = a_.comps, b.topt = a_.topt, b.gen_opt = a_.gen_opt;
    b.prop = a_.kopt < 0 ? PhaseProperty::ideal_ratio : PhaseProperty::real_ratio;
    b.evaluate = true;
    b.state = s;
    b.modes = modes;
    b.flow = a_.p(flow), b.temp = a_.p(temp), b.pres = a_.p(pres);
    b.w = a_.w;
    property_rows(a_.io, b, a_.p(first) - 1, row_);
  }

  const MethodArgs<Io>& a_;
  Int& row_;
  io::Rows<Io> out_;
};

}  // namespace

void polytropic_rows(const MethodArgs<io::Plain>& a, Int& row) { Polytropic<io::Plain>(a, row).run(); }
void polytropic_rows(const MethodArgs<io::Twin>& a, Int& row) { Polytropic<io::Twin>(a, row).run(); }

}  // namespace qrorb::compr
