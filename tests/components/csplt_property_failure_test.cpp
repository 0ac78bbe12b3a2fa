// The component splitter's property failure: an outlet whose property record asks for its
// enthalpy in a temperature unit cannot be evaluated; the rows stop there with one counted box.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "components/csplt_tables.h"
#include "kit/thermo_defaults.h"
#include "qrorb/thermo.h"
#include "startup/component_setup.h"
#include "streams/reader_boxes.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class CspltPropertyFailure : public HostFixture {};

TEST_F(CspltPropertyFailure, IsBoxedAndCounted) {
  start_harness_host({"PROPANE", "NBUTANE", "NPENTANE"});
  CspltTables t;
  t.list(0, {1, 2, 3});
  t.list(1, {1, 2});
  t.list(2, {2, 3});
  const std::vector<kit::Int> rec = kit::default_thermo_options(1, 3);
  for (std::int64_t s = 0; s <= t.noutlet; ++s)
    std::copy(rec.begin(), rec.end(), t.thermo_opt.begin() + CSPLT_TOPT_STRIDE * s);
  // Outlet 2's enthalpy unit of the temperature class: the property call cannot convert to it.
  t.thermo_opt[CSPLT_TOPT_STRIDE * 2 + THERMO_OPT_TEMP_UNIT + 2 - 1] = unit_number("F");
  const auto z = t.sizes();
  ASSERT_EQ(z.neq, 18);
  std::vector<double> x(static_cast<std::size_t>(z.nvar), 0.4);
  for (int p : {2, 11, 22}) x[static_cast<std::size_t>(p - 1)] = 300.0;  // temperatures
  for (int p : {3, 12, 23}) x[static_cast<std::size_t>(p - 1)] = 50.0;   // pressures
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> f(static_cast<std::size_t>(z.neq), nan), splsum(CspltTables::kNcmax, 0.0);
  std::vector<double> rec_l(KAV_THERMO_RES_WORDS), rec_v = rec_l, rec_w = rec_l, phi_l(CspltTables::kNcmax),
      phi_v = phi_l, phi_w = phi_l, kval = phi_l, dslot(4), chem(64);
  std::vector<std::int64_t> cfbasis(CspltTables::kNcmax * CspltTables::kNsmax, -1),
      mfflag(cfbasis.size(), 0), nssvar(CspltTables::kNsmax, 0);
  const std::int64_t nss = 1, ssrec = 0, ncmax = CspltTables::kNcmax, msg = kMessageUnit;
  const qr_logical off = 0;
  const double one = 1.0;
  std::int64_t err = 0;
  clear(kMessageUnit);
  KAV_CSPLTRES("CS1", x.data(), f.data(), &t.noutlet, &nss, &ssrec, t.ncomp.data(), t.comps.data(), t.ncomp.data(),
               t.comps.data(), &ncmax, t.nsplit.data(), t.nshared.data(), t.ncflow.data(), cfbasis.data(),
               t.nmfrac.data(), mfflag.data(), nssvar.data(), t.svcode.data(), t.thermo_opt.data(), t.phase.data(),
               t.nfw.data(), t.chem.data(), t.chemrec.data(), &off, &off, t.gen_opt.data(), &t.volunit, &one, &one,
               &one, splsum.data(), rec_l.data(), rec_v.data(), rec_w.data(), phi_l.data(), phi_v.data(),
               phi_w.data(), kval.data(), dslot.data(), chem.data(), nullptr, &msg, &err, 3);
  EXPECT_EQ(err, 1);
  const std::string box = error_box(
      {" In model \"CS1\" thermodynamic property calculations", "", " Model calculations cannot continue."});
  EXPECT_GE(messages().size(), box.size());
  EXPECT_EQ(messages().substr(messages().size() - std::min(messages().size(), box.size())), box) << messages();
  // Outlet 1's rows and outlet 2's first four are written; its enthalpy row and all after are not.
  for (std::size_t r = 0; r < 12; ++r) EXPECT_FALSE(std::isnan(f[r])) << r;
  for (std::size_t r = 12; r < f.size(); ++r) EXPECT_TRUE(std::isnan(f[r])) << r;
}

}  // namespace
}  // namespace qrorb::test
