// The component splitter's report against golden text: five outlets in two groups ("FULL"), the
// flow rows alone ("SUMMARY"), a volume unit, "NONE", and an instance whose outlet positions the
// report's rule does not give (heat streams switched on; a second inlet block); a unit look-up of
// the first call that fails.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/families.h"
#include "qrorb/csplt.h"
#include "qrorb/option_words.h"
#include "qrorb/units.h"
#include "support/golden.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class CspltReportTest : public HostFixture {};

std::string csplt_report_of(const std::vector<std::string>& words) {
  start_harness_host({"PROPANE", "NBUTANE", "NPENTANE", "NHEXANE"});
  kit::Options o = kit::Options::parse({"LISTS=1,2,3,4;1,2;2,3;3,4;4;1,4", "MASSUNIT=LB/H"});
  o.merge(kit::Options::parse(words));
  kit::Int errors = 0;
  auto m = kit::make({"CSPLT", "CS1", "", o}, errors);
  EXPECT_EQ(errors, 0);
  const std::vector<double> x = generic_state(m->labels(), 0.0);
  qrorb::host::clear_captured(kReportUnit);
  EXPECT_EQ(m->report(x.data(), kReportUnit), 0);
  return qrorb::host::captured(kReportUnit);
}

TEST_F(CspltReportTest, Golden) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"components/golden/csplt_five_outlets_full.txt", {}},
      {"components/golden/csplt_summary.txt", {"FORMAT=SUMMARY"}},
      {"components/golden/csplt_volume_unit.txt", {"LISTS=1,2,3;1,2;2,3", "VOLUNIT=CFM", "PHASE=1,0"}},
      {"components/golden/csplt_heat_streams.txt", {"LISTS=1,2,3;1,2;2,3", "HEAT=1", "HEATIN=1"}},
  };
  for (const auto& [golden, words] : cases) {
    SCOPED_TRACE(golden);
    expect_golden_file(golden, csplt_report_of(words));
  }
  EXPECT_EQ(csplt_report_of({"FORMAT=NONE"}), "");
}

// A first call whose look-up of an internal unit's name fails (its key damaged by the host): the
// error is counted and no page is written; nothing was kept, so the repaired registry serves the
// next call, which writes the whole page.
TEST_F(CspltReportTest, FirstCallUnitLookUpFailureIsCountedAndStopsThePage) {
  start_harness_host({"PROPANE", "NBUTANE", "NPENTANE", "NHEXANE"});
  kit::Int errors = 0;
  auto m = kit::make({"CSPLT", "CS1", "", kit::Options::parse({"LISTS=1,2,3;1,2;2,3", "MASSUNIT=LB/H"})}, errors);
  ASSERT_EQ(errors, 0);
  const std::vector<double> x = generic_state(m->labels(), 0.0);
  qr_int u = 0, err = 0;
  KAV_EUCINDEX("LBMOL/H", &u, &err, 7);
  ASSERT_GT(u, 0);
  char* key = KAV_EUCDATA.key[u - 1];
  const std::string saved(key, KAV_EUC_NAME_LEN);
  std::memcpy(key, "ZZ", 2);
  clear(kReportUnit);
  const kit::Int failed = m->report(x.data(), kReportUnit);
  const std::string page = captured(kReportUnit);
  std::memcpy(key, saved.data(), saved.size());
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(page, "");
  EXPECT_EQ(m->report(x.data(), kReportUnit), 0);
  EXPECT_NE(captured(kReportUnit).find("lbmol/h"), std::string::npos) << captured(kReportUnit);
}

// A second inlet block (the mixed inlet's true species: GEN_OPT word 21 = 0, a phase with a
// liquid, and word 23 = 1, chemistry) moves every outlet, even with the inlet-mixing block off: the
// report says its outlet tables are not available rather than print them from shifted positions.
TEST_F(CspltReportTest, SecondInletBlockLeavesTheOutletTablesOut) {
  start_harness_host({"PROPANE", "NBUTANE"});
  const qr_int nout = 1, ncmax = 2;
  const std::vector<qr_int> ncomp = {2, 0, 2, 0}, comps = {1, 2, 0, 0, 1, 2, 0, 0}, nsplit = {1, 1}, nshared = {0};
  const std::vector<qr_int> phase = {1}, nfw = {0};
  std::vector<char> names(2 * 32, ' ');
  std::vector<double> x(40, 0.5);
  std::vector<qr_int> outpos(1, 0);
  qr_int massunit = 0, err = 0;
  KAV_EUCINDEX("LB/H", &massunit, &err, 4);
  const qr_int volunit = 0, unit = kReportUnit;
  const double massfac = 1.0;
  auto page = [&](qr_int mix_phase, qr_int mix_chem) {
    std::vector<qr_int> gen(64, 0);
    gen[GEN_OPT_MIX_PHASE] = mix_phase, gen[GEN_OPT_MIX_CHEM] = mix_chem;
    clear(kReportUnit);
    qr_int ierr = 0;
    KAV_CSPLTRPT("CS1", "D", &nout, ncomp.data(), comps.data(), nsplit.data(), nshared.data(), &ncmax, nullptr,
                 names.data(), phase.data(), nfw.data(), x.data(), "FULL", nullptr, gen.data(), &massunit, &volunit,
                 &massfac, outpos.data(), nullptr, &unit, &ierr, 3, 1, 32, 4);
    EXPECT_EQ(ierr, 0);
    return captured(kReportUnit);
  };
  const std::string kNotAvailable = "The outlet tables are not available for this configuration.";
  EXPECT_EQ(page(0, 0).find(kNotAvailable), std::string::npos);
  EXPECT_NE(page(0, 0).find("Outlet"), std::string::npos);
  EXPECT_NE(page(0, 1).find(kNotAvailable), std::string::npos);
  EXPECT_EQ(page(0, 1).find("Outlet"), std::string::npos);
}

}  // namespace
}  // namespace qrorb::test
