// One instance of the whole flash-with-entrainment block in a small host: the host's flashed
// stream (with further substreams and a solid block), the block's sizes, positions, residuals
// and twin, at a state where every property call is well inside its range.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "flashent/block.h"
#include "flashent/entry.h"
#include "flashent/outlet_terms.h"
#include "qrorb/flashent.h"
#include "qrorb/option_words.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {

namespace fe = qrorb::flashent;

// Turns a small description of a flash block into a runnable instance: component lists, host
// positions, work arrays and a state to evaluate. BlockRun copies a BlockSpec, lays the host
// stream out from position 1 and puts the block directly behind it. sizes() needs only the
// constructor, but residuals() and twin() read x, which generic_state() fills after calling
// place(). The placed positions live in the shared FLASHENT_IDX record, not in the run, so after
// another run's place() they describe that other run.
struct BlockSpec {
  // Field order matters: the case table in block_test.cpp initialises specs by position, from
  // phase through v_row.
  qr_int phase = 0, nfw = 0;
  std::vector<qr_int> counts = {3};  // component counts per substream
  qr_int mass = 0, volume = 0;
  qr_int modes[6] = {0, 0, 0, 0, 0, 0};
  qr_int nsol = 0;
  qr_int clipped = 0, slack = 0;
  // Host rows for the block's two host equations; 0 means there is no such row. The defaults lie
  // at or below BlockRun::row0, so the block's own rows, which start at row0 + 1, do not overlap
  // them.
  qr_int h_row = 1, v_row = 2;
  std::string name() const {
    std::string s = "code " + std::to_string(phase) + " fw " + std::to_string(nfw) + " c (";
    for (qr_int c : counts) s += std::to_string(c) + " ";
    s += ") flows " + std::to_string(mass) + "/" + std::to_string(volume) + " modes";
    for (qr_int m : modes) s += " " + std::to_string(m);
    return s + " solid " + std::to_string(nsol) + (clipped ? " clipped" : "") + (slack ? " slack" : "");
  }
};

// The five loaded components must cover the ids BlockRun generates, whose substream formula wraps
// modulo 5.
class BlockFixture : public ThermoFixture {
 protected:
  void SetUp() override {
    ThermoFixture::SetUp();
    load({"BENZENE", "TOLUENE", "WATER", "EBENZENE", "PROPANE"});
  }
};

struct BlockRun {
  BlockSpec s;
  Options opt;
  std::vector<qr_int> gen = std::vector<qr_int>(60, 0);
  qr_int ld = 5;
  std::vector<qr_int> ids;  // ld x (n + 1)
  qr_int f = 0;             // flow count
  // Host positions.
  qr_int feed[6] = {}, sol[5] = {}, tru[8] = {};
  qr_int p0 = 0, p1 = 0;  // running position before and after the block
  std::vector<double> x, res;
  std::vector<double> rec[3], phi[3], kval, dslot, chem;
  // row is the counter the drivers advance; residuals() and twin() reset it to row0, so repeated
  // calls write the same rows.
  qr_int row0 = 2, row = 2;
  qr_int chem_flag = 0, chem_pos = 0;  // the chemistry flag and the chemistry record's position
  qr_int water_flag = 0;               // the liquid-case water flag the driver hands on
  qr_logical flash2 = -1;              // the host's second flash switch (the lookahead)

  explicit BlockRun(const BlockSpec& spec) : s(spec) {
    const qr_int n = nss();
    for (qr_int c : s.counts) ld = std::max(ld, c);
    // One column of ld ids per substream and a last one for the solid. ld is at least 5 and grows
    // with the substream counts but not with nsol, so nsol must not exceed ld.
    ids.assign(static_cast<std::size_t>(ld * (n + 1)), 0);
    // Substream 1: components 1..c(1); further substreams and the solid from component 1 on.
    for (qr_int l = 1; l <= n; ++l)
      for (qr_int m = 1; m <= s.counts[l - 1]; ++m) ids[(l - 1) * ld + m - 1] = l == 1 ? m : ((m + l) % 5) + 1;
    for (qr_int j = 1; j <= s.nsol; ++j) ids[n * ld + j - 1] = j;
    gen[GEN_OPT_CLIPPED] = s.clipped;
    gen[GEN_OPT_COMPLEMENTARITY] = s.slack;
    opt.set(THERMO_OPT_DIST_FIRST, 1);
    opt.set(THERMO_OPT_DIST_LAST, s.counts[0]);
    // Volume counts only alongside mass: mass 2 with volume 1 gives f = 2, while mass 0 with
    // volume 1 gives f = 0.
    f = s.mass > 0 ? (s.volume > 0 ? 2 : 1) : 0;
    // The host's flashed stream: a stream block per substream, then the solid block.
    qr_int p = 0;
    // The f flows take the first positions, so with f = 2 the feed words are 3 to 8; feed[1] is
    // the temperature and the pressure follows it.
    feed[0] = f + 1;
    for (int i = 1; i < 6; ++i) feed[i] = feed[0] + i;
    // An empty substream takes no positions. Counts {3, 0, 2} with f = 2 give 10 + 0 + 9 = 19.
    for (qr_int l = 1; l <= n; ++l) p += s.counts[l - 1] > 0 ? s.counts[l - 1] + 5 + f : 0;
    if (s.nsol > 0) {
      sol[0] = p + 1;
      sol[1] = p + 2;
      sol[2] = p + 3;
      sol[3] = p + 4;
      sol[4] = p + 5;
      p += 5 + s.nsol;
    }
    // The eight positions share one valid host position, so the drivers are never handed a zero
    // here.
    for (qr_int& t : tru) t = feed[0];
    p0 = p;
    for (int k = 0; k < 3; ++k) {
      rec[k].assign(20, 0.0);
      phi[k].assign(static_cast<std::size_t>(ld), 0.0);
    }
    kval.assign(static_cast<std::size_t>(ld), 0.0);
    dslot.assign(64, 0.0);
    chem.assign(64, 0.0);
  }
  qr_int nss() const { return static_cast<qr_int>(s.counts.size()); }

  fe::Totals sizes() {
    fe::Totals t;
    const qr_int n = nss(), zero = 0, one = 1;
    KAV_FLASHENT_NMZ(&n, &zero, s.counts.data(), ids.data(), &s.nsol, opt.data(), gen.data(), &s.phase, &s.nfw,
                     &chem_flag, &chem_pos, &s.mass, &s.volume, &zero, &s.modes[0], &s.modes[1], &s.modes[2],
                     &s.modes[3], &s.modes[4], &s.modes[5], &one, &one, &t.vars, &t.eqs, &t.nnz);
    return t;
  }
  void place() {
    // Works on a copy, so p0 survives and place() can be repeated; p1 - p0 is the number of
    // variables placed.
    qr_int p = p0;
    const qr_int n = nss(), zero = 0;
    KAV_FLASHENT_IDX(&p, &n, &zero, s.counts.data(), &s.phase, &s.nfw, &chem_flag, &chem_pos, gen.data(), &s.mass,
                     &s.volume, &s.modes[0], &s.modes[1], &s.modes[2], &s.modes[3], &s.modes[4], &s.modes[5]);
    p1 = p;
  }
  fe::Config config() const {
    return fe::configure(nss(), s.counts.data(), s.phase, s.nfw, chem_flag, gen.data(), s.mass, s.volume, s.modes, -1,
                         chem_pos);
  }

  // A state where the property calls are well defined: temperatures near 150 F, pressures near
  // 60 psia, flows and fractions between 0.2 and 0.8.
  void generic_state() {
    // Must come first: p1 sets the length of x, and the slot and outlet positions used below come
    // from FLASHENT_IDX.
    place();
    x.assign(static_cast<std::size_t>(p1 + 2), 0.0);
    // Multiples of the golden ratio's fraction scatter the values without a random generator, so a
    // run is repeatable: x[0] is about 0.571 and x[1] about 0.342.
    for (std::size_t i = 0; i < x.size(); ++i)
      x[i] = 0.2 + 0.6 * std::fmod(0.6180339887 * static_cast<double>(i + 1), 1.0);
    const fe::Config c = config();
    // t is a one-based position with the pressure right after the temperature. Substream 2 gets
    // 170 and 70 wherever it appears, in feed, slot or outlet; the solid, with k = 0, gets 150 and
    // 60.
    auto state = [&](qr_int t, qr_int k) {
      x[static_cast<std::size_t>(t - 1)] = 150.0 + 10.0 * static_cast<double>(k);
      x[static_cast<std::size_t>(t)] = 60.0 + 5.0 * static_cast<double>(k);
    };
    // Empty substreams are skipped because they own no positions; writing a state for one would
    // overwrite a neighbour's variables.
    for (qr_int l = 1; l <= nss(); ++l)
      if (fe::count_of(c, l) > 0) state(feed[1] + fe::offset_of(c, l), l);
    if (s.nsol > 0) state(sol[0] + 2, 0);
    if (!fe::has_slots(c)) return;
    for (int slot : {FLASHENT_IDX_VSLOT, FLASHENT_IDX_LSLOT, FLASHENT_IDX_WSLOT})
      for (qr_int l = 1; l <= nss(); ++l)
        if (fe::count_of(c, l) > 0 && (l == 1 || fe::slot_present(c, slot)))
          state(fe::slot_position(c, slot, FLASHENT_IDX_TEMP, l), l);
    const std::pair<int, fe::Outlet> outs[] = {{fe::kOutV, fe::Outlet::vapour},
                                               {fe::kOutL, fe::Outlet::liquid},
                                               {fe::kOutW, fe::Outlet::water}};
    for (auto [out, kind] : outs)
      for (qr_int l = 1; l <= nss(); ++l)
        if (fe::outlet_present(c, kind) && fe::count_of(c, l) > 0)
          state(FLASHENT_IDX[out + 3] + (out == fe::kOutW ? fe::water_offset(c, l) : fe::offset_of(c, l)), l);
  }

  // The residual driver on x; returns the rows written after the counter.
  qr_int residuals(qr_int expected_rows) {
    // The improbable fill value shows which rows were not written. Eight spare rows follow the
    // expected ones, so a few surplus rows stay inside the array and can be detected.
    res.assign(static_cast<std::size_t>(row0 + expected_rows + 8), -7.5e55);
    row = row0;
    qr_int p = p0;
    const qr_int n = nss(), zero = 0;
    const qr_logical yes = -1;
    const double one = 1.0;
    fe::KAV_FLASHENT_RES(&p, &row, &s.h_row, &s.v_row, &n, &zero, s.counts.data(), ids.data(), &ld, &s.nsol,
                         opt.data(), gen.data(), &s.phase, &s.nfw, &chem_flag, &chem_pos, &yes, &flash2, &water_flag,
                         &s.mass, &s.volume, &one, &one, &s.modes[0], &s.modes[1], &s.modes[2], &s.modes[3],
                         &s.modes[4], &s.modes[5], x.data(), res.data(), &feed[0], &feed[1], &feed[2], &feed[3],
                         &feed[4], &feed[5], &sol[0], &sol[1], &sol[2], &sol[3], &sol[4], &tru[0], &tru[1], &tru[2],
                         &tru[3], &tru[4], &tru[5], &tru[6], &tru[7], rec[0].data(), rec[1].data(), rec[2].data(),
                         phi[0].data(), phi[1].data(), phi[2].data(), kval.data(), dslot.data(), chem.data());
    // Counts only rows taken from the counter; h_row and v_row are addressed directly and are not
    // included.
    return row - row0;
  }

  // The twin with seeds gx (ld rows per variable); fills res and gres.
  std::vector<double> gres;
  // Direction j (from 0) of position p is gx[(p - 1) * gld + j], and gres uses the same layout by
  // row: with gld = 3, row 3 starts at gres[6]. g_p is the number of active directions and may be
  // smaller than gld. gx needs gld entries for each entry of x. res is overwritten, so copy the
  // values of an earlier residuals() call before comparing.
  void twin(qr_int g_p, qr_int gld, const std::vector<double>& gx, qr_int expected_rows) {
    res.assign(static_cast<std::size_t>(row0 + expected_rows + 8), -7.5e55);
    gres.assign(res.size() * static_cast<std::size_t>(gld), -7.5e55);
    const std::size_t width = static_cast<std::size_t>(gld);
    // These derivative arrays start at zero in each call, while their value arrays persist in the
    // run. The lengths 20, ld and 64 must match those set in the constructor, times gld.
    std::vector<double> grec[3], gphi[3], gk(width * static_cast<std::size_t>(ld), 0.0), gchem(64 * width, 0.0);
    for (int k = 0; k < 3; ++k) {
      grec[k].assign(20 * width, 0.0);
      gphi[k].assign(static_cast<std::size_t>(ld) * width, 0.0);
    }
    row = row0;
    qr_int p = p0;
    const qr_int n = nss(), zero = 0;
    const qr_logical yes = -1;
    const double one = 1.0;
    fe::G_KAV_FLASHENT_RES(&g_p, &p, &row, &s.h_row, &s.v_row, &n, &zero, s.counts.data(), ids.data(), &ld, &s.nsol,
                           opt.data(), gen.data(), &s.phase, &s.nfw, &chem_flag, &chem_pos, &yes, &flash2,
                           &water_flag, &s.mass, &s.volume, &one, &one, &s.modes[0], &s.modes[1], &s.modes[2],
                           &s.modes[3], &s.modes[4], &s.modes[5], x.data(), gx.data(), &gld, res.data(), gres.data(),
                           &gld, &feed[0], &feed[1], &feed[2], &feed[3], &feed[4], &feed[5], &sol[0], &sol[1],
                           &sol[2], &sol[3], &sol[4], &tru[0], &tru[1], &tru[2], &tru[3], &tru[4], &tru[5], &tru[6],
                           &tru[7], rec[0].data(), grec[0].data(), &gld, rec[1].data(), grec[1].data(), &gld,
                           rec[2].data(), grec[2].data(), &gld, phi[0].data(), gphi[0].data(), &gld, phi[1].data(),
                           gphi[1].data(), &gld, phi[2].data(), gphi[2].data(), &gld, kval.data(), gk.data(), &gld,
                           dslot.data(), chem.data(), gchem.data(), &gld);
  }
};

}  // namespace qrorb::test
