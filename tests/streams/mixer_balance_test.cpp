// The mixer at a solution built by hand: two real vapour inlets, the outlet at their summed flow
// and mixed composition, the lowest inlet pressure less a drop, and the duty that closes the
// energy balance at a chosen temperature (enthalpies from the property call at each state).
// Every row vanishes to rounding; the mass in equals the mass out by the databank's molecular
// weights.
#include <gtest/gtest.h>

#include <cmath>

#include "kit/unit_conversion.h"
#include "qrorb/components.h"
#include "qrorb/option_words.h"
#include "streams/mixer_fixture.h"

namespace qrorb::test {
namespace {

struct Inlet {
  double flow, t, p;
  std::vector<double> z;
};

TEST_F(MixerFixture, RowsVanishAtTheMixedOutlet) {
  for (qr_int hbal : {-1, 1}) {
    SCOPED_TRACE(hbal);
    MixerConfig c;
    c.same_lists = true;
    c.hbal = hbal;
    c.volume = true;
    c.stdvol = true;
    c.massunit = "KG/H", c.massfac = kit::unit_conversion("lb/h", "kg/h")->scale;
    c.volunit = "M3/H", c.volfac = kit::unit_conversion("ft3/h", "m3/h")->scale;
    c.dutyfac = 2.5e-6;
    MixerRun run(c);
    const std::vector<qr_int> ids = {1, 2, 3};
    const Inlet in[2] = {{10.0, 420.0, 35.0, {0.5, 0.3, 0.2}}, {6.0, 380.0, 32.0, {0.2, 0.5, 0.3}}};
    const double to = 400.0, po = 30.0;
    std::vector<double> x(static_cast<std::size_t>(run.nvar), 0.0);
    auto at = [&](qr_int pos) -> double& { return x[static_cast<std::size_t>(pos - 1)]; };
    double fo = 0.0, in_enthalpy = 0.0;
    std::vector<double> zo(3, 0.0);
    for (int j = 0; j < 2; ++j) {
      const qr_int b = 1 + 9 * j;
      const Results r = thermo(run.opt(), 1, ids, in[j].z, in[j].z, in[j].t, in[j].p);
      at(b) = in[j].flow, at(b + 1) = in[j].t, at(b + 2) = in[j].p, at(b + 3) = r.res2[2], at(b + 4) = r.res2[1];
      for (int i = 0; i < 3; ++i) at(b + 5 + i) = in[j].z[static_cast<std::size_t>(i)];
      at(b + 8) = in[j].p - po;  // each inlet's drop down to the outlet's pressure
      fo += in[j].flow;
      in_enthalpy += in[j].flow * r.res2[2];
      for (int i = 0; i < 3; ++i)
        zo[static_cast<std::size_t>(i)] += in[j].flow * in[j].z[static_cast<std::size_t>(i)];
    }
    for (double& z : zo) z /= fo;
    const Results ro = thermo(run.opt(), 1, ids, zo, zo, to, po);
    run.place();
    const qr_int* w = MIXER_IDX;
    // Molecular weights and standard molar volumes from the databank.
    std::vector<double> mw(3), lmv(3);
    qr_int n = 3, err = 0;
    KAV_COMPMW(&n, ids.data(), mw.data(), &err);
    KAV_COMPLMV(&n, ids.data(), lmv.data(), nullptr);
    double mw_out = 0.0, vs = 0.0;
    for (int i = 0; i < 3; ++i) {
      mw_out += zo[static_cast<std::size_t>(i)] * mw[static_cast<std::size_t>(i)];
      vs += zo[static_cast<std::size_t>(i)] * lmv[static_cast<std::size_t>(i)];
    }
    at(w[MIXER_IDX_OUT_MASS]) = mw_out * run.c.massfac * fo;
    at(w[MIXER_IDX_OUT_VOLU]) = run.c.volfac * ro.res2[1] * fo;
    at(w[MIXER_IDX_OUT_STDV]) = vs * run.c.volfac * fo;
    at(w[MIXER_IDX_OUT_MOLE]) = fo, at(w[MIXER_IDX_OUT_TEMP]) = to, at(w[MIXER_IDX_OUT_PRES]) = po;
    at(w[MIXER_IDX_OUT_ENTH]) = ro.res2[2], at(w[MIXER_IDX_OUT_MVOL]) = ro.res2[1];
    for (int i = 0; i < 3; ++i) at(w[MIXER_IDX_OUT_COMP] + i) = zo[static_cast<std::size_t>(i)];
    const double q = run.c.dutyfac * (fo * ro.res2[2] - in_enthalpy);
    at(w[MIXER_IDX_Q_DUTY]) = hbal <= 0 ? -q : q;
    std::vector<double> f(static_cast<std::size_t>(run.neq), 1.0);
    EXPECT_EQ(run.res(x, f), 0);
    for (qr_int r = 1; r <= run.neq; ++r) EXPECT_NEAR(f[static_cast<std::size_t>(r - 1)], 0.0, 1e-9) << "row " << r;
    // Mass in equals mass out.
    double mass_in = 0.0;
    for (const Inlet& i : in)
      for (int k = 0; k < 3; ++k)
        mass_in += i.flow * i.z[static_cast<std::size_t>(k)] * mw[static_cast<std::size_t>(k)];
    EXPECT_NEAR(at(w[MIXER_IDX_OUT_MASS]) / run.c.massfac, mass_in, 1e-9 * mass_in);
  }
}

// A property call that fails is counted in the residual's error count.
TEST_F(MixerFixture, PropertyErrorsAreCounted) {
  MixerConfig c;
  MixerRun run(c);
  auto x = run.state(0.0);
  std::vector<double> f(static_cast<std::size_t>(run.neq), 0.0);
  EXPECT_EQ(run.res(x, f), 0);
  run.topt(THERMO_OPT_TEMP_UNIT) = 9999;  // a temperature unit the registry does not know
  EXPECT_GT(run.res(x, f), 0);
  // The twin adds to the count it is given and never clears it.
  std::vector<double> gx(static_cast<std::size_t>(run.nvar), 0.0), gf(f.size(), 0.0);
  EXPECT_GT(run.twin(1, 1, x, gx, f, gf, 7), 7);
}

}  // namespace
}  // namespace qrorb::test
