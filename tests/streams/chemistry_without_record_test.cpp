// The mixer and the stream specification called as a host calls them with the chemistry flag set
// and no chemistry record (position 0): the flash block refuses the record, and the call (and its
// twin) counts that one error with its one box and writes nothing past its equations.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/stream_tables.h"
#include "kit/thermo_defaults.h"
#include "models/streams/stream_twins.h"
#include "qrorb/mixer.h"
#include "qrorb/option_words.h"
#include "qrorb/strm.h"
#include "qrorb/thermo.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

constexpr double kNotWritten = -7.5e55;
constexpr qr_int kHostLdc = 20, kHostLchem = 64;

class ChemistryWithoutRecord : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    start_harness_host({"BENZENE", "TOLUENE", "PROPANE"});
  }
  // ERROR banners on the message unit since it was last cleared.
  std::size_t boxes() const {
    const std::string all = messages();
    std::size_t n = 0;
    for (std::size_t at = all.find(" ERROR "); at != std::string::npos; at = all.find(" ERROR ", at + 1)) ++n;
    return n;
  }
};

// What both models' calls share: the flashed outlet's option records, the chemistry flag without
// a record, the property work space, and X and F with room past the equations.
struct HostCall {
  qr_int nss = 1, ssrec = 0, ldc = kHostLdc, phase = 0, nfw = 0, chem = 1, chem_rec = 0;
  std::vector<qr_int> topt = kit::default_thermo_options(1, 3);
  std::vector<qr_int> gen = std::vector<qr_int>(64, 0);
  std::vector<double> rec[3], phi[3], kval, dslot, chemwork;
  std::vector<double> grec[3], gphi[3], gkval, gchem;
  qr_int ld = 2;  // directions of the twin's call
  qr_int nvar = 0, neq = 0, nnz = 0;
  std::vector<double> x, f, gx, gf;
  qr_logical no = 0;
  qr_int msg = kMessageUnit, ierr = 0;
  std::string model = "M1";

  HostCall() {
    topt[THERMO_OPT_LEVEL - 1] = 4;
    for (int k = 0; k < 3; ++k) {
      rec[k].assign(KAV_THERMO_RES_WORDS, 0.0);
      phi[k].assign(kHostLdc, 0.0);
      grec[k].assign(static_cast<std::size_t>(KAV_THERMO_RES_WORDS * ld), 0.0);
      gphi[k].assign(static_cast<std::size_t>(kHostLdc * ld), 0.0);
    }
    kval.assign(kHostLdc, 0.0);
    gkval.assign(static_cast<std::size_t>(kHostLdc * ld), 0.0);
    dslot.assign(64, 0.0);
    chemwork.assign(kHostLchem, 0.0);
    gchem.assign(static_cast<std::size_t>(kHostLchem * ld), 0.0);
  }
  // A state (temperatures and pressures where the properties read them are as fine as any other
  // value here: no property is evaluated for the flashed outlet) and F and its derivatives unwritten.
  void state() {
    x.assign(static_cast<std::size_t>(nvar), 0.0);
    for (std::size_t i = 0; i < x.size(); ++i)
      x[i] = 0.2 + 0.6 * std::fmod(0.618034 * static_cast<double>(i + 1), 1.0);
    f.assign(static_cast<std::size_t>(neq) + 16, kNotWritten);
    gx.assign(static_cast<std::size_t>(nvar * ld), 0.0);
    for (qr_int j = 0; j < ld && j < nvar; ++j) gx[static_cast<std::size_t>(j * ld + j)] = 1.0;
    gf.assign(f.size() * static_cast<std::size_t>(ld), kNotWritten);
    ierr = 0;
  }
  void expect_nothing_past_the_equations() const {
    for (std::size_t i = static_cast<std::size_t>(neq); i < f.size(); ++i)
      EXPECT_EQ(f[i], kNotWritten) << "row " << i + 1;
    for (std::size_t i = static_cast<std::size_t>(neq * ld); i < gf.size(); ++i) EXPECT_EQ(gf[i], kNotWritten);
  }
};

TEST_F(ChemistryWithoutRecord, MixerCountsTheRefusalAndWritesNothingPastItsRows) {
  HostCall h;
  const qr_int nin = 1, maxin = 2, volunit = 0, compact = 0, outopt = 0, hbal = -1;
  const double massfac = 1.0, volfac = 1.0, dutyfac = 1e-6;
  kit::StreamTables t(1, kHostLdc, maxin + 1);
  t.set(1, 1, {1, 2, 3});
  t.set(1, maxin + 1, {1, 2, 3});
  clear(kMessageUnit);
  KAV_MIXERNMZ(h.gen.data(), h.topt.data(), &h.phase, &h.nfw, &h.chem, &h.chem_rec, &h.nss, &h.ssrec, &nin, &maxin,
               t.ncomp.data(), t.ids.data(), &h.ldc, &volunit, &compact, &outopt, &h.nvar, &h.neq, &h.nnz);
  EXPECT_EQ(boxes(), 1u) << messages();
  ASSERT_GT(h.neq, 0);
  h.state();
  clear(kMessageUnit);
  KAV_MIXERRES(h.model.data(), h.x.data(), h.f.data(), &h.nss, &h.ssrec, &nin, &maxin, t.ncomp.data(), t.ids.data(),
               &h.ldc, h.topt.data(), &h.phase, &h.nfw, &h.chem, &h.chem_rec, &outopt, &h.no, &h.no, &hbal, &volunit,
               &massfac, &volfac, &dutyfac, h.gen.data(), &compact, h.rec[0].data(), h.rec[1].data(), h.rec[2].data(),
               h.phi[0].data(), h.phi[1].data(), h.phi[2].data(), h.kval.data(), h.dslot.data(), h.chemwork.data(),
               nullptr, &h.msg, &h.ierr, static_cast<qr_len>(h.model.size()));
  EXPECT_EQ(h.ierr, 1);
  EXPECT_EQ(boxes(), 1u) << messages();
  h.expect_nothing_past_the_equations();
  h.state();
  clear(kMessageUnit);
  G_KAV_MIXERRES(&h.ld, h.model.data(), h.x.data(), h.gx.data(), &h.ld, h.f.data(), h.gf.data(), &h.ld, &h.nss,
                 &h.ssrec, &nin, &maxin, t.ncomp.data(), t.ids.data(), &h.ldc, h.topt.data(), &h.phase, &h.nfw,
                 &h.chem, &h.chem_rec, &outopt, &h.no, &h.no, &hbal, &volunit, &massfac, &volfac, &dutyfac,
                 h.gen.data(), &compact, h.rec[0].data(), h.grec[0].data(), &h.ld, h.rec[1].data(), h.grec[1].data(),
                 &h.ld, h.rec[2].data(), h.grec[2].data(), &h.ld, h.phi[0].data(), h.gphi[0].data(), &h.ld,
                 h.phi[1].data(), h.gphi[1].data(), &h.ld, h.phi[2].data(), h.gphi[2].data(), &h.ld, h.kval.data(),
                 h.gkval.data(), &h.ld, h.dslot.data(), h.chemwork.data(), h.gchem.data(), &h.ld, nullptr, &h.msg,
                 &h.ierr, static_cast<qr_len>(h.model.size()));
  EXPECT_EQ(h.ierr, 1);
  EXPECT_EQ(boxes(), 1u) << messages();
  h.expect_nothing_past_the_equations();
}

TEST_F(ChemistryWithoutRecord, StreamCountsTheRefusalAndWritesNothingPastItsRows) {
  HostCall h;
  const qr_int passthru = 0, normalize = 0, compact = 0;
  const std::vector<qr_int> compunit(2, 1);
  const double massfac = 1.0, volfac = 1.0, compfac = 1.0;
  const std::vector<double> cmw(kHostLdc, 80.0), csg(kHostLdc, 0.8), clmv(kHostLdc, 1.5);
  kit::StreamTables t(1, kHostLdc, 1);
  t.set(1, 1, {1, 2, 3});
  clear(kMessageUnit);
  KAV_STRMNMZ(&h.nss, &h.ssrec, t.ncomp.data(), t.ids.data(), h.topt.data(), &h.phase, &h.nfw, &h.chem, &h.chem_rec,
              h.gen.data(), &passthru, &normalize, &compact, compunit.data(), &h.nvar, &h.neq, &h.nnz);
  EXPECT_EQ(boxes(), 1u) << messages();
  ASSERT_GT(h.neq, 0);
  h.state();
  clear(kMessageUnit);
  KAV_STRMRES(h.model.data(), h.x.data(), h.f.data(), &h.nss, &h.ssrec, t.ncomp.data(), t.ids.data(), &h.ldc,
              cmw.data(), csg.data(), clmv.data(), h.topt.data(), &h.phase, &h.nfw, &h.chem, &h.chem_rec,
              h.gen.data(), &passthru, &normalize, compunit.data(), &massfac, &volfac, &compfac, &h.no, &h.no,
              h.rec[0].data(), h.rec[1].data(), h.rec[2].data(), h.phi[0].data(), h.phi[1].data(), h.phi[2].data(),
              h.kval.data(), h.dslot.data(), h.chemwork.data(), nullptr, &h.msg, &h.ierr,
              static_cast<qr_len>(h.model.size()));
  EXPECT_EQ(h.ierr, 1);
  EXPECT_EQ(boxes(), 1u) << messages();
  h.expect_nothing_past_the_equations();
  h.state();
  clear(kMessageUnit);
  G_KAV_STRMRES(&h.ld, h.model.data(), h.x.data(), h.gx.data(), &h.ld, h.f.data(), h.gf.data(), &h.ld, &h.nss,
                &h.ssrec, t.ncomp.data(), t.ids.data(), &h.ldc, cmw.data(), csg.data(), clmv.data(), h.topt.data(),
                &h.phase, &h.nfw, &h.chem, &h.chem_rec, h.gen.data(), &passthru, &normalize, compunit.data(),
                &massfac, &volfac, &compfac, &h.no, &h.no, h.rec[0].data(), h.grec[0].data(), &h.ld, h.rec[1].data(),
                h.grec[1].data(), &h.ld, h.rec[2].data(), h.grec[2].data(), &h.ld, h.phi[0].data(), h.gphi[0].data(),
                &h.ld, h.phi[1].data(), h.gphi[1].data(), &h.ld, h.phi[2].data(), h.gphi[2].data(), &h.ld,
                h.kval.data(), h.gkval.data(), &h.ld, h.dslot.data(), h.chemwork.data(), h.gchem.data(), &h.ld,
                nullptr, &h.msg, &h.ierr, static_cast<qr_len>(h.model.size()));
  EXPECT_EQ(h.ierr, 1);
  EXPECT_EQ(boxes(), 1u) << messages();
  h.expect_nothing_past_the_equations();
}

}  // namespace
}  // namespace qrorb::test
