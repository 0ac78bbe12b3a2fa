// The column's product streams at the start: the values their rows define from the stream's flow
// and state, so that the start meets those rows as it meets the trays' state. A group of draws
// leaving one tray (a side draw and a pumparound's draw) carries its members' flows in its head,
// from which the tray takes them; each draw and the reflux carry their mass flow, molar volume
// and volume flow, and the reflux its ratios to the top tray's products.
#include <vector>

#include "column/column_instance.h"
#include "qrorb/components.h"
#include "qrorb/thermo.h"

namespace qrorb::kit {

Int ColumnInstance::start_product_streams(std::vector<double>& x) {
  auto X = [&](Int k) -> double& { return x[at(k - 1)]; };
  const bool volumes = w_.draw_xvar > 0;
  Int errors = 0;
  // A stream block from its first slot s (mass flow, the volume flow, then the molar flow m): its
  // molar volume in its phase at its state, its mass and volume flows.
  auto stream = [&](Int s, Int m, Int phase) {
    double h = 0.0, v = 0.0, mw = 0.0;
    errors += phase_properties(phase, &X(m + 5), X(m + 1), X(m + 2), h, v);
    KAV_STREAMMW(&nc_, ids_.data(), &X(m + 5), &mw);
    X(m + 4) = v, X(s) = mw * X(m);
    if (volumes) X(s + 1) = v * X(m);
  };
  double tray1_draws = 0.0;
  for (const bool vapour : {true, false}) {
    const std::vector<Int>& d = vapour ? vdraw_ : ldraw_;
    const Int count = vapour ? nvdraw_ : nldraw_;
    // A group's head first takes its members' flows: they follow it in the list.
    for (Int r = 1; r <= count; ++r) {
      if (draw_word(d, r, column::draw::kType) != column::kHead || draw_word(d, r, column::draw::kStart) < 1)
        continue;
      double flow = 0.0;
      for (Int q = draw_word(d, r, column::draw::kNext), i = 0;
           i < draw_word(d, r, column::draw::kMembers) && q >= 1 && q <= count;
           ++i, q = draw_word(d, q, column::draw::kNext))
        flow += X(draw_flow(d, q));
      X(draw_flow(d, r)) = flow;
    }
    for (Int r = 1; r <= count; ++r) {
      const Int tray = draw_word(d, r, column::draw::kTray), s = draw_word(d, r, column::draw::kStart);
      if (tray < 1 || tray > ntray_ || s < 1) continue;
      stream(s, draw_flow(d, r), vapour ? 1 : -1);
      if (tray == 1 && draw_word(d, r, column::draw::kType) >= 0) tray1_draws += X(draw_flow(d, r));
    }
  }
  // The reflux ratios: the reflux, and tray 2's liquid, to the top tray's products.
  if (const Int r = reflux(); r > 0) {
    stream(anchors().top0, r, -1);
    const double products = X(vapour_flow(1)) + tray1_draws;
    if (products > 0.0 && ntray_ >= 2)
      X(r + nc_ + 6) = X(r) / products, X(r + nc_ + 7) = X(liquid_flow(2)) / products;
  }
  return errors;
}

}  // namespace qrorb::kit
