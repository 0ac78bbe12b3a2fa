// The extent-of-reaction reactor's layout and rows against hand calculations: the documented
// three-component layout, conversions as percentages and as fractions, and the refusals of
// reaction data the rows cannot use.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kit/families.h"
#include "kit/thermo_defaults.h"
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

// The host's flags SERIES and CONVSPEC have one reading in the sizes, the positions and the rows:
// on when non-zero. Two reactions on H2, O2 and WATER (2 H2 + O2 => 2 WATER, key H2), a vapour
// product; X exactly NVAR long and F NEQ long with a guard after it.
class XntFlags : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    start_harness_host({"H2", "O2", "WATER"});
  }
  struct Evaluated {
    qr_int nvar = 0, neqn = 0, nnz = 0, next = 0, ierr = 0;
    std::vector<double> f;
  };
  // GEN_OPT word 29 (the extended formulation) and the heat-stream counts of words 10 and 11.
  struct Heat {
    qr_int extended = 0, in = 0, out = 0;
  };
  Evaluated evaluate(qr_int series, qr_int conv) { return evaluate(series, conv, Heat{}); }
  Evaluated evaluate(qr_int series, qr_int conv, const Heat& heat) {
    std::vector<qr_int> gen(64, 0), topt = kit::default_thermo_options(1, 3);
    gen[GEN_OPT_CLIPPED] = heat.extended, gen[GEN_OPT_INLET_HEAT] = heat.in, gen[GEN_OPT_OUTLET_HEAT] = heat.out;
    const qr_int phase = 1, nfw = 0, chem = 0, nss = 1, ssrec = 0, ldc = 3, vol = 0, nrxn = 2, nhrxn = 0, ntail = 0;
    const qr_int hrmode = -1, lossgain = -1, spare = 0, msg = kMessageUnit;
    const qr_logical ff = 0;
    const double fmass = 1.0, fvol = 0.0, fduty = 1e-6;
    const std::vector<qr_int> ncomp = {3, 0}, cids = {1, 2, 3}, ncompi = {3, 0, 3, 0}, cidsi = {1, 2, 3, 1, 2, 3};
    const std::vector<qr_int> rfirst = {1, 3, 5, 5}, rrxn = {1, 2, 1, 2}, rptr = {1, 2, 3, 4};
    const std::vector<qr_int> pfirst = {1, 1, 1, 3}, prxn = {1, 2}, pptr = {1, 2}, key = {1, 1};
    const std::vector<qr_int> hrrec(16, 0), hrskip = {1, 1}, convspec = {conv, conv};
    const std::vector<double> rcoef = {2, 2, 1, 1}, pcoef = {2, 2}, keycoef = {2, 2};
    Evaluated e;
    KAV_XNTNMZ(gen.data(), topt.data(), &phase, &nfw, &chem, &chem, &nss, &ssrec, ncomp.data(), cids.data(), &ldc,
               &vol, &nrxn, &nhrxn, &series, &hrmode, convspec.data(), rfirst.data(), rrxn.data(), pfirst.data(),
               prxn.data(), &e.nvar, &e.neqn, &e.nnz);
    KAV_XNTIDX(&e.next, &nss, &ssrec, ncomp.data(), ncompi.data(), cidsi.data(), &ldc, topt.data(), &phase, &nfw,
               &chem, &chem, gen.data(), &vol, &nrxn, &nhrxn, &series, &hrmode, convspec.data());
    std::vector<double> x(static_cast<std::size_t>(e.nvar));
    for (std::size_t i = 0; i < x.size(); ++i)
      x[i] = 0.2 + 0.6 * std::fmod(0.618034 * static_cast<double>(i + 1), 1.0);
    x[static_cast<std::size_t>(W(rx::kFeedTemp) - 1)] = x[static_cast<std::size_t>(W(rx::kProdTemp) - 1)] = 150.0;
    x[static_cast<std::size_t>(W(rx::kFeedPres) - 1)] = x[static_cast<std::size_t>(W(rx::kProdPres) - 1)] = 60.0;
    e.f.assign(static_cast<std::size_t>(e.neqn) + 1, std::numeric_limits<double>::quiet_NaN());
    e.f.back() = -7.125e101;
    std::vector<double> recs(3 * KAV_THERMO_RES_WORDS), phis(9), kvec(3), dx(64), scratch(3);
    KAV_XNTRES("RX", x.data(), e.f.data(), &nss, &ssrec, ncomp.data(), cids.data(), ncompi.data(), cidsi.data(), &ldc,
               topt.data(), &phase, &nfw, &chem, &chem, &ff, &ff, &lossgain, gen.data(), &vol, &fmass, &fvol, &fduty,
               &nrxn, &nhrxn, &ntail, &series, &hrmode, hrrec.data(), hrskip.data(), rfirst.data(), rrxn.data(),
               rptr.data(), rcoef.data(), pfirst.data(), prxn.data(), pptr.data(), pcoef.data(), key.data(),
               keycoef.data(), convspec.data(), recs.data(), recs.data() + KAV_THERMO_RES_WORDS,
               recs.data() + 2 * KAV_THERMO_RES_WORDS, phis.data(), phis.data() + 3, phis.data() + 6, kvec.data(),
               dx.data(), scratch.data(), &spare, &msg, &e.ierr, 2);
    return e;
  }
};

TEST_F(XntFlags, EveryNonZeroValueReadsAsOn) {
  for (const qr_int series : {0, 1, 2, -1})
    for (const qr_int conv : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << "SERIES " << series << ", CONVSPEC " << conv);
      const Evaluated e = evaluate(series, conv);
      EXPECT_EQ(e.next, e.nvar);
      EXPECT_EQ(e.ierr, 0) << messages();
      EXPECT_EQ(e.f.back(), -7.125e101) << "nothing past the rows";
      for (qr_int i = 0; i < e.neqn; ++i)
        EXPECT_TRUE(std::isfinite(e.f[static_cast<std::size_t>(i)])) << "row " << i + 1;
      // The same sizes and rows as the flags at 1 (on) or 0 (off).
      const Evaluated on = evaluate(series != 0 ? 1 : 0, conv != 0 ? 1 : 0);
      EXPECT_EQ(e.nvar, on.nvar);
      EXPECT_EQ(e.neqn, on.neqn);
      for (qr_int i = 0; i < e.neqn; ++i)
        EXPECT_EQ(e.f[static_cast<std::size_t>(i)], on.f[static_cast<std::size_t>(i)]) << "row " << i + 1;
    }
}

// The heat streams of the extended formulation have one reading in the sizes, the positions and
// the rows, the equilibrium reactor's: a count below 0 handed to them is none, and without the
// formulation there are none at all. X is exactly NVAR long.
TEST_F(XntFlags, HeatStreamCountsOneReading) {
  struct Case {
    Heat given, as;
  };
  for (const Case& c : {Case{{1, -1, 0}, {1, 0, 0}}, Case{{1, 0, -1}, {1, 0, 0}}, Case{{1, -3, -2}, {1, 0, 0}},
                        Case{{1, -1, 1}, {1, 0, 1}}, Case{{1, 2, -1}, {1, 2, 0}}, Case{{0, 2, 1}, {0, 0, 0}},
                        Case{{1, 2, 1}, {1, 2, 1}}}) {
    SCOPED_TRACE(testing::Message() << "word 29 " << c.given.extended << ", heat streams " << c.given.in << " in, "
                                    << c.given.out << " out");
    const Evaluated e = evaluate(0, 1, c.given), as = evaluate(0, 1, c.as);
    EXPECT_EQ(e.next, e.nvar);
    EXPECT_EQ(e.ierr, 0) << messages();
    EXPECT_EQ(e.f.back(), -7.125e101) << "nothing past the rows";
    EXPECT_EQ(e.nvar, as.nvar);
    EXPECT_EQ(e.neqn, as.neqn);
    EXPECT_EQ(e.nnz, as.nnz);
    ASSERT_EQ(e.f.size(), as.f.size());
    for (qr_int i = 0; i < e.neqn; ++i) {
      EXPECT_TRUE(std::isfinite(e.f[static_cast<std::size_t>(i)])) << "row " << i + 1;
      EXPECT_EQ(e.f[static_cast<std::size_t>(i)], as.f[static_cast<std::size_t>(i)]) << "row " << i + 1;
    }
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

// The reader refuses a conversion flag other than 0 and 1 with a counted box (the host hands the
// flags over with the configuration); the instance refuses such a SERIES by name. The refused
// conversion still lays out and writes what the sizes count.
TEST_F(XntRows, FlagsOtherThanZeroAndOneAreRefused) {
  clear(kMessageUnit);
  make("H2 : 2 * H2 + O2 => 2 * WATER\n", {"CONV=2"});
  EXPECT_EQ(config_errors, 1);
  EXPECT_NE(messages().find("       Reading \"RX\" configuration file.\n\n"
                            "       Invalid conversion specification 2 for reaction      1\n"
                            "       Valid values are 0 (free extent) or 1 (conversion).\n"),
            std::string::npos)
      << messages();
  EXPECT_EQ(model->last_position(), model->sizes().nvar);
  for (double v : rows()) EXPECT_TRUE(std::isfinite(v));
  for (const char* series : {"SERIES=2", "SERIES=-1"}) {
    const std::string folder = write_config("RX",
                                            "STREAM COMPONENTS = H2, O2, WATER, N2\nOUTLET PHASE = VAPOR\n"
                                            "REACTION MECHANISM\nH2 : 2 * H2 + O2 => 2 * WATER\n"
                                            "REACTION MECHANISM\n");
    kit::Int errors = 0;
    EXPECT_THROW(kit::make({"XNT", "RX", folder, kit::Options::parse({"CONV=1", series})}, errors), kit::OptionError)
        << series;
  }
}

// The heat-stream counts come from the configuration file: the instance takes inlet streams from 0
// to a host's bound of 100 and at most one outlet stream. A count above the bound, which the
// reader takes, is refused by name; a negative count or an outlet count other than 0 and 1 the
// reader boxes and counts, and the instance refuses it too (a refused configuration judged by its
// counted boxes makes no instance).
TEST_F(XntRows, HeatStreamCountsAreBounded) {
  struct Case {
    const char* lines;
    enum { taken, refused_by_name, refused_by_box } outcome;
  };
  for (const Case& c : {Case{"INLET HEAT STREAMS = 100\nOUTLET HEAT STREAMS = 1\n", Case::taken},
                        Case{"INLET HEAT STREAMS = 101\n", Case::refused_by_name},
                        Case{"INLET HEAT STREAMS = -1\n", Case::refused_by_box},
                        Case{"OUTLET HEAT STREAMS = 2\n", Case::refused_by_box},
                        Case{"OUTLET HEAT STREAMS = -1\n", Case::refused_by_box}}) {
    SCOPED_TRACE(c.lines);
    clear(kMessageUnit);
    const std::string folder = write_config("RX", std::string("STREAM COMPONENTS = H2, O2, WATER, N2\n"
                                                              "OUTLET PHASE = VAPOR\n") +
                                                      c.lines +
                                                      "REACTION MECHANISM\nH2 : 2 * H2 + O2 => 2 * WATER\n"
                                                      "REACTION MECHANISM\n");
    kit::Int errors = 0;
    const kit::Config config{"XNT", "RX", folder, kit::Options::parse({"CONV=1", "EXTENDED=1"})};
    switch (c.outcome) {
      case Case::refused_by_name:
        try {
          kit::make(config, errors);
          ADD_FAILURE() << "taken";
        } catch (const kit::OptionError& e) {
          EXPECT_EQ(std::string(e.what()), "keyword INLET HEAT STREAMS: 0 to 100 inlet heat streams");
        }
        break;
      case Case::refused_by_box:
        EXPECT_EQ(kit::make(config, errors), nullptr);
        EXPECT_EQ(errors, 1);
        EXPECT_NE(messages().find(" HEAT STREAMS option on line "), std::string::npos) << messages();
        break;
      case Case::taken: {
        const auto m = kit::make(config, errors);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(errors, 0) << messages();
        EXPECT_EQ(m->last_position(), m->sizes().nvar);
        break;
      }
    }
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
