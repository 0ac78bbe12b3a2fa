// Per-component terms from the property system: activity terms of the electrolyte components
// (KAV_ZGAMMA) and the pure-component free-energy terms of a substream (KAV_IGTHERMO).
#include <vector>

#include "qrorb/electrolyte.h"
#include "qrorb/optionsets.h"
#include "qrorb/props.h"
#include "qrorb/thermo.h"
#include "qrorb_common/text_field.h"
#include "thermo/option_words.h"

namespace {

bool electrolyte(qr_int cls) { return cls == 1 || cls == -1 || cls == 3; }

}  // namespace

extern "C" {

QRORB_API void KAV_ZGAMMA(const qr_int* nc, const qr_int* ids, const qr_int* classes, const qr_int* thermo_opt,
                          const qr_int* opset, const double* x, const double* t, const double* p, const void*,
                          const void*, const void*, const void*, double* out, qr_int* ierr) {
  const qr_int n = *nc > 0 ? *nc : 0;
  std::vector<qr_int> packed;
  std::vector<double> px;
  for (qr_int i = 0; i < n; ++i)
    if (electrolyte(classes[i])) {
      packed.push_back(ids[i]);
      px.push_back(x[i]);
    }
  std::vector<double> result(packed.size() + 1, 0.0);
  const qr_int count = static_cast<qr_int>(packed.size()), zero = 0, one = 1;
  double scalar = 0.0;
  packed.push_back(0);
  px.push_back(0.0);
  // Without electrolyte chemistry in the option set the property system counts one error; a list
  // without electrolyte components asks nothing.
  if (count > 0)
    FLSH_ZGAMMA(t, p, px.data(), &count, packed.data(), opset, &zero, &one, result.data(), &scalar, ierr);
  // Positions below the first distributing component consume their term and get 0.
  const qr_int first = qrorb::thermo::word(thermo_opt, THERMO_OPT_DIST_FIRST);
  std::size_t next = 0;
  for (qr_int k = 1; k <= n; ++k) {
    out[k - 1] = 0.0;
    if (!electrolyte(classes[k - 1])) continue;
    const double v = result[next++];
    if (k >= first) out[k - 1] = v;
  }
}

QRORB_API void KAV_IGTHERMO(const qr_int* nc, const qr_int* ids, const qr_int* thermo_opt, const double* t,
                            const double* p, const char* substream, double* result, qr_len substream_len) {
  const qr_int n = *nc > 0 ? *nc : 0;
  // Every entry 0.1 as the property system was always given it (a single-precision 0.1).
  std::vector<double> x(static_cast<std::size_t>(n) + 1, static_cast<double>(0.1f));
  double scratch = 0.0;
  qr_int status = 0;
  const qr_int zero = 0, one = 1, off = 0;
  if (qrorb::text::equal_padded(qrorb::text::field(substream, substream_len), "MIXED")) {
    TFCORE_IDLGAS(t, x.data(), nc, ids, &zero, &one, &off, &off, &one, &off, &off, &off, &scratch, &scratch, result,
                  &scratch, &scratch, &scratch, &scratch, &scratch, &scratch, &scratch, &scratch, &scratch, &status);
    return;
  }
  std::int64_t desc[6] = {};
  const qr_int set = qrorb::thermo::word(thermo_opt, THERMO_OPT_OPTION_SET);
  ORB_GET_VIREX(&set, desc);
  TFMAIN_STHRM(t, p, nc, ids, desc, &zero, &one, &off, &off, &off, &one, &off, &scratch, &scratch, &scratch, result,
               &scratch, &scratch, &scratch, &scratch, &scratch, &scratch, &status);
}

}  // extern "C"
