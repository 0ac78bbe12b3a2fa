// KAV_AMAXRES, KAV_FCTCVRD and their twins: adapters of the rows and fraction templates.
#include <string>

#include "framework/arena.h"
#include "framework/box.h"
#include "framework/twin.h"
#include "models/exchangers/amax_rows.h"
#include "models/exchangers/amax_twins.h"
#include "qrorb/amax.h"
#include "qrorb_common/text_field.h"

namespace qrorb::exchangers::amax {

// Only prints: it sets no error code and does not stop the run, so reporting the failure to the
// host is left to the caller.
void level_box(std::int64_t unit, std::string_view model) {
  const std::string stars(56, '*');
  // at3 starts its text in column 3 and at5 in column 5; the texts given to at5 open with a blank
  // of their own, so they show from column 6.
  const auto at3 = [&](std::string_view s) { box::line(unit, "  " + std::string(s)); };
  const auto at5 = [&](std::string_view s) { box::line(unit, "    " + std::string(s)); };
  box::line(unit, "");
  box::line(unit, "");
  at3(stars);
  box::line(unit, "");
  at5(" ERROR IN MODEL " + box::shown(model) + " (AMAX)");
  at5(" LEVELS IN ALL KETTLE EXCHANGERS ARE BELOW TUBE BUNDLE");
  box::line(unit, "");
  at5(" CHECK INPUT VALUES OF:");
  box::line(unit, "");
  at5("        LEVEL                  ");
  at5("        LEVEL AT TOP OF BUNDLE ");
  at5("        SPAN                   ");
  at5("        DIAMETER OF BUNDLE     ");
  box::line(unit, "");
  at3(stars);
}

}  // namespace qrorb::exchangers::amax

using namespace qrorb::exchangers;

extern "C" {

// With the rigorous method and a horizontal bundle, h = 0.5 gives c = 0 and acos(c) = pi/2, hence
// a fraction of 0.5; h = 0.25 gives about 0.196. A vertical bundle returns h itself between 0 and
// 1.
QRORB_API void KAV_FCTCVRD(const double* h, double* f, const qr_int* method, const qr_int* orientation) {
  *f = amax::covered_fraction(*h, *method, *orientation);
}

void G_KAV_FCTCVRD(const qr_int* g_p, const double* h, const double* g_h, const qr_int* ldg_h, double* f, double* g_f,
                   const qr_int* ldg_f, const qr_int* method, const qr_int* orientation, const qr_int*, const qr_int*,
                   const qr_int*) {
  qrorb::twin::run(*g_p, [&] {
    // The template picks its branch from the value of h alone, so the derivatives cannot change
    // the result. For h = 1.2 it returns the constant 1 with zero derivatives, while a vertical
    // bundle at exactly h = 1 still has slope 1.
    const qrorb::ad::Fwd y = amax::covered_fraction(qrorb::twin::in(h, g_h, *ldg_h), *method, *orientation);
    qrorb::twin::out(y, f, g_f, *ldg_f);
  });
}

// The variables arrive one by one, already located by the caller, so the leading x argument is not
// read. The equations themselves are in amax::block, which G_KAV_AMAXRES calls too.
QRORB_API void KAV_AMAXRES(const double*, double* f, const char* model, qr_int* row, const qr_int* method,
                           const qr_int* source, const qr_int* orientation, const qr_int* n, const double* area,
                           const double* at, const double* ac, const double* au, const double* aer, const double* d,
                           const double* ltop, const double* lbot, const double* span, const double* levels,
                           const double* rel_levels, const double* biases, const qr_int*, const qr_int* msg_unit,
                           qr_int* ierr, qr_len model_len) {
  // The members are filled by position, and most are plain doubles, so two swapped arguments would
  // still compile. Keep this order the same as in Vars and in the twin below.
  const amax::Vars<double> v{*area, *at, *ac, *au, *aer, *d, *ltop, *lbot, *span, levels, rel_levels, biases};
  const amax::Options o{*method, *source, *orientation, *n};
  // The block hands over each residual with its 1-based row number; the lambda turns that into the
  // zero-based index of f.
  amax::block(
      v, o, *row, [&](qr_int r, double value) { f[r - 1] = value; }, *msg_unit, qrorb::text::field(model, model_len),
      *ierr);
}

// Takes the arguments of KAV_AMAXRES, with a derivative array and its leading dimension beside
// each variable. A change to the block's variables therefore has to be made in both argument
// lists.
void G_KAV_AMAXRES(const qr_int* g_p, const double*, const double*, const qr_int*, double* f, double* g_f,
                   const qr_int* ldg_f, const char* model, qr_int* row, const qr_int* method, const qr_int* source,
                   const qr_int* orientation, const qr_int* n, const double* area, const double* g_area,
                   const qr_int* ldg_area, const double* at, const double* g_at, const qr_int* ldg_at,
                   const double* ac, const double* g_ac, const qr_int* ldg_ac, const double* au, const double* g_au,
                   const qr_int* ldg_au, const double* aer, const double* g_aer, const qr_int* ldg_aer,
                   const double* d, const double* g_d, const qr_int* ldg_d, const double* ltop, const double* g_ltop,
                   const qr_int* ldg_ltop, const double* lbot, const double* g_lbot, const qr_int* ldg_lbot,
                   const double* span, const double* g_span, const qr_int* ldg_span, const double* levels,
                   const double* g_levels, const qr_int* ldg_levels, const double* rel, const double* g_rel,
                   const qr_int* ldg_rel, const double* biases, const double* g_biases, const qr_int* ldg_biases,
                   const qr_int*, const qr_int* msg_unit, qr_int* ierr, qr_len model_len) {
  qrorb::twin::run(*g_p, [&] {
    using qrorb::twin::in;
    // A refused count reads no array elements here, since KAV_AMAXNMZ reserved none for it. The
    // Options below still get the original n, so the block sees the same count as in the plain
    // routine.
    const qr_int nb = amax::valid_count(*n) ? *n : 0;
    // The frame and the three arrays taken from it must live until the block returns, because Vars
    // receives only pointers to their data.
    qrorb::twin::Frame frame;
    const auto lv = frame.in(levels, g_levels, *ldg_levels, nb);
    const auto hv = frame.in(rel, g_rel, *ldg_rel, nb);
    const auto bv = frame.in(biases, g_biases, *ldg_biases, amax::bias_count(nb));
    const amax::Vars<qrorb::ad::Fwd> v{in(area, g_area, *ldg_area),
                                       in(at, g_at, *ldg_at),
                                       in(ac, g_ac, *ldg_ac),
                                       in(au, g_au, *ldg_au),
                                       in(aer, g_aer, *ldg_aer),
                                       in(d, g_d, *ldg_d),
                                       in(ltop, g_ltop, *ldg_ltop),
                                       in(lbot, g_lbot, *ldg_lbot),
                                       in(span, g_span, *ldg_span),
                                       lv.data(),
                                       hv.data(),
                                       bv.data()};
    const amax::Options o{*method, *source, *orientation, *n};
    // The row number is passed on unchanged to twin::out, which stores the value and its
    // derivatives for that row; the plain routine subtracts 1 because it indexes f directly.
    amax::block(
        v, o, *row, [&](qr_int r, const qrorb::ad::Fwd& value) { qrorb::twin::out(value, f, g_f, *ldg_f, r); },
        *msg_unit, qrorb::text::field(model, model_len), *ierr);
  });
}

}  // extern "C"
