#include "thermo/user_property_call.h"

#include "qrorb/user_props.h"

namespace qrorb::thermo {

qr_int user_cv(double tk, double pa, const double* x, qr_int n, const qr_int* ids, const qr_int* desc, qr_int phase,
               double* out) {
  // The library's full argument list; what Cv does not read gets neutral cells.
  static const char evname[17] = "CVMX            ";
  static const char unitspec[33] = "SI                              ";
  char s18[16], s19[16];
  double points[9] = {}, spare = 0, dvdf = 0, fstrm = 0;
  const double glob[2] = {1e35, 1e35};
  const qr_int yes = -1, no = 0, one = 1;
  qr_int i21 = 0, i23 = 0, i42 = 0, i48 = 0, errors = 0;
  TFU_CALUPX(&tk, &pa, x, &n, ids, desc, nullptr, evname, &yes, &yes, &yes, &yes, &no, &yes, &phase, nullptr, points,
             s18, s19, unitspec, &i21, &no, &i23, &no, &one, &out[0], &out[1], &out[2], out + 3, &spare, &dvdf,
             &errors, &fstrm, nullptr, nullptr, nullptr, nullptr, &one, &no, &no, &no, &i42, glob, glob, &no, &no,
             &no, &i48, glob, glob, 16, 16, 16, 32);
  return errors;
}

}  // namespace qrorb::thermo
