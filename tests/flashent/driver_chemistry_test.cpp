// The residual driver's chemistry steps and their twin: the chemistry work vector holds the
// equilibrium constants, the salt species' enthalpies and volumes and the slots' activity
// coefficients at their offsets, equal to direct calls of the property operations, and
// THERMO_OPT word 2 comes back unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "flashent/driver_body.h"
#include "flashent/entry.h"
#include "props/props_call.h"
#include "qrorb/electrolyte.h"
#include "qrorb/host_streams.hpp"
#include "qrorb/option_words.h"
#include "qrorb/wksmgr.h"
#include "support/central_difference.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {
namespace {

namespace fe = qrorb::flashent;
constexpr qr_int kDriverNc = 4;  // WATER, NA+, CL-, NACL(S)
constexpr double kSentinel = -123.25;

class DriverChemistry : public ThermoFixture {
 protected:
  void SetUp() override {
    ThermoFixture::SetUp();
    ids = load({"WATER", "NA+", "CL-", "NACL(S)"});
    opt[THERMO_OPT_TEMP_UNIT] = unit_number("K");
    opt[THERMO_OPT_PRES_UNIT] = unit_number("Pa");
    opt[THERMO_OPT_DIST_FIRST] = 1;
    opt[THERMO_OPT_DIST_LAST] = kDriverNc;
    opt[THERMO_OPT_LEVEL] = 1;
  }
  std::vector<qr_int> ids;
  Options opt;

  // A chemistry record of two reactions (halite's dissolution, once and twice over) with
  // `salts` salt species (0 or 1; with one, the second reaction is the salt's, keyed on it, so
  // that the block takes the record), and the option set 1 pointing at it.
  qr_int record(int salts) {
    qrorb::host::Chemistry c;
    c.reactions_of_kind = {2, 0, 0};
    c.class_codes = {1, -1, -1, 3};
    for (auto& l : c.salt_lists) l.assign(static_cast<std::size_t>(salts), 0);
    for (auto& l : c.reaction_lists) l = {0, 0};
    if (salts > 0) {
      c.reactions_of_kind = {1, 0, 1};
      c.salt_lists = {std::vector<std::int64_t>{4}, std::vector<std::int64_t>{ids[3]}, std::vector<std::int64_t>{0}};
      c.reaction_lists[1] = {0, 4};
    }
    c.coefficients.assign(2 * kDriverNc, 0.0);
    // NACL(S) -> NA+ + CL-, then the same reaction written twice over.
    c.second_matrix = {0, 1, 1, -1, 0, 2, 2, -2};
    c.reaction_reals = {0.0, 0.0};
    const qr_int b = qrorb::host::add_chemistry(c);
    const qr_int one = 1, desc[6] = {1, 0, b, 0, 1, 0};
    ORB_SET_VIREXN(&one, desc);
    return b;
  }

  // ln K of the record's reactions at T straight from the property system.
  std::vector<double> constants(qr_int b, double t) {
    const qr_int nc = kDriverNc;
    KAV_INQ_CHEMISTRY(&b, &nc);
    const qr_int nr = 2, zero = 0;
    std::vector<double> km(2), k(2), dk(2);
    const double p = 1e5;
    TFION_KRXN2(&t, &nr, &zero, &zero, &WKS_PLEX[CHEMISTRY_IDX[15] - 1].r, nullptr, nullptr, &nc, ids.data(), &zero,
                nullptr, nullptr, km.data(), nullptr, &zero, &zero, TFRUN_KBASE, nullptr, k.data(), &p, dk.data(),
                nullptr, &zero);
    return {km[0], km[1], k[0], k[1], dk[0], dk[1]};
  }
  // The salt's molar enthalpy and volume at level 2, straight from the property call.
  std::pair<double, double> salt(double t, double p) {
    Options o = opt;
    o[THERMO_OPT_LEVEL] = 2;
    const std::vector<double> one = {1.0};
    Results r = thermo(o, -4, {ids[3]}, one, one, t, p);
    return {r.res1[2], r.res1[1]};
  }
};

// Through the entry point with the chemistry flag on, for a phase code without an electrolyte
// case: the constants and salt properties at their offsets (2 NC + ...), THERMO_OPT unchanged,
// and no salt call without salt species.
TEST_F(DriverChemistry, WorkVectorThroughTheDriver) {
  for (int salts : {1, 0}) {
    SCOPED_TRACE(salts);
    const qr_int b = record(salts);
    const double t = 330.0, p = 2.0e5;
    std::vector<double> x = {1.0, t, p, 0.0, 0.0, 0.25, 0.25, 0.25, 0.25};
    std::vector<double> f(16, kSentinel), chem(2 * kDriverNc + 6 + 2, kSentinel), rec_w(20, kSentinel);
    std::vector<double> rec_v(20, 0.0), rec_l(20, 0.0), phi(3 * kDriverNc, 0.0), kval(kDriverNc, 0.0), dslot(8, 0.0);
    const auto before = opt.w;
    qr_int pos = 9, row = 0, zero = 0, one = 1, nss = 1, nc = kDriverNc, ld = kDriverNc, rec = b;
    // Phase code 2 has no electrolyte case: the chemistry steps run, and no slot is laid out.
    const qr_int phase = 2;
    const qr_int feed[6] = {1, 2, 3, 4, 5, 6}, none[13] = {};
    const qr_logical yes = -1;
    const double factor = 1.0;
    std::vector<qr_int> gen(60, 0);
    fe::KAV_FLASHENT_RES(&pos, &row, &zero, &zero, &nss, &zero, &nc, ids.data(), &ld, &zero, opt.data(), gen.data(),
                         &phase, &zero, &one, &rec, &yes, &yes, &zero, &zero, &zero, &factor, &factor, &zero, &zero,
                         &zero, &zero, &zero, &zero, x.data(), f.data(), &feed[0], &feed[1], &feed[2], &feed[3],
                         &feed[4], &feed[5], &none[0], &none[1], &none[2], &none[3], &none[4], &none[5], &none[6],
                         &none[7], &none[8], &none[9], &none[10], &none[11], &none[12], rec_v.data(), rec_l.data(),
                         rec_w.data(), phi.data(), phi.data() + kDriverNc, phi.data() + 2 * kDriverNc, kval.data(),
                         dslot.data(), chem.data());
    EXPECT_EQ(opt.w, before);
    const auto k = constants(b, t);
    for (int j = 0; j < 6; ++j)
      EXPECT_EQ(chem[static_cast<std::size_t>(2 * kDriverNc + j)], k[static_cast<std::size_t>(j)]);
    EXPECT_EQ(chem[0], kSentinel);  // no slot, no activity coefficients
    if (salts > 0) {
      const auto [h, v] = salt(t, p);
      EXPECT_EQ(chem[2 * kDriverNc + 6], h);
      EXPECT_EQ(chem[2 * kDriverNc + 7], v);
      // The salt's own solid terms, straight from the property call on phase "S" (J/kmol and
      // m3/kmol; the block reports BTU/LBMOL and FT3/LBMOL, converted within the unit table's digits).
      const auto direct = calprp({ids[3]}, t, p, {{1.0}}, {"S"}, {"HMX", "VMX"});
      EXPECT_EQ(direct.ierr, 0);
      EXPECT_NE(h, 0.0);
      EXPECT_NE(v, 0.0);
      EXPECT_NEAR(h * 2326.0, direct.value(0, 0), 1e-6 * std::fabs(direct.value(0, 0)));
      EXPECT_NEAR(v * (0.028316846592 / 0.45359237), direct.value(0, 1), 1e-6 * direct.value(0, 1));
    } else {
      EXPECT_EQ(rec_w[1], kSentinel);  // no salt call
      EXPECT_EQ(chem[2 * kDriverNc + 6], kSentinel);
    }
  }
}

// The chemistry steps and slot properties of the template body, base and twin, for the phase
// codes whose slots get activity coefficients.
struct SlotRun {
  fe::DriverCall k{};
  std::vector<double> x, rec[3], phi[3], kval, dslot, chem;
  static constexpr qr_int kLdg = 8;
  std::vector<double> gx, grec[3], gphi[3], gk, gchem;
};

TEST_F(DriverChemistry, ActivityCoefficientsAtTheirOffsets) {
  struct Row {
    qr_int phase;
    bool first_slice;  // V (code -2) or W (code 3) coefficients at offset 0
    int first_slot;
  };
  const Row rows[] = {{0, false, fe::kV}, {-2, true, fe::kV}, {3, true, fe::kW}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.phase);
    const qr_int b = record(1);
    std::vector<qr_int> gen(60, 0);
    gen[GEN_OPT_CLIPPED] = 1;  // clipped fractions: the slots are laid out
    SlotRun s;
    const qr_int ncomp[1] = {kDriverNc};
    s.k.c = fe::configure(1, ncomp, r.phase, 0, 0, gen.data(), 0, 0, nullptr, -1);
    s.k.c.chem = 1;
    s.k.ids = ids.data();
    s.k.ld = kDriverNc;
    s.k.thermo_opt = opt.data();
    s.k.gen_opt = gen.data();
    for (int i = 0; i < 6; ++i) s.k.feed[i] = i + 1;
    static qr_int ierr = 0;
    s.k.ierr = &ierr;
    s.k.chem_rec = b;
    const qr_int last = fe::place(s.k.c, 6);
    s.x.assign(static_cast<std::size_t>(last + kDriverNc + 1), 0.5);  // room past the last slot
    s.x[1] = 330.0;
    s.x[2] = 2.0e5;
    const qr_int* w = FLASHENT_IDX;
    const std::vector<double> comp = {0.88, 0.05, 0.05, 0.02};
    for (qr_int at : {w[18], w[29], w[51]})
      if (at > 0)
        for (qr_int m = 0; m < kDriverNc; ++m)
          s.x[static_cast<std::size_t>(at - 1 + m)] = comp[static_cast<std::size_t>(m)] + 0.01 * m * (at == w[29]);
    for (int j = 0; j < 3; ++j) {
      s.rec[j].assign(20, 0.0);
      s.phi[j].assign(kDriverNc, 0.0);
    }
    s.kval.assign(kDriverNc, 0.0);
    s.dslot.assign(8, 0.0);
    s.chem.assign(2 * kDriverNc + 8, kSentinel);
    fe::DriverPlain io{};
    io.x = s.x.data();
    io.a = fe::PlainArrays{{s.rec[0].data(), s.rec[1].data(), s.rec[2].data()},
                           {s.phi[0].data(), s.phi[1].data(), s.phi[2].data()},
                           s.kval.data(),
                           s.dslot.data(),
                           s.chem.data()};
    io.thermo_opt = opt.data();
    io.ierr = &ierr;
    const fe::Chemistry ch = fe::prepare_chemistry(io, s.k);
    fe::slot_properties(io, s.k, &ch);
    EXPECT_EQ(ch.nc, kDriverNc);

    // Direct activity terms of a slot's composition.
    const qr_int desc[6] = {1, 0, b, 0, 1, 0};
    auto direct = [&](qr_int at, const std::vector<double>& x) {
      std::vector<double> out(kDriverNc, 0.0);
      const qr_int nc = kDriverNc, classes[4] = {1, -1, -1, 3};
      qr_int e = 0;
      KAV_ZGAMMA(&nc, ids.data(), classes, opt.data(), desc, &x[static_cast<std::size_t>(at - 1)], &x[1], &x[2],
                 nullptr, nullptr, nullptr, nullptr, out.data(), &e);
      return out;
    };
    const qr_int first_at = r.first_slot == fe::kV ? w[18] : w[51];
    const auto l_terms = direct(w[29], s.x);
    for (qr_int i = 0; i < kDriverNc; ++i) {
      EXPECT_EQ(s.chem[static_cast<std::size_t>(kDriverNc + i)], l_terms[static_cast<std::size_t>(i)]);
      if (r.first_slice)
        EXPECT_EQ(s.chem[static_cast<std::size_t>(i)], direct(first_at, s.x)[static_cast<std::size_t>(i)]);
      else
        EXPECT_EQ(s.chem[static_cast<std::size_t>(i)], kSentinel);
    }
    EXPECT_NE(l_terms[1], 0.0);

    // The twin: seeds T (1), P (2) and the L slot's composition (3..6); values equal the
    // base's bit for bit, the work vector's gradients match central differences.
    const qr_int g_p = 6, ldg = SlotRun::kLdg;
    s.gx.assign(s.x.size() * ldg, 0.0);
    auto seed = [&](qr_int pos, qr_int d) { s.gx[static_cast<std::size_t>((pos - 1) * ldg + d - 1)] = 1.0; };
    seed(2, 1);
    seed(3, 2);
    for (qr_int m = 0; m < kDriverNc; ++m) seed(w[29] + m, 3 + m);
    for (int j = 0; j < 3; ++j) {
      s.grec[j].assign(20 * ldg, 0.0);
      s.gphi[j].assign(kDriverNc * ldg, 0.0);
    }
    s.gk.assign(kDriverNc * ldg, 0.0);
    s.gchem.assign(s.chem.size() * ldg, kSentinel);
    std::vector<double> tchem(s.chem.size(), kSentinel), trec[3] = {s.rec[0], s.rec[1], s.rec[2]};
    std::vector<double> tphi[3] = {s.phi[0], s.phi[1], s.phi[2]}, tk = s.kval;
    twin::run(g_p, [&] {
      fe::DriverTwin tw{};
      tw.x = fe::Active{s.x.data(), s.gx.data(), ldg};
      tw.a = fe::TwinArrays{{fe::ActiveOut{trec[0].data(), s.grec[0].data(), ldg},
                             fe::ActiveOut{trec[1].data(), s.grec[1].data(), ldg},
                             fe::ActiveOut{trec[2].data(), s.grec[2].data(), ldg}},
                            {fe::ActiveOut{tphi[0].data(), s.gphi[0].data(), ldg},
                             fe::ActiveOut{tphi[1].data(), s.gphi[1].data(), ldg},
                             fe::ActiveOut{tphi[2].data(), s.gphi[2].data(), ldg}},
                            fe::ActiveOut{tk.data(), s.gk.data(), ldg},
                            s.dslot.data(),
                            fe::ActiveOut{tchem.data(), s.gchem.data(), ldg}};
      tw.thermo_opt = opt.data();
      tw.ierr = &ierr;
      const fe::Chemistry tch = fe::prepare_chemistry(tw, s.k);
      fe::slot_properties(tw, s.k, &tch);
    });
    EXPECT_EQ(tchem, s.chem);
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(trec[j], s.rec[j]);
      EXPECT_EQ(tphi[j], s.phi[j]);
    }
    // Central differences of the work vector along each seed.
    auto work_at = [&](qr_int pos, double u) {
      auto x = s.x;
      x[static_cast<std::size_t>(pos - 1)] += u;
      std::vector<double> c(s.chem.size(), kSentinel), rv[3] = {s.rec[0], s.rec[1], s.rec[2]};
      std::vector<double> ph[3] = {s.phi[0], s.phi[1], s.phi[2]}, kk = s.kval;
      fe::DriverPlain p{};
      p.x = x.data();
      p.a = fe::PlainArrays{{rv[0].data(), rv[1].data(), rv[2].data()},
                            {ph[0].data(), ph[1].data(), ph[2].data()},
                            kk.data(),
                            s.dslot.data(),
                            c.data()};
      p.thermo_opt = opt.data();
      p.ierr = &ierr;
      const fe::Chemistry pc = fe::prepare_chemistry(p, s.k);
      fe::slot_properties(p, s.k, &pc);
      return c;
    };
    struct Seed {
      qr_int pos, dir;
      double h;
    };
    std::vector<Seed> seeds = {{2, 1, 1e-3}, {3, 2, 1.0}};
    for (qr_int m = 0; m < kDriverNc; ++m) seeds.push_back({w[29] + m, 3 + m, 1e-6});
    for (const Seed& sd : seeds) {
      const auto ref = directional_differences([&](double u) { return work_at(sd.pos, u); }, sd.h);
      for (std::size_t i = 0; i < s.chem.size(); ++i) {
        if (s.chem[i] == kSentinel) continue;
        const double got = s.gchem[i * ldg + static_cast<std::size_t>(sd.dir - 1)];
        // The first and third results of the reactions are not differentiated: their gradients
        // stay as passed.
        const bool first = i >= 2 * kDriverNc && i < 2 * kDriverNc + 2,
                   third = i >= 2 * kDriverNc + 4 && i < 2 * kDriverNc + 6;
        if (first || third) {
          EXPECT_EQ(got, kSentinel) << "entry " << i;
          continue;
        }
        EXPECT_NEAR(got, ref[i], 5e-5 * std::fabs(ref[i]) + 1e-6) << "entry " << i << " direction " << sd.dir;
      }
    }
    for (std::size_t i = 0; i < s.chem.size(); ++i)
      for (qr_int d = g_p + 1; d <= ldg; ++d)
        EXPECT_EQ(s.gchem[i * ldg + static_cast<std::size_t>(d - 1)], kSentinel);
  }
}

}  // namespace
}  // namespace qrorb::test
