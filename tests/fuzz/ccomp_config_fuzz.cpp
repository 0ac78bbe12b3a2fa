// The centrifugal compressor's arrays as a host fills them from its configuration, read from the
// input: KAV_CCOMPCHK on them, then (when it counted no error) the sizes, the residuals at a generic state and the
// report, with every array sized exactly and a guard after each. Invariants: no sanitizer report, no stop of the run,
// the sizes non-negative, nothing written past F, X, the position arrays or the start list.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "kit/thermo_defaults.h"
#include "qrorb/ccomp.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"

namespace {

using qrorb::fuzz::kMessageUnit;
constexpr char kModel[] = "CCOMP";  // the instance's name in the boxes
constexpr qr_len kModelLength = 5;
// Exact comparison with this guard works because it is not among the values real() can return, so
// input data cannot pass for an untouched guard.
constexpr double kGuard = -7.125e101;
constexpr qr_int kIntGuard = -777777;
// These capacities both dimension the arrays below and go to the routines as their declared
// dimensions. Changing one also changes how many input bytes each array takes, so saved inputs
// decode differently.
constexpr qr_int kMaxStg = 3, kMaxCmp = 2, kNhc = 9, kNec = 8, kNsc = 3, kNlc = 3, kMaxCase = 2;

// The input as small integers and reals, zero when it runs out.
struct Bytes {
  const std::uint8_t* p;
  // The cursor i only moves forward and stops at n, so the order of the calls decides which field
  // each byte feeds.
  std::size_t n, i = 0;
  int next() { return i < n ? p[i++] : 0; }
  qr_int integer() {
    // 255 is singled out before the modulo, which would otherwise turn it into 1. Byte 254 gives
    // 254 % 9 - 2 = 0, while byte 0 gives -2, so an input that has run out yields -2 here, not 0.
    const int b = next();
    return b == 255 ? -999 : static_cast<qr_int>(b % 9) - 2;  // -999 or -2 .. 6
  }
  double real() {
    static const double kValues[] = {0.0, 1.0, -1.0, 0.5, 30.0, 1e-4, 9000.0, -999.0, 1e20, -1e20, 100.0, 2.0};
    // The modulus must equal the length of kValues. Byte 31 picks entry 7, which is -999.0; an
    // exhausted input picks entry 0, which is 0.0.
    return kValues[next() % 12];
  }
};

// An array of n elements with one guard word behind them. A write at index n stays inside the
// vector's own allocation, where an address sanitizer sees nothing wrong, so the guard is what
// reveals it.
template <class T>
struct Guarded {
  std::vector<T> v;
  // With n = 0 the vector still holds one element, the guard, so back() is valid and data() points
  // at it.
  Guarded(std::size_t n, T fill, T guard) : v(n + 1, fill) { v.back() = guard; }
  T* data() { return v.data(); }
  bool intact(T guard) const { return v.back() == guard; }
};

using Ints = Guarded<qr_int>;
using Reals = Guarded<double>;

}  // namespace

// One input goes through checks, sizes, residuals and report in that order, each stage using what
// the earlier ones left in the same arrays. An early return of 0 means the input was refused by a
// rule, not that an invariant broke.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qrorb::fuzz::quiet_host();
  qrorb::fuzz::stream_model_host();
  Bytes in{data, size};
  // The remainders keep the stage count in 0..3 and the case count in 0..2, within kMaxStg and
  // kMaxCase, before the checks see them.
  qr_int nstage = in.next() % 4, ncase = in.next() % 3, maxcmp = kMaxCmp, maxstg = kMaxStg;
  const std::vector<qr_int> topt_all = qrorb::kit::internal_thermo_options(1, 4);
  qr_int ntopt = static_cast<qr_int>(topt_all.size());
  // The cursor is captured by reference, so each call consumes n bytes, and the order of the
  // declarations below is the input's format. The loop ends before index n and leaves the guard
  // alone.
  auto ints = [&](std::size_t n) {
    Ints a(n, 0, kIntGuard);
    for (std::size_t k = 0; k < n; ++k) a.v[k] = in.integer();
    return a;
  };
  auto reals = [&](std::size_t n) {
    Reals a(n, 0.0, kGuard);
    for (std::size_t k = 0; k < n; ++k) a.v[k] = in.real();
    return a;
  };
  Ints case_nstg = ints(kMaxCase), case_stg = ints(kMaxStg * kMaxCase), stg_nc = ints(kMaxStg);
  // In stg_comp the component runs fastest: component k of stage s, both from 0, is at s * kMaxCmp
  // + k, so the second stage starts at index 2.
  Ints stg_comp = ints(kMaxCmp * kMaxStg), comp_all = ints(kMaxCmp), nsec = ints(kMaxStg);
  Ints loss_form = ints(kMaxCase), head_form = ints(kMaxStg), eff_form = ints(kMaxStg), surge_form = ints(kMaxStg);
  Reals lossc = reals(kNlc * kMaxCase), diam = reals(kMaxStg), headc = reals(kNhc * kMaxStg);
  Reals effc = reals(kNec * kMaxStg), surgec = reals(kNsc * kMaxStg);
  Ints spd_code = ints(kMaxStg);
  Reals base_speed = reals(kMaxStg);
  Ints link_strm = ints(kMaxStg), link_head = ints(kMaxStg), link_eff = ints(kMaxStg);
  // These option words do not come from the input; each starts at -999, with ntopt of them per
  // stage.
  Ints stg_topt(static_cast<std::size_t>(ntopt * kMaxStg), -999, kIntGuard);
  std::vector<Reals> range;
  std::vector<Ints> range_unit;
  // Each of the seven ranges takes 2 * 3 = 6 input bytes, while its unit codes start at 0 and take
  // none.
  for (int r = 0; r < 7; ++r) range.push_back(reals(2 * kMaxStg)), range_unit.push_back(Ints(kMaxStg, 0, kIntGuard));
  Ints base_speed_unit(kMaxStg, 0, kIntGuard);
  Ints lossc_set = ints(kMaxCase), surgec_set = ints(kMaxStg), headc_set = ints(kMaxStg), effc_set = ints(kMaxStg);
  Reals lossc_all = reals(kNlc), headc_all = reals(kNhc), effc_all = reals(kNec), surgec_all = reals(kNsc);
  Ints loss_units = ints(3 * kMaxStg), surge_units = ints(2 * kMaxStg), eff_units = ints(3 * kMaxStg),
       head_units = ints(3 * kMaxStg);
  qr_int nlink_strm = 0, nlink_head = 0, nlink_eff = 0, nc_all = in.integer(), nstage_cfg = in.next() % 4;
  qr_int nsec_all = in.integer(), spd_code_all = in.integer(), qunit = 0, nunit = 0, unused = 0, ierr = 0;
  // Braced initializers are evaluated left to right, so the four bytes land in forms[0] to
  // forms[3] in input order; function arguments would not guarantee that.
  qr_int forms[4] = {in.integer(), in.integer(), in.integer(), in.integer()};
  double base_speed_all = in.real();
  std::vector<std::array<double, 2>> range_all(7);
  for (auto& r : range_all) r = {in.real(), in.real()};
  // Blank names of 16 characters each, 96 in all; the 16 must match the last length passed to
  // KAV_CCOMPCHK.
  std::string cname(16 * kMaxCmp * kMaxStg, ' ');
  const qr_int lun = kMessageUnit, nhc = kNhc, nec = kNec, nsc = kNsc, nlc = kNlc;
  KAV_EUCINDEX("ACFM", &qunit, &ierr, 4);
  KAV_EUCINDEX("RPM", &nunit, &ierr, 3);
  // Clears whatever the unit lookups left, so that the test after the checks sees only their
  // errors.
  ierr = 0;
  // The per-stage ranges go in as 0 to 6, but the all-stage ones in the order 2, 4, 1, 5, 0, 3, 6,
  // so the two lists cannot be lined up by position. The call is outside the try below, so a stop
  // here ends the process as an uncaught exception.
  KAV_CCOMPCHK(kModel, &nstage, &ncase, case_nstg.data(), case_stg.data(), &maxcmp, &ntopt, stg_nc.data(),
               cname.data(), stg_comp.data(), comp_all.data(), &qunit, &nunit, nsec.data(), loss_form.data(),
               lossc.data(), diam.data(), head_form.data(), headc.data(), eff_form.data(), effc.data(),
               surge_form.data(), surgec.data(), spd_code.data(), base_speed.data(), link_strm.data(),
               link_head.data(), link_eff.data(), stg_topt.data(), topt_all.data(), range[0].data(), range[1].data(),
               range[2].data(), range[3].data(), range[4].data(), range[5].data(), range[6].data(),
               range_unit[0].data(), range_unit[1].data(), range_unit[2].data(), range_unit[3].data(),
               range_unit[4].data(), range_unit[5].data(), range_unit[6].data(), base_speed_unit.data(),
               lossc_set.data(), surgec_set.data(), headc_set.data(), effc_set.data(), lossc_all.data(),
               headc_all.data(), effc_all.data(), surgec_all.data(), &maxstg, &nhc, &nec, &nsc, &nlc,
               loss_units.data(), surge_units.data(), eff_units.data(), head_units.data(), &nlink_strm, &nlink_head,
               &nlink_eff, &nc_all, &nstage_cfg, &nsec_all, &base_speed_all, &spd_code_all, range_all[2].data(),
               range_all[4].data(), range_all[1].data(), range_all[5].data(), range_all[0].data(),
               range_all[3].data(), range_all[6].data(), &forms[0], &forms[1], &forms[2], &forms[3], &unused, &lun,
               &ierr, kModelLength, 16);
  // The guards are tested before the error exit, so a configuration that the checks refuse must
  // also leave them intact.
  for (const Ints* a : {&case_nstg, &case_stg, &stg_nc, &stg_comp, &nsec, &loss_form, &head_form, &eff_form,
                        &surge_form, &spd_code, &stg_topt, &base_speed_unit})
    FUZZ_CHECK(a->intact(kIntGuard));
  for (const Reals* a : {&lossc, &headc, &effc, &surgec, &base_speed}) FUZZ_CHECK(a->intact(kGuard));
  // The host goes on only with arrays the checks passed, a stage count its arrays hold and known
  // components (the link counts the sizes take are the checks').
  if (ierr != 0) return 0;
  // Both counts were passed by address, so they are tested again here; nstage bounds the loop
  // below and sizes the start list.
  if (nstage < 0 || nstage > kMaxStg || ncase < 0 || ncase > kMaxCase) return 0;
  for (qr_int s = 0; s < nstage; ++s) {
    if (stg_nc.v[static_cast<std::size_t>(s)] > kMaxCmp || nsec.v[static_cast<std::size_t>(s)] > 6) return 0;
    // Both component slots of a stage must hold 1 to 4, the components the host loaded, even when
    // the stage's count is below two.
    for (qr_int k = 0; k < kMaxCmp; ++k)
      if (const qr_int id = stg_comp.v[static_cast<std::size_t>(s * kMaxCmp + k)]; id < 1 || id > 4) return 0;
  }
  std::vector<qr_int> gen(64, 0);
  // These bytes are read only after the checks have passed, so they follow all the array data in
  // the input.
  gen[29] = in.next() % 2, gen[12] = in.next() % 3, gen[13] = in.next() % 2;
  qr_int nvar = 0, neq = 0, nnz = 0;
  KAV_CCOMPNMZ(stg_nc.data(), &nstage, &ncase, nsec.data(), link_strm.data(), &nlink_head, &nlink_eff,
               case_nstg.data(), &nhc, head_form.data(), &nec, eff_form.data(), &nsc, surge_form.data(), &nlc,
               loss_form.data(), gen.data(), &nvar, &neq, &nnz);
  // This must come before the vectors are sized: a negative count cast to std::size_t would become
  // a huge length.
  FUZZ_CHECK(nvar >= 0 && neq >= 0 && nnz >= 0);
  Reals x(static_cast<std::size_t>(nvar), 0.0, kGuard), f(static_cast<std::size_t>(neq), 0.0, kGuard);
  // Values cycle through 60 to 66, so neighbouring variables differ and none is zero; variable 7
  // is back at 60.
  for (qr_int i = 0; i < nvar; ++i) x.v[static_cast<std::size_t>(i)] = 60.0 + static_cast<double>(i % 7);
  std::vector<Ints> ix;
  // Entries 0 to 18 hold one position per stage. Entries 19 to 22 hold one per coefficient, in the
  // order loss, surge, head, efficiency (6, 9, 27 and 24 words), and the residual call passes them
  // by these indexes.
  for (int k = 0; k < 19; ++k) ix.push_back(Ints(kMaxStg, 0, kIntGuard));
  ix.push_back(Ints(kNlc * kMaxCase, 0, kIntGuard));
  ix.push_back(Ints(kNsc * kMaxStg, 0, kIntGuard));
  ix.push_back(Ints(kNhc * kMaxStg, 0, kIntGuard));
  ix.push_back(Ints(kNec * kMaxStg, 0, kIntGuard));
  // Copies taken after the checks and before the residuals, so the routine receives two separate
  // sets of coefficients with equal values.
  Reals lossc0 = lossc, headc0 = headc, effc0 = effc, surgec0 = surgec;
  // phi is one block cut into three parts of kMaxCmp values, at offsets 0, 2 and 4.
  std::vector<double> res1(KAV_THERMO_RES_WORDS), res2(KAV_THERMO_RES_WORDS), phi(3 * kMaxCmp), dx(64);
  const qr_int phase = 1, maxcase = kMaxCase, iuser = 0;
  const std::array<double, 12> fac = {0, 1, 1, 1, 1, 1, 459.67, 1, 0, 1, 1, 1};
  try {
    KAV_CCOMPRES(kModel, x.data(), f.data(), fac.data(), stg_topt.data(), &nstage, &ncase, case_nstg.data(),
                 case_stg.data(), nsec.data(), stg_nc.data(), loss_form.data(), lossc.data(), stg_comp.data(),
                 &maxcmp, &ntopt, diam.data(), head_form.data(), headc.data(), eff_form.data(), effc.data(),
                 surge_form.data(), surgec.data(), lossc0.data(), surgec0.data(), headc0.data(), effc0.data(),
                 spd_code.data(), base_speed.data(), &phase, res1.data(), res2.data(), phi.data(),
                 phi.data() + kMaxCmp, phi.data() + 2 * kMaxCmp, dx.data(), ix[0].data(), ix[1].data(), ix[2].data(),
                 ix[3].data(), ix[4].data(), ix[5].data(), ix[6].data(), ix[7].data(), ix[8].data(), ix[9].data(),
                 ix[10].data(), ix[11].data(), ix[12].data(), ix[13].data(), ix[14].data(), ix[15].data(),
                 ix[16].data(), ix[17].data(), ix[18].data(), ix[19].data(), ix[20].data(), ix[21].data(),
                 ix[22].data(), link_strm.data(), link_head.data(), link_eff.data(), &maxstg, &maxcase, &nhc, &nec,
                 &nsc, &nlc, gen.data(), &iuser, &lun, &ierr, kModelLength);
    // Only bounds are tested here, not ierr: an error counted at this state breaks no invariant,
    // and the report runs all the same.
    FUZZ_CHECK(f.intact(kGuard) && x.intact(kGuard));
    for (const Ints& a : ix) FUZZ_CHECK(a.intact(kIntGuard));
    for (const Reals* a : {&lossc, &headc, &effc, &surgec, &base_speed, &diam}) FUZZ_CHECK(a->intact(kGuard));
    // One entry more than there are stages, then the guard: three stages give four entries and the
    // guard at index 4.
    Ints starts(static_cast<std::size_t>(nstage) + 1, 0, kIntGuard);
    // The lengths 20 and 8 are passed again at the end of the report call and must change together
    // with these strings.
    const std::string descr(20, ' '), format = "FULL    ";
    const qr_int speed_unit = nunit;
    KAV_CCOMPRPT(kModel, descr.data(), stg_nc.data(), &nstage, nsec.data(), &qunit, &qunit, &qunit, &speed_unit,
                 &qunit, starts.data(), x.data(), spd_code.data(), base_speed.data(), range[0].data(),
                 range[1].data(), range[2].data(), range[3].data(), range[4].data(), range[5].data(), range[6].data(),
                 format.data(), nullptr, &lun, &ierr, kModelLength, 20, 8);
    FUZZ_CHECK(starts.intact(kIntGuard));
  } catch (const qrorb::host::RunStopped&) {
    // The host's stop handler throws RunStopped, so a stop in the residuals or the report arrives
    // here and aborts, which makes libFuzzer keep the input.
    FUZZ_CHECK(false);
  }
  return 0;
}
