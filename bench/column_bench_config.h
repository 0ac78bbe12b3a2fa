// The columns the column benchmarks run: shaped like the reference column (a condenser with its
// reflux block and a liquid distillate on tray 1, a reboiler on the last tray, a flashed feed in
// the middle, two pressure points), of ntray trays and the first nc of ten alkanes, as option
// words of a COLUMN instance, every tray started from the feed's flash (FEEDSTART).
#pragma once

#include <algorithm>
#include <vector>

#include "kit/instance.h"
#include "qrorb/host.hpp"
#include "qrorb/host_components.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/optionsets.h"
#include "qrorb/startup.h"

namespace qrorb::bench {

// The host of the column benchmarks: ten alkanes loaded once, the first three the 3-component
// columns' components.
inline void load_alkanes() {
  static bool loaded = false;
  if (loaded) return;
  qrorb::host::reset_plex();
  qrorb::host::load_components({"NPENTANE", "NHEXANE", "NHEPTANE", "PROPANE", "NBUTANE", "IBUTANE", "IPENTANE",
                                "NOCTANE", "NNONANE", "NDECANE"});
  ORB_INIT_VIREX();
  qr_int errors = 0;
  const qr_logical force = -1;
  KAV_ORBINITEX(&errors, &force);
  loaded = true;
}

inline qrorb::kit::Config column_config(qr_int ntray, qr_int nc) {
  qrorb::kit::Config c{"COLUMN", "COL", "", {}};
  std::vector<qrorb::kit::Int> list;
  for (qr_int i = 1; i <= nc; ++i) list.push_back(i);
  const std::vector<double> z(static_cast<std::size_t>(nc), 1.0 / static_cast<double>(nc));
  // Light ends on top, heavy ends at the bottom: fractions tilted linearly across the components.
  auto tilted = [&](double slope) {
    std::vector<double> x(static_cast<std::size_t>(nc));
    double sum = 0.0;
    for (qr_int i = 0; i < nc; ++i)
      sum += x[static_cast<std::size_t>(i)] = std::max(0.02, 1.0 + slope * (static_cast<double>(i) / (nc - 1) - 0.5));
    for (double& e : x) e /= sum;
    return x;
  };
  auto row = [](std::vector<double> head, const std::vector<double>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const auto n = static_cast<double>(ntray);
  c.options.set("TRAYS", ntray).set("LIST", list).set("COOLERS", 1).set("HEATERS", ntray);
  c.options.set("PRESSURES", std::vector<qrorb::kit::Int>{1, ntray}).set("FEEDSTART", "YES");
  c.options.set_table("FEEDS", {row({static_cast<double>(ntray / 2), 0, 100.0, nc == 3 ? 240.0 : 260.0, 60.0}, z)});
  c.options.set_table("LDRAWS", {{1, 30.0}});
  c.options.set_table("PROFILE", {row({1, 20.0, 60.0, nc == 3 ? 200.0 : 160.0, 58.0}, tilted(-1.6)),
                                  row({n, 110.0, 50.0, nc == 3 ? 300.0 : 380.0, 62.0}, tilted(1.6))});
  return c;
}

}  // namespace qrorb::bench
