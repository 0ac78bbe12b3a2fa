// Entry points of conversion and their derivative twins: thin adapters over the templates of
// conversion.h. A twin reads each active value with its first g_p derivatives, runs the
// template on the forward-mode type and writes back only what the base routine writes.
#include "framework/twin.h"
#include "qrorb/units.h"
#include "qrorb_common/text_field.h"
#include "units/conversion.h"

using qrorb::ad::Fwd;
using namespace qrorb::units;
namespace text = qrorb::text;

extern "C" {

QRORB_API void KAV_EUCX(const qr_int* from, const qr_int* to, const double* in, double* out, qr_int* ierr) {
  convert(*from, *to, *in, *out, *ierr);
}

QRORB_API void KAV_EUC(const char* from_name, const char* to_name, qr_int* from, qr_int* to, const double* in,
                       double* out, qr_int* ierr, qr_len from_name_len, qr_len to_name_len) {
  convert_names(text::field(from_name, from_name_len), text::field(to_name, to_name_len), *from, *to, *in, *out,
                *ierr);
}

QRORB_API void KAV_EUCCONV(const qr_int* units, const qr_int* signs, const qr_int* n, double* factor, double* offset,
                           const qr_int* /*unused*/, const qr_int* message_unit, qr_int* ierr) {
  compound(units, signs, *n, *factor, *offset, *message_unit, *ierr);
}

QRORB_API void G_KAV_EUCX(const qr_int* g_p, const qr_int* from, const qr_int* to, const double* in,
                          const double* g_in, const qr_int* /*ldg_in*/, double* out, double* g_out,
                          const qr_int* /*ldg_out*/, qr_int* ierr) {
  qrorb::twin::run(*g_p, [&] {
    const Fwd x = qrorb::twin::in(in, g_in, 1);
    Fwd y;
    if (!convert(*from, *to, x, y, *ierr)) return;
    *out = y.v;
    qrorb::twin::out_derivatives(y, g_out, 1);
  });
}

QRORB_API void G_KAV_EUC(const qr_int* g_p, const char* from_name, const char* to_name, qr_int* from, qr_int* to,
                         const double* in, const double* g_in, const qr_int* /*ldg_in*/, double* out, double* g_out,
                         const qr_int* /*ldg_out*/, qr_int* ierr, qr_len from_name_len, qr_len to_name_len) {
  qrorb::twin::run(*g_p, [&] {
    const Fwd x = qrorb::twin::in(in, g_in, 1);
    Fwd y;
    const bool converted = convert_names(text::field(from_name, from_name_len), text::field(to_name, to_name_len),
                                         *from, *to, x, y, *ierr);
    *out = y.v;
    if (converted) qrorb::twin::out_derivatives(y, g_out, 1);
  });
}

QRORB_API void G_KAV_EUCCONV(const qr_int* g_p, const qr_int* units, const qr_int* signs, const qr_int* n,
                             double* factor, double* offset, double* g_offset, const qr_int* /*ldg_offset*/,
                             const qr_int* /*unused*/, const qr_int* message_unit, qr_int* ierr) {
  qrorb::twin::run(*g_p, [&] {
    Fwd y;
    compound(units, signs, *n, *factor, y, *message_unit, *ierr);
    *offset = y.v;
    // Only the single-unit form gives the offset's derivatives (zero: it depends on no variable).
    if (*n == 1) qrorb::twin::out_derivatives(y, g_offset, 1);
  });
}

}  // extern "C"
