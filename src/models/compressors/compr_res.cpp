// The compressor's rows in the order they are written: inlet mixing, outlet stream, work and
// power, the surge, head and efficiency curves, the power loss, then the reference-state block
// of MODE 2 and the block of the method. One template for the base routine and its twin.
#include "models/compressors/compr_res.h"

#include <array>

#include "models/compressors/compr_curves.h"
#include "models/compressors/compr_entropy_method.h"
#include "models/compressors/compr_isentropic.h"
#include "models/compressors/compr_path_sections.h"
#include "models/compressors/compr_polytropic.h"
#include "models/compressors/compr_state_eval.h"
#include "models/compressors/correlations.h"
#include "startup/mixture_io.h"

namespace qrorb::compr {
namespace {

namespace w = idx_word;
namespace cw = curve_word;

// Writes the compressor's equations as a sequence of residual rows, on plain values or on values
// with derivatives, as the I/O policy decides. run() first places the variables in COMPR_IDX, and
// the later steps find their values through those words. The steps share one row counter, whether
// they write through out_ or hand the counter to a flash or method block, so their order fixes the
// row numbers. Each curve step fills its effective coefficients, evaluates the curve and then
// writes its rows. A refused curve counts as zero and still writes its rows, which keeps the row
// count in step with the layout.
template <class Io>
class Body {
  using T = typename Io::T;
  using Out = typename Io::Out;

 public:
  // out_ works on the caller's own row counter, so the rows written here and those of the flash
  // and method blocks follow one another without gaps or overlaps.
  Body(const Io& io, const ResArgs<Io>& a) : io_(io), a_(a), m_(io), out_{io, *a.nrow} {
    const LayoutArgs& l = a.layout;
    m_.w = a.w;
    m_.topt = l.thermo_opt;
    m_.gen_opt = l.gen_opt;
    m_.out = {l.phase, l.water, l.chem, l.chem_rec};
    m_.method = l.method, m_.mode = l.mode, m_.kopt = l.kopt, m_.npoint = l.npoint;
    m_.nc = l.ncomp, m_.comps = l.comps, m_.hpar = a.hpar;
    m_.ierr = a.ierr;
  }

  void run() {
    const LayoutArgs& l = a_.layout;
    // Placement has to come first, because X and p look up COMPR_IDX words that are filled here.
    const WorkStreams ws = place(l, *a_.next, COMPR_IDX);
    Int& row = *a_.nrow;
    inlet_mixing(row);
    outlet(row);
    work(ws);
    out_.next(X(w::kInVolFlow) - X(w::kInVol) * X(w::kInMole));
    // These must be set before the curves run, since inputs() hands them on. With an inlet
    // temperature of 310, an offset of 10 and a divisor of 300, theta_ is 1.
    if (l.mode >= 3) {
      theta_ = (X(w::kInTemp) - a_.refcond[3]) / a_.refcond[0];
      delta_ = (X(w::kInPres) - a_.refcond[4]) / a_.refcond[1];
    }
    if (l.surge.present()) surge();
    out_.next(X(w::kInTemp) * X(w::kTempRatio) - X(w::kOutTemp));
    out_.next(X(w::kInPres) * X(w::kPresRatio) - X(w::kOutPres));
    // The difference is positive in both directions: 1 to 5 in compression and 5 to 1 in expansion
    // both give 4, while the ratio above is 5 and 0.2.
    out_.next(m_.expansion() ? X(w::kInPres) - X(w::kPresDiff) - X(w::kOutPres)
                             : X(w::kOutPres) - X(w::kPresDiff) - X(w::kInPres));
    if (l.head.present()) head();
    if (has_head_coefficient(l.head)) {
      const T u = compressors::kHeadPi * X(w::kSpeed) * X(w::kDiameter);
      out_.next(X(w::kHead) - X(w::kHeadCoefficient) * u * u);
    }
    if (l.eff.present()) efficiency();
    if (l.lossrec[kLossForm - 1] > 0) loss();
    // The efficiency changes sides with the direction. At 0.95, a shaft power of 100 gives a gas
    // power of 95 in compression, and a gas power of 100 gives a shaft power of 95 in expansion.
    out_.next(m_.efficiency_expansion() ? X(w::kShaftPower) - X(w::kMechEff) * X(w::kGasPower)
                                        : X(w::kShaftPower) * X(w::kMechEff) - X(w::kGasPower));
    out_.next(X(w::kShaftPower) - X(w::kPowerLoss) - X(w::kGasPower));
    // The size table asks the same question, so a refused MODE 2 adds no rows here and no counts
    // there.
    if (has_reference_state(l)) {
      reference_state_rows(m_, row);
    } else if (l.mode == 2) {
      refuse_reference_state(a_.lun, a_.model, a_.ierr);
    }
    switch (method_family(l.method)) {
      case Method::isentropic: isentropic_rows(m_, row); break;
      case Method::polytropic: polytropic_rows(m_, row); break;
      case Method::entropy: entropy_method_rows(m_, row); break;
      case Method::path_sections:
        // The refusal does not end the case: the section rows are still written after the error is
        // counted.
        if (l.npoint < 1) refuse_sections(a_.lun, a_.model, l.npoint, a_.ierr);
        path_section_rows(m_, row);
        break;
      case Method::none: break;
    }
  }

 private:
  T X(int k) const { return m_.X(k); }
  // Not every word is a position: the word for the line speeds, for example, is read as a count.
  Int p(int k) const { return m_.p(k); }

  void inlet_mixing(Int& row) {
    const LayoutArgs& l = a_.layout;
    Int start = 0;  // the inlets are placed from the instance's first variable
    flashent::MixArgs mx{1,    0,      0, l.ncmax, l.ncin, l.cin, l.thermo_opt, l.gen_opt, &start, p(w::kInMole),
                         &row, a_.ierr};
    flashent::mix(io_, mx, a_.w);
  }

  void outlet(Int& row) {
    const LayoutArgs& l = a_.layout;
    // The basis picks flow and composition as a pair: word 12 goes with the flow of word 7, word
    // 29 with that of word 24. Changing one without the other would make the mass flow
    // inconsistent.
    const bool t = m_.outlet_true();
    out_.next(X(w::kMolWeight) - startup::mixture_mw(io_, l.ncomp, l.comps, p(t ? 12 : 29)));
    out_.next(t ? X(w::kMassFlow) - X(w::kMolWeight) * X(7) : X(w::kMassFlow) - X(24) * X(w::kMolWeight));
    out_.next(X(w::kOutMole) - X(7));
    for (Int i = 0; i < l.ncomp; ++i) out_.next(io_.at(p(w::kOutComp) + i) - io_.at(p(12) + i));
    if (m_.outlet_flash()) {
      // The four zeros are the entropy, flow, temperature and pressure words, which flash_at does
      // not read.
      const SplitState s{w::kOutFlash, m_.out, {18, 19, 20, 21, 22, 23}, {24, 25, 26, 27, 28, 29}, 0, 0, 0, 0};
      flash_state(m_, row, flash_at(m_, s), outlet_modes(l.gen_opt));
      return;
    }
    thermo::property_call(io_, l.thermo_opt, l.phase, l.ncomp, l.comps, p(w::kOutComp), p(w::kOutComp),
                          p(w::kOutTemp), p(w::kOutPres), a_.w.rec[io::kLiquid], a_.w.rec[io::kVapour],
                          a_.w.phi[io::kLiquid], a_.w.phi[io::kVapour], a_.w.kval, a_.w.dslot, *a_.ierr);
    // Phase code 1 leaves its result in the vapour record and other codes in the liquid one. The
    // flash branch has already supplied these two rows by reserving them.
    const Out& r = a_.w.rec[l.phase == 1 ? io::kVapour : io::kLiquid];
    out_.next(X(w::kOutEnth) - io::word(r, 3));
    out_.next(X(w::kOutVol) - io::word(r, 2));
  }

  void work(const WorkStreams& ws) {
    const double sigma = a_.layout.gen_opt[GEN_OPT_WORK_SIGN] == 1 ? -1.0 : 1.0;
    T s(0.0);
    for (Int i = 0; i < ws.in; ++i) s = s + io_.at(p(w::kWorkIn) + i);
    // The condition holds when there is at least one work stream. With sigma 1, inlet works adding
    // up to 30 and an outlet work of 10, the shaft power is -20 and the net work below is 10.
    if ((ws.in > 0 && ws.out >= 0) || (ws.in == 0 && ws.out > 0))
      out_.next(ws.out > 0 ? X(w::kShaftPower) + sigma * (s - X(w::kWorkOut)) : X(w::kShaftPower) + sigma * s);
    out_.next(X(w::kNetWork) - sigma * s - X(w::kShaftPower));
  }

  // Effective coefficients: multiplier variables from word `first` times the host's scales, the
  // scale of coefficient i shared by every speed line.
  void coefficients(const Out& c, int first, const double* scale, Int k, Int lines) {
    // Coefficients lie line after line, and the target index counts from 1. With k = 3, the first
    // coefficient of the second line is read at offset 3, scaled by scale[0] and stored at 4.
    for (Int j = 0; j < lines; ++j)
      for (Int i = 0; i < k; ++i) io::set(c, j * k + i + 1, io_.at(p(first) + j * k + i) * scale[i]);
  }

  CurveInputs<T> inputs(io::Inputs<typename Io::Policy>& in, const Out& c, Int ncoef) {
    CurveInputs<T> v;
    // The coefficients must already be stored in c. A count of zero still asks for one element, so
    // the request is not empty.
    v.coef = in.of(c, 1, ncoef > 0 ? ncoef : 1);
    v.q = X(w::kInVolFlow), v.m = X(w::kMassFlow), v.n = X(w::kSpeed), v.d = X(w::kDiameter);
    v.mw = X(w::kMolWeight), v.v = X(w::kInVol);
    const Int m = p(w::kLineSpeeds);
    v.speeds = in.at(p(w::kFirstLineSpeed), m > 0 ? m : 1);
    v.mode = a_.layout.mode;
    v.c = a_.refcond[2];
    v.delta = delta_, v.theta = theta_;
    return v;
  }

  bool table_ok(const CurveRecord& r, bool surge, std::string_view name) {
    const bool head = name == "head";
    // The counts are checked before the table, and the table check is skipped if they fail, so a
    // bad record is reported once.
    if (curve_counts_valid(r, surge, head, p(w::kLineSpeeds)) && curve_table_valid(r, surge)) return true;
    refuse_curve_table(a_.lun, a_.model, name, a_.ierr);
    return false;
  }

  void surge() {
    const CurveRecord& r = a_.layout.surge;
    const Int k = r[cw::kCoefficients];
    coefficients(a_.surgec, w::kSurgeCoef, a_.surgec0, k, 1);
    io::Inputs<typename Io::Policy> in(io_);
    T y(0.0);
    if (table_ok(r, true, "surge")) surge_value(r, inputs(in, a_.surgec, k), p(w::kLineSpeeds), y);
    out_.next(X(w::kSurgeRaw) - y);
    out_.next(X(w::kSurgeFlow) - X(w::kSurgeRaw) * X(w::kSurgeSlope) - X(w::kSurgeOffset));
    // The margin is a percentage of the surge flow: 120 against 100 gives 20. Multiplying it out
    // avoids a division by the surge flow.
    out_.next(X(w::kSurgeMargin) * X(w::kSurgeFlow) - 100.0 * (X(w::kInVolFlow) - X(w::kSurgeFlow)));
  }

  T line_curve(const CurveRecord& r, const Out& c, int first, const double* scale, bool is_head) {
    const Int k = r[cw::kCoefficients], lines = r[cw::kLines];
    coefficients(c, first, scale, k, lines);
    io::Inputs<typename Io::Policy> in(io_);
    // Zero stands when the record is refused, so the caller can still write both of its rows.
    T y(0.0);
    if (table_ok(r, false, is_head ? "head" : "efficiency"))
      line_curve_value(r, inputs(in, c, k * lines), is_head, y);
    return y;
  }

  void head() {
    const CurveRecord& r = a_.layout.head;
    const T y = line_curve(r, a_.headc, w::kHeadCoef, a_.headc0, true);
    const Int result = r[cw::kResult];
    // In expansion the raw value is the curve value with its sign turned, so -50 becomes 50,
    // except for result codes 4 to 6, which keep the curve's sign.
    const bool own_sign = !m_.expansion() || (result >= 4 && result <= 6);
    out_.next(own_sign ? y - X(w::kHeadRaw) : y + X(w::kHeadRaw));
    // Targets by result code; a code outside 1 to 6 targets the head.
    static constexpr std::array<int, 6> kTarget = {w::kHead,    w::kHeadCoefficient, w::kShaftPower,
                                                   w::kOutPres, w::kPresRatio,       w::kPresDiff};
    const int target = result >= 1 && result <= 6 ? kTarget[static_cast<std::size_t>(result - 1)] : w::kHead;
    out_.next(X(target) - (X(w::kHeadRaw) * X(w::kHeadSlope) + X(w::kHeadOffset)));
  }

  void efficiency() {
    const T y = line_curve(a_.layout.eff, a_.effc, w::kEffCoef, a_.effc0, false);
    out_.next(y - X(w::kEffRaw));
    out_.next(X(w::kEfficiency) - X(w::kEffRaw) * X(w::kEffSlope) - X(w::kEffOffset));
  }

  void loss() {
    const Int form = a_.layout.lossrec[kLossForm - 1], k = a_.layout.lossrec[kLossCoefficients - 1];
    coefficients(a_.lossc, w::kLossCoef, a_.lossc0, k, 1);
    T value(0.0);
    const Int one = 1;
    // The correlation is called only with a valid form and count; otherwise the error is counted
    // and value stays zero for the two rows below.
    if (loss_counts_valid(form, k))
      compressors::power_loss(compressors::Caller{a_.model, one, a_.iuser, a_.lun, a_.ierr}, form, a_.lossc,
                              X(w::kInVolFlow), X(w::kSpeed), value);
    else
      refuse_curve_table(a_.lun, a_.model, "power loss", a_.ierr);
    out_.next(X(w::kLossRaw) - value);
    out_.next(X(w::kPowerLoss) - X(w::kLossRaw) * X(w::kLossSlope) - X(w::kLossOffset));
  }

  const Io& io_;
  const ResArgs<Io>& a_;
  MethodArgs<Io> m_;
  io::Rows<Io> out_;
  // Below mode 3 both stay at 1, since run() sets them only from mode 3 on.
  T theta_{1.0}, delta_{1.0};
};

}  // namespace

void residuals(const io::Plain& io, const ResArgs<io::Plain>& a) { Body<io::Plain>(io, a).run(); }
void residuals(const io::Twin& io, const ResArgs<io::Twin>& a) { Body<io::Twin>(io, a).run(); }

}  // namespace qrorb::compr
