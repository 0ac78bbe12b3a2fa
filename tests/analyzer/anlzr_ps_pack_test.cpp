// The analyzer's stream packed for its property sets: the phase split and PSCASE of each kind of
// stream, the compositions by their sources, the flows of each substream in the block of its own
// phase, and the rows the values make.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "analyzer/anlzr_ps_fixture.h"
#include "models/analyzer/anlzr_ps_entries.h"
#include "models/analyzer/anlzr_ps_pack.h"
#include "qrorb/host_streams.hpp"
#include "qrorb/user_props_packed.h"
#include "qrorb/wksmgr.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {
namespace {

using anlzr::Packing;
using Vec = std::vector<double>;
using AnalyzerPacking = PsFixture;

void expect_near(const std::vector<double>& got, const Vec& want, const char* what) {
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << what << " " << i;
}

TEST_F(AnalyzerPacking, VapourLiquidStream) {
  d.phase = 0;
  place();
  put(ANLZR_IDX_VFRACX, 0.4);
  const Packing p = pack();
  EXPECT_NEAR(p.vf, 0.4000000021, 1e-10);
  EXPECT_EQ(p.lf, 1 - p.vf);
  EXPECT_EQ(p.ol, 1.0);
  EXPECT_EQ(p.sf, 0.0);
  EXPECT_EQ(p.pscase, 2);
  EXPECT_EQ(p.n1, 3);
  expect_near(p.zc, {0.25, 0.25, 0.5}, "ZC");
  expect_near(p.yc, {0.75, 0.25, 0}, "YC");
  expect_near(p.gc, {0.25, 0.75, 0}, "GC");
  expect_near(p.hc, {0.25, 0.75, 0}, "HC");
  expect_near(p.ec, {0, 0, 0}, "EC");
}

TEST_F(AnalyzerPacking, VapourLiquidWithFreeWater) {
  d.phase = 0;
  d.iwat = 3;
  place();
  put(ANLZR_IDX_VFRACX, 0.4);
  put(ANLZR_IDX_WFRAC, 0.25);
  const Packing p = pack();
  EXPECT_NEAR(p.lf, 0.6, 1e-8);
  EXPECT_NEAR(p.vf, 0.4, 1e-8);
  EXPECT_NEAR(p.ol, 7.0 / 12.0, 1e-7);
  EXPECT_EQ(p.pscase, 12);
  expect_near(p.ec, {0, 0, 1}, "EC");
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(p.hc[i], p.ol * p.gc[i] + (1 - p.ol) * p.ec[i], 1e-15);
}

// Liquid-liquid: the second liquid from LCOMP, the first's share from VFRACX; with TOPT word 64
// set the case number changes.
TEST_F(AnalyzerPacking, LiquidLiquidStream) {
  d.phase = -2;
  place();
  put(ANLZR_IDX_VFRACX, 0.3);
  for (qr_int plus10 : {0, 1}) {
    d.topt[THERMO_OPT_SOLUBILITY_PLUS10 - 1] = plus10;
    const Packing p = pack();
    EXPECT_EQ(p.vf, 0.0);
    EXPECT_EQ(p.lf, 1.0);
    EXPECT_NEAR(p.ol, 0.3, 1e-8);
    EXPECT_EQ(p.pscase, plus10 ? 21 : 3);
    expect_near(p.gc, {0.75, 0.25, 0}, "GC");
    expect_near(p.ec, {0.25, 0.75, 0}, "EC");
  }
}

TEST_F(AnalyzerPacking, VapourLiquidWaterStream) {
  d.phase = 3;
  // Without the complementarity formulation there is no liquid-fraction variable: its value
  // counts as 0 (nothing is read before X).
  place();
  ANLZR_IDX[ANLZR_IDX_LFRAC] = 0;  // unplaced (the walk may leave an earlier instance's word)
  EXPECT_LT(pack().ol, 1e-3);

  d.gopt[GEN_OPT_COMPLEMENTARITY] = 1;
  place();
  put(ANLZR_IDX_VFRACX, 0.4);
  put(ANLZR_IDX_LFRAC, 0.05);
  put(ANLZR_IDX_WFRAC, 0.25);
  put(ANLZR_IDX_WCOMP, {0, 0, 1});
  const Packing p = pack();
  EXPECT_NEAR(p.vf, 0.4, 1e-8);
  EXPECT_NEAR(p.ol, 0.05 / 0.3, 1e-6);
  EXPECT_EQ(p.pscase, 3);
  expect_near(p.yc, {0.75, 0.25, 0}, "YC");
  expect_near(p.gc, {0.25, 0.75, 0}, "GC");
  expect_near(p.ec, {0, 0, 1}, "EC");
}

// Without smoothing a stream all vapour has no liquid to share: the first liquid's share is 1,
// not 0/0, and with no salts nothing is rescaled.
TEST_F(AnalyzerPacking, EmptyLiquidIsAllFirstLiquid) {
  d.gopt[GEN_OPT_EPS_PHASE] = real_bits(0.0);
  d.phase = 0;
  d.iwat = 3;
  place();
  put(ANLZR_IDX_VFRACX, 1.0);
  put(ANLZR_IDX_WFRAC, 0.0);
  const Packing p = pack();
  EXPECT_EQ(p.vf, 1.0);
  EXPECT_EQ(p.lf, 0.0);
  EXPECT_EQ(p.ol, 1.0);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(std::isnan(p.hc[i])) << i;

  // The same for a three-phase stream with neither liquid.
  d.phase = 3;
  d.iwat = 0;
  d.gopt[GEN_OPT_COMPLEMENTARITY] = 1;
  place();
  put(ANLZR_IDX_VFRACX, 1.0);
  put(ANLZR_IDX_LFRAC, 0.0);
  put(ANLZR_IDX_WFRAC, 0.0);
  EXPECT_EQ(pack().ol, 1.0);
}

// Salt species scale the phase fractions by the salts' share of the phase totals: amounts 2 and
// 1 against a vapour total of 7 give VF 0.7 and SF 0.3; a salt whose component is left out of
// the list (class code 2) counts nothing; without flow, or without a phase total to share,
// nothing is rescaled. The chemistry record holds the salts' positions in the stream's list and,
// in the next list, their component numbers: SC is placed by the positions. The stream lists
// its components out of the databank's order, so the two lists differ.
TEST_F(AnalyzerPacking, SaltsTakeTheirShareOfThePhases) {
  std::swap(d.ids[1], d.ids[2]);
  struct Case {
    std::vector<qr_int> codes;
    double flow, total, vf, sf;
    Vec sc;
  };
  const Case cases[] = {
      {{1, 1, 4}, 1.0, 7.0, 0.7, 0.3, {0, 2.0 / 3, 1.0 / 3}},
      {{1, 2, 4}, 1.0, 7.0, 7.0 / 8, 1.0 / 8, {0, 0, 1}},
      {{1, 1, 4}, 0.0, 7.0, 1.0, 0.0, {0, 2.0 / 3, 1.0 / 3}},
      {{1, 1, 4}, 1.0, 0.0, 1.0, 0.0, {0, 2.0 / 3, 1.0 / 3}},  // no phase total: no share
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codes[1]);
    host::Chemistry chem;
    chem.class_codes = c.codes;
    chem.salt_lists = {std::vector<qr_int>{2, 3}, std::vector<qr_int>{d.ids[1], d.ids[2]},
                       std::vector<qr_int>{0, 0}};
    // One salt reaction per salt species (a record whose counts differ is refused).
    chem.reactions_of_kind = {0, 0, 2};
    chem.reaction_lists = {std::vector<qr_int>{0, 0}, std::vector<qr_int>{2, 3}, std::vector<qr_int>{0, 0},
                           std::vector<qr_int>{0, 0}};
    chem.coefficients.assign(6, 0.0);
    chem.second_matrix.assign(6, 0.0);
    chem.reaction_reals.assign(2, 0.0);
    d.chem = 1;
    d.chemrec = host::add_chemistry(chem);
    d.phase = 1;
    place();
    put(ANLZR_IDX_SMOLE, {2.0, 1.0});
    put(ANLZR_IDX_VMOLE, c.total);
    put(ANLZR_IDX_FL_F, c.flow);
    const Packing p = pack();
    EXPECT_NEAR(p.vf, c.vf, 1e-14);
    EXPECT_NEAR(p.sf, c.sf, 1e-14);
    EXPECT_EQ(p.lf, 0.0);
    const qr_int n1 = p.n1;
    EXPECT_EQ(n1, c.codes[1] == 1 ? 2 : 1);
    // SC by the component list's positions: left-out components have none.
    Vec want(3, 0.0);
    for (std::size_t i = 0, m = 0; i < 3; ++i)
      if (c.codes[i] != 2) want[m++] = c.sc[i];
    expect_near(p.sc, want, "SC");
  }
}

// A first substream that is not "MIXED": nothing of the split or the compositions is packed,
// but each substream's flows still land in the block of the phase carrying its identifier, also
// when the handle lists its phases in the other order.
TEST_F(AnalyzerPacking, FlowsLandInTheBlockOfTheirOwnPhase) {
  d.nss = 2;
  d.nc = {2, 1, 0};
  d.ncmax = 3;  // the host's phase blocks hold one word per loaded component
  d.ids = {1, 2, 0, 3, 0, 0};
  d.ssclass = host::add_stream_class({{"CISOLID", 2}, {"NC", 3}});
  d.phase = -1;
  place();
  sdesc[1] = host::add_stream_class({{"NC", 3}, {"CISOLID", 2}});  // the handle's phases, reversed
  qr_int k = 1;
  KAV_ANLZRIDX1(&k, d.gopt.data(), &d.cunit, &d.nss, &d.ssclass, d.nc.data());
  put(ANLZR_IDX_CUR_F, 10.0);
  put(ANLZR_IDX_CUR_COMP, {0.2, 0.8});
  put(ANLZR_IDX_AN_T, 150.0);
  put(ANLZR_IDX_AN_P, 30.0);
  k = 2;
  KAV_ANLZRIDX1(&k, d.gopt.data(), &d.cunit, &d.nss, &d.ssclass, d.nc.data());
  put(ANLZR_IDX_CUR_F, 4.0);
  put(ANLZR_IDX_CUR_COMP, Vec{1.0});
  const Packing p = pack();
  EXPECT_EQ(p.n1 + p.n2, 0);
  EXPECT_EQ(p.vf, 0.0);
  EXPECT_EQ(p.lf, 0.0);
  EXPECT_EQ(p.ol, 1.0);
  EXPECT_EQ(p.sf, 1.0);
  EXPECT_EQ(p.pscase, 1);
  ASSERT_EQ(p.nph, 2);
  const std::size_t block = 12;  // NCMAX + 9
  ASSERT_EQ(p.phases.size(), 2 * block);
  Vec nc_block(block, 0.0), solid_block(block, 0.0);
  nc_block[2] = 4.0, nc_block[3] = 4.0, nc_block[4] = 150.0, nc_block[5] = 30.0;
  solid_block[0] = 2.0, solid_block[1] = 8.0, solid_block[3] = 10.0, solid_block[4] = 150.0, solid_block[5] = 30.0;
  expect_near(Vec(p.phases.begin(), p.phases.begin() + block), nc_block, "phase 1 (NC)");
  expect_near(Vec(p.phases.begin() + block, p.phases.end()), solid_block, "phase 2 (CISOLID)");
}

// An identifier outside 1..NCMAX indexes nothing; the other flows are packed.
TEST_F(AnalyzerPacking, IdentifierOutsideTheComponentRangeIsLeftOut) {
  d.phase = -1;
  d.ncmax = 3;
  d.ids = {1, 99, 3};
  place();
  qr_int k = 1;
  KAV_ANLZRIDX1(&k, d.gopt.data(), &d.cunit, &d.nss, &d.ssclass, d.nc.data());
  put(ANLZR_IDX_CUR_F, 5.0);
  put(ANLZR_IDX_CUR_COMP, {1, 1, 2});
  const Packing p = pack();
  ASSERT_EQ(p.phases.size(), 12u);

  EXPECT_EQ(p.phases[0], 5.0);
  EXPECT_EQ(p.phases[1], 0.0);
  EXPECT_EQ(p.phases[2], 10.0);
  EXPECT_EQ(p.phases[3], 5.0);
}

// Rows: the variable less the value, or the variable alone where the library could not give the
// value (a vapour property of a stream without vapour).
TEST_F(AnalyzerPacking, RowsCompareEachVariableWithItsValue) {
  d.phase = 0;
  d.add_set(2, "VAPCP", "CPMX", 1);  // vapour heat capacity
  d.add_set(1, "LIQPROPS", "RHOMX", 1);
  place();
  put(ANLZR_IDX_VCOMP, {0.0, 0.0, 0.0});
  put(ANLZR_IDX_AN_T, 100.0);
  put(ANLZR_IDX_AN_P, 30.0);
  put(ANLZR_IDX_PSBLOCK, {7.0, 8.0, 9.0});
  const qr_int npt = 3, spare = 0, no = 0;
  Vec vals(3, 0.0), f(6, -1.0), dt(3), dp(3), dz(30);
  KAV_ANLZRPSVAL("AN1", x.data(), sdesc, &d.nss, &d.ssclass, d.nc.data(), d.ids.data(), &d.ncmax, d.topt.data(),
                 d.gopt.data(), &d.cunit, &d.phase, &d.iwat, &d.chem, &d.chemrec, &d.nps, &npt, d.setlist.data(),
                 d.ssel.data(), d.nprop.data(), &spare, &no, &no, &no, vals.data(), dt.data(), dp.data(), dz.data(),
                 3);
  EXPECT_EQ(vals[0], WKS_RGLOB[0]);
  EXPECT_GT(vals[1], 500.0);  // a liquid density, kg/m3
  qr_int row = 2;
  KAV_ANLZRPSRES("AN1", x.data(), f.data(), &row, sdesc, &d.nss, &d.ssclass, d.nc.data(), d.ids.data(), &d.ncmax,
                 d.topt.data(), d.gopt.data(), &d.cunit, &d.phase, &d.iwat, &d.chem, &d.chemrec, &d.nps, &npt,
                 d.setlist.data(), d.ssel.data(), d.nprop.data(), d.dep.data(), &spare, 3);
  EXPECT_EQ(row, 5);
  EXPECT_EQ(f[1], -1.0);
  EXPECT_EQ(f[2], 7.0);
  EXPECT_EQ(f[3], 8.0 - vals[1]);
  EXPECT_EQ(f[4], 9.0 - vals[2]);
  EXPECT_EQ(f[5], -1.0);
}

}  // namespace
}  // namespace qrorb::test
