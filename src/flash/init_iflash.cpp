// Isothermal flash of the initialisation: vapour, hydrocarbon liquid and free water at a given
// temperature and pressure, with a stage efficiency, a fixed-K stage followed by an updating
// stage (damped Halley steps on the phase-split function) and an extended vapour fraction.
#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "flash/init_common.h"
#include "flash/init_stability.h"
#include "flash/wilson_k.h"
#include "qrorb/flash_init.h"
#include "qrorb/option_words.h"
#include "qrorb_common/text_field.h"

namespace qrorb::flashinit {
namespace {

constexpr int kIflashMaxIterations = 100;
constexpr double kIflashTolerance = 1e-5;
constexpr double kTrivialLnK = 1e-5;  // |ln K| below this for every component: the feed twice
constexpr double kSettledLnK = 1e-8;  // largest change of ln K between calls of settled K-values
constexpr double kTwinLnK = 1e-3;     // |ln K| below this beside free water, no vapour root: one state
constexpr double kSplitGain = -1e-5;  // Gibbs energy change (over RT) per mole of the lesser phase of a split

struct Inputs {
  const std::int64_t* opt;
  std::int64_t phase, w, nc;
  bool fw_vle;
  const std::int64_t* list;
  std::span<const double> z;
  double t, p, eta;
  std::int64_t unit;
};

struct Outputs {
  std::span<double> x, y, k, lphi, vphi;
  double *vfrac, *wfrac, *mvapf, *lres, *vres;
};

class IsothermalFlash {
 public:
  IsothermalFlash(const Inputs& in, const Outputs& out) : in_(in), out_(out), opt_(copy_options(in.opt)) {
    word(opt_, THERMO_OPT_LEVEL) = 4;
    word(opt_, THERMO_OPT_FUGACITY) = 1;
    range_ = distributing_range(in.opt, in.nc);
    const std::int64_t w = in.w;
    free_water_ = range_.contains(w) && in.nc >= 2 && in.z[idx(w)] > 0.0;
    water_in_range_ = range_.contains(w);
    zw_ = w >= 1 && w <= in.nc ? in.z[idx(w)] : 0.0;
  }

  // Returns the errors counted (0 or 1).
  std::int64_t run(bool from_guess) {
    if (!free_water_) *out_.wfrac = 0.0;
    std::int64_t err = 0;
    if (from_guess)
      mixture_call(out_.x.data(), out_.y.data(), err);
    else
      mixture_call(in_.z.data(), in_.z.data(), err);
    if (free_water_) water_alone(err);
    if (err > 0) return fail_properties();
    if (water_alone_feed()) {
      answer_water_alone();
      return 0;
    }

    bool fixed_k = false;
    if (from_guess) {
      psi_ = *out_.vfrac;
    } else if (any_light()) {
      fixed_k = true;
    } else {
      psi_ = 0.0;
      *out_.vfrac = 0.0;
      fixed_k = !(bubble_test() > 0.0);
    }
    if (fixed_k && !start_fixed_k()) return fail_properties();

    bool restarted = false;
    int n = -1;
    for (;;) {
      ++n;
      if (n > kIflashMaxIterations) {
        if (restarted) {
          not_converged_box(in_.unit, "  Current results will be returned.");
          *out_.vfrac = psi_;
          return 1;
        }
        restarted = true;
        fixed_k = true;
        psi_ = 0.5;
        *out_.wfrac = 0.0;
        n = 0;
        continue;
      }
      water_split();
      compositions();
      if (!fixed_k) {
        std::int64_t e = 0;
        const std::vector<double> before(out_.k.begin(), out_.k.end());
        mixture_call(out_.x.data(), out_.y.data(), e);
        if (free_water_ && in_.fw_vle) correct_kw();
        if (e > 0) return fail_properties();
        k_change_ = largest_change(before);
      }
      const double f = split_function();
      bool end_stage = std::abs(f) < kIflashTolerance && n >= 1;
      if (!end_stage) {
        const double s = step(f, fixed_k, restarted);
        if ((psi_ > m_ && s < 0.0) || (psi_ < 0.0 && s > 0.0))
          end_stage = true;
        else
          psi_ -= s;
      }
      // Outside the two-phase range the phase the feed would form first decides: its K-values are
      // taken on, the fraction held, until they settle (or reach 1, or the iterations run out).
      // With free water the water-alone K-value decides the water's side instead.
      if (end_stage && !fixed_k && !free_water_ && (psi_ > m_ || psi_ < 0.0) && n < kIflashMaxIterations &&
          k_change_ > kSettledLnK && !trivial_k())
        end_stage = false;
      if (!end_stage) continue;
      bool suspect = false;
      if (!fixed_k && (stability_tests_ == 0 || (stability_tests_ == 1 && unstable_liquid_))) {
        std::int64_t e = 0;
        suspect = one_phase_answer() || split_without_gain(e);
        if (e > 0) return fail_properties();
      }
      if (suspect) {
        // An answer of one phase (or the feed twice), or a split that does not lower the Gibbs
        // energy (its phases on one root, the K-values still creeping toward 1 when the split
        // function met its tolerance), from K-values that may not have reached the phase the feed
        // would form: a trial phase that lowers the Gibbs energy starts the split again from its
        // K-values. Beside free water the hydrocarbons are tested, the water's K kept. Where that
        // split comes back as such an answer again (a liquid trial's K-values against a feed on its
        // liquid root lie near 1, and a split started from them near all vapour creeps back to the
        // feed twice), the trial of the other kind is tried once.
        ++stability_tests_;
        std::int64_t e = 0;
        const Stability found = stability_of_feed(e);
        if (e > 0) return fail_properties();
        if (found.unstable) unstable_liquid_ = found.liquid;
        no_phase_apart_ = free_water_ && !found.unstable && !found.incipient && hydrocarbons_present() > 1;
        if (found.unstable) {
          take_trial_k(found.k);
          fixed_k = true;
          psi_ = m_ - 1e-5;
          n = -1;
          continue;
        }
        if (found.incipient && (free_water_ ? (found.liquid ? psi_ <= 0.0 : psi_ >= m_) : trivial_k())) {
          // A stable feed that the split had found only twice over, or beside free water one
          // answered on the side of the phase it would form (there the steps do not take K-values
          // on outside the two-phase range, and near 1 they end on either side): one phase, on
          // the side opposite the phase it would form, whose K-values settle there.
          take_trial_k(found.k);
          psi_ = found.liquid ? m_ + 1e-5 : -1e-5;
          continue;
        }
      }
      if (!fixed_k && !twin_checked_ && twin_answer()) {
        // Both phases one state (the feed twice, or beside free water a vapour on the liquid's
        // root): that split holds at any fraction and says nothing of the feed. The feed is one
        // phase on the side Wilson's K-values name; a liquid takes the vapour it would form on a
        // root of its own, whose K-values settle there (or split the feed where it lowers the
        // Gibbs energy). Where no such vapour exists, the answer is that phase at its boundary.
        twin_checked_ = true;
        std::int64_t e = 0;
        const bool liquid = named_liquid(e);
        // Beside free water a vapour's answer past the hydrocarbons' vapour fraction stands: the
        // vapour with the liquid it would form as its trial phase.
        if (free_water_ && !liquid && psi_ >= m_ && e == 0) break;
        std::optional<double> distance;
        if (liquid) distance = vapour_of_liquid(e);
        if (e > 0) return fail_properties();
        if (distance && *distance < 0.0) {
          fixed_k = true;
          psi_ = m_ - 1e-5;
          n = -1;
          continue;
        }
        psi_ = liquid ? -1e-5 : m_ + 1e-5;
        if (distance) continue;
        one_state_ = liquid ? -1 : 1;
        break;
      }
      if (fixed_k) {
        for (int wd : {THERMO_OPT_COMP_FIRST, THERMO_OPT_COMP_LAST, THERMO_OPT_LIQ_FUG_METHOD,
                       THERMO_OPT_VAP_FUG_METHOD, THERMO_OPT_ACTIVITY_METHOD})
          word(opt_, wd) = thermo::word(in_.opt, wd);
        fixed_k = false;
        n = 0;
        continue;
      }
      if (!renamed_ && phases_named_backwards()) {
        // Where the feed's own two roots meet, its first K-values lie near 1 on either side and
        // the steps may settle on the split with its phases' names exchanged: the same two
        // phases, but with the vapour's water (beside free water) on the liquid. The split is
        // taken again from the other side: the K-values inverted, the liquid's share the vapour's.
        renamed_ = true;
        for (std::int64_t i = range_.g; i <= range_.h; ++i)
          if (!(free_water_ && is_water(i)) && K(i) > 0.0) out_.k[idx(i)] = 1.0 / K(i);
        psi_ = std::clamp(1.0 - psi_ - beta_, 0.0, m_);
        n = 0;
        continue;
      }
      break;
    }
    finish();
    return 0;
  }

 private:
  static std::size_t idx(std::int64_t i) { return static_cast<std::size_t>(i - 1); }
  double K(std::int64_t i) const { return out_.k[idx(i)]; }
  double z(std::int64_t i) const { return in_.z[idx(i)]; }
  bool is_water(std::int64_t i) const { return i == in_.w; }

  void mixture_call(const double* x, const double* y, std::int64_t& err) {
    flashinit::thermo(opt_.data(), in_.phase, in_.nc, in_.list, x, y, in_.t, in_.p, out_.lres, out_.vres,
                      out_.lphi.data(), out_.vphi.data(), out_.k.data(), err);
  }

  // The K-value of water alone (its vapour fraction over free water), corrected by the water's
  // vapour fugacity coefficient in the mixture when asked. The call's own records and
  // coefficients are scratch: the mixture's stay in the outputs.
  void water_alone(std::int64_t& err) {
    Record r1{}, r2{};
    double phi1 = 0.0, phi2 = 0.0, kw = 0.0;
    flashinit::thermo(opt_.data(), in_.phase, 1, in_.list + idx(in_.w), in_.z.data() + idx(in_.w),
                      in_.z.data() + idx(in_.w), in_.t, in_.p, r1.data(), r2.data(), &phi1, &phi2, &kw, err);
    kw0_ = kw;
    kw_ = kw;
    if (in_.fw_vle) correct_kw();
  }
  void correct_kw() {
    const double phi = out_.vphi[idx(in_.w)];
    if (phi != 0.0) kw_ = kw0_ / phi;
  }

  // Free water beside a feed of water alone: no hydrocarbon phase is left to split (its largest
  // vapour fraction (1 - z_w)/(1 - |Kw|) is 0 below water's boiling point, and the split function
  // divides by the hydrocarbons' share 1 - z_w). Hydrocarbons below what the water's fraction can
  // show (1e-17 of benzene beside a water fraction of 1, whose share 1 - z_w is then 0, or 1e-300
  // beside 1 less an ulp, whose phases' denominators vanish) are taken as none; a share the water's
  // fraction shows is split, even where the fractions do not sum to 1.
  bool water_alone_feed() const {
    if (!free_water_) return false;
    double others = 0.0;
    for (std::int64_t i = 1; i <= in_.nc; ++i)
      if (!is_water(i)) others += std::abs(z(i));
    return zw_ + others == zw_;
  }

  // The feed of water alone beside free water, without iterations: below water's boiling point at
  // the pressure (|Kw| below 1) all free water, the vapour it would form the water Kw gives with
  // no flow (the fraction Kw - 1 below 0, its shortfall from a sum of 1), no hydrocarbon vapour
  // fraction; at and above it all vapour, past a vapour fraction of 1 by the shortfall of the
  // liquid it would form (water at y_w / K_w), with the free-water fraction below saturation.
  // The trial liquid of either is water alone.
  void answer_water_alone() {
    const std::int64_t w = in_.w;
    for (std::int64_t i = 1; i <= in_.nc; ++i) out_.x[idx(i)] = out_.y[idx(i)] = 0.0;
    const double kw = std::abs(kw_);
    if (kw < 1.0) {
      m_ = 0.0;
      out_.y[idx(w)] = kw;
      out_.x[idx(w)] = 1.0;
      *out_.vfrac = kw - 1.0;
      *out_.wfrac = 1.0;
    } else {
      m_ = 1.0;
      out_.y[idx(w)] = 1.0;
      out_.x[idx(w)] = liquid_of_vapour(1.0, w);
      *out_.vfrac = 1.0 + m_ - out_.x[idx(w)];
      *out_.wfrac = below_saturation(1.0, kw);
    }
    *out_.mvapf = m_;
  }

  // The liquid a vapour fraction y of component i would form, y over its stage K (1 - eta + eta K).
  // A K that leaves that at or below 0 is no K-value of the component: a property call whose
  // first phase was not evaluated (a liquid holding nothing, as beside free water where the light
  // components are all the feed's hydrocarbons) leaves it 0, and at an efficiency of 1 the answer
  // would be 0 over 0. The liquid then takes the vapour's fraction, as at K = 1.
  double liquid_of_vapour(double y, std::int64_t i) const {
    const double kl = 1.0 - in_.eta + in_.eta * K(i);
    return kl > 0.0 ? y / kl : y;
  }

  // The updating stage ends on one side of the two-phase range, or with every distributing
  // component's K at 1 (the split function then vanishes at any fraction). Checked only where
  // every component of the feed distributes (free water among them), and beside free water only
  // at the vapour-liquid code: the property calls of another give one phase's coefficients alone
  // (the three-phase code the vapour's), its K-values 0, and a tangent-plane test that finds
  // nothing there had named the hydrocarbons one state, their liquid at the vapour over K of 0.
  bool one_phase_answer() const {
    if (!all_distribute() || (free_water_ && in_.phase != 0)) return false;
    return psi_ >= m_ || psi_ <= 0.0 || trivial_k();
  }

  // The feed's components other than free water that it holds: a single one forms no phase apart
  // from itself by composition, so a test that finds none says nothing of its state.
  int hydrocarbons_present() const {
    int count = 0;
    for (std::int64_t i = 1; i <= in_.nc; ++i)
      if (z(i) != 0.0 && !(free_water_ && is_water(i))) ++count;
    return count;
  }

  bool all_distribute() const {
    for (std::int64_t i = 1; i <= in_.nc; ++i)
      if (z(i) != 0.0 && !range_.contains(i)) return false;
    return true;
  }

  // Whether the updating stage ends on a split of a vapour and a liquid within the two-phase range
  // that does not lower the feed's Gibbs energy: not an equilibrium of two phases, but an iterate
  // on its way to the feed twice. Checked where every component of the feed distributes and no
  // free water forms.
  bool split_without_gain(std::int64_t& err) const {
    if (free_water_ || (in_.phase != 0 && in_.phase != 3) || !(psi_ > 0.0 && psi_ < m_) || !all_distribute())
      return false;
    const std::vector<double> feed(in_.z.begin(), in_.z.end());
    const double change = split_gibbs_change(call(), normalised(feed), normalised({out_.x.begin(), out_.x.end()}),
                                             {out_.lphi.begin(), out_.lphi.end()},
                                             normalised({out_.y.begin(), out_.y.end()}),
                                             {out_.vphi.begin(), out_.vphi.end()}, x_, err);
    return !(change < kSplitGain * std::min(x_, 1.0 - x_));
  }

  // Whether the updating stage ended on both phases in one state, in a flash of a vapour and a
  // liquid (codes 0 and 3; a liquid-liquid flash's second phase is a liquid by design) whose feed
  // components all distribute (water aside where it forms free water): every K at 1; or, beside
  // free water, a vapour without a root of its own whose other components' K lie within kTwinLnK
  // of 1 (its water, at the free water's K, moves the twin's K-values off 1 by up to 1e-4) or
  // whose hydrocarbons the tangent-plane test found with no phase apart from them (a vapour that
  // holds all the water moves them further, 1.5e-3 with 0.002 of water beside methane and
  // n-pentane at 150 F and 1450 psia).
  bool twin_answer() {
    if (in_.phase != 0 && in_.phase != 3) return false;
    for (std::int64_t i = 1; i <= in_.nc; ++i)
      if (z(i) != 0.0 && !range_.contains(i) && !(free_water_ && is_water(i))) return false;
    if (!free_water_) return trivial_k();
    for (std::int64_t i = range_.g; i <= range_.h && !no_phase_apart_; ++i)
      if (!is_water(i) && z(i) != 0.0 && !(std::abs(std::log(K(i))) < kTwinLnK)) return false;
    std::int64_t e = 0;
    const bool apart = vapour_root_apart(call(), normalised({out_.y.begin(), out_.y.end()}), e);
    return e == 0 && !apart;
  }

  // The state of the flash's property calls, for the tests of roots and stability.
  StabilityCall call() const { return {opt_.data(), in_.phase, in_.nc, in_.list, in_.t, in_.p}; }

  // Whether the feed's components other than free water lie nearer their bubble point than
  // their dew point by Wilson's K-values (sum z K below sum z / K): a feed of one state is then
  // a liquid, else a vapour.
  bool named_liquid(std::int64_t& err) const {
    const double tr = to_internal(in_.opt, THERMO_OPT_TEMP_UNIT, "R", in_.t, err),
                 pa = to_internal(in_.opt, THERMO_OPT_PRES_UNIT, "PSIA", in_.p, err);
    const std::vector<double> k = wilson_k(in_.list, static_cast<std::size_t>(in_.nc), tr, pa);
    double bubble = 0.0, dew = 0.0;
    for (std::int64_t i = range_.g; i <= range_.h; ++i) {
      if ((free_water_ && is_water(i)) || !(z(i) > 0.0) || !(k[idx(i)] > 0.0)) continue;
      bubble += z(i) * k[idx(i)];
      dew += z(i) / k[idx(i)];
    }
    return bubble < dew;
  }

  // The vapour the liquid (the feed, or beside free water its hydrocarbon liquid) would form on a
  // root of its own (incipient_vapour): its K-values against the liquid (its fugacity coefficients
  // over the vapour's) replace the components' in the liquid, and its tangent-plane distance is
  // returned. None, the K-values kept, where it has no such root.
  std::optional<double> vapour_of_liquid(std::int64_t& err) {
    const std::vector<double> x = free_water_ ? normalised({out_.x.begin(), out_.x.end()})
                                              : std::vector<double>(in_.z.begin(), in_.z.end());
    const std::optional<IncipientVapour> found = incipient_vapour(call(), x, err);
    if (!found) return std::nullopt;
    // At the stationary point the trial's amounts are (1 - distance) y = x lphi(x) / vphi(y).
    for (std::size_t i = 0; i < x.size(); ++i)
      if (x[i] > 0.0) out_.k[i] = (1.0 - found->distance) * found->y[i] / x[i];
    return found->distance;
  }

  // Whether a split of a vapour and a liquid within its two-phase range names the denser phase
  // the vapour: the phase of the larger molar volume is the vapour, whichever root each holds.
  bool phases_named_backwards() const {
    if (in_.phase != 0 || !(psi_ > 0.0 && psi_ < m_) || 1.0 - psi_ - beta_ <= 0.0) return false;
    const double vv = out_.vres[thermo::kVolume - 1], vl = out_.lres[thermo::kVolume - 1];
    return vv > 0.0 && vl > 0.0 && vv < vl;
  }

  // Every distributing component of the feed (free water aside) has K at 1.
  bool trivial_k() const {
    for (std::int64_t i = range_.g; i <= range_.h; ++i)
      if (z(i) != 0.0 && !(free_water_ && is_water(i)) && !(std::abs(std::log(K(i))) < kTrivialLnK)) return false;
    return true;
  }

  // The largest change of ln K of the feed's distributing components from `before`.
  double largest_change(const std::vector<double>& before) const {
    double change = 0.0;
    for (std::int64_t i = range_.g; i <= range_.h; ++i)
      if (z(i) != 0.0 && K(i) > 0.0 && before[idx(i)] > 0.0)
        change = std::max(change, std::abs(std::log(K(i) / before[idx(i)])));
    return change;
  }

  // The K-values of a trial phase against the feed (its hydrocarbons beside free water), the free
  // water's own K kept: the water is no part of the tested phases.
  void take_trial_k(const std::vector<double>& k) {
    const double kw = free_water_ ? K(in_.w) : 0.0;
    std::copy(k.begin(), k.end(), out_.k.begin());
    if (free_water_) out_.k[idx(in_.w)] = kw;
  }

  // The tangent-plane test of the feed (beside free water its hydrocarbons, as the flash's phases
  // other than the free water hold them) from trial phases of Wilson's K-values, first the phase
  // the answer's side would form (a liquid from a vapour); after a trial that proved it unstable,
  // the trial of the other kind alone.
  Stability stability_of_feed(std::int64_t& err) const {
    const auto n = static_cast<std::size_t>(in_.nc);
    const double tr = to_internal(in_.opt, THERMO_OPT_TEMP_UNIT, "R", in_.t, err),
                 pa = to_internal(in_.opt, THERMO_OPT_PRES_UNIT, "PSIA", in_.p, err);
    const std::vector<double> k = wilson_k(in_.list, n, tr, pa);
    const bool liquid_first = psi_ > 0.0;
    std::vector<TrialPhase> trials{{k, liquid_first}, {k, !liquid_first}};
    if (unstable_liquid_) trials = {{k, !*unstable_liquid_}};
    std::vector<double> feed(in_.z.begin(), in_.z.end());
    if (free_water_) {
      feed[idx(in_.w)] = 0.0;
      feed = normalised(feed);
    }
    return test_stability(call(), feed, trials, err);
  }

  std::int64_t fail_properties() {
    property_error_box(in_.unit);
    return 1;
  }

  bool any_light() const {
    for (std::int64_t i = 1; i < range_.g; ++i)
      if (z(i) != 0.0) return true;
    return false;
  }

  double dissolved() const {
    if (!free_water_ || word(opt_, THERMO_OPT_WATER_K_METHOD) != 3) return 0.0;
    return std::abs(kw_ / K(in_.w));
  }
  double max_vapour() const {
    if (!free_water_) return 1.0;
    const double a = std::abs(kw_);
    return zw_ >= a ? (1.0 - zw_) / (1.0 - a) : 1.0;
  }

  // Phase-split function at psi = 0 with the set-up's K-values: above 0 when the feed is all
  // liquid there.
  double bubble_test() const {
    const double u = dissolved();
    double beta0 = 0.0;
    if (free_water_)
      beta0 = std::max(0.0, (zw_ - u) / (1.0 - u));
    else if (in_.w > range_.h)
      beta0 = zw_;
    double t = 0.0;
    for (std::int64_t i = range_.g; i <= range_.h; ++i) t += z(i) * in_.eta * (1.0 - K(i)) / (1.0 - beta0);
    if (free_water_) {
      const double kw = K(in_.w);
      t += u != 0.0 ? in_.eta * (kw - 1.0) * beta0 / (1.0 - beta0) : in_.eta * zw_ * (kw - 1.0) / (1.0 - beta0) - kw_;
    }
    for (std::int64_t i = range_.h + 1; i <= in_.nc; ++i)
      if (!is_water(i)) t += z(i) / (1.0 - beta0);
    return t;
  }

  bool start_fixed_k() {
    word(opt_, THERMO_OPT_ACTIVITY_METHOD) = 0;
    word(opt_, THERMO_OPT_COMP_FIRST) = in_.nc + 1;
    word(opt_, THERMO_OPT_COMP_LAST) = in_.nc + 1;
    std::int64_t err = 0;
    if (free_water_) water_alone(err);
    mixture_call(in_.z.data(), in_.z.data(), err);
    if (err > 0) return false;
    m_ = max_vapour();
    *out_.mvapf = m_;
    const double u = dissolved();
    if (free_water_)
      beta_ = u != 0.0 ? std::max(0.0, (zw_ - u + (u - kw_) * m_) / (1.0 - u)) : std::max(0.0, zw_ - kw_ * m_);
    else
      beta_ = in_.w > range_.h ? zw_ : 0.0;
    psi_ = m_ - 1e-5;
    return true;
  }

  // Free-water fraction beta and its slope S along psi (table of the free-water split).
  void water_split() {
    if (!free_water_) {
      m_ = 1.0;
      *out_.mvapf = 1.0;
      u_ = 0.0;
      slope_ = 0.0;
      beta_ = in_.w > range_.h && in_.w <= in_.nc ? zw_ : 0.0;
      return;
    }
    m_ = max_vapour();
    *out_.mvapf = m_;
    u_ = dissolved();
    water_table(psi_, beta_, slope_);
    *out_.wfrac = beta_;
  }
  // The free-water fraction before it is clipped at 0.
  double raw_beta(double psi) const {
    const double u = u_;
    if (psi < 0.0) return u != 0.0 ? (zw_ - u) / (1.0 - u) : zw_;
    const double v = psi > m_ ? m_ : psi;
    return u != 0.0 ? (zw_ - u + (u - kw_) * v) / (1.0 - u) : zw_ - kw_ * v;
  }
  void water_table(double psi, double& beta, double& s) const {
    beta = raw_beta(psi);
    s = (psi < 0.0 || psi > m_) ? 0.0 : (u_ != 0.0 ? (u_ - kw_) / (1.0 - u_) : -kw_);
    if (beta < 0.0) {
      beta = 0.0;
      s = 0.0;
    }
  }

  double clipped() const { return psi_ > m_ ? m_ : (psi_ < 0.0 ? 0.0 : psi_); }
  double D(std::int64_t i) const { return 1.0 - beta_ + in_.eta * x_ * (K(i) - 1.0); }

  void compositions() {
    x_ = clipped();
    const double d = 1.0 - x_ - beta_;
    dyw_ = d2yw_ = 0.0;
    for (std::int64_t i = 1; i <= in_.nc; ++i) {
      double& xi = out_.x[idx(i)];
      double& yi = out_.y[idx(i)];
      if (i < range_.g) {
        xi = 0.0;
        yi = x_ != 0.0 ? z(i) / x_ : z(i);
      } else if (i <= range_.h && !(is_water(i) && water_in_range_)) {
        xi = z(i) / D(i);
        yi = (in_.eta * K(i) + 1.0 - in_.eta) * xi;
      } else if (i <= range_.h) {
        if (u_ != 0.0) {
          xi = (z(i) - beta_) / D(i);
          yi = (in_.eta * K(i) + 1.0 - in_.eta) * xi;
        } else {
          xi = 0.0;
          yw_ = kw_;
          if (x_ != 0.0 && !(z(i) / x_ > kw_)) {
            yw_ = z(i) / x_;
            if (0.0 < psi_ && psi_ < m_) {
              dyw_ = -z(i) / (x_ * x_);
              d2yw_ = 2.0 * z(i) / (x_ * x_ * x_);
            }
          }
          yi = yw_;
        }
      } else if (is_water(i)) {
        xi = yi = 0.0;
      } else {
        xi = d != 0.0 ? z(i) / d : z(i);
        yi = 0.0;
      }
    }
  }

  double split_function() const {
    double f = psi_ > m_ ? psi_ - m_ : std::min(psi_, 0.0);
    const double d = 1.0 - x_ - beta_;
    for (std::int64_t i = 1; i < range_.g; ++i)
      if (x_ != 0.0) f -= z(i) / x_;
    for (std::int64_t i = range_.g; i <= range_.h; ++i) f += z(i) * in_.eta * (1.0 - K(i)) / D(i);
    if (free_water_) {
      const std::int64_t w = in_.w;
      f += u_ != 0.0 ? in_.eta * (K(w) - 1.0) * beta_ / D(w) : -yw_ - zw_ * in_.eta * (1.0 - K(w)) / D(w);
    }
    for (std::int64_t i = range_.h + 1; i <= in_.nc; ++i)
      if (!is_water(i) && d != 0.0) f += z(i) / d;
    return f;
  }

  // Damped Halley step on the split function (plain half Newton step after a restart).
  double step(double f, bool fixed_k, bool restarted) const {
    const bool inside = 0.0 <= psi_ && psi_ <= m_;
    const double a = inside ? 1.0 : 0.0, s = slope_;
    double fp = (psi_ >= m_ || psi_ <= 0.0) ? 1.0 : 0.0, fpp = 0.0;
    const double d = 1.0 - x_ - beta_;
    for (std::int64_t i = 1; i < range_.g; ++i) {
      if (x_ == 0.0) continue;
      fp += z(i) / (x_ * x_);
      fpp -= 2.0 * z(i) / (x_ * x_ * x_);
    }
    for (std::int64_t i = range_.g; i <= range_.h; ++i) {
      const double c = in_.eta * (1.0 - K(i)), di = D(i), q = a * c + s;
      fp += q * c * z(i) / (di * di);
      fpp += 2.0 * q * q * c * z(i) / (di * di * di);
    }
    if (free_water_) {
      const std::int64_t w = in_.w;
      const double c = in_.eta * (1.0 - K(w)), dw = D(w);
      if (u_ != 0.0) {
        const double b = a * c * beta_ + (beta_ + dw) * s;
        fp -= c * b / (dw * dw);
        fpp -= 2.0 * a * c * c * b / (dw * dw * dw);
      } else {
        const double q = a * c + s;
        fp -= dyw_ + c * q * zw_ / (dw * dw);
        fpp -= d2yw_ + 2.0 * c * zw_ * q * q / (dw * dw * dw);
      }
    }
    for (std::int64_t i = range_.h + 1; i <= in_.nc; ++i) {
      if (is_water(i) || d == 0.0) continue;
      fp += z(i) * (1.0 + s) / (d * d);
      fpp += 2.0 * (1.0 + s) * (1.0 + s) * z(i) / (d * d * d);
    }
    // A flat function gives a small fixed step, never a division by zero, toward the side its
    // sign points to (the split function rises with the fraction): beside free water with the
    // feed's K-values all 1 it is flat at minus the vapour's water, whose zero lies past the
    // hydrocarbons' vapour fraction.
    if (fp == 0.0) return std::copysign(0.02, f);
    if (restarted) return f / (2.0 * fp);
    double st = 0.0;
    const double b = fp - fpp * (f / 2.0) / fp;
    if (std::abs(b) > 1e-20) {
      st = (f / b) * (fixed_k ? 0.5 : 0.95);
      const double newton = f / fp;
      if ((st > 0.0 && newton < 0.0) || (st < 0.0 && newton > 0.0)) st = f / (2.0 * fp);
    } else {
      st = f / (2.0 * fp);
    }
    if (std::abs(st) > 0.1) st = std::copysign(0.1, st);
    return st;
  }

  void finish() {
    const double eta = in_.eta;
    const std::int64_t w = in_.w;
    double vfrac = psi_;
    if (psi_ >= m_) {
      double beta = 1.0 - m_, sum_x = 0.0;
      for (std::int64_t i = 1; i <= in_.nc; ++i) {
        double& xi = out_.x[idx(i)];
        double& yi = out_.y[idx(i)];
        if (i > range_.h) {
          xi = yi = 0.0;
        } else if (i < range_.g) {
          yi = z(i) / m_;
          xi = 0.0;
        } else if (is_water(i) && water_in_range_) {
          if (z(i) / m_ > kw_) {
            yi = kw_;
          } else {
            yi = z(i) / m_;
            beta = z(i) / m_ - kw_;
          }
          xi = u_ != 0.0 ? liquid_of_vapour(yi, i) : 0.0;
        } else {
          yi = z(i) / m_;
          xi = liquid_of_vapour(yi, i);
        }
        if (range_.contains(i)) sum_x += xi;
      }
      vfrac = 1.0 + m_ - sum_x;
      *out_.wfrac = beta;
    } else if (psi_ <= 0.0) {
      const double f = free_water_ ? (1.0 - u_) / (1.0 - zw_) : 1.0;
      double sum_y = 0.0;
      for (std::int64_t i = 1; i <= in_.nc; ++i) {
        double& xi = out_.x[idx(i)];
        double& yi = out_.y[idx(i)];
        if (i < range_.g) {
          xi = yi = 0.0;
        } else if (i > range_.h) {
          xi = f * z(i);
          yi = 0.0;
        } else if (is_water(i) && water_in_range_) {
          xi = std::min(u_, z(i));
          yi = kw_;
        } else {
          xi = f * z(i);
          yi = (1.0 + eta * (K(i) - 1.0)) * xi;
        }
        if (range_.contains(i)) sum_y += yi;
      }
      vfrac = -1.0 + sum_y;
    }
    // A phase with no other of its own: its sums over the twin say nothing of a distance from the
    // boundary, where the answer lies.
    if (one_state_ != 0) vfrac = one_state_ < 0 ? 0.0 : m_;
    *out_.vfrac = vfrac;
    if (free_water_) {
      const double beta = raw_beta(vfrac);
      *out_.wfrac = beta >= 0.0 ? beta : below_saturation(out_.y[idx(w)], kw_);
    }
    if (water_in_range_ && in_.nc >= 2 && zw_ == 0.0) *out_.wfrac = -1.0;
  }

  Inputs in_;
  Outputs out_;
  Options opt_;
  Range range_;
  bool free_water_ = false, water_in_range_ = false, twin_checked_ = false;
  int stability_tests_ = 0;  // tangent-plane tests of the feed run so far (a second after an unstable first)
  std::optional<bool> unstable_liquid_;  // whether the trial that proved the feed unstable was a liquid
  bool no_phase_apart_ = false;  // beside free water, the test found no phase apart from the hydrocarbons
  bool renamed_ = false;  // the split was taken again with its phases' names exchanged
  int one_state_ = 0;  // -1 a liquid, 1 a vapour, with no other phase of its own: the answer at its boundary
  double zw_ = 0.0, kw0_ = 0.0, kw_ = 0.0;  // Kw stays 0 unless the free-water case is on
  double k_change_ = 0.0;                   // largest change of ln K at the last property call of the updating stage
  double psi_ = 0.0, m_ = 1.0, u_ = 0.0, beta_ = 0.0, slope_ = 0.0, x_ = 0.0;
  double yw_ = 0.0, dyw_ = 0.0, d2yw_ = 0.0;
};

}  // namespace
}  // namespace qrorb::flashinit

extern "C" QRORB_API void KAV_IFLASH(const qr_int* thermo_opt, const qr_int* phase_code, const qr_int* water_index,
                                     const qr_int* fw_vle, const qr_int* nc, const qr_int* comp_list, const double* z,
                                     double* x, double* y, const double* t, const double* p, const double* eff,
                                     double* vfrac, double* wfrac, double* mvapf, double* kval, double* lphi,
                                     double* vphi, double* lres, double* vres, const qr_logical* from_guess,
                                     const void*, const qr_int* msg_unit, qr_int* ierr) {
  using namespace qrorb::flashinit;
  const std::int64_t n = std::max<std::int64_t>(*nc, 0);
  const auto len = static_cast<std::size_t>(n);
  const Inputs in{thermo_opt, *phase_code, *water_index, n,  *fw_vle == 1,
                  comp_list,  {z, len},    *t,           *p, *eff <= 0.0 ? 1.0 : *eff,
                  *msg_unit};
  const Outputs out{{x, len}, {y, len}, {kval, len}, {lphi, len}, {vphi, len}, vfrac, wfrac, mvapf, lres, vres};
  IsothermalFlash flash(in, out);
  *ierr += flash.run(qrorb::text::is_true(*from_guess));
}
