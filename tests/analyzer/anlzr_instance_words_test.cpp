// The analyzer instance's own words over its configuration file: the slot names of two
// liquids, the user property sets' labels in the walk's block, and the words it refuses.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "qrorb/host.hpp"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Int;

class AnalyzerInstanceWords : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"METHANE", "NPENTANE", "NHEXANE", "WATER"});
  }
  static std::unique_ptr<qrorb::kit::Instance> make(const std::string& file, const std::vector<std::string>& words) {
    Int errors = 0;
    auto m = qrorb::kit::make({"ANLZR", file, std::string(QRORB_TEST_DATA_DIR) + "/analyzer/anlzr_cases",
                               qrorb::kit::Options::parse(words)},
                              errors);
    EXPECT_EQ(errors, 0);
    return m;
  }
};

bool words_label(const std::vector<std::string>& labels, const std::string& l) {
  return std::find(labels.begin(), labels.end(), l) != labels.end();
}

// Two liquids name the vapour and liquid slots after the first and second liquid; a
// vapour-liquid stream keeps V and L.
TEST_F(AnalyzerInstanceWords, TwoLiquidsNameTheirSlotsL1AndL2) {
  const auto ll = make("LL1", {})->labels();
  for (const char* l : {"MW_L1", "Z_L1", "MW_L2", "Z_L2", "VISC(L2)"}) EXPECT_TRUE(words_label(ll, l)) << l;
  for (const char* l : {"MW_V", "Z_V", "MW_L", "VISC(L)"}) EXPECT_FALSE(words_label(ll, l)) << l;
  const auto vl = make("VL1", {})->labels();
  for (const char* l : {"MW_V", "Z_L", "VISC(V)", "VISC(L)"}) EXPECT_TRUE(words_label(vl, l)) << l;
}

// The complementarity formulation's phase flows are the block's mole flows (the analyzer
// places no mass flows, whose words then point at them).
TEST_F(AnalyzerInstanceWords, ComplementarityPhaseFlowsAreMoleFlows) {
  const auto l = make("VLW1", {"FORM=COMPLEMENTARITY"})->labels();
  for (const char* n : {"FLASH.VMOLE", "FLASH.LMOLE", "FLASH.WMOLE"}) EXPECT_TRUE(words_label(l, n)) << n;
  for (const char* n : {"FLASH.VMASS", "FLASH.LMASS", "FLASH.WMASS"}) EXPECT_FALSE(words_label(l, n)) << n;
}

// Each set's values are labelled by its place and name, as many as the library counts for it,
// at the end of the walk; the sizes grow by them and the reader's sizes no longer apply.
TEST_F(AnalyzerInstanceWords, PropertySetValuesCloseTheLayout) {
  const auto plain = make("VL1", {});
  const auto sets = make("VL1", {"PSETS=LIQPROPS,VAPCP", "PSENTRY=1,2", "PSPROP=RHOMX,CPMX", "PSSUBSTREAM=1,-1"});
  const Int n = plain->sizes().nvar;
  ASSERT_EQ(sets->sizes().nvar, n + 3);
  EXPECT_EQ(sets->sizes().neq, plain->sizes().neq + 3);
  const auto l = sets->labels();
  const std::vector<std::string> tail(l.end() - 3, l.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"PS1.LIQPROPS(1)", "PS1.LIQPROPS(2)", "PS2.VAPCP(1)"}));
  EXPECT_TRUE(plain->reader_sizes().has_value());
  EXPECT_FALSE(sets->reader_sizes().has_value());
  EXPECT_FALSE(make("LIQ1", {"FORM=COMPLEMENTARITY"})->reader_sizes().has_value());
}

// JAC takes the property sets' derivatives by moving analyzer variables one at a time (the
// vapour fraction, and temperature and pressure where the library withholds their slopes). It
// moves a copy of its own: the host's X may lie in read-only memory, and the values are those
// JAC gives on a writable X.
TEST_F(AnalyzerInstanceWords, JacobianNeverWritesTheHostsVariables) {
  qrorb::host::set_int("USER_PROPERTY_WITHHOLD", 1 | 2);
  const auto m = make("VL1", {"PSETS=VAPORFR,MIXVOL", "PSENTRY=5,3", "PSPROP=VFRAC,VMX"});
  const qrorb::kit::Sizes s = m->sizes();
  const std::vector<double> x = qrorb::test::generic_state(m->labels(), 0.0);
  std::vector<std::pair<Int, Int>> entries;
  for (Int r = 1; r <= s.neq; ++r)
    for (Int v = 1; v <= s.nvar; ++v) entries.emplace_back(r, v);
  const auto pattern = qrorb::kit::Pattern::one_each(s.neq, s.nvar, entries);
  const Int lwork = 2 * m->work_need(pattern.ndir);
  auto jacobian = [&](const double* at) {
    std::vector<double> f(static_cast<std::size_t>(s.neq)), values(entries.size()),
        work(static_cast<std::size_t>(lwork));
    EXPECT_EQ(m->jacobian(at, f.data(), values.data(), pattern, work.data(), lwork), 0);
    return values;
  };
  const std::size_t bytes = x.size() * sizeof(double);
  void* page = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(page, MAP_FAILED);
  std::memcpy(page, x.data(), bytes);
  ASSERT_EQ(mprotect(page, bytes, PROT_READ), 0);  // a write now ends the program
  EXPECT_EQ(jacobian(static_cast<const double*>(page)), jacobian(x.data()));
  munmap(page, bytes);
}

// A reader that counted errors leaves the instance unsized and not laid out: six SUM (or RATIO)
// statements leave the count one above the five the instance's tables hold, which the sizes
// would read past.
TEST_F(AnalyzerInstanceWords, ReaderErrorsLeaveTheInstanceUnsized) {
  for (const std::string kind : {"SUM", "RATIO"}) {
    SCOPED_TRACE(kind);
    std::string text = "STREAM COMPONENTS = NPENTANE, NHEXANE\nPHASE = LIQUID\nCOMPOSITION UNITS = WTPCT\n";
    for (int j = 1; j <= 6; ++j) text += kind + " G" + std::to_string(j) + " = NPENTANE, NHEXANE\n";
    const std::string folder = write_config("AN6", text);
    Int errors = 0;
    const auto m = qrorb::kit::make({"ANLZR", "AN6", folder, {}}, errors);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(m->sizes(), qrorb::kit::Sizes{});
    EXPECT_EQ(m->last_position(), 0);
    EXPECT_TRUE(m->streams().empty());
    EXPECT_NE(messages().find("  Too many component " + kind + "s specified on line      9"), std::string::npos)
        << messages();
    clear(qrorb::test::kMessageUnit);
  }
}

TEST_F(AnalyzerInstanceWords, RefusesWordsItCannotUse) {
  const std::vector<std::vector<std::string>> cases = {
      {"FORM=SMOOTH"},
      {"PSETS=LIQPROPS,VAPCP", "PSENTRY=1", "PSPROP=RHOMX,CPMX"},
      {"PSETS=LIQPROPS", "PSENTRY=1", "PSPROP=RHOMX", "PSSUBSTREAM=1,1"},
      {"PSETS=LIQPROPS", "PSENTRY=1"},
      {"PSETS=ANAMEOFSEVENTEENCH", "PSENTRY=1", "PSPROP=RHOMX"},
      {"PSETS=LIQPROPS", "PSENTRY=1", "PSPROP=NINECHARS"},
      // A set the library does not have, and an entry whose values the name's sizes cannot
      // hold (the rows would run past the sizes' count).
      {"PSETS=NOSUCH", "PSENTRY=1", "PSPROP=RHOMX"},
      {"PSETS=LIQPROPS", "PSENTRY=2", "PSPROP=RHOMX"},
      // Capacities whose arrays would take more memory than there is (each is allocated).
      {"NCMAX=1000"},
      {"NCMAX=2000000000"},
      {"NCUTMAX=1000"},
      {"NCUTMAX=2000000000"},
  };
  for (const auto& words : cases) {
    Int errors = 0;
    EXPECT_THROW(qrorb::kit::make({"ANLZR", "VL1", std::string(QRORB_TEST_DATA_DIR) + "/analyzer/anlzr_cases",
                                   qrorb::kit::Options::parse(words)},
                                  errors),
                 qrorb::kit::OptionError)
        << words.front();
  }
}

}  // namespace
