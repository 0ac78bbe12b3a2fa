// A short-form pump through its entry points, sized as the Jacobian driver's table has it: NVAR 40,
// NEQ 38 (the short form of two components uses 26 and 15 of them), NTHR 20, L 5, C 10, a six-point
// efficiency spline and a cubic head curve; a state of n-hexane and n-heptane near 77 F.
#pragma once

#include <string>
#include <vector>

#include "kit/thermo_defaults.h"
#include "qrorb/pump.h"
#include "qrorb/wksmgr.h"
#include "support/host_fixture.h"

namespace qrorb::test {

// Holds storage for every argument of the pump's residual and Jacobian entry points and calls them
// with it. A test changes a member, then calls residuals or jacobian; one macro passes the
// members' addresses, so both calls see the same state. Output arrays are refilled with sentinels
// before each call, so an entry still at -99 was not written.
inline const std::string kPumpName = "P-101";

struct ShortPump {
  qr_int nvar = 40, neq = 38, nthr = 20, lchem = 10;
  qr_int nss = 1, ssrec = 0, ld = 5, phase = -1, nfw = 0, chem = 0, chem_rec = 0;
  std::vector<qr_int> ncomp = {2, 0}, ids = std::vector<qr_int>(10, 0), inlet = std::vector<qr_int>(10, 0);
  std::vector<qr_int> gen = std::vector<qr_int>(64, 0), topt;
  qr_logical ff1 = 0, ff2 = -1;
  double massf = 1, volf = 1, pressf = 1, headf = 1, enthf = 1, scale = 1, area = WKS_RGLOB[0], extra = WKS_RGLOB[0];
  qr_int speed = 0, nocurve = 0, eff_basis = 0, eff_form = -6, head_basis = 0, head_form = 1, suction = 0;
  qr_int sphase = -1, snfw = 0, npsh_basis = 0, npsh_form = 0, volflag = 1, powerflag = 1;
  // The spline arrays go together point by point: at eff_x 0.6 the value peaks at 0.75 and the
  // slope eff_d is 0. Keep all three the same length.
  std::vector<double> eff_c = {0, 0, 0, 0}, eff_f = {0.2, 0.5, 0.7, 0.75, 0.7, 0.6},
                      eff_x = {0, 0.2, 0.4, 0.6, 0.8, 1.0}, eff_d = {1.5, 1.2, 0.6, 0, -0.4, -0.6},
                      head_c = {2, 0.1, -0.5, 0}, none = {0};
  std::vector<double> rec[3], phi[3], kval = std::vector<double>(5), dslot = std::vector<double>(5),
                                      chemwork = std::vector<double>(10);
  std::vector<double> x = std::vector<double>(40, 0.5);
  qr_int lun1 = kMessageUnit, lun2 = kReportUnit;

  ShortPump() {
    ids[0] = 1, ids[1] = 2;
    topt = qrorb::kit::default_thermo_options(1, 2);
    for (auto& r : rec) r.assign(20, 0.0);
    for (auto& p : phi) p.assign(5, 0.0);
    // These 26 values overwrite the front of x; x[26] to x[39] keep the 0.5 given at declaration.
    const double t[] = {10,   77,  14.5, -85000, 2.1, 0.5,   0.5, 860, 21, 10, 78,  145, -84900,
                        2.09, 0.5, 0.5,  86,     1,   130.5, 1.2, 1,   65, 0,  140, 0,   7};
    for (std::size_t i = 0; i < std::size(t); ++i) x[i] = t[i];
  }

// Arguments are positional, so the order must match both entry points. The address of scale is
// passed five times, so changing it changes all five factors; none likewise fills six slots.
#define QRORB_SHORT_PUMP_ARGS                                                                                       \
  &nss, &ssrec, ncomp.data(), ids.data(), inlet.data(), inlet.data(), &ld, topt.data(), &phase, &nfw, &chem,        \
      &chem_rec, &ff1, &ff2, &massf, &volf, &pressf, &headf, &enthf, &scale, &scale, &scale, &scale, &scale, &area, \
      &extra, nullptr, nullptr, &speed, &nocurve, &eff_basis, &eff_form, eff_c.data(), eff_f.data(), eff_x.data(),  \
      eff_d.data(), &head_basis, &head_form, head_c.data(), none.data(), none.data(), none.data(), &suction,        \
      &sphase, &snfw, &npsh_basis, &npsh_form, eff_c.data(), none.data(), none.data(), none.data(), gen.data(),     \
      &volflag, &powerflag, rec[0].data(), rec[1].data(), rec[2].data(), phi[0].data(), phi[1].data(),              \
      phi[2].data(), kval.data(), dslot.data(), chemwork.data()

  std::vector<double> residuals(qr_int& err) {
    std::vector<double> f(38, -99.0);
    KAV_PUMPRES(kPumpName.data(), x.data(), f.data(), QRORB_SHORT_PUMP_ARGS, &lun1, &lun2, &err,
                static_cast<qr_len>(kPumpName.size()));
    return f;
  }

  // Rows 1 to 15 (the short form's) with one entry each, in the column of the row's number.
  qr_int jacobian(qr_int adws, qr_int ndir, std::vector<double>& val, std::vector<double>& f,
                  std::vector<double>& work, qr_int err = 0) {
    // Row starts count from 1: ia[0] to ia[14] become 1 to 15, and the rest stay 16, one past the
    // last entry, which leaves rows 16 to 38 empty.
    std::vector<qr_int> ia(39, 16), ja, dir;
    for (qr_int i = 1; i <= 15; ++i) ia[static_cast<std::size_t>(i - 1)] = i, ja.push_back(i);
    for (qr_int v = 1; v <= 40; ++v) dir.push_back(v);
    val.assign(15, -99.0);
    f.assign(38, -99.0);
    // At least one word is allocated so that work has storage even when adws is 0, while the call
    // still receives adws itself.
    work.assign(static_cast<std::size_t>(std::max<qr_int>(adws, 1)), -5.0);
    const qr_int joff = 0;
    // err is a by-value parameter, so the count it starts from is the caller's and the updated one
    // comes back only as the return value.
    KAV_PUMPJAC(kPumpName.data(), &nvar, &neq, x.data(), f.data(), val.data(), ia.data(), ja.data(), &ndir,
                dir.data(), &joff, work.data(), &adws, &nthr, QRORB_SHORT_PUMP_ARGS, &lchem, &lun1, &lun2, &err,
                static_cast<qr_len>(kPumpName.size()));
    return err;
  }
};

}  // namespace qrorb::test
