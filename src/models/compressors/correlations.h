// The stage correlations of the centrifugal compressor and the power loss both compressors use:
// expected head, polytropic efficiency, surge volume and power loss, each chosen by a form code.
// One template per correlation serves the base routines (KAV_HEAD ...) and their twins; the
// user forms go through the data manager (base) or the derivative-side routines (twin).
//
//   compressors::Caller who{model, stage, &iuser, lun, &ierr};
//   compressors::head(who, form, d, coefs, q, n, result);   // double or ad::Fwd
//
// The coefficients are a double* (base) or an io::ActiveOut (twin: active in the extended form).
// An invalid form or a missing user routine counts one error, writes its box and leaves the
// result as it was.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/io_policy.h"
#include "qrorb/export.h"

namespace qrorb::compressors {

using Int = std::int64_t;

// Pi as the head's speed term writes it, in the fan-law head curve and in the head-coefficient
// row alike: 3.14159, not a longer value. Heads and their stored results depend on those digits.
inline constexpr double kHeadPi = 3.14159;

// Who asks: the model name (its boxes quote it), the stage or case number, the pass-through
// argument, the message unit and the error counter.
struct Caller {
  std::string_view model;
  Int number = 0;
  const Int* iuser = nullptr;
  Int lun = 0;
  Int* ierr = nullptr;
};

// Coefficient k (1-based) of a coefficient array.
inline double coef(const double* c, Int k) { return c[k - 1]; }
inline ad::Fwd coef(const io::ActiveOut& c, Int k) { return twin::in(c.v, c.d, c.ld, k); }

// Whether a coefficient table of `count` entries holds every coefficient the form reads (the
// closed forms read c1 onward, whatever the table's size). When it does not: one error, a box,
// and the caller leaves the correlation unevaluated.
enum class Relation { head, efficiency, surge, loss };
bool table_holds_form(const Caller& who, Relation r, Int form, Int count);

void head(const Caller& who, Int form, const double& d, const double* c, const double& q, const double& n,
          double& result);
void head(const Caller& who, Int form, const ad::Fwd& d, const io::ActiveOut& c, const ad::Fwd& q, const ad::Fwd& n,
          ad::Fwd& result);
void efficiency(const Caller& who, Int form, const double& d, const double* c, const double& q, const double& n,
                double& result);
void efficiency(const Caller& who, Int form, const ad::Fwd& d, const io::ActiveOut& c, const ad::Fwd& q,
                const ad::Fwd& n, ad::Fwd& result);
void surge(const Caller& who, Int form, const double& d, const double* c, const double& n, double& result);
void surge(const Caller& who, Int form, const ad::Fwd& d, const io::ActiveOut& c, const ad::Fwd& n, ad::Fwd& result);
void power_loss(const Caller& who, Int form, const double* c, const double& q, const double& n, double& result);
void power_loss(const Caller& who, Int form, const io::ActiveOut& c, const ad::Fwd& q, const ad::Fwd& n,
                ad::Fwd& result);

}  // namespace qrorb::compressors

// The derivative twins of the correlations (not exported): g_p_, then the base routine's
// arguments with D, the coefficients, Q, N and the result as triples (value, derivative array,
// leading dimension); surge volume without Q, power loss without D.
extern "C" {
void G_KAV_HEAD(const qr_int* g_p, const char* model, const qr_int* stage, const qr_int* form, const double* d,
                const double* g_d, const qr_int* ldg_d, const double* c, const double* g_c, const qr_int* ldg_c,
                const double* q, const double* g_q, const qr_int* ldg_q, const double* n, const double* g_n,
                const qr_int* ldg_n, double* result, double* g_result, const qr_int* ldg_result, const qr_int* iuser,
                const qr_int* lun, qr_int* ierr, qr_len model_len);
void G_KAV_POLYEF(const qr_int* g_p, const char* model, const qr_int* stage, const qr_int* form, const double* d,
                  const double* g_d, const qr_int* ldg_d, const double* c, const double* g_c, const qr_int* ldg_c,
                  const double* q, const double* g_q, const qr_int* ldg_q, const double* n, const double* g_n,
                  const qr_int* ldg_n, double* result, double* g_result, const qr_int* ldg_result,
                  const qr_int* iuser, const qr_int* lun, qr_int* ierr, qr_len model_len);
void G_KAV_SURGE(const qr_int* g_p, const char* model, const qr_int* stage, const qr_int* form, const double* d,
                 const double* g_d, const qr_int* ldg_d, const double* c, const double* g_c, const qr_int* ldg_c,
                 const double* n, const double* g_n, const qr_int* ldg_n, double* result, double* g_result,
                 const qr_int* ldg_result, const qr_int* iuser, const qr_int* lun, qr_int* ierr, qr_len model_len);
void G_KAV_PLOSS(const qr_int* g_p, const char* model, const qr_int* ncase, const qr_int* form, const double* c,
                 const double* g_c, const qr_int* ldg_c, const double* q, const double* g_q, const qr_int* ldg_q,
                 const double* n, const double* g_n, const qr_int* ldg_n, double* result, double* g_result,
                 const qr_int* ldg_result, const qr_int* iuser, const qr_int* lun, qr_int* ierr, qr_len model_len);
}
