// The Reid-vapour-pressure slot: sizes against the pattern for disjoint and overlapping chamber
// lists and free water, the rows the test's constants fix, and the Reid vapour pressure of
// n-pentane and of a pentane-hexane liquid, the slot solved by the host's Newton method, against
// the test's own calculation of the same test: the chamber's moles and volume from the sample's
// volume at 32 F and 1 atm, and a flash at 100 F by successive substitution on the property
// call's K-values, its pressure found where the chamber's contents fill five liquid volumes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "hydraulics/section_fixture.h"
#include "kit/options.h"
#include "qrorb/option_words.h"
#include "qrorb/rvp.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "support/error_boxes.h"
#include "support/model_fixture.h"

namespace qrorb::test {
namespace {

constexpr double kVig = 408.64105013383;
const std::vector<double> kYair = {0.7803, 0.2099, 0.0098};

class RvpSlot : public ModelFixture {
 public:
  RvpSlot() : ModelFixture("RVP", "RVP1", {"NPENTANE", "NHEXANE", "N2", "O2", "AR", "WATER"}, {}) {}

  // One property call at T (F) and P (PSIA) with the instance's options.
  void thermo(const std::vector<kit::Int>& ids, const std::vector<double>& x, const std::vector<double>& y, double t,
              double p, kit::Int phase, int level, std::vector<double>& r1, std::vector<double>& r2,
              std::vector<double>& phi1, std::vector<double>& phi2) {
    std::vector<kit::Int> opt = *model->thermo_options();
    const kit::Int n = static_cast<kit::Int>(ids.size());
    opt[THERMO_OPT_LEVEL - 1] = level;
    opt[THERMO_OPT_FUGACITY - 1] = 1;
    opt[THERMO_OPT_DIST_FIRST - 1] = 1;
    opt[THERMO_OPT_DIST_LAST - 1] = n;
    r1.assign(KAV_THERMO_RES_WORDS, 0.0), r2 = r1;
    phi1.assign(ids.size(), 0.0), phi2 = phi1;
    std::vector<double> k(ids.size()), dx(64);
    kit::Int err = 0;
    KAV_THERMO(opt.data(), &phase, &n, ids.data(), x.data(), y.data(), &t, &p, r1.data(), r2.data(), phi1.data(),
               phi2.data(), k.data(), dx.data(), &err);
    ASSERT_EQ(err, 0);
  }

  // The test's chamber at its solution: pressure, sample volume, phase split, the phases'
  // compositions, molar volumes, enthalpies and fugacity coefficients.
  struct Chamber {
    double p = 0, vl = 0, mair = 0, beta = 0;
    std::vector<double> z, liq, vap, phi_l, phi_v;
    double v_l = 0, v_v = 0, h_l = 0, h_v = 0;
  };

  // The test's chamber for a sample of the stream components (air components N2, O2, AR not
  // among them).
  Chamber chamber(const std::vector<kit::Int>& stream, const std::vector<double>& x,
                  const std::vector<kit::Int>& air) {
    std::vector<double> r1, r2, f1, f2;
    thermo(stream, x, x, 32.0, 14.695948775513449, -1, 1, r1, r2, f1, f2);
    const double vl = r1[1], mair = 4.0 * vl / kVig, mtot = 1.0 + mair, vc = 5.0 * vl;
    std::vector<kit::Int> ids = air;
    ids.insert(ids.end(), stream.begin(), stream.end());
    std::vector<double> z;
    for (double y : kYair) z.push_back(y * mair / mtot);
    for (double xi : x) z.push_back(xi / mtot);
    const std::size_t n = ids.size();
    // The chamber's molar volume at P (flash at 100 F by successive substitution).
    Chamber ch;
    auto volume = [&](double p) {
      std::vector<double> liq = z, vap = z, k(n, 1.0);
      double beta = 0.5, vl_ = 0, vv_ = 0;
      for (int it = 0; it < 500; ++it) {
        thermo(ids, liq, vap, 100.0, p, 0, 4, r1, r2, f1, f2);
        double change = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
          const double kn = f1[i] / f2[i];
          change = std::max(change, std::fabs(kn / k[i] - 1.0));
          k[i] = kn;
        }
        // Rachford-Rice by bisection on [0, 1].
        auto rr = [&](double b) {
          double s = 0.0;
          for (std::size_t i = 0; i < n; ++i) s += z[i] * (k[i] - 1.0) / (1.0 + b * (k[i] - 1.0));
          return s;
        };
        double lo = 0.0, hi = 1.0;
        if (rr(0.0) <= 0.0)
          beta = 0.0;
        else if (rr(1.0) >= 0.0)
          beta = 1.0;
        else {
          for (int j = 0; j < 200; ++j) (rr(0.5 * (lo + hi)) > 0.0 ? lo : hi) = 0.5 * (lo + hi);
          beta = 0.5 * (lo + hi);
        }
        for (std::size_t i = 0; i < n; ++i) {
          liq[i] = z[i] / (1.0 + beta * (k[i] - 1.0));
          vap[i] = k[i] * liq[i];
        }
        vl_ = r1[1], vv_ = r2[1];
        if (change < 1e-14) break;
      }
      ch = {p, vl, mair, beta, z, liq, vap, f1, f2, vl_, vv_, r1[2], r2[2]};
      return beta * vv_ + (1.0 - beta) * vl_;
    };
    double lo = std::log(1.0), hi = std::log(200.0);  // PSIA
    for (int j = 0; j < 80; ++j) {
      const double mid = 0.5 * (lo + hi);
      (mtot * volume(std::exp(mid)) > vc ? lo : hi) = mid;
    }
    volume(std::exp(0.5 * (lo + hi)));
    return ch;
  }
};

TEST_F(RvpSlot, CountEqualsThePatternForEveryChamberList) {
  const struct {
    std::vector<std::string> words;
    kit::Int chamber;      // n
    kit::Int own_entries;  // 15 + c + 3n and the fourth entries
  } cases[] = {
      {{"COMPONENTS=NPENTANE,NHEXANE"}, 5, 15 + 2 + 15},
      {{"COMPONENTS=N2,O2,NPENTANE"}, 4, 15 + 3 + 12 + 2},
      {{"COMPONENTS=NPENTANE,NHEXANE,WATER", "NFW=3"}, 6, 15 + 3 + 18},
  };
  for (const auto& c : cases) {
    make(c.words);
    const kit::Sizes s = model->sizes();
    const kit::Int nc = static_cast<kit::Int>(c.chamber - 3 + (c.words[0].find("N2") != std::string::npos ? 2 : 0));
    const bool water = c.words.size() > 1;
    EXPECT_EQ(s.nvar - nc, 5 * c.chamber + (water ? 32 : 23)) << c.words[0];
    EXPECT_EQ(s.neq, s.nvar - nc) << c.words[0];
    std::vector<std::pair<kit::Int, kit::Int>> e;
    model->pattern(e);
    EXPECT_EQ(static_cast<kit::Int>(e.size()), s.nnz) << c.words[0];
    // The slot's own entries come first, up to the flash block's.
    kit::Int own = 0;
    for (const auto& [r, col] : e) own += r <= c.chamber + 8 ? 1 : 0;
    EXPECT_EQ(own, c.own_entries) << c.words[0];
  }
}

// The analyzer hands the chamber its own options, whose composition-dependent and distributing
// ranges are those of the stream's list (1..NC). The chamber's list is longer, and every
// chamber composition enters every fugacity coefficient of the chamber's property call: count
// and pattern are those of the whole chamber list whatever the stream's ranges say.
TEST_F(RvpSlot, StreamRangesLeaveTheChamberCountWhole) {
  make({"COMPONENTS=NPENTANE,NHEXANE"});
  const kit::Int whole = model->sizes().nnz;
  std::vector<kit::Int> topt = *model->thermo_options(), gen(64, 0);
  for (int w : {THERMO_OPT_COMP_FIRST, THERMO_OPT_DIST_FIRST}) topt[static_cast<std::size_t>(w - 1)] = 1;
  for (int w : {THERMO_OPT_COMP_LAST, THERMO_OPT_DIST_LAST}) topt[static_cast<std::size_t>(w - 1)] = 2;
  const std::vector<kit::Int> stream = {1, 2}, chamber = {3, 4, 5, 1, 2}, airmap = {1, 2, 3, 0, 0};
  const kit::Int nc = 2, n = 5, nair = 3, xpos = 1, unused = 0;
  kit::Int nfw = 0, nvar = 0, neq = 0, nnz = 0;
  KAV_RVPNMZ(gen.data(), topt.data(), &nfw, &nc, stream.data(), &n, airmap.data(), &nair, &nvar, &neq, &nnz);
  EXPECT_EQ(nnz, whole);
  std::vector<kit::Int> rows(static_cast<std::size_t>(2 * whole)), cols(rows.size());
  kit::Int pos = 3, row = 0, emitted = 0;
  KAV_RVPAS(&unused, &nc, chamber.data(), topt.data(), &nfw, &xpos, &n, airmap.data(), &nair, &pos, gen.data(), &row,
            &emitted, cols.data(), rows.data());
  EXPECT_EQ(emitted, whole);
}

TEST_F(RvpSlot, RowsOfTheTestConstants) {
  make({"COMPONENTS=NPENTANE"});
  (*this)["VL"] = 2.0, (*this)["VA"] = 8.5, (*this)["VC"] = 10.5, (*this)["MAIR"] = 0.02;
  (*this)["MTOT"] = 1.5, (*this)["T"] = 90.0, (*this)["P"] = 12.0, (*this)["RVP"] = 13.0, (*this)["V"] = 7.0;
  const auto f = rows();
  ASSERT_EQ(errors, 0) << messages();
  EXPECT_DOUBLE_EQ(f[row(2)], 8.5 - 8.0);
  EXPECT_DOUBLE_EQ(f[row(3)], 10.5 - 10.0);
  EXPECT_NEAR(f[row(4)], kVig * 0.02 - 8.5, 1e-12);
  EXPECT_DOUBLE_EQ(f[row(5)], 1.0 - 1.5 + 0.02);
  EXPECT_DOUBLE_EQ(f[row(6)], 90.0 - 100.0);
  EXPECT_DOUBLE_EQ(f[row(7)], 1.5 * 7.0 - 10.5);
  EXPECT_DOUBLE_EQ(f[row(8)], 13.0 - 12.0);  // PUNIT is the internal pressure unit
}

// Each air component brings its own fraction of air, whatever its place in AIR: with all air
// and no sample in the chamber (z = 0, MAIR = 1) a component row is minus that fraction.
TEST_F(RvpSlot, AirComponentsTakeTheirOwnFractionsInAnyOrder) {
  const struct {
    const char* air;
    std::vector<double> fractions;  // of the chamber list's first entries, the air's order
  } cases[] = {{"AIR=N2,O2,AR", {0.7803, 0.2099, 0.0098}},
               {"AIR=O2,N2,AR", {0.2099, 0.7803, 0.0098}},
               {"AIR=AR,O2,N2", {0.0098, 0.2099, 0.7803}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.air);
    make({"COMPONENTS=NPENTANE", c.air}, 0.0);
    (*this)["MAIR"] = 1.0, (*this)["MTOT"] = 1.0;
    const auto f = rows();
    ASSERT_EQ(errors, 0) << messages();
    for (std::size_t k = 1; k <= c.fractions.size(); ++k)
      EXPECT_DOUBLE_EQ(f[row(8 + static_cast<kit::Int>(k))], -c.fractions[k - 1]) << "air component " << k;
  }
}

// Air is nitrogen, oxygen and argon, each once: a component that is none of them, one of them
// twice, and a list without one of them (the chamber would hold less than its four volumes of
// air, its fractions summing below 1) are refused by name.
TEST_F(RvpSlot, AirOfAnotherComponentOrWithoutOneOfItsThreeIsRefused) {
  const struct {
    const char* air;
    const char* why;
  } cases[] = {{"AIR=NPENTANE", "is not an air component"},
               {"AIR=N2,WATER", "is not an air component"},
               {"AIR=N2,O2,N2", "component 3 is given twice"},
               {"AIR=N2,O2", "nitrogen, oxygen and argon, each once"},
               {"AIR=AR", "nitrogen, oxygen and argon, each once"},
               {"AIR=", "nitrogen, oxygen and argon, each once"}};
  for (const auto& c : cases) {
    try {
      make({"COMPONENTS=NPENTANE", c.air});
      ADD_FAILURE() << c.air << " taken";
    } catch (const kit::OptionError& e) {
      EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << c.air << ": " << e.what();
    }
  }
}

// The vapour pressure is held in a unit of pressure, as the analyzer's reader takes it: row 8
// converts the chamber's pressure into it, and a unit of another class would count an error at
// every evaluation. Such a unit, like one the registry does not hold, is refused by name.
TEST_F(RvpSlot, PressureUnitIsAUnitOfPressure) {
  for (const char* u : {"PUNIT=PSIA", "PUNIT=KPA", "PUNIT=ATM"})
    EXPECT_NO_THROW(make({"COMPONENTS=NPENTANE", u})) << u;
  for (const char* u : {"PUNIT=F", "PUNIT=FT", "PUNIT=NOSUCH"}) {
    try {
      make({"COMPONENTS=NPENTANE", u});
      ADD_FAILURE() << u << " taken";
    } catch (const kit::OptionError& e) {
      EXPECT_NE(std::string(e.what()).find("PUNIT"), std::string::npos) << u << ": " << e.what();
    }
  }
}

// The instance's start is the test's chamber: the sample's volume, the air and the flash at 100 F
// and the chamber's molar volume give the pressure the test's own calculation finds, and the
// solve from there with the sample held stays on it.
TEST_F(RvpSlot, StartIsTheTestsChamber) {
  const struct {
    std::vector<std::string> words;
    std::vector<kit::Int> stream;
    std::vector<double> x;
  } cases[] = {
      {{"COMPONENTS=NPENTANE", "X=1"}, {1}, {1.0}},
      {{"COMPONENTS=NPENTANE,NHEXANE", "X=0.6,0.4", "AIR=AR,O2,N2"}, {1, 2}, {0.6, 0.4}},
  };
  for (const auto& c : cases) {
    make(c.words);
    const Chamber ch = chamber(c.stream, c.x, {3, 4, 5});
    model->start(state->x);
    ASSERT_EQ(count_error_boxes(messages()), 0) << messages();
    EXPECT_NEAR((*this)["VL"], ch.vl, 1e-8 * ch.vl) << c.words[0];
    EXPECT_NEAR((*this)["MAIR"], ch.mair, 1e-8 * ch.mair) << c.words[0];
    EXPECT_NEAR((*this)["P"], ch.p, 1e-4 * ch.p) << c.words[0];
    EXPECT_NEAR((*this)["RVP"], (*this)["P"], 1e-12 * ch.p) << c.words[0];
    EXPECT_NEAR((*this)["VFRAC"], ch.beta, 1e-3) << c.words[0];
    bool converged = false;
    const auto x = section::solve(model, state->x, {"X*"}, converged);
    ASSERT_TRUE(converged) << c.words[0];
    state->x = x;
    EXPECT_NEAR((*this)["P"], ch.p, 1e-6 * ch.p) << c.words[0];
  }
}

// A state near the test's own chamber: its numbers, the pressure and the split moved off them.
void near_solution(RvpSlot& t, const RvpSlot::Chamber& c) {
  const double p = 0.97 * c.p, beta = 0.9 * c.beta, mtot = 1.0 + c.mair;
  t["VL"] = c.vl, t["VA"] = 4.0 * c.vl, t["VC"] = 5.0 * c.vl, t["MAIR"] = c.mair, t["MTOT"] = mtot;
  t["T"] = 100.0, t["P"] = p, t["RVP"] = p, t["V"] = 5.0 * c.vl / mtot;
  t["H"] = beta * c.h_v + (1.0 - beta) * c.h_l, t["VFRAC"] = beta;
  for (std::size_t k = 1; k <= c.z.size(); ++k) {
    const std::string i = "(" + std::to_string(k) + ")";
    t["Z" + i] = c.z[k - 1];
    t["V.Y" + i] = c.vap[k - 1], t["L.Y" + i] = c.liq[k - 1];
    t["V.PHI" + i] = c.phi_v[k - 1], t["L.PHI" + i] = c.phi_l[k - 1];
  }
  t["V.MOLE"] = beta * mtot, t["L.MOLE"] = (1.0 - beta) * mtot, t["V.T"] = t["L.T"] = 100.0;
  t["V.P"] = t["L.P"] = p, t["V.H"] = c.h_v, t["L.H"] = c.h_l, t["V.V"] = c.v_v, t["L.V"] = c.v_l;
}

TEST_F(RvpSlot, SolvedChamberPressureEqualsTheTestsOwnCalculation) {
  const struct {
    std::vector<std::string> words;
    std::vector<kit::Int> stream;
    std::vector<double> x;
  } cases[] = {
      {{"COMPONENTS=NPENTANE", "X=1"}, {1}, {1.0}},
      {{"COMPONENTS=NPENTANE,NHEXANE", "X=0.6,0.4"}, {1, 2}, {0.6, 0.4}},
  };
  for (const auto& c : cases) {
    make(c.words);
    const Chamber ch = chamber(c.stream, c.x, {3, 4, 5});
    const double p = ch.p;
    model->start(state->x);
    near_solution(*this, ch);
    bool converged = false;
    const auto x = section::solve(model, state->x, {"X*"}, converged);
    ASSERT_TRUE(converged) << c.words[0];
    state->x = x;
    EXPECT_NEAR((*this)["P"], p, 1e-6 * p) << c.words[0];
    EXPECT_NEAR((*this)["RVP"], p, 1e-6 * p) << c.words[0];
  }
}

}  // namespace
}  // namespace qrorb::test

namespace qrorb::test {
namespace {

// KAV_RVPRES called as the analyzer calls it, on the instance's state: the slot after the
// stream's composition, ROW and IERR as the caller holds them.
class RvpRows : public RvpSlot {
 public:
  struct Call {
    kit::Int row = 0, ierr = 0;
  };
  // edit: a change of the options after the state is set.
  Call call(kit::Int row, kit::Int ierr, kit::Int punit,
            const std::function<void(std::vector<kit::Int>&)>& edit = nullptr) {
    make({"COMPONENTS=NPENTANE", "X=1"});
    model->start(state->x);
    near_solution(*this, chamber({1}, {1.0}, {3, 4, 5}));
    if (edit) edit(*model->thermo_options());
    const std::vector<kit::Int> chamber_ids = {3, 4, 5, 1};
    const kit::Int n = 4, nc = 1, nair = 3, nfw = 0, pos = 2, lun = kMessageUnit;
    const std::vector<kit::Int> ids = {1}, airmap = {1, 2, 3, 0};
    const qr_logical off = 0;
    std::vector<double> f(static_cast<std::size_t>(model->sizes().neq) + 8, 0.0), r1(KAV_THERMO_RES_WORDS),
        r2 = r1, p1(4), p2(4), k(4), dx(64);
    Call c{row, ierr};
    KAV_RVPRES("RVP1", state->x.data(), f.data(), &pos, &c.row, &nc, ids.data(), state->x.data(), &n,
               chamber_ids.data(), airmap.data(), &punit, &nair, kYair.data(), model->thermo_options()->data(), &nfw,
               &off, &off, nullptr, r1.data(), r2.data(), p1.data(), p2.data(), k.data(), dx.data(), nullptr, &lun,
               &c.ierr, 4);
    return c;
  }
  kit::Int unit(const char* name) {
    kit::Int u = 0, err = 0;
    KAV_EUCINDEX(name, &u, &err, static_cast<qr_len>(std::string(name).size()));
    return u;
  }
};

TEST_F(RvpRows, AnErrorCountedBeforeTheCallLeavesACompleteSlotAdvancing) {
  const Call c = call(7, 1, unit("PSIA"));
  EXPECT_EQ(c.ierr, 1) << messages();
  EXPECT_EQ(c.row, 7 + model->sizes().neq);
}

TEST_F(RvpRows, AnErrorOfThisCallLeavesRowAsItCame) {
  // A pressure unit of another class: the conversion of row 8 is refused and counted.
  const Call c = call(7, 1, unit("F"));
  EXPECT_EQ(c.ierr, 2);
  EXPECT_EQ(c.row, 7);
}

TEST_F(RvpRows, FailedSamplePropertyCallWritesItsBoxAndNoRow) {
  // No such temperature unit: the sample's call fails.
  const Call c = call(7, 0, unit("PSIA"), [](std::vector<kit::Int>& topt) { topt[THERMO_OPT_TEMP_UNIT - 1] = 9999; });
  EXPECT_EQ(c.row, 7);
  EXPECT_GE(c.ierr, 1);
  const std::string box =
      "\n"
      "     +---------------------- ERROR ---------------------+\n"
      "\n"
      "       Error from KAV_THERMO in model RVP1.\n"
      "       The most likely cause is corrupted data caused\n"
      "       by a custom model.\n"
      "       Check that your models are configured properly.\n"
      "\n"
      "     +--------------------------------------------------+\n";
  EXPECT_NE(messages().find(box), std::string::npos) << messages();
}

}  // namespace
}  // namespace qrorb::test
