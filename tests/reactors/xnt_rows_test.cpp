// The extent-of-reaction reactor's layout and rows against hand calculations: the documented
// three-component layout, conversions as percentages and as fractions, and the refusals of
// reaction data the rows cannot use.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kit/families.h"
#include "models/reactors/xnt_words.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb/xnt.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

using reactors::xnt::W;
namespace rx = reactors::xnt;

TEST(XntLayout, ThreeComponentsOneReactionWithAConversion) {
  // Vapour product, no inlet mixing or volume flows, key = component 1, product = component 2.
  std::vector<qr_int> gen(64, 0), topt(KAV_THERMO_OPT_WORDS, -1);
  const qr_int phase = 1, nfw = 0, chem = 0, nss = 1, ssrec = 0, ldc = 3, vol = 0, nrxn = 1, nhrxn = 0, series = 0;
  const qr_int hrmode = -1, convspec = 1;
  const std::vector<qr_int> ncomp = {3, 0}, cids = {1, 2, 3}, rfirst = {1, 2, 2, 2}, rrxn = {1},
                            pfirst = {1, 1, 2, 2}, prxn = {1};
  qr_int nvar = 0, neqn = 0, nnz = 0;
  KAV_XNTNMZ(gen.data(), topt.data(), &phase, &nfw, &chem, &chem, &nss, &ssrec, ncomp.data(), cids.data(), &ldc, &vol,
             &nrxn, &nhrxn, &series, &hrmode, &convspec, rfirst.data(), rrxn.data(), pfirst.data(), prxn.data(),
             &nvar, &neqn, &nnz);
  EXPECT_EQ(nvar, 24);
  EXPECT_EQ(neqn, 13);
  EXPECT_EQ(nnz, 54);
  qr_int next = 0;
  KAV_XNTIDX(&next, &nss, &ssrec, ncomp.data(), ncomp.data(), cids.data(), &ldc, topt.data(), &phase, &nfw, &chem,
             &chem, gen.data(), &vol, &nrxn, &nhrxn, &series, &hrmode, &convspec);
  EXPECT_EQ(next, 24);
  const std::vector<std::pair<int, qr_int>> words = {{rx::kFeedMole, 1},  {rx::kFeedComp, 6},  {rx::kDp, 9},
                                                     {rx::kQin, 10},      {rx::kQduty, 10},    {rx::kQout, 10},
                                                     {rx::kProdMass, 11}, {rx::kProdVolu, 11}, {rx::kProdMole, 12},
                                                     {rx::kProdComp, 17}, {rx::kExtent, 20},   {rx::kNetgen, 21},
                                                     {rx::kConv, 24}};
  for (const auto& [w, pos] : words) EXPECT_EQ(W(w), pos) << "word " << w;
}

TEST(XntLayout, SizesAndPositionsAgreeInSeriesAndInParallel) {
  // Two substreams of three and two components, none of them in a reaction: the sizes count
  // exactly the positions laid out, with and without reactions, in series and in parallel.
  std::vector<qr_int> gen(64, 0), topt(KAV_THERMO_OPT_WORDS, -1);
  const qr_int phase = 1, nfw = 0, chem = 0, nss = 2, ssrec = 0, ldc = 3, vol = 0, nhrxn = 0, hrmode = -1;
  const std::vector<qr_int> ncomp = {3, 2, 0}, cids = {1, 2, 3, 4, 5, 0}, first(6, 1), none = {0},
                            convspec = {0, 0, 0};
  for (const qr_int series : {0, 1})
    for (const qr_int nrxn : {0, 1, 2, 3}) {
      qr_int nvar = 0, neqn = 0, nnz = 0, next = 0;
      KAV_XNTNMZ(gen.data(), topt.data(), &phase, &nfw, &chem, &chem, &nss, &ssrec, ncomp.data(), cids.data(), &ldc,
                 &vol, &nrxn, &nhrxn, &series, &hrmode, convspec.data(), first.data(), none.data(), first.data(),
                 none.data(), &nvar, &neqn, &nnz);
      KAV_XNTIDX(&next, &nss, &ssrec, ncomp.data(), ncomp.data(), cids.data(), &ldc, topt.data(), &phase, &nfw, &chem,
                 &chem, gen.data(), &vol, &nrxn, &nhrxn, &series, &hrmode, convspec.data());
      EXPECT_EQ(next, nvar) << "series " << series << ", " << nrxn << " reactions";
      // The extents follow the product blocks (9 + 8 positions) and the intermediate states.
      EXPECT_EQ(W(rx::kExtent), W(rx::kProdMass) + 17 + (series == 1 && nrxn >= 2 ? (nrxn - 1) * 7 : 0))
          << "series " << series << ", " << nrxn << " reactions";
    }
}

// Reactors from a configuration text: H2 : 2 * H2 + O2 => 2 * WATER, the key's coefficient 2.
class XntRows : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    start_harness_host({"H2", "O2", "WATER", "N2"});
  }
  void make(const std::string& mechanism, std::vector<std::string> words, const std::string& outlet = "VAPOR") {
    const std::string folder = write_config("RX", "STREAM COMPONENTS = H2, O2, WATER, N2\nOUTLET PHASE = " + outlet +
                                                      "\nREACTION MECHANISM\n" + mechanism + "REACTION MECHANISM\n");
    config_errors = 0;
    model = kit::make({"XNT", "RX", folder, kit::Options::parse(words)}, config_errors);
    state = std::make_unique<LabelledState>(*model, 0.5);
  }
  // The last row whose value moves when the variable at a label moves (a generation variable's
  // own row comes after the balances that read it).
  std::vector<double> rows() {
    std::vector<double> f(static_cast<std::size_t>(model->sizes().neq), std::numeric_limits<double>::quiet_NaN());
    errors = model->residuals(state->x.data(), f.data());
    return f;
  }
  double row_of(const std::string& moved, const std::string& label) {
    const auto base = rows();
    const double keep = (*state)[moved];
    (*state)[moved] = keep + 1.0;
    const auto after = rows();
    (*state)[moved] = keep;
    for (std::size_t i = base.size(); i-- > 0;)
      if (after[i] != base[i]) return base[i];
    ADD_FAILURE() << "no row reads " << moved << " (" << label << ")";
    return std::nan("");
  }
  std::unique_ptr<kit::Instance> model;
  std::unique_ptr<LabelledState> state;
  kit::Int config_errors = 0, errors = 0;
};

TEST_F(XntRows, ConversionsAsPercentagesAndFractions) {
  struct Case {
    std::vector<std::string> words;
    double conversion, extent;
  };
  // 10 of the key enter; 50 % (word 29 = 0) gives the extent 5 in key moles, 0.5 (word 29 = 1)
  // the extent 2.5 in reaction events; either way the key's generation is -5.
  for (const Case& c : {Case{{"CONV=1"}, 50.0, 5.0}, Case{{"CONV=1", "EXTENDED=1"}, 0.5, 2.5}}) {
    make("H2 : 2 * H2 + O2 => 2 * WATER\n", c.words);
    ASSERT_EQ(config_errors, 0) << messages();
    auto& s = *state;
    s["IN.FLOW"] = 10.0 / 0.8;
    s["IN.X(H2)"] = 0.8;
    s["CONV1"] = c.conversion;
    s["EXTENT1"] = c.extent;
    s["GEN(H2)"] = -5.0;
    s["GEN(O2)"] = -2.5;
    s["GEN(WATER)"] = 5.0;
    s["GEN(N2)"] = 0.0;
    EXPECT_NEAR(row_of("CONV1", "conversion row"), 0.0, 1e-12);
    EXPECT_NEAR(row_of("GEN(H2)", "key generation"), 0.0, 1e-12);
    EXPECT_NEAR(row_of("GEN(O2)", "oxygen generation"), 0.0, 1e-12);
    EXPECT_NEAR(row_of("GEN(WATER)", "water generation"), 0.0, 1e-12);
    EXPECT_EQ(errors, 0);
  }
}

TEST_F(XntRows, ReactionDataTheRowsCannotUseIsRefused) {
  // The key is no reactant: the reader boxes it and leaves its coefficient 0; the rows then box
  // it once a call, count one error, and still write every row with finite values.
  make("WATER : 2 * H2 + O2 => 2 * WATER\n", {"CONV=1"});
  EXPECT_GT(config_errors, 0);
  clear(kMessageUnit);
  const auto f = rows();
  EXPECT_EQ(errors, 1);
  for (double v : f) EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(messages(),
            "\n     +---------------------- ERROR ---------------------+\n\n"
            "       Error in model \"RX\".\n\n"
            "       The key reactant of reaction     1\n"
            "       has no stoichiometric coefficient.\n\n"
            "     +--------------------------------------------------+\n");
}

TEST_F(XntRows, FlashedOutletNeedsMixedFirst) {
  // The flash block flashes the first substream: a flashed outlet whose first substream is not
  // "MIXED" is refused once a call, and every row is still written; an unflashed one is not.
  struct Case {
    std::vector<std::string> words;
    const char* outlet;
    kit::Int errors;
  };
  for (const Case& c : {Case{{"CLASS=CISOLID"}, "MIXED", 1}, Case{{"CLASS=CISOLID"}, "LIQUID", 0},
                        Case{{"CLASS=MIXED"}, "MIXED", 0}}) {
    make("H2 : 2 * H2 + O2 => 2 * WATER\n", c.words, c.outlet);
    ASSERT_EQ(config_errors, 0) << messages();
    clear(kMessageUnit);
    const auto f = rows();
    for (std::size_t i = 0; i < f.size(); ++i) EXPECT_TRUE(std::isfinite(f[i])) << c.words[0] << " row " << i + 1;
    EXPECT_EQ(errors, c.errors) << c.words[0] << " " << c.outlet;
    if (c.errors == 0) continue;
    EXPECT_EQ(messages(),
              "\n     +---------------------- ERROR ---------------------+\n\n"
              "       Error in model \"RX\".\n\n"
              "       The outlet is flashed, but its first substream\n"
              "       is not \"MIXED\".\n\n"
              "     +--------------------------------------------------+\n");
  }
}

TEST_F(XntRows, ReactionWithoutAKeyIsRefused) {
  // No key (position 0, outside the components) on a reaction whose extent follows a conversion.
  make("2 * H2 + O2 => 2 * WATER\n", {"CONV=1"});
  EXPECT_GT(config_errors, 0);
  clear(kMessageUnit);
  const auto f = rows();
  EXPECT_EQ(errors, 1);
  for (double v : f) EXPECT_TRUE(std::isfinite(v));
  EXPECT_NE(messages().find("       The key reactant of reaction     1\n"
                            "       is not a component of the product stream.\n"),
            std::string::npos);
}

TEST_F(XntRows, KeyAndHeatReferenceOutsideTheirReactionsAreRefused) {
  // A heat-of-reaction reference that is no component of its reaction (N2), and one outside the
  // components altogether: one box and one error a call, every row finite.
  for (const char* ref : {"HRREF=4", "HRREF=9"}) {
    make("H2 : 2 * H2 + O2 => 2 * WATER\n", {"HRMODE=0", ref});
    ASSERT_EQ(config_errors, 0) << messages();
    const auto f = rows();
    EXPECT_EQ(errors, 1) << ref;
    for (double v : f) EXPECT_TRUE(std::isfinite(v));
    EXPECT_NE(messages().find("       The heat-of-reaction reference component of reaction     1\n"
                              "       is not a reactant or product of the reaction.\n"),
              std::string::npos);
    clear(kMessageUnit);
  }
}

}  // namespace
}  // namespace qrorb::test
