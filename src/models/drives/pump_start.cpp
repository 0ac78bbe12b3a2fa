/*
 * Turns a pump state into (position, value) pairs for the quantities that follow from it by direct
 * arithmetic, without iterating. Both entry points first check that the words they need lie in the
 * state and return an empty list if not. They then work from pressure rise and flows to powers and
 * head, since later values reuse earlier ones. LayoutWords does the reads and collects the pairs,
 * so the state itself is never changed.
 */
#include "models/drives/pump_start.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "models/drives/pump_internal.h"
#include "startup/mixture_averages.h"

namespace qrorb::drives::pump {

namespace {

// The words of the pump's layout in a state, and the start values written for them (a value
// that is not finite is left out: the host keeps what the variable had).
struct LayoutWords {
  const std::vector<double>& x;
  std::vector<std::pair<qr_int, double>>& out;

  // Positions count from 1, so a position below 1 fails and one equal to the size still passes;
  // extra reaches the last word of a run.
  bool inside(int k, qr_int extra = 0) const { return W(k) >= 1 && W(k) + extra <= static_cast<qr_int>(x.size()); }
  bool all_inside(std::initializer_list<int> ks) const {
    for (int k : ks)
      if (!inside(k)) return false;
    return true;
  }
  double at(int k, qr_int i = 0) const { return x[static_cast<std::size_t>(W(k) + i - 1)]; }
  // Makes no range check on the position: callers test the word with inside or all_inside first.
  void put(int k, double v) const {
    if (std::isfinite(v)) out.emplace_back(W(k), v);
  }
};

}  // namespace

std::vector<std::pair<qr_int, double>> short_form_start(const ShortFormStart& s, const std::vector<double>& x) {
  std::vector<std::pair<qr_int, double>> out;
  const LayoutWords w{x, out};
  // The component run needs its last word too: with ncomp 3, the position of kOutComp plus 2 must
  // still be inside. A default ShortFormStart has ncomp 0 and so gives an empty list.
  if (!w.all_inside({kInTemp, kInPres, kOutMole, kOutTemp, kOutPres, kOutMvol, kEff, kMw, kOutMass, kOutVolu,
                     kDeltaT, kDeltaP, kShaftPower, kHead}) ||
      s.ncomp < 1 || !w.inside(kOutComp, s.ncomp - 1))
    return out;
  auto at = [&w](int k) { return w.at(k); };
  auto put = [&w](int k, double v) { w.put(k, v); };
  const double dp = at(kOutPres) - at(kInPres);
  const double mw = startup::stream_mw<double>(s.ncomp, s.ids, &x[static_cast<std::size_t>(W(kOutComp) - 1)]);
  const double mass = s.massf * mw * at(kOutMole), volume = s.volf * at(kOutMole) * at(kOutMvol);
  put(kDeltaP, dp);
  put(kDeltaT, at(kOutTemp) - at(kInTemp));
  put(kMw, mw);
  put(kOutMass, mass);
  put(kOutVolu, volume);
  // 0.01 SHAFT_POWER x EFF is both the pressure power and the head power.
  const double eff = at(kEff);
  // The five values already put stay in the list; only shaft power and head divide by the
  // efficiency.
  if (eff == 0.0) return out;
  // EFF is in percent: a pressure power of 70 at EFF 70 gives 70 / 0.7 = 100.
  const double shaft = s.pressf * volume * dp / (0.01 * eff);
  put(kShaftPower, shaft);
  if (s.headf * mass != 0.0) put(kHead, 0.01 * shaft * eff / (s.headf * mass));
  return out;
}

std::vector<std::pair<qr_int, double>> full_form_start(const FullFormStart& s, const std::vector<double>& x) {
  std::vector<std::pair<qr_int, double>> out;
  const LayoutWords w{x, out};
  if (!w.all_inside({kInMole, kInTemp, kInPres, kInMvol, kInVolu, kOutMole, kOutTemp, kOutPres, kOutMvol, kEff,
                     kDriveEff, kMw, kOutMass, kOutVolu, kDeltaT, kDeltaP, kRatio, kHydPower, kShaftPower, kDrivePower,
                     kHead, kWorkTotal}) ||
      s.ncomp < 1 || !w.inside(kOutComp, s.ncomp - 1))
    return out;
  auto inside = [&w](int k, qr_int extra = 0) { return w.inside(k, extra); };
  auto at = [&w](int k, qr_int i = 0) { return w.at(k, i); };
  auto put = [&w](int k, double v) { w.put(k, v); };
  const double dp = at(kOutPres) - at(kInPres);
  const double mw = startup::stream_mw<double>(s.ncomp, s.ids, &x[static_cast<std::size_t>(W(kOutComp) - 1)]);
  // The hydraulic power below uses the inlet volume flow, where the short form takes the outlet
  // one.
  const double mass = s.massf * mw * at(kOutMole), in_volume = s.volf * at(kInMole) * at(kInMvol);
  put(kDeltaP, dp);
  put(kDeltaT, at(kOutTemp) - at(kInTemp));
  if (at(kInPres) != 0.0) put(kRatio, at(kOutPres) / at(kInPres));
  put(kMw, mw);
  put(kOutMass, mass);
  put(kOutVolu, s.volf * at(kOutMole) * at(kOutMvol));
  put(kInVolu, in_volume);
  const double hyd = s.pressf * in_volume * dp;
  put(kHydPower, hyd);
  // Needs no efficiency, so the head is still written when EFF is 0.
  if (s.headf * mass != 0.0) put(kHead, hyd / (s.headf * mass));
  // The shaft and drive powers by the form's relations (fractions as losses, their inverse, or
  // percent).
  const double eff = at(kEff), de = at(kDriveEff);
  // NAN marks a power that has no value: it carries from shaft to drive to total work, and put
  // drops each of them.
  double shaft = NAN, drive = NAN;
  if (s.form == 1 && s.powerflag == 1) {
    // Here the efficiencies multiply, so zero needs no test: a hydraulic power of 80 at 1.25 gives
    // a shaft power of 100.
    shaft = eff * hyd, drive = de * shaft;
  } else if (s.form == 1) {
    if (eff != 0.0) shaft = hyd / eff;
    if (de != 0.0) drive = shaft / de;
  } else {
    // Percent: a hydraulic power of 70 at EFF 70 gives shaft 100, and a drive efficiency of 80
    // then gives drive 125.
    if (eff != 0.0) shaft = hyd / (0.01 * eff);
    if (de != 0.0) drive = shaft / (0.01 * de);
  }
  put(kShaftPower, shaft);
  put(kDrivePower, drive);
  double work = drive;
  // The guard above does not cover the inlet work words. One outside the state makes the sum NAN,
  // so no partial total is written.
  for (qr_int i = 0; i < s.work_in; ++i) work += inside(kWorkIn, i) ? at(kWorkIn, i) : NAN;
  put(kWorkTotal, work);
  if (s.work_out > 0 && inside(kWorkOut)) put(kWorkOut, work);
  return out;
}

}  // namespace qrorb::drives::pump
