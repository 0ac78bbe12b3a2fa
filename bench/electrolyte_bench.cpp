// The activity-term bridge G_KAV_ZGAMMA against one evaluation pair (KAV_THERMO then
// KAV_ZGAMMA) of a brine with a hydrocarbon, as the seeded inputs grow from none to T, P and
// every composition entry. Reports bridge_over_pair: about 1 + the number of seeded inputs.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "qrorb/electrolyte.h"
#include "qrorb/flashent_bridges.h"
#include "qrorb/host_components.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/optionsets.h"
#include "qrorb/startup.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "thermo/option_words.h"

namespace {

constexpr qr_int kNc = 4;
constexpr qr_int kLd = 8;

// The arguments both benchmarks share: component ids, a class per component (1 for water and
// methane, -1 for the two ions), the option words and the descriptor. The constructor loads the
// components and initialises the library before it looks up unit indices and fills the option
// words.
struct Setup {
  std::vector<qr_int> ids = {1, 2, 3, 4}, classes = {1, -1, -1, 1}, opt;
  qr_int desc[6] = {1, 0, 1, 0, 1, 0};
  Setup() {
    qrorb::host::reset_plex();
    qrorb::host::load_components({"WATER", "NA+", "CL-", "METHANE"});
    ORB_INIT_VIREX();
    qr_int errors = 0;
    const qr_logical force = -1;
    KAV_ORBINITEX(&errors, &force);
    opt.assign(qrorb::thermo::kOptWords, 0);
    // The name's length travels as a separate argument, so it has to equal the character count: 1
    // for K, 2 for Pa.
    auto unit = [](const char* name, qr_len len) {
      qr_int u = 0, err = 0;
      KAV_EUCINDEX(name, &u, &err, len);
      return u;
    };
    // The THERMO_OPT constants count words from one, hence the - 1 on each subscript of the
    // zero-based vector.
    opt[THERMO_OPT_LEVEL - 1] = 2;
    opt[THERMO_OPT_TEMP_UNIT - 1] = unit("K", 1);
    opt[THERMO_OPT_PRES_UNIT - 1] = unit("Pa", 2);
    // These go into consecutive words in this order. The subscript has no - 1, so the first lands
    // two words after the temperature unit and the last seven after it; reordering the list would
    // change which word gets which unit.
    const char* rest[6] = {"BTU/LBMOL", "BTU/LBMOL R", "FT3/LBMOL", "cP", "Btu/h ft R", "dyn/cm"};
    for (int i = 0; i < 6; ++i)
      opt[THERMO_OPT_TEMP_UNIT + 1 + i] = unit(rest[i], static_cast<qr_len>(std::string(rest[i]).size()));
    opt[THERMO_OPT_DIST_FIRST - 1] = 1;
    opt[THERMO_OPT_DIST_LAST - 1] = kNc;
    opt[THERMO_OPT_OPTION_SET - 1] = 1;
  }
};

// Built on the first call and reused afterwards, so the component load happens once and stays
// outside the timed loops.
Setup& setup() {
  static Setup s;
  return s;
}

// The fractions sum to one, and equal amounts of the two ions keep the brine electrically neutral.
std::vector<double> x = {0.9, 0.04, 0.04, 0.02};
double t = 330.0, p = 2.0e5;
std::vector<double> rec(20), phi(kNc), kval(kNc), out(kNc);

void BM_Pair(benchmark::State& state) {
  Setup& s = setup();
  const qr_int code = -1, nc = kNc;
  double dslot = 0.0;
  qr_int ierr = 0;
  for (auto _ : state) {
    // This call has to come first: its phi and kval arrays are the ones handed to KAV_ZGAMMA
    // below.
    KAV_THERMO(s.opt.data(), &code, &nc, s.ids.data(), x.data(), x.data(), &t, &p, rec.data(), rec.data(), phi.data(),
               phi.data(), kval.data(), &dslot, &ierr);
    KAV_ZGAMMA(&nc, s.ids.data(), s.classes.data(), s.opt.data(), s.desc, x.data(), &t, &p, phi.data(), phi.data(),
               kval.data(), &dslot, out.data(), &ierr);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_Pair);

// Seeded inputs: 0 none; 1 T; 2 T and P; 2 + m also the first m composition entries.
void BM_Bridge(benchmark::State& state) {
  Setup& s = setup();
  const qr_int seeded = state.range(0), g_p = kLd, nc = kNc, ld = kLd;
  // Each input entry owns kLd consecutive derivative slots. All eight directions are passed at
  // every setting, so only the number of non-zero seeds changes between runs. The scratch array is
  // sized for the 20 entries of rec, which also covers the shorter phi and kval.
  std::vector<double> gx(kNc * kLd, 0.0), gt(kLd, 0.0), gp(kLd, 0.0), gout(kNc * kLd, 0.0), scratch(20 * kLd, 0.0);
  if (seeded >= 1) gt[0] = 1.0;
  if (seeded >= 2) gp[1] = 1.0;
  // Each composition entry gets its own direction after T (0) and P (1). With seeded = 4, m = 0
  // sets gx[2] and m = 1 sets gx[8 + 3] = gx[11]; the full case of 6 ends at direction 5, within
  // the 8 available.
  for (qr_int m = 0; m + 2 < seeded && m < kNc; ++m) gx[static_cast<std::size_t>(m * kLd + 2 + m)] = 1.0;
  double dslot = 0.0;
  qr_int ierr = 0;
  for (auto _ : state) {
    G_KAV_ZGAMMA(&g_p, &nc, s.ids.data(), s.classes.data(), s.opt.data(), s.desc, x.data(), gx.data(), &ld, &t,
                 gt.data(), &ld, &p, gp.data(), &ld, rec.data(), scratch.data(), &ld, phi.data(), scratch.data(), &ld,
                 kval.data(), scratch.data(), &ld, &dslot, out.data(), gout.data(), &ld, &ierr);
    benchmark::DoNotOptimize(gout.data());
  }
  state.counters["seeded_inputs"] = static_cast<double>(seeded);
}
BENCHMARK(BM_Bridge)->DenseRange(0, 2 + kNc, 1);

}  // namespace

BENCHMARK_MAIN();
