// Every databank component, alone and in a mixture with zero entries, over the accepted range of
// temperature and pressure: every value finite. Inside the range of fluid states every value is
// served (code 0); at 1e9 Pa and 10 K a fugacity coefficient of a heavy component exceeds the
// largest double, and that alone may be reported (code 4, value 0).
#include <gtest/gtest.h>

#include <cmath>

#include "props/databank.h"
#include "props_call.h"

namespace qrorb::test {
namespace {

const std::vector<std::string> kNames = {"VMX",     "HMX",      "SMX",      "PHIMX",    "MUMX",    "KMX",
                                         "SIGMAMX", "VMX.DT",   "VMX.DP",   "VMX.DN",   "HMX.DT",  "HMX.DN",
                                         "SMX.DN",  "PHIMX.DT", "PHIMX.DP", "PHIMX.DN", "MUMX.DN", "KMX.DN",
                                         "HMX.DT2", "HMX.DPDT", "HMX.DNDT"};

void expect_served(const Reply& r, double p, const std::string& what) {
  for (double v : r.results) ASSERT_TRUE(std::isfinite(v)) << what;
  if (p <= 1e8)
    EXPECT_EQ(r.ierr, 0) << what;
  else
    EXPECT_TRUE(r.ierr == 0 || r.ierr == 4) << what << " code " << r.ierr;
}

TEST(PropsDomain, EveryComponentAndStateGivesFiniteValues) {
  std::vector<std::string> all;
  for (const auto& c : qrorb::props::databank()) all.push_back(c.id);
  const auto ids = load(all);
  std::vector<double> mix(ids.size(), 0.0);  // hydrogen, methane, n-decane; the rest absent
  mix[0] = 0.3;
  mix[12] = 0.3;
  mix[23] = 0.4;
  for (double t : {10.0, 40.0, 120.0, 300.0, 700.0, 1500.0, 3000.0, 1.0e4})
    for (double p : {1e-6, 1.0, 1e5, 1e7, 1e8, 1e9})
      for (const char* ph : {"V", "L"}) {
        const std::string state = std::to_string(t) + " K " + std::to_string(p) + " Pa " + ph;
        for (std::size_t i = 0; i < ids.size(); ++i)
          expect_served(calprp({ids[i]}, t, p, {{1.0}}, {ph}, kNames), p, all[i] + " " + state);
        expect_served(calprp(ids, t, p, {mix}, {ph}, kNames), p, "mixture " + state);
      }
}

}  // namespace
}  // namespace qrorb::test
