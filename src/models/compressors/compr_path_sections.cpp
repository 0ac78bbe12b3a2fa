// The path-section block, one template for the base and the twin.
#include "models/compressors/compr_path_sections.h"

#include "models/compressors/compr_state_eval.h"
#include "models/compressors/ratio_guards.h"
#include "models/compressors/unit_factors.h"

namespace qrorb::compr {
namespace {

namespace w = idx_word;
using namespace compressors;  // unit-factor words and gas constants

// The efficiency is a fraction here: ft lbf per Btu, and the horsepower factor of the power row.
inline constexpr double kHeadPerEnthalpy = 778.16, kHorsepower = 1.98;
// Floors of a section's pressure ratio and of its logarithm (psia, ratio).
inline constexpr double kSectionPressureFloor = 0.01, kSectionRatioFloor = 1e-4;

template <class Io>
class PathSections {
  using T = typename Io::T;

 public:
  PathSections(const MethodArgs<Io>& a, Int& row) : a_(a), row_(row), out_{a.io, row}, n_(sections(a.npoint)) {}

  void run() {
    compressibility(0, w::kInVol);
    zt(0);
    const bool flashed = a_.outlet_flash();
    for (Int i = 1; i < n_; ++i) {
      if (flashed) {
        inner_flash(i);
        out_.next(kGasPsia * z(i) * rankine(t(i)) - f(kFacMolarVolume) * at(a_.p(132) + i - 1) * psia(p(i)));
      } else {
        const auto& r = one_phase_at(a_, a_.out.phase, a_.p(w::kInComp), at_t(i), at_p(i));
        out_.next(h(i) - io::word(r, 3));
        out_.next(z(i) - io::word(r, 1));
      }
      zt(i);
    }
    compressibility(n_, w::kOutVol);
    zt(n_);
    const T mw = X(w::kMolWeight), eff = X(w::kEfficiency);
    for (Int j = 1; j <= n_; ++j) {
      out_.next(dh(j) + h(j - 1) - h(j));
      out_.next(ztm(j) - 0.5 * (ztb(j - 1) + ztb(j)));
      const T log_ratio = guarded_ratio_log(psia(p(j)), psia(p(j - 1)), kSectionPressureFloor, kSectionRatioFloor);
      out_.next(f(kFacHead) * hp(j) * mw - kGasHead * f(kFacTempScale) * ztm(j) * log_ratio);
      out_.next(f(kFacHead) * hp(j) * mw - kHeadPerEnthalpy * eff * f(kFacEnthalpy) * dh(j));
    }
    const T step = (X(w::kOutPres) - X(w::kInPres)) / static_cast<double>(n_);
    for (Int i = 1; i < n_; ++i) out_.next(p(i) - p(i - 1) - step);
    T heads = hp(1), rises = dh(1);
    for (Int j = 2; j <= n_; ++j) heads = heads + hp(j), rises = rises + dh(j);
    out_.next(heads - X(w::kHead));
    out_.next(rises - X(134));
    out_.next(kHorsepower * eff * f(kFacPower) * X(w::kGasPower) -
              f(kFacHead) * X(w::kHead) * f(kFacMassFlow) * X(w::kMassFlow));
  }

 private:
  T X(int k) const { return a_.X(k); }
  T at(Int pos) const { return a_.io.at(pos); }
  double f(int word) const { return a_.hpar[word]; }
  T rankine(const T& v) const { return f(kFacTempScale) * v + f(kFacTempOffset); }
  T psia(const T& v) const { return f(kFacPresScale) * v + f(kFacPresOffset); }

  // Positions of boundary i's temperature, pressure and enthalpy: the inlet, an inner boundary's
  // own, or the outlet.
  Int boundary(Int i, int inlet, int run, int outlet) const {
    if (i == 0) return a_.p(inlet);
    if (i == n_) return a_.p(outlet);
    return a_.p(run) + i - 1;
  }
  Int at_t(Int i) const { return boundary(i, w::kInTemp, 129, w::kOutTemp); }
  Int at_p(Int i) const { return boundary(i, w::kInPres, 130, w::kOutPres); }
  Int at_h(Int i) const { return boundary(i, w::kInEnth, 131, w::kOutEnth); }
  T t(Int i) const { return at(at_t(i)); }
  T p(Int i) const { return at(at_p(i)); }
  T h(Int i) const { return at(at_h(i)); }
  T z(Int i) const { return at(a_.p(135) + i); }
  T ztb(Int i) const { return at(a_.p(136) + i); }
  T dh(Int j) const { return at(a_.p(133) + j - 1); }
  T ztm(Int j) const { return at(a_.p(137) + j - 1); }
  T hp(Int j) const { return at(a_.p(138) + j - 1); }

  // Z at boundary i from its molar volume: P V = Z R T.
  void compressibility(Int i, int volume) {
    out_.next(kGasPsia * z(i) * rankine(t(i)) - f(kFacMolarVolume) * X(volume) * psia(p(i)));
  }
  // Z T on the host's temperature scale without its offset.
  void zt(Int i) { out_.next(f(kFacTempScale) * ztb(i) - z(i) * rankine(t(i))); }

  // The flash block of inner boundary i, on the inlet's composition.
  void inner_flash(Int i) {
    FlashAt s;
    s.before = a_.p(141) + (i - 1) * a_.p(140) - 1;
    s.ph = a_.out;
    const Int v = a_.p(132) + i - 1;
    const Int stream[6] = {a_.p(w::kOutMole), at_t(i), at_p(i), at_h(i), v, a_.p(w::kInComp)};
    for (int k = 0; k < 6; ++k) s.stream[k] = s.tru[k] = stream[k];
    if (a_.outlet_true()) {
      const Int first = a_.p(139) + (i - 1) * (a_.nc + 5);
      for (int k = 0; k < 6; ++k) s.tru[k] = first + k;
    }
    flash_state(a_, row_, s, EntrainmentModes{});
  }

  const MethodArgs<Io>& a_;
  Int& row_;
  io::Rows<Io> out_;
  Int n_;
};

}  // namespace

void path_section_rows(const MethodArgs<io::Plain>& a, Int& row) { PathSections<io::Plain>(a, row).run(); }
void path_section_rows(const MethodArgs<io::Twin>& a, Int& row) { PathSections<io::Twin>(a, row).run(); }

}  // namespace qrorb::compr
