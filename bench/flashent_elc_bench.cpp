// Cost of the electrolyte vapour-liquid case's derivative twin against the central differences it
// replaces (2 p calls of the base routine for p directions), 12 components with two equilibrium
// reactions and two salts, at 1, 10 and 50 directions. Reports twin_over_central.
//
// Then the whole block's instance with chemistry (water, NaCl's ions and the salt, and dissolved
// gases): its JAC (the block's twin in coloured column passes, with the driver's property,
// activity, ln K and salt calls) against the central differences of its residuals, for the liquid
// and the vapour-liquid phase codes. Reports jac_over_differences.
#include "instance_bench.h"
#include "stream_bench_host.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "flashent/elc_cases.h"
#include "qrorb/flashent.h"
#include "qrorb/host.hpp"
#include "qrorb/host_components.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/host_streams.hpp"
#include "qrorb/option_words.h"
#include "qrorb/optionsets.h"
#include "qrorb/startup.h"
#include "twin_ratio.h"

namespace {

namespace fe = qrorb::flashent;
constexpr qr_int kNc = 12, kNr = 4;

qr_word int_word(qr_int v) {
  qr_word w;
  w.i = v;
  return w;
}
qr_word real_word(double v) {
  qr_word w;
  w.r = v;
  return w;
}

struct Instance {
  std::vector<qr_int> ids, ncomp{kNc};
  std::vector<qr_word> cls, saltpos, key, form, stoich;
  std::vector<double> x, f, phi[3], lngam[3], sp_v{0.027, 0.03}, sp_h{-3.9, -4.1}, lnk;
  double v[3] = {0.9, 0.05, 0.02}, h[3] = {-1.5, -3.0, -4.0};
  qr_int row = 0;
  fe::ElcResArgs args;

  Instance() {
    static bool loaded = false;
    if (!loaded) {
      const std::vector<std::string> names = {"WATER",    "METHANE", "ETHANE", "PROPANE", "NBUTANE", "IBUTANE",
                                              "NPENTANE", "NHEXANE", "N2",     "CO2",     "H2S",     "BENZENE"};
      qrorb::host::reset_plex();
      qrorb::host::load_components(names);
      qr_int errors = 0;
      const qr_logical force = -1;
      KAV_ORBINITEX(&errors, &force);
      loaded = true;
    }
    const qr_int codes[kNc] = {1, 1, 1, -1, 1, 3, 3, 3, 3, 4, 4, 2};
    for (qr_int i = 1; i <= kNc; ++i) {
      ids.push_back(i);
      cls.push_back(int_word(codes[i - 1]));
    }
    saltpos = {int_word(10), int_word(11)};
    key = {int_word(1), int_word(2), int_word(10), int_word(11)};
    form = {int_word(1), int_word(0), int_word(0), int_word(0)};
    const double nu[kNr][kNc] = {{-1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0},
                                 {0, -1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0},
                                 {0, 0, 0, 0, 0, 1, 0, 0, 1, -1, 0, 0},
                                 {0, 0, 0, 0, 0, 0, 1, 1, 0, 0, -1, 0}};
    for (const auto& col : nu)
      for (double c : col) stoich.push_back(real_word(c));
    for (int s = 0; s < 3; ++s) {
      phi[s].assign(kNc, 0.8);
      lngam[s].assign(kNc, -0.2);
    }
    lnk.assign(kNr, -1.0);
    args.phase = 0;
    args.nc = kNc;
    args.ids = ids.data();
    args.d = 1;
    args.e = kNc;
    args.flow = fe::flow_flags(1, 1);
    args.row = &row;
    args.feed = 1, args.temp = 2, args.pres = 3, args.enth = 4, args.mvol = 5, args.z = 7;
    args.ch.nrxn = kNr;
    args.ch.neq = 2;
    args.ch.nsrxn = 2;
    args.ch.nsalt = 2;
    args.ch.cls = cls.data();
    args.ch.saltpos = saltpos.data();
    args.ch.key = key.data();
    args.ch.form = form.data();
    args.ch.stoich = stoich.data();
    args.o.slk = 1;
    args.o.epsph = args.o.epssalt = 0.01;
    args.o.xfloor = args.o.lfloor = 1e-6;
    qr_int pos = 10 + kNc;
    fe::ElcPlaceArgs p;
    p.phase = 0;
    p.pos = &pos;
    p.ncomp = ncomp.data();
    p.flow = args.flow;
    p.ch = args.ch;
    p.o = args.o;
    fe::elc_place_case(p);
    for (int w = 0; w < 8; ++w) args.prod[w] = pos + 1 + w;
    x.resize(static_cast<std::size_t>(pos + 8 + kNc));
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = 0.2 + 0.5 * static_cast<double>((i * 7) % 11) / 11.0;
    f.assign(20 * static_cast<std::size_t>(kNc) + 100, 0.0);
  }
  fe::ElcProps props() const {
    fe::ElcProps p;
    for (int s = 0; s < 3; ++s) p.v[s] = v[s], p.h[s] = h[s], p.phi[s] = phi[s].data(), p.lngam[s] = lngam[s].data();
    p.sp_v = sp_v.data();
    p.sp_h = sp_h.data();
    p.nsp = 2;
    p.lnk = lnk.data();
    return p;
  }
  void base() {
    row = 0;
    fe::KAV_FLASHENT_ELC_VL_RES(args, x.data(), f.data(), props());
  }
};

struct Grads {
  qr_int ld;
  std::vector<double> gx, gf, gs, gvec;
  Grads(const Instance& in, qr_int g_p)
      : ld(g_p),
        gx(static_cast<std::size_t>(g_p) * in.x.size(), 0.01),
        gf(static_cast<std::size_t>(g_p) * in.f.size(), 0.0),
        gs(static_cast<std::size_t>(g_p), 0.02),
        gvec(static_cast<std::size_t>(g_p * kNc), 0.03) {}
};

void twin(Instance& in, Grads& t, qr_int g_p) {
  in.row = 0;
  fe::ElcTwinProps p;
  for (int s = 0; s < 3; ++s) {
    p.v[s] = fe::Active{&in.v[s], t.gs.data(), 0};
    p.h[s] = fe::Active{&in.h[s], t.gs.data(), 0};
    p.phi[s] = fe::Active{in.phi[s].data(), t.gvec.data(), t.ld};
    p.lngam[s] = fe::Active{in.lngam[s].data(), t.gvec.data(), t.ld};
  }
  p.sp_v = fe::Active{in.sp_v.data(), t.gvec.data(), t.ld};
  p.sp_h = fe::Active{in.sp_h.data(), t.gvec.data(), t.ld};
  p.lnk = fe::Active{in.lnk.data(), t.gvec.data(), t.ld};
  p.nsp = 2;
  fe::G_KAV_FLASHENT_ELC_VL_RES(g_p, in.args, fe::Active{in.x.data(), t.gx.data(), t.ld},
                                fe::ActiveOut{in.f.data(), t.gf.data(), t.ld}, p);
}

void BM_ElcVapourLiquidBase(benchmark::State& state) {
  Instance in;
  for (auto _ : state) {
    in.base();
    benchmark::DoNotOptimize(in.f.data());
  }
}

void BM_ElcVapourLiquidTwin(benchmark::State& state) {
  Instance in;
  const qr_int g_p = state.range(0);
  Grads t(in, g_p);
  auto call = [&] {
    twin(in, t, g_p);
    benchmark::DoNotOptimize(t.gf.data());
  };
  for (auto _ : state) call();
  const double ratio = qrorb::bench::twin_over_base(
      [&] {
        in.base();
        benchmark::DoNotOptimize(in.f.data());
      },
      call, 500);
  state.counters["twin_over_base"] = ratio;
  state.counters["twin_over_central"] = ratio / (2.0 * static_cast<double>(g_p));
}

BENCHMARK(BM_ElcVapourLiquidBase);
BENCHMARK(BM_ElcVapourLiquidTwin)->Arg(1)->Arg(10)->Arg(50);

}  // namespace

// The block with chemistry: water, Na+, Cl- and NaCl(s) (halite's dissolution), then molecular
// gases, for the liquid and the vapour-liquid phase codes.
namespace {

// Both instances in one host: a host started afresh under a live instance would drop the work-array
// slices the library keeps between calls.
qrorb::bench::InstanceBench block(const std::string& phase) {
  static const bool started = [] {
    qrorb::bench::start_bench_host({"WATER", "NA+", "CL-", "NACL(S)", "METHANE", "CO2", "N2", "H2S"});
    ORB_INIT_VIREX();
    return true;
  }();
  (void)started;
  const qrorb::kit::Config c{"FLASHENT", "FE", "",
                             qrorb::kit::Options::parse({"PHASE=" + phase, "COMPONENTS=1,2,3,4,5,6,7,8",
                                                         "CLASSES=1,3,3,4,1,1,1,1", "REACTIONS=0,0,1", "SALTS=4;4;0",
                                                         "RLISTS=0;4;0;0", "STOICH=0,1,1,-1,0,0,0,0"})};
  return qrorb::bench::InstanceBench(c);
}

qrorb::bench::InstanceBench liquid() { return block("-1"); }
qrorb::bench::InstanceBench vapour_liquid() { return block("0"); }

}  // namespace

QRORB_INSTANCE_BENCHMARKS(ElcBlockLiquid, liquid)
QRORB_INSTANCE_BENCHMARKS(ElcBlockVapourLiquid, vapour_liquid)

BENCHMARK_MAIN();
