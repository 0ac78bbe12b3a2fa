// The sizes of the centrifugal compressor from its documented formulas, and the two faults the
// sizes, residuals and Jacobian mend alike: links outside 1..NSTAGE are no links, and work streams
// of a compressor of more than one stage count as none (the residuals say so in a box).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kit/families.h"
#include "qrorb/ccomp.h"
#include "qrorb/option_words.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

struct Shape {
  std::vector<qr_int> nc, nsec, link = {};
  std::vector<qr_int> case_nstg = {1};
  qr_int nlink_head = 0, nlink_eff = 0;
  std::vector<qr_int> head = {}, eff = {}, surge = {}, loss = {1};
  qr_int extended = 0, work_in = 0, work_out = 0;
};

std::array<qr_int, 3> sizes(Shape s) {
  const qr_int ns = static_cast<qr_int>(s.nc.size()), ncase = static_cast<qr_int>(s.case_nstg.size());
  s.link.resize(s.nc.size(), 0), s.head.resize(s.nc.size(), 3), s.eff.resize(s.nc.size(), 3);
  s.surge.resize(s.nc.size(), 3);
  std::vector<qr_int> gen(64, 0);
  gen[GEN_OPT_CLIPPED] = s.extended, gen[GEN_OPT_INLET_WORK] = s.work_in, gen[GEN_OPT_OUTLET_WORK] = s.work_out;
  const qr_int nhc = 10, nec = 9, nsc = 5, nlc = 4;
  std::array<qr_int, 3> z{};
  KAV_CCOMPNMZ(s.nc.data(), &ns, &ncase, s.nsec.data(), s.link.data(), &s.nlink_head, &s.nlink_eff,
               s.case_nstg.data(), &nhc, s.head.data(), &nec, s.eff.data(), &nsc, s.surge.data(), &nlc, s.loss.data(),
               gen.data(), &z[0], &z[1], &z[2]);
  return z;
}

TEST(CcompSizes, DocumentedFormulas) {
  struct Case {
    const char* what;
    Shape shape;
    std::array<qr_int, 3> want;
  };
  const qr_int nc = 3, n = 4;
  const qr_int nvar = 2 * nc + 8 * n + 34, neq = nc + 8 * n + 22, nnz = 1 + (2 * n + 4) * nc + 30 * n + 61;
  const std::vector<Case> cases = {
      {"one stage, one case", {{3}, {4}}, {nvar, neq, nnz}},
      {"no stage", {{}, {}, {}, {}}, {2, 1, 1}},
      {"two stages, a stream and a head link, two cases",
       {{2, 3}, {2, 3}, {2, 0}, {1, 1}, 1},
       {2 + 52 + 62, 1 + 39 + 48 + 7 + 2, 1 + 137 + 181 + 14 + 4}},
      {"extended form: 15 stage parameters, one loss parameter",
       {{3}, {4}, {}, {1}, 0, 0, {1}, {2}, {1}, {2}, 1},
       {nvar + 18 + 1, neq + 1, nnz + 21 + 3 + 2}},
      {"extended form with user forms: the coefficient counts",
       {{3}, {4}, {}, {2}, 0, 0, {4}, {4}, {4}, {3}, 1},
       {nvar + (10 + 9 + 5 + 3) + 4, neq + 1, nnz + (24 + 6) + 3 + 5 * 2}},
      {"inlet work streams", {{3}, {4}, {}, {1}, 0, 0, {}, {}, {}, {1}, 0, 2, 0}, {nvar + 2, neq + 1, nnz + 3}},
      {"inlet and outlet work streams",
       {{3}, {4}, {}, {1}, 0, 0, {}, {}, {}, {1}, 0, 2, 1},
       {nvar + 4, neq + 2, nnz + 6}},
      {"outlet work stream", {{3}, {4}, {}, {1}, 0, 0, {}, {}, {}, {1}, 0, 0, 1}, {nvar + 1, neq + 1, nnz + 2}},
      {"links beyond the stages and negative are none", {{2, 3}, {2, 3}, {3, -1}, {1, 1}}, {116, 88, 319}},
      {"work streams of two stages count as none",
       {{2, 3}, {2, 3}, {}, {1, 1}, 0, 0, {}, {}, {}, {1, 1}, 0, 2, 1},
       {116, 88, 319}},
  };
  for (const Case& c : cases) EXPECT_EQ(sizes(c.shape), c.want) << c.what;
}

class CcompFaults : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    start_harness_host({"METHANE", "ETHANE"});
  }
  std::unique_ptr<kit::Instance> make(const std::vector<std::string>& words, kit::Int& errors) {
    std::vector<std::string> all = {"COMPONENTS=METHANE,ETHANE",
                                    "HEADFORM=3",
                                    "HEADC=30",
                                    "EFFFORM=3",
                                    "EFFC=78",
                                    "SURGEFORM=3",
                                    "SURGEC=100",
                                    "LOSSFORM=2",
                                    "LOSSC=1"};
    all.insert(all.end(), words.begin(), words.end());
    return kit::make({"CCOMP", "CC1", "", kit::Options::parse(all)}, errors);
  }
  // RES at a generic state: every row written, nothing past them; the errors counted.
  kit::Int residuals(kit::Instance& m) {
    const auto x = generic_state(m.labels(), 0.0);
    std::vector<double> f(static_cast<std::size_t>(m.sizes().neq) + 1, std::nan(""));
    f.back() = -123.0;
    const kit::Int err = m.residuals(x.data(), f.data());
    for (std::size_t i = 0; i + 1 < f.size(); ++i) EXPECT_FALSE(std::isnan(f[i])) << "row " << i + 1;
    EXPECT_EQ(f.back(), -123.0);
    return err;
  }
};

// The checks box a link beyond the stages and leave it out of the link counts the sizes take:
// every row the sizes count is written.
TEST_F(CcompFaults, LinksOutsideTheStagesAreNoLinks) {
  kit::Int errors = 0;
  auto linked = make({"NSTAGE=2", "LINKSTRM=3,-1", "LINKHEAD=4,0", "LINKEFF=0,3"}, errors);
  EXPECT_GT(errors, 0) << "the checks box the links beyond the stages";
  kit::Int plain_errors = 0;
  auto plain = make({"NSTAGE=2"}, plain_errors);
  EXPECT_EQ(linked->sizes().nvar, plain->sizes().nvar);
  EXPECT_EQ(linked->sizes().neq, plain->sizes().neq);
  EXPECT_EQ(linked->sizes().nnz, plain->sizes().nnz);
  clear(kMessageUnit);
  EXPECT_EQ(residuals(*linked), 0);
}

// One case row per stage, as the sizes count them, whatever the case lists hold: an entry that
// is no stage writes none, a stage listed twice one, a stage of no case one of its own.
TEST_F(CcompFaults, CaseRowsAreOnePerStage) {
  for (const char* cases : {"CASES=1,3", "CASES=1,2;2", "CASES=2,0"}) {
    SCOPED_TRACE(cases);
    kit::Int errors = 0;
    auto m = make({"NSTAGE=2", cases}, errors);
    kit::Int plain_errors = 0;
    auto plain = make({"NSTAGE=2"}, plain_errors);
    EXPECT_EQ(m->sizes().neq, plain->sizes().neq);
    clear(kMessageUnit);
    EXPECT_EQ(residuals(*m), 0) << messages();
  }
}

TEST_F(CcompFaults, WorkStreamsOfSeveralStagesAreIgnoredWithABoxEachCall) {
  kit::Int errors = 0;
  auto m = make({"NSTAGE=2", "WORKIN=1", "WORKOUT=1"}, errors);
  EXPECT_EQ(errors, 0);
  kit::Int plain_errors = 0;
  auto plain = make({"NSTAGE=2"}, plain_errors);
  EXPECT_EQ(m->sizes().nvar, plain->sizes().nvar);
  EXPECT_EQ(m->sizes().neq, plain->sizes().neq);
  clear(kMessageUnit);
  const std::string box =
      "\n     +---------------------- ERROR ---------------------+\n"
      "      Error in model \"CC1\".\n\n"
      "      Work streams are accepted for a compressor of one\n"
      "      stage only: they are ignored.\n\n"
      "     +--------------------------------------------------+\n";
  EXPECT_EQ(residuals(*m), 1);
  EXPECT_EQ(residuals(*m), 1);
  EXPECT_EQ(messages(), box + box);
  kit::Int single_errors = 0;
  auto single = make({"NSTAGE=1", "WORKIN=1", "WORKOUT=1"}, single_errors);
  clear(kMessageUnit);
  EXPECT_EQ(residuals(*single), 0) << messages();
}

}  // namespace
}  // namespace qrorb::test
