// The property-set block's residuals: rows, the state and composition handed to the
// user-property library, and the host records set around its call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "propset/propset_fields.h"
#include "exchangers/pr_mixture_oracle.h"
#include "props/props_call.h"
#include "qrorb/host_user_props.hpp"
#include "qrorb/option_words.h"
#include "qrorb/propset.h"
#include "qrorb/wksmgr.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {
namespace {

class PropertySetResiduals : public ThermoFixture {
 protected:
  void SetUp() override {
    ThermoFixture::SetUp();
    ids = load({"TOLUENE", "NHEXANE", "BENZENE", "WATER"});  // identifiers 1 to 4
    topt.assign(KAV_THERMO_OPT_WORDS, -1);
    topt[THERMO_OPT_OPTION_SET - 1] = 1;
  }
  struct Block {
    std::string set, prop = "CVMX";
    double tstrm = 300.0, pstrm = 2e5, tset = WKS_RGLOB[0], pset = WKS_RGLOB[0];
    std::vector<double> z = {0.3, 0.3, 0.3, 0.1};
    qr_int phase = 2, irow = 3;
  };
  struct Reply {
    std::vector<double> resid;
    qr_int nval = -1, pserr = 0;
  };
  Reply run(const Block& b, const std::vector<double>& xps) {
    Reply r;
    r.resid.assign(12, -99.0);
    const std::string name = field16(b.set), pr = prop_words(b.prop), basis = "MOLE    ";
    const qr_int nc = static_cast<qr_int>(ids.size());
    const double ptval = 0.0, fstrm = 1.0;
    KAV_PROPSETRES(r.resid.data(), &b.irow, xps.data(), &b.tstrm, &b.pstrm, &nc, ids.data(), b.z.data(), name.data(),
                   pr.data(), basis.data(), &b.tset, &b.pset, &b.phase, nullptr, nullptr, nullptr, nullptr, nullptr,
                   &ptval, &fstrm, topt.data(), &r.nval, nullptr, nullptr, nullptr, &r.pserr);
    return r;
  }
  // Cv of the liquid from the enthalpy and volume slopes: Cv = Cp + T (dV/dT)^2 / (dV/dP).
  double cv(double t, double p, std::vector<double> x) {
    double s = 0;
    for (double v : x) s += v;
    for (double& v : x) v /= s;
    const auto r = calprp(ids, t, p, {x}, {"L"}, {"HMX.DT", "VMX.DT", "VMX.DP"});
    return r.value(0, 0) + t * r.value(0, 1) * r.value(0, 1) / r.value(0, 2);
  }
  // The twin for one block with g_p directions; seeds per direction: xps(1), tstrm, pstrm, z(nc),
  // fstrm (nc + 4 numbers). Returns the row's value and its derivatives.
  struct TwinReply {
    double resid = 0;
    std::vector<double> d;
    qr_int nval = -1;
  };
  TwinReply twin(const Block& b, double xps, const std::vector<std::vector<double>>& seeds) {
    const qr_int gp = static_cast<qr_int>(seeds.size()), nc = static_cast<qr_int>(ids.size()),
                 ld = std::max(gp, qr_int{100});
    std::vector<double> gx(ld, 0), gt(ld, 0), gpr(ld, 0), gz(static_cast<std::size_t>(ld * nc), 0), gf(ld, 0);
    for (std::size_t k = 0; k < seeds.size(); ++k) {
      gx[k] = seeds[k][0], gt[k] = seeds[k][1], gpr[k] = seeds[k][2], gf[k] = seeds[k][3 + ids.size()];
      for (std::size_t j = 0; j < ids.size(); ++j) gz[k + j * ld] = seeds[k][3 + j];
    }
    std::vector<double> resid(4, -99.0), gres(static_cast<std::size_t>(4 * ld), -99.0);
    const std::string name = field16(b.set), pr = prop_words(b.prop), basis = "MOLE    ";
    const double ptval = 0.0, fstrm = 1.0;
    const qr_int irow = 2, unused = 0;
    TwinReply r;
    G_KAV_PROPSETRES(&gp, resid.data(), gres.data(), &ld, &irow, &xps, gx.data(), &ld, &b.tstrm, gt.data(), &unused,
                     &b.pstrm, gpr.data(), &unused, &nc, ids.data(), b.z.data(), gz.data(), &ld, name.data(),
                     pr.data(), basis.data(), &b.tset, &b.pset, &b.phase, nullptr, nullptr, nullptr, nullptr, nullptr,
                     &ptval, &fstrm, gf.data(), &unused, topt.data(), &r.nval, nullptr, nullptr, nullptr, &pserr);
    r.resid = resid[1];
    r.d.assign(gres.begin() + ld, gres.begin() + ld + gp);
    return r;
  }
  // The residual of the block moved by h along one direction of seeds.
  double moved(Block b, double xps, const std::vector<double>& dir, double h) {
    b.tstrm += h * dir[1], b.pstrm += h * dir[2];
    for (std::size_t j = 0; j < ids.size(); ++j) b.z[j] += h * dir[3 + j];
    b.irow = 1;
    return run(b, {xps + h * dir[0]}).resid[0];
  }
  std::vector<qr_int> ids, topt;
  qr_int pserr = 0;
};

// A block without a set: one row, XPS(1) minus the property at the block's state, written at
// IROW alone; the composition enters by its absolute values, normalised.
TEST_F(PropertySetResiduals, SinglePropertyRow) {
  struct Case {
    const char* what;
    Block b;
    double t, p;
    std::vector<double> x;
  };
  Block given;
  given.tset = 320.0, given.pset = 5e5;
  Block scaled;
  scaled.z = {0.6, -0.6, 0.6, 0.2};
  const Case cases[] = {
      {"stream state", Block{}, 300.0, 2e5, {0.3, 0.3, 0.3, 0.1}},
      {"block state", given, 320.0, 5e5, {0.3, 0.3, 0.3, 0.1}},
      {"unnormalised, one amount negative", scaled, 300.0, 2e5, {0.3, 0.3, 0.3, 0.1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Reply r = run(c.b, {1000.0});
    EXPECT_EQ(r.nval, 1);
    EXPECT_EQ(r.pserr, 0);
    EXPECT_NEAR(r.resid[2], 1000.0 - cv(c.t, c.p, c.x), 1e-7 * std::abs(r.resid[2]));
    for (std::size_t i = 0; i < r.resid.size(); ++i)
      if (i != 2) {
        EXPECT_EQ(r.resid[i], -99.0) << i;
      }
  }
}

// A vapour at 20 bar, some 5 % from the ideal gas: the block's volume and density rows against
// the tests' own Peng-Robinson (with the rounded constants 0.45724 and 0.07780, within 1e-4).
TEST_F(PropertySetResiduals, VapourRowsAgainstTheTestsOwnPengRobinson) {
  ids = load({"METHANE", "ETHANE"});
  const std::vector<double> z = {0.7, 0.3};
  const double t = 300, p = 2e6;
  const double v = 1000 * pr_mixture::Vapour({"METHANE", "ETHANE"}, z).volume(t, p);  // m3/kmol
  const double mw = 0.7 * 16.043 + 0.3 * 30.070;
  for (const auto& [prop, expected] : {std::pair{"VMX", v}, std::pair{"RHOMX", mw / v}}) {
    SCOPED_TRACE(prop);
    Block b;
    b.prop = prop, b.phase = 1, b.tstrm = t, b.pstrm = p, b.z = z;
    const Reply r = run(b, {0.0});
    EXPECT_EQ(r.pserr, 0);
    EXPECT_NEAR(-r.resid[2], expected, 1e-4 * expected);
    EXPECT_GT(std::abs(expected / (prop == std::string("VMX") ? 8314.462618 * t / p : mw * p / (8314.462618 * t)) -
                       1),
              0.03);  // a real gas
  }
}

// Rows of a set: its points, or its component entries found in the stream, closing up over
// entries the stream lacks; an unknown set writes no row.
TEST_F(PropertySetResiduals, SetRowsFollowTheValueCount) {
  struct Case {
    const char* set;
    std::vector<qr_int> ids;
    qr_int rows;
  };
  const std::vector<qr_int> all = ids;
  for (const Case& c : {Case{"CPCURVE", all, 3}, Case{"SPLITCP", all, 2}, Case{"SPLITCP", {1, 2, 4}, 1},
                        Case{"COMPVOL", all, 4}, Case{"NOSUCHSET", all, 0}}) {
    SCOPED_TRACE(c.set);
    ids = c.ids;
    Block b;
    b.set = c.set;
    b.z.resize(ids.size(), 0.25);
    const Reply r = run(b, {5, 6, 7, 8, 9});
    EXPECT_EQ(r.nval, c.rows);
    for (qr_int i = 0; i < 12; ++i)
      if (i < 2 || i >= 2 + c.rows) {
        EXPECT_EQ(r.resid[static_cast<std::size_t>(i)], -99.0) << i;
      }
    ids = all;
  }
}

// The rows of a set read the values the library gives for it: a curve after its points, the
// properties of a set side by side, a value per component entry found in the stream.
TEST_F(PropertySetResiduals, SetRowsReadTheLibraryValues) {
  struct Case {
    const char* set;
    std::size_t k;                   // values the library gives the set
    std::vector<std::size_t> reads;  // the value each row reads
  };
  const Case cases[] = {{"CPCURVE", 6, {3, 4, 5}},
                        {"LIQPROPS", 2, {0, 1}},
                        {"LIQAT350", 4, {0, 1, 2, 3}},  // one point of its own, four properties
                        {"COMPVOL", 4, {0, 1, 2, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    Block b;
    b.set = c.set;
    b.z = {0.25, 0.25, 0.25, 0.25};
    const std::vector<double> xps = {5, 6, 7, 8};
    const Reply r = run(b, xps);
    const UserValues u = user_values(ids, b.tstrm, b.pstrm, b.z, b.phase, field16(c.set), c.k);
    ASSERT_EQ(r.nval, static_cast<qr_int>(c.reads.size()));
    for (std::size_t i = 0; i < c.reads.size(); ++i)
      EXPECT_DOUBLE_EQ(r.resid[2 + i], xps[i] - u.vals[c.reads[i]]) << "row " << i;
  }
  // Entries benzene (3) and toluene (1) on a stream without benzene: the one row reads toluene's
  // value, the second entry.
  ids = {1, 2, 4};
  Block b;
  b.set = "SPLITCP";
  b.z = {0.4, 0.4, 0.2};
  const Reply r = run(b, {5});
  ASSERT_EQ(r.nval, 1);
  const UserValues u = user_values(ids, b.tstrm, b.pstrm, b.z, b.phase, field16("SPLITCP"), 2, 1, {3, 1});
  EXPECT_DOUBLE_EQ(r.resid[2], 5 - u.vals[1]);
}

// A set the library does not know, after a block that evaluated another set, has the library
// evaluate nothing: it counts the blank name as unknown and no row is written.
TEST_F(PropertySetResiduals, UnknownSetAfterAnotherEvaluatesNothing) {
  Block known;
  known.set = "COMPVOL";
  EXPECT_EQ(run(known, {1, 2, 3, 4}).nval, 4);
  Block unknown;
  unknown.set = "NOSUCHSET";
  const Reply r = run(unknown, {1});
  EXPECT_EQ(r.nval, 0);
  EXPECT_EQ(r.pserr, 1);
  for (double v : r.resid) EXPECT_EQ(v, -99.0);
}

// The D1160 points read WKS_BK10 words 3 and 4 during the call; afterwards they are 0 and the
// not-given value again.
TEST_F(PropertySetResiduals, D1160WordsResetAfterTheCall) {
  for (const char* name : {"D1160T", "D1160WT"}) {
    SCOPED_TRACE(name);
    WKS_BK10[3] = 7;
    Block b;
    b.prop = name;
    b.pset = 1333.0;
    run(b, {0.0});
    EXPECT_EQ(WKS_BK10[3], 0);
    double w3;
    std::memcpy(&w3, &WKS_BK10[2], sizeof w3);
    EXPECT_EQ(w3, WKS_RGLOB[0]);
  }
}

// The twin's rows against central differences of the residual routine: coloured seeds (one
// variable per direction) and random seeds (every variable in every direction, whose terms add
// up); a negative amount enters through its absolute value; with TSET given the temperature
// seed gives nothing.
TEST_F(PropertySetResiduals, TwinAgainstCentralDifferences) {
  const std::size_t nv = ids.size() + 4;
  // Seeds scaled to each variable's size: temperature, pressure and amounts differ.
  const std::vector<double> scale = {1.0, 300.0, 2e5, 1.0, 1.0, 1.0, 1.0, 1.0};
  std::vector<std::vector<double>> coloured(nv, std::vector<double>(nv, 0.0)), random(3, std::vector<double>(nv));
  for (std::size_t k = 0; k < nv; ++k) coloured[k][k] = scale[k];
  unsigned state = 7;
  for (auto& dir : random)
    for (std::size_t i = 0; i < nv; ++i)
      dir[i] = scale[i] * (static_cast<double>(((state = state * 1103515245u + 12345u) >> 16) % 1000) / 500.0 - 1.0);
  Block negative;
  negative.z = {0.3, -0.3, 0.3, 0.1};
  Block given;
  given.tset = 330.0;
  for (const Block& b : {Block{}, negative, given})
    for (const auto* seeds : {&coloured, &random}) {
      const TwinReply r = twin(b, 10.0, *seeds);
      EXPECT_EQ(r.nval, 1);
      EXPECT_DOUBLE_EQ(r.resid, run(b, {10.0}).resid[2]);
      for (std::size_t k = 0; k < seeds->size(); ++k) {
        const double h = 1e-5;
        const double fd = (moved(b, 10.0, (*seeds)[k], h) - moved(b, 10.0, (*seeds)[k], -h)) / (2 * h);
        // The liquid Cv moves little with pressure: its differences carry the root solve's noise.
        EXPECT_NEAR(r.d[k], fd, 1e-4 * (1.0 + std::abs(fd))) << "direction " << k;
      }
    }
  EXPECT_EQ(twin(given, 10.0, {std::vector<double>{0, 1, 0, 0, 0, 0, 0, 0}}).d[0], 0.0);
}

// A solid leaves the composition the library sees (its amount neither enters the normalising sum
// nor moves the row); the phase indicator 3 keeps it.
TEST_F(PropertySetResiduals, SolidPackedOut) {
  ids = load({"TOLUENE", "NHEXANE", "BENZENE", "NACL(S)"});
  Block with_solid;
  with_solid.z = {0.3, 0.3, 0.3, 0.5};
  const double row = run(with_solid, {10.0}).resid[2];
  ids = {1, 2, 3};
  Block without;
  without.z = {0.3, 0.3, 0.3};
  EXPECT_DOUBLE_EQ(row, run(without, {10.0}).resid[2]);
  ids = {1, 2, 3, 4};
  std::vector<double> on_solid(8, 0.0), on_toluene(8, 0.0);
  on_solid[6] = 1.0, on_toluene[3] = 1.0;
  const TwinReply r = twin(with_solid, 10.0, {on_solid, on_toluene});
  EXPECT_EQ(r.d[0], 0.0);
  const double h = 1e-5;
  const double fd = (moved(with_solid, 10.0, on_toluene, h) - moved(with_solid, 10.0, on_toluene, -h)) / (2 * h);
  EXPECT_NEAR(r.d[1], fd, 1e-4 * std::abs(fd));
  EXPECT_NE(r.d[1], 0.0);
}

// WKS_PPRIV word 5 holds its own value after the call; above 100 directions the twin writes its
// line and stops before any evaluation.
TEST_F(PropertySetResiduals, TwinLeavesHostRecordsAndGuardsDirections) {
  WKS_PPRIV[4] = 4242;
  twin(Block{}, 1.0, std::vector<std::vector<double>>(100, std::vector<double>(8, 0.0)));
  EXPECT_EQ(WKS_PPRIV[4], 4242);
  clear(kStdout);
  EXPECT_THROW(twin(Block{}, 1.0, std::vector<std::vector<double>>(101, std::vector<double>(8, 0.0))),
               qrorb::host::RunStopped);
  EXPECT_EQ(captured(kStdout), " PARAMETER G_P_ IS GREATER THAN G_PMAX_\n");
}

// WKS_PPRIV word 5 holds 1e-6 from the moment the set's contents are known until the value call
// returns: the set's own look-ups see the host's value, the property's flags and the value call
// the small one; a block without a set has no look-ups.
TEST_F(PropertySetResiduals, TwinSetsThePrivateWordOnlyAroundTheValueCall) {
  const std::int64_t host_value = 4242;
  std::int64_t small;
  const double small_step = 1e-6;
  std::memcpy(&small, &small_step, sizeof small);
  struct Case {
    const char* set;
    std::vector<std::pair<std::string, std::int64_t>> calls;
  };
  const Case cases[] = {
      {"VAPCP",
       {{"TFU_CALUP3", host_value}, {"TFU_CALUP2", host_value}, {"TFU_CALUP1", small}, {"TFU_CALUPX", small}}},
      {"", {{"TFU_CALUP1", small}, {"TFU_CALUPX", small}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    Block b;
    b.set = c.set;
    WKS_PPRIV[4] = host_value;
    host::record_user_library_calls(true);
    twin(b, 1.0, {std::vector<double>(8, 0.0)});
    std::vector<std::pair<std::string, std::int64_t>> seen;
    for (const auto& call : host::user_library_calls()) seen.emplace_back(call.routine, call.priv_word5);
    host::record_user_library_calls(false);
    EXPECT_EQ(seen, c.calls);
    EXPECT_EQ(WKS_PPRIV[4], host_value);
  }
}

}  // namespace
}  // namespace qrorb::test
