// A stream specification for tests: its instance from option words in a host with five
// components loaded, and the generic state the tests start from.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kit/families.h"
#include "models/streams/stream_twins.h"
#include "qrorb/components.h"
#include "qrorb/flashent.h"
#include "qrorb/host_streams.hpp"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "qrorb/strm.h"
#include "support/jacobian_checker.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {

// The entry points called as a host calls them, with a composition-unit code of the host's own
// (an instance refuses one outside 1 to 12): a liquid of components 1, 2, 3 in the fixture's
// factors (volume flows in CFM, flow-unit factor 2), the third component's specific gravity given.
struct StrmHostCall {
  qr_int code;
  qr_int nss = 1, zero = 0, ldc = 3, phase = -1, lthres = KAV_THERMO_RES_WORDS, lchem = 64;
  qr_int ncomp[2] = {3, 0}, ids[3] = {1, 2, 3};
  std::vector<qr_int> gen = std::vector<qr_int>(64, 0);
  std::vector<double> cmw = std::vector<double>(3), csg = cmw, clmv = cmw, kval = cmw,
                      dslot = std::vector<double>(64);
  std::vector<double> rec[3], phi[3], chem = std::vector<double>(64);
  Options opt;
  double massfac = 1.0, volfac = 1.0 / 60.0, compfac = 2.0;
  qr_logical wsol = 0, extflash = -1;
  qr_int nvar = 0, neq = 0, nnz = 0;
  StrmHostCall(qr_int unit_code, double sg3) : code(unit_code) {
    for (auto& r : rec) r.assign(static_cast<std::size_t>(lthres), 0.0);
    for (auto& v : phi) v.assign(3, 0.0);
    qr_int errors = 0;
    KAV_COMPMW(&ncomp[0], ids, cmw.data(), &errors);
    KAV_COMPSPGR(&ncomp[0], ids, csg.data(), &errors);
    KAV_COMPLMV(&ncomp[0], ids, clmv.data(), &errors);
    csg[2] = sg3;
    opt.set(THERMO_OPT_DIST_FIRST, 1);
    opt.set(THERMO_OPT_DIST_LAST, 3);
    opt.set(THERMO_OPT_TEMP_UNIT + 2, unit_number("M BTU/LBMOL"));
    KAV_STRMNMZ(&nss, &zero, ncomp, ids, opt.data(), &phase, &zero, &zero, &zero, gen.data(), &zero, &zero, &zero,
                &code, &nvar, &neq, &nnz);
  }
  qr_int res(const double* x, double* f) {
    qr_int err = 0;
    KAV_STRMRES("STRM1", x, f, &nss, &zero, ncomp, ids, &ldc, cmw.data(), csg.data(), clmv.data(), opt.data(), &phase,
                &zero, &zero, &zero, gen.data(), &zero, &zero, &code, &massfac, &volfac, &compfac, &wsol, &extflash,
                rec[0].data(), rec[1].data(), rec[2].data(), phi[0].data(), phi[1].data(), phi[2].data(), kval.data(),
                dslot.data(), chem.data(), nullptr, &kMessageUnit, &err, 5);
    return err;
  }
  // One direction, the residual derivatives with leading dimension 1.
  qr_int twin(const double* x, const double* gx, double* f, double* gf) {
    const qr_int g_p = 1, ld = 1;
    std::vector<double> g[7];
    for (int i = 0; i < 3; ++i) g[i].assign(static_cast<std::size_t>(lthres), 0.0);
    for (int i = 3; i < 7; ++i) g[i].assign(64, 0.0);
    qr_int err = 0;
    G_KAV_STRMRES(&g_p, "STRM1", x, gx, &ld, f, gf, &ld, &nss, &zero, ncomp, ids, &ldc, cmw.data(), csg.data(),
                  clmv.data(), opt.data(), &phase, &zero, &zero, &zero, gen.data(), &zero, &zero, &code, &massfac,
                  &volfac, &compfac, &wsol, &extflash, rec[0].data(), g[0].data(), &ld, rec[1].data(), g[1].data(),
                  &ld, rec[2].data(), g[2].data(), &ld, phi[0].data(), g[3].data(), &ld, phi[1].data(), g[4].data(),
                  &ld, phi[2].data(), g[5].data(), &ld, kval.data(), g[6].data(), &ld, dslot.data(), chem.data(),
                  std::vector<double>(64).data(), &ld, nullptr, &kMessageUnit, &err, 5);
    return err;
  }
  qr_int jac(const double* x, double* f, double* values, const kit::Pattern& p, double* work, qr_int lwork,
             qr_int errors = 0) {
    KAV_STRMJAC("STRM1", &nvar, &neq, x, f, values, p.row_starts.data(), p.columns.data(), &p.ndir, p.dir_map.data(),
                &p.col_offset, work, &lwork, &lthres, &nss, &zero, ncomp, ids, &ldc, cmw.data(), csg.data(),
                clmv.data(), opt.data(), &phase, &zero, &zero, &zero, gen.data(), &zero, &zero, &code, &massfac,
                &volfac, &compfac, &wsol, &extflash, rec[0].data(), rec[1].data(), rec[2].data(), phi[0].data(),
                phi[1].data(), phi[2].data(), kval.data(), dslot.data(), chem.data(), &lchem, nullptr, &kMessageUnit,
                &errors, 5);
    return errors;
  }
};

class StrmFixture : public ThermoFixture {
 protected:
  void SetUp() override {
    ThermoFixture::SetUp();
    load({"BENZENE", "TOLUENE", "PROPANE", "EBENZENE", "WATER"});
  }

  // A liquid of components 1, 2, 3 in mole fractions (volume flows in CFM: factor 1/60 from
  // ft3/h), changed by the words given.
  static std::unique_ptr<kit::Instance> strm(const std::vector<std::string>& words,
                                             const std::string& name = "STRM1") {
    kit::Options o = kit::Options::parse({"LIST=1,2,3", "COMPUNIT=1", "VOLUNIT=CFM", "LDC=4"});
    o.merge(kit::Options::parse(words));
    kit::Int errors = 0;
    auto m = kit::make({"STRM", name, "", o}, errors);
    EXPECT_EQ(errors, 0);
    return m;
  }

  // Values in (0.2, 0.8); each temperature the rows or property calls read, and the pressure
  // after it, near 150 F and 60 psia (the outlet's), a few degrees above for the solid, the
  // inlet and the flash block's slots.
  static std::vector<double> state(kit::Instance& m, double shift) {
    const auto labels = m.labels();
    std::vector<double> x(labels.size());
    for (std::size_t i = 0; i < x.size(); ++i)
      x[i] = 0.2 + 0.6 * std::fmod(0.618034 * static_cast<double>(i + 1) + shift, 1.0);
    const std::pair<const char*, double> temps[] = {{"OUT.T", 0.0},       {"OUT/2.T", 0.0},    {"SOL.T", 1.0},
                                                    {"IN.T", 3.0},        {"IN/2.T", 3.0},     {"FLASH.VTEMP", 3.0},
                                                    {"FLASH.LTEMP", 4.0}, {"FLASH.WTEMP", 5.0}};
    for (std::size_t i = 0; i + 1 < x.size(); ++i)
      for (const auto& [label, k] : temps)
        if (labels[i] == label) x[i] = 150.0 + k + 10.0 * shift, x[i + 1] = 60.0 + k + 5.0 * shift;
    return x;
  }

  // The position (1-based) of a label; 0 when the instance has none such.
  static kit::Int position_of(kit::Instance& m, const std::string& label) {
    const auto l = m.labels();
    for (std::size_t i = 0; i < l.size(); ++i)
      if (l[i] == label) return static_cast<kit::Int>(i + 1);
    return 0;
  }
};

}  // namespace qrorb::test
