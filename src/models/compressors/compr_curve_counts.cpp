// Speed, speed-line and diameter counts from the curve and loss records, in the order head,
// efficiency, surge, loss: a later curve with speed lines replaces the count, never adds to it.
#include "models/compressors/compr_curve_counts.h"

#include <initializer_list>

namespace qrorb::compr {

namespace {

namespace cw = curve_word;

// Forms 2 and 3 of the head and efficiency curves (cubic or table per speed line).
void count_line_curve(const CurveRecord& c, CurveCounts& k) {
  const Int lines = c[cw::kLines], scale = c[cw::kScale], flow = c[cw::kFlow];
  if (lines >= 2)
    k.line_speeds = lines;
  else if (scale == 1)
    k.line_speeds = 1;
  if (scale == 1 || lines > 1 || speed_flow(flow)) k.speed = 1;
  if (flow == 3) k.diameter = 1;
}

}  // namespace

CurveCounts curve_counts(const CurveRecord& head, const CurveRecord& eff, const CurveRecord& surge,
                         const Int* lossrec) {
  CurveCounts k;
  const bool loss = lossrec[kLossForm - 1] > 0;
  if (head.present() || eff.present() || surge.present() || loss) {
    for (const CurveRecord* c : {&head, &eff}) {
      if (c->form() == 1) k.speed = 1;
      if (c->form() == 2 || c->form() == 3) count_line_curve(*c, k);
    }
    if (surge.form() == 1) k.speed = 1;
    if (surge.form() == 2) {
      if (surge[cw::kScale] == 1) {
        k.speed = 1;
        k.line_speeds = 1;
      } else if (speed_flow(surge[cw::kFlow])) {
        k.speed = 1;
      }
      if (surge[cw::kFlow] == 3) k.diameter = 1;
    }
    if (loss) k.speed = 1;
  }
  if (has_head_coefficient(head)) {
    k.speed = 1;
    k.diameter = 1;
  }
  return k;
}

}  // namespace qrorb::compr
