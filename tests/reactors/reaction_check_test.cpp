// The reaction checks against the databank's formulas and weights, and the look-ups of special
// species and of components in a list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qrorb/components.h"
#include "qrorb/reactions.h"
#include "qrorb/species_lookup.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

// Components 1..6 of the host: METHANE, O2, CO2, WATER, N2, CO.
class ReactionCheck : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    start_harness_host({"METHANE", "O2", "CO2", "WATER", "N2", "CO"});
  }
  // One reaction: reactant and product positions and coefficients in the list 1..6.
  qr_int check(const std::vector<qr_int>& rc, const std::vector<double>& rk, const std::vector<qr_int>& pc,
               const std::vector<double>& pk, bool bal = true, bool dup = true,
               const std::vector<qr_int>& cids = {1, 2, 3, 4, 5, 6}) {
    const qr_int n = static_cast<qr_int>(cids.size()), nrxn = 1, unit = kMessageUnit;
    const std::vector<qr_int> rb = {1, static_cast<qr_int>(rc.size()) + 1},
                              pb = {1, static_cast<qr_int>(pc.size()) + 1};
    const qr_logical b = bal ? -1 : 0, d = dup ? -1 : 0;
    qr_int ierr = 0;
    KAV_RXNCHECK("RX1 ", &n, cids.data(), &nrxn, rb.data(), rc.data(), rk.data(), pb.data(), pc.data(), pk.data(), &b,
                 &d, nullptr, nullptr, nullptr, &unit, &ierr, 4);
    return ierr;
  }
};

TEST_F(ReactionCheck, BalancedReactionsPass) {
  // CH4 + 2 O2 => CO2 + 2 H2O and CO + H2O => CO2 + H2 (as CO + WATER => CO2 and no H2: the
  // second unbalanced in hydrogen and weight). The databank's weights are sums of atomic weights,
  // so the first reaction's weights balance within the check's 1e-8.
  EXPECT_EQ(check({1, 2}, {1, 2}, {3, 4}, {1, 2}), 0) << messages();
  EXPECT_EQ(check({6, 4}, {1, 1}, {3}, {1}), 2);
  EXPECT_NE(messages().find("Hydrogen balance"), std::string::npos);
  EXPECT_NE(messages().find("the molecular weights for"), std::string::npos);
}

TEST_F(ReactionCheck, FindingsGetTheirBoxes) {
  // Without products every element of the reactants and the weight are unbalanced: C, H, weight.
  EXPECT_EQ(check({1}, {1}, {}, {}), 3);
  EXPECT_NE(messages().find("       Reaction number    1 is not in Carbon balance\n"), std::string::npos);
  EXPECT_NE(messages().find("       Reaction number    1 is not in Hydrogen balance\n"), std::string::npos);
  EXPECT_EQ(messages().find("Oxygen"), std::string::npos);
  EXPECT_NE(messages().find("       Reaction number    1 the molecular weights for\n\n"
                            "       the reactants and products do not balance.\n"),
            std::string::npos);
  clear(kMessageUnit);
  // CO twice as reactant and once as product: two boxes for the first entry, one for the second.
  EXPECT_EQ(check({6, 6}, {1, 1}, {6}, {2}, false, true), 3);
  const std::string m = messages();
  const std::string head =
      "\n     +---------------------- ERROR ---------------------+\n\n"
      "       Reading \"RX1\" configuration file.\n\n"
      "       Reaction number    1 component \"CO\"\n\n";
  const std::string tail = "\n\n     +--------------------------------------------------+\n";
  EXPECT_EQ(m, head + "       has been specified more than once as a reactant." + tail + head +
                   "       has been specified as a reactant and a product." + tail + head +
                   "       has been specified as a reactant and a product." + tail);
}

TEST_F(ReactionCheck, ProductRepeated) {
  EXPECT_EQ(check({6}, {2}, {3, 3}, {1, 1}, false, true), 1);
  EXPECT_NE(messages().find("       has been more than once as a product.\n"), std::string::npos);
}

TEST_F(ReactionCheck, EntriesNamingNoComponentAreNotCompared) {
  // Positions 0, 7 and 8 name no stream component: the duplicate checks pass them by as the
  // balance checks do, whichever side they stand on.
  for (const auto& [reactants, products] : {std::pair{std::vector<qr_int>{7, 8}, std::vector<qr_int>{0}},
                                            std::pair{std::vector<qr_int>{0, 0}, std::vector<qr_int>{7, 7}}}) {
    clear(kMessageUnit);
    EXPECT_EQ(check(reactants, {1, 1}, products, std::vector<double>(products.size(), 1.0), false, true), 0);
    EXPECT_EQ(messages(), "");
  }
  // Beside them a real repeat is still found.
  EXPECT_EQ(check({0, 6, 6}, {1, 1, 1}, {0}, {1}, false, true), 1);
  EXPECT_NE(messages().find("component \"CO\""), std::string::npos);
  // Positions 7 and 8 holding an index the databank does not hold: only the weights' look-up
  // counts them (one error each), neither check compares them.
  clear(kMessageUnit);
  EXPECT_EQ(check({7, 8}, {1, 1}, {7}, {1}, true, true, {1, 2, 3, 4, 5, 6, 100000, 100000}), 2);
  EXPECT_EQ(messages(), "");
}

TEST_F(ReactionCheck, ComponentPositions) {
  const std::vector<qr_int> list = {7, 3, 9, 3};
  struct Case {
    qr_int n, id, pos;
  };
  for (const Case c : {Case{4, 3, 2}, Case{4, 9, 3}, Case{4, 5, 0}, Case{0, 7, 0}}) {
    qr_int pos = -1;
    KAV_RCTIDX(&c.n, list.data(), &c.id, &pos);
    EXPECT_EQ(pos, c.pos) << c.n << " " << c.id;
  }
}

TEST_F(ReactionCheck, SpecialSpecies) {
  // The list holds CO2, WATER and O2; METHANE (1) is in the database but not in the list.
  const std::vector<qr_int> cids = {3, 4, 2};
  const qr_int n = 3;
  struct Case {
    const char* word;
    qr_int pos, pos2;
  };
  const Case cases[] = {{"CO2", 1, 1},  {"H2O", 2, 2}, {"O2", 3, 3},  {"co2", 0, 0}, {" CO2", 0, 0},    {"Ar", 0, 0},
                        {"CH4", 0, -1}, {"N2", 0, -5}, {"XYZ", 0, 0}, {"H2", 0, 0},  {"O2      ", 3, 3}};
  for (const auto& c : cases) {
    qr_int pos = -9, pos2 = -9;
    const std::string w = c.word;
    KAV_SPCIDX(&n, cids.data(), w.data(), &pos, static_cast<qr_len>(w.size()));
    KAV_SPCIDX2(&n, cids.data(), w.data(), &pos2, static_cast<qr_len>(w.size()));
    EXPECT_EQ(pos, c.pos) << c.word;
    EXPECT_EQ(pos2, c.pos2) << c.word;
  }
}

}  // namespace
}  // namespace qrorb::test
