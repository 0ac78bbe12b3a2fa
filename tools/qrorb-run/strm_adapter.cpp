// The stream specification model in qrorb-run: one substream, configured by its reader, whose
// configured stream values (flow, temperature, pressure, composition) make the starting state.
#include "strm_adapter.h"

#include <algorithm>
#include <cstring>

#include "adapter_support.h"
#include "qrorb/components.h"
#include "qrorb/kavlink.h"
#include "qrorb/option_words.h"
#include "qrorb/strm.h"
#include "qrorb/thermo.h"

namespace qrorb::run {
namespace {

constexpr Int kLdc = 20, kNopt = 64, kLthres = KAV_THERMO_RES_WORDS, kLchem = 64;

// The reader's results stay in members whose addresses go into each later call. Methods that need
// positions call place() first, since STRM_IDX is not part of the instance.
class Strm : public ModelInstance, PropertyWork {
 public:
  // Every buffer gets its full length before the reader writes into it through a bare pointer; the
  // lengths 80, 32, 16, 80 and 8 at the end of the call must match the texts filled here.
  Strm(const std::string& name, const std::string& folder, Int& errors) : name_(name) {
    descr_.assign(80, ' ');
    cnames_.assign(32 * static_cast<std::size_t>(kLdc), ' ');
    comptext_.assign(16, ' ');
    kvl_.assign(80, ' ');
    rptfmt_.assign(8, ' ');
    ids_.assign(static_cast<std::size_t>(kLdc), 0);
    gen_.assign(kNopt, 0);
    topt_.assign(KAV_THERMO_OPT_WORDS, -1);
    cmw_.assign(static_cast<std::size_t>(kLdc), 0.0);
    // Gives the other three arrays the same kLdc zeros, one place for each component.
    csg_ = clmv_ = comp_ = cmw_;
    const Int ldc = kLdc, ntopt = KAV_THERMO_OPT_WORDS, nopt = kNopt, extra = 0, msg = message_unit();
    KAV_STRMCFG(folder.data(), name_.data(), descr_.data(), cnames_.data(), &ncomp_[0], ids_.data(), &ldc, &ntopt,
                topt_.data(), &phase_, &nfw_, &wsol_, &extflash_, &compunit_, comptext_.data(), &massunit_, &volunit_,
                &massfac_, &volfac_, &compfac_, kvl_.data(), rptfmt_.data(), gen_.data(), &nopt, &passthru_,
                &normalize_, cmw_.data(), csg_.data(), clmv_.data(), &sizes_.nvar, &sizes_.neq, &sizes_.nnz, &basis_,
                &flow_, &temp_, &pres_, comp_.data(), &extra, &msg, &errors, static_cast<Int>(folder.size()),
                static_cast<Int>(name_.size()), 80, 32, 16, 80, 8);
    size_work(kLthres, kLdc, kLchem);
  }

  Sizes sizes() const override { return sizes_; }

  std::vector<std::string> labels() const override {
    // A negative count would turn into a huge size in the cast, so it is taken as 0.
    std::vector<std::string> l(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
    // Positions count from 1; one outside the variables is ignored, which lets the lines below
    // name variables this configuration may not have.
    auto set = [&](Int pos, const std::string& s) {
      if (pos >= 1 && pos <= sizes_.nvar) l[static_cast<std::size_t>(pos - 1)] = s;
    };
    place();
    const Int* w = STRM_IDX;
    const Int n = count();
    // The inlet has variables only with pass-through, so its table entries are read only then.
    if (passthru_ != 0) {
      set(w[STRM_IDX_IN1_MOLE], "IN.FLOW"), set(w[STRM_IDX_IN1_TEMP], "IN.T"), set(w[STRM_IDX_IN1_PRES], "IN.P");
      set(w[STRM_IDX_IN1_ENTH], "IN.H"), set(w[STRM_IDX_IN1_MVOL], "IN.V");
      for (Int i = 0; i < n; ++i) set(w[STRM_IDX_IN1_COMP] + i, "IN.X(" + name_of(i) + ")");
      if (normalize_ == 1) set(w[STRM_IDX_IN1_SUM], "IN.SUM");
      set(w[STRM_IDX_IN1_DUTY], "IN.DUTY"), set(w[STRM_IDX_IN1_DTEMP], "IN.DT"), set(w[STRM_IDX_IN1_DPRES], "IN.DP");
    }
    set(w[STRM_IDX_OUT1_MASS], "OUT.MASS"), set(w[STRM_IDX_OUT1_VOLU], "OUT.VOLU");
    if (gen_[GEN_OPT_STD_VOLUME] == 1) set(w[STRM_IDX_OUT1_STDV], "OUT.STDV");
    for (Int i = 0; i < n; ++i) set(w[STRM_IDX_OUT1_SPEC] + i, "OUT.SPEC(" + name_of(i) + ")");
    set(w[STRM_IDX_OUT1_SPECSUM], "OUT.SPECSUM");
    set(w[STRM_IDX_OUT1_MOLE], "OUT.FLOW"), set(w[STRM_IDX_OUT1_TEMP], "OUT.T"), set(w[STRM_IDX_OUT1_PRES], "OUT.P");
    set(w[STRM_IDX_OUT1_ENTH], "OUT.H"), set(w[STRM_IDX_OUT1_MVOL], "OUT.V");
    for (Int i = 0; i < n; ++i) set(w[STRM_IDX_OUT1_COMP] + i, "OUT.X(" + name_of(i) + ")");
    set(w[STRM_IDX_OUT1_SUM], "OUT.SUM"), set(w[STRM_IDX_OUT1_MW], "OUT.MW"), set(w[STRM_IDX_OUT1_ZFAC], "OUT.Z");
    // Variables left without a name are called by position, so the third would be BLOCK.3.
    for (std::size_t i = 0; i < l.size(); ++i)
      if (l[i].empty()) l[i] = "BLOCK." + std::to_string(i + 1);
    return l;
  }

  // The configured stream values, when the file gave a complete set, with the enthalpy and molar
  // volume of a single-phase stream from the property call at that state.
  void start(std::vector<double>& x) override {
    // Any other basis leaves x as the caller gave it; the range also keeps the index into flow_at
    // within its four entries.
    if (basis_ < 1 || basis_ > 4) return;
    place();
    const Int* w = STRM_IDX;
    auto set = [&](Int pos, double v) {
      if (pos >= 1 && pos <= static_cast<Int>(x.size())) x[static_cast<std::size_t>(pos - 1)] = v;
    };
    // basis_ picks the flow variable that takes the configured flow: 1 mole, 2 mass, 3 volume, 4
    // standard volume. With basis_ = 2 the value goes to entry 1, and the other three flows keep
    // their start values.
    const Int flow_at[4] = {w[STRM_IDX_OUT1_MOLE], w[STRM_IDX_OUT1_MASS], w[STRM_IDX_OUT1_VOLU], w[STRM_IDX_OUT1_STDV]};
    set(flow_at[basis_ - 1], flow_);
    set(w[STRM_IDX_OUT1_TEMP], temp_), set(w[STRM_IDX_OUT1_PRES], pres_);
    const Int n = count();
    for (Int i = 0; i < n; ++i) set(w[STRM_IDX_OUT1_COMP] + i, comp_[static_cast<std::size_t>(i)]);
    // For other phase codes the enthalpy and molar volume in x stay as they were; flow, state and
    // composition are already set.
    if (phase_ != 1 && phase_ != -1 && phase_ != -4) return;
    std::vector<double> res1(kLthres), res2(kLthres), phi1(static_cast<std::size_t>(kLdc)), phi2(phi1.size()),
        k(phi1.size());
    double dx = 0;
    Int err = 0;
    // The configured composition serves as both compositions of the call, as the stream has one
    // phase only.
    KAV_THERMO(topt_.data(), &phase_, &n, ids_.data(), comp_.data(), comp_.data(), &temp_, &pres_, res1.data(),
               res2.data(), phi1.data(), phi2.data(), k.data(), &dx, &err);
    // Phase 1 has its results in the second array, the other two codes in the first; entry 1 is
    // the molar volume and entry 2 the enthalpy.
    const std::vector<double>& r = phase_ == 1 ? res2 : res1;
    set(w[STRM_IDX_OUT1_ENTH], r[2]), set(w[STRM_IDX_OUT1_MVOL], r[1]);
  }

  Int residuals(const std::vector<double>& x, std::vector<double>& f) override {
    Int err = 0;
    const Int msg = message_unit(), ldc = kLdc;
    KAV_STRMRES(name_.data(), x.data(), f.data(), &one_, &zero_, ncomp_, ids_.data(), &ldc, cmw_.data(), csg_.data(),
                clmv_.data(), topt_.data(), &phase_, &nfw_, &zero_, &zero_, gen_.data(), &passthru_, &normalize_,
                &compunit_, &massfac_, &volfac_, &compfac_, &wsol_, &extflash_, rec_[0].data(), rec_[1].data(),
                rec_[2].data(), phi_[0].data(), phi_[1].data(), phi_[2].data(), kval_.data(), dslot_.data(),
                chem_.data(), nullptr, &msg, &err, static_cast<Int>(name_.size()));
    return err;
  }

  Int jacobian(const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values,
               const Pattern& p) override {
    const Int msg = message_unit(), joff = 0, ldc = kLdc;
    // The space grows with the number of directions, and an empty pattern still gets room for one.
    // With 40 variables and equations in total and 2 directions it is 2 * (40 + 3 * kLthres + 80 +
    // 64).
    const Int lwork = std::max<Int>(p.ndir, 1) * (sizes_.nvar + sizes_.neq + 3 * kLthres + 4 * ldc + kLchem);
    std::vector<double> work(static_cast<std::size_t>(lwork), 0.0);
    Int err = 0;
    KAV_STRMJAC(name_.data(), &sizes_.nvar, &sizes_.neq, x.data(), f.data(), values.data(), p.row_starts.data(),
                p.columns.data(), &p.ndir, p.dir_map.data(), &joff, work.data(), &lwork, &kLthres, &one_, &zero_,
                ncomp_, ids_.data(), &ldc, cmw_.data(), csg_.data(), clmv_.data(), topt_.data(), &phase_, &nfw_,
                &zero_, &zero_, gen_.data(), &passthru_, &normalize_, &compunit_, &massfac_, &volfac_, &compfac_,
                &wsol_, &extflash_, rec_[0].data(), rec_[1].data(), rec_[2].data(), phi_[0].data(), phi_[1].data(),
                phi_[2].data(), kval_.data(), dslot_.data(), chem_.data(), &kLchem, nullptr, &msg, &err,
                static_cast<Int>(name_.size()));
    return err;
  }

  // The call takes x whole, so no values are gathered and place() is not needed here.
  Int report(const std::vector<double>& x, Int unit) override {
    Int err = 0;
    const Int msg = message_unit();
    KAV_STRMRPT(name_.data(), descr_.data(), x.data(), ncomp_, ids_.data(), topt_.data(), rptfmt_.data(), cmw_.data(),
                csg_.data(), nullptr, cnames_.data(), kvl_.data(), &phase_, &nfw_, &zero_, &zero_, gen_.data(),
                &passthru_, &normalize_, &compunit_, comptext_.data(), &massunit_, &volunit_, kval_.data(), nullptr,
                &unit, &msg, &err, static_cast<Int>(name_.size()), 80, 8, 32, 80, 16);
    return err;
  }

  // The outlet (j = 0) and, with pass-through, the inlet (j = 1).
  bool stream(Int j, StreamSlots& s) const override {
    // Without pass-through only j = 0 is accepted; with it 0 and 1 are. On refusal s is left
    // untouched.
    if (j < 0 || j > (passthru_ != 0 ? 1 : 0)) return false;
    place();
    const Int* w = STRM_IDX;
    // Both blocks of the table hold flow, temperature, pressure, enthalpy, molar volume and
    // composition in this order, so one base index serves either stream.
    const int b = j == 0 ? STRM_IDX_OUT1_MOLE : STRM_IDX_IN1_MOLE;
    s.flow = w[b], s.temp = w[b + 1], s.pres = w[b + 2], s.enth = w[b + 3], s.mvol = w[b + 4], s.comp = w[b + 5];
    s.ids.assign(ids_.begin(), ids_.begin() + count());
    return true;
  }

  // The options are handed out by reference; start(), residuals(), jacobian() and report() all
  // read them at their next call.
  std::vector<Int>& thermo_options() override { return topt_; }

 private:
  // Keeps loops inside arrays of kLdc entries whatever count the reader returned: 25 gives 20, a
  // negative one 0.
  Int count() const { return std::clamp<Int>(ncomp_[0], 0, kLdc); }
  // Fills the shared table for this instance and must run before any position is read from it.
  void place() const {
    Int next = 0, stdvol = gen_[GEN_OPT_STD_VOLUME];
    KAV_STRMIDX(&next, &one_, &zero_, ncomp_, &phase_, &nfw_, &zero_, &zero_, &passthru_, &normalize_, &stdvol,
                gen_.data());
  }
  // Names lie end to end, 32 characters each and padded with blanks: i = 2 takes characters 64 to
  // 95. For an all-blank name the search gives npos, npos + 1 wraps to 0 and the result is empty.
  std::string name_of(Int i) const {
    std::string s(cnames_, static_cast<std::size_t>(32 * i), 32);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }

  std::string name_;
  // Members only because the calls take addresses; zero_ serves several arguments at once, so
  // neither value may change.
  Int one_ = 1, zero_ = 0;
  Int ncomp_[2] = {0, 0};  // the stream's count and a solid count of 0
  Int phase_ = 0, nfw_ = 0, compunit_ = 4, massunit_ = 0, volunit_ = 0, passthru_ = 0, normalize_ = 0, basis_ = 0;
  Int wsol_ = 0, extflash_ = -1;
  double massfac_ = 0, volfac_ = 0, compfac_ = 0, flow_ = 0, temp_ = 0, pres_ = 0;
  std::string descr_, cnames_, comptext_, kvl_, rptfmt_;
  std::vector<Int> ids_, gen_, topt_;
  std::vector<double> cmw_, csg_, clmv_, comp_;
  Sizes sizes_;
};

}  // namespace

// An object comes back even when the reader fails, so errors must be checked before it is used.
std::unique_ptr<ModelInstance> make_strm(const std::string& name, const std::string& folder, Int& errors) {
  return std::make_unique<Strm>(name, folder, errors);
}

}  // namespace qrorb::run
