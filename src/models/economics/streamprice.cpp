// The stream price model: sizes, residuals (KAV_STREAMPRICERES) and their derivative twin
// (G_KAV_STREAMPRICERES) from one body, and the Jacobian driver.
#include "framework/host_view.h"
#include "framework/io_policy.h"
#include "framework/jacobian_passes.h"
#include "framework/twin.h"
#include "models/common/stream_jac.h"
#include "models/economics/economics_twins.h"
#include "models/economics/streamprice_layout.h"
#include "qrorb/economics.h"
#include "qrorb/wksmgr.h"

namespace qrorb::economics {
namespace {

// The pointers are borrowed from the caller, so they are used only within the call. comps is
// stored by columns with ns as stride: component i of stream s lies at (s - 1) + ns * (i - 1), so
// with 4 streams the second component of stream 1 is comps[4].
struct PriceArgs {
  qr_int ns;
  const qr_int *basis, *ncomp, *comps;
};

// The value of component c in the table whose base WKS_IPOFF1 holds in word `word` (counted
// from 0). A component outside the host's list reads nothing: its term is left out.
bool table_value(qr_int word, qr_int c, double& value) {
  // c counts from 1 and the base is the word before the first value: base 40 and c = 3 give word
  // 43.
  if (c < 1 || c > WKS_NCOMP[WKS_NCOMP_COMPONENTS]) return false;
  value = hostview::plex_real(WKS_IPOFF1[word] + c);
  return true;
}

// Io supplies the number type, so one body yields plain residuals or residuals with derivatives.
// Every quantity taken through io.at carries its derivative; table values are plain doubles and
// act as constants.
template <class Io>
void price_rows(const Io& io, const PriceArgs& a) {
  using T = typename Io::T;
  // next() keeps running positions, so it must be taken exactly once for each s, before any
  // continue; a skipped call would shift every later stream.
  PriceLayout layout(a.ns, a.basis, a.ncomp);
  for (qr_int s = 1; s <= layout.streams(); ++s) {
    const PricedStream p = layout.next();
    const T cost = io.at(p.cost);
    if (p.basis == 0) {
      io.put(p.cost_row, cost);
      continue;
    }
    const T flow = io.at(p.flow);
    // Basis 1 prices the flow directly and has no q: cost 10, price 2 and flow 4 leave 10 - 2 * 4
    // = 2 in the cost row.
    if (p.basis == kFlowBasis) {
      io.put(p.cost_row, cost - io.at(p.price) * flow);
      continue;
    }
    const T q = io.at(p.q);
    io.put(p.cost_row, cost - io.at(p.price) * q);
    // A factor stream gets its q from r times flow and has no composition.
    if (p.basis == kFactorBasis) {
      io.put(p.q_row, q - io.at(p.r) * flow);
      continue;
    }
    // Bases 0, 1 and 3 have left the loop body by now, so the second branch can only be basis 4.
    const qr_int word = p.basis == kTable1Basis ? STREAMPRICE_TABLE1_WORD : STREAMPRICE_TABLE2_WORD;
    const T y = io.at(p.y);
    T sum = T(0.0);
    for (qr_int i = 1; i <= p.k; ++i) {
      double v = 0.0;
      // The sum is not divided by the total of the fractions: 0.25 and 0.75 on table values 2 and
      // 4 give 3.5. A component left out still keeps its variable, so the positions of the others
      // do not move.
      if (table_value(word, a.comps[(s - 1) + a.ns * (i - 1)], v)) sum = sum + io.at(p.comp + i - 1) * v;
    }
    io.put(p.y_row, y - sum);
    io.put(p.q_row, q - y * flow);
  }
}

}  // namespace

// Gives the derivative entry and the Jacobian driver one routine to call, so both differentiate
// the same rows.
void price_residuals(const io::Twin& io, const qr_int* ns, const qr_int* basis, const qr_int* ncomp,
                     const qr_int* comps) {
  price_rows(io, PriceArgs{*ns, basis, ncomp, comps});
}

}  // namespace qrorb::economics

using namespace qrorb;

// Component numbers are not needed here: sizes depend on the counts alone, even where a
// component's term is later left out.
extern "C" QRORB_API void KAV_STREAMPRICENMZ(const void*, const qr_int* ns, const qr_int* basis, qr_int* nvar,
                                             qr_int* neq, qr_int* nnz, const void*, const qr_int* ncomp) {
  const economics::PriceLayout l(*ns, basis, ncomp);
  *nvar = l.nvar();
  *neq = l.neq();
  *nnz = l.nnz();
}

extern "C" QRORB_API void KAV_STREAMPRICERES(const char*, const double* x, double* f, const qr_int* ns,
                                             const qr_int* basis, const void*, const qr_int*, const void*,
                                             const qr_int*, qr_int*, const qr_int* ncomp, const qr_int* comps,
                                             qr_len) {
  economics::price_rows(io::Plain{x, f}, economics::PriceArgs{*ns, basis, ncomp, comps});
}

// The values f and the derivatives g_f come out of the same walk, with the row numbers of the
// plain routine.
extern "C" void G_KAV_STREAMPRICERES(const qr_int* g_p, const char*, const double* x, const double* g_x,
                                     const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f,
                                     const qr_int* ns, const qr_int* basis, const void*, const qr_int*, const void*,
                                     const qr_int*, qr_int*, const qr_int* ncomp, const qr_int* comps, qr_len) {
  twin::run(*g_p, [&] {
    economics::price_residuals(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, ns, basis, ncomp, comps);
  });
}

extern "C" QRORB_API void KAV_STREAMPRICEJAC(const char* model, const qr_int* nvar, const qr_int* neq,
                                             const double* x, double* f, double* val, const qr_int* ia,
                                             const qr_int* ja, const qr_int* ndir, const qr_int* dircol,
                                             const qr_int* joff, double* work, const qr_int* lwork, const void*,
                                             const qr_int* ns, const qr_int* basis, const void*,
                                             const qr_int* gen_opt, const void*, const qr_int* msgunit, qr_int* ierr,
                                             const qr_int* ncomp, const qr_int* comps, qr_len model_len) {
  const auto call = jac::standard_call(model, model_len, nvar, neq, x, f, val, ia, ja, ndir, dircol, joff, work,
                                       lwork, gen_opt, msgunit, ierr);
  // Each pass evaluates all rows again with a fresh layout, since a PriceLayout can be walked only
  // once.
  jac::run_passes(call, [&](const jac::Pass& p) {
    streams::twin_pass(p, x, f, [&](const io::Twin& io) { economics::price_residuals(io, ns, basis, ncomp, comps); });
  });
}
