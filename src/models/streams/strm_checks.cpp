// The stream specification's configuration after its statements (strm_checks.h).
#include "models/streams/strm_checks.h"

#include <algorithm>

#include "framework/saved_state.h"
#include "models/streams/distributing_order.h"
#include "qrorb/thermo.h"

namespace qrorb::streams::strm {

bool strm_units(qr_int& ierr, ModelUnits& u) {
  static saved::Saved<ModelUnits> kept;
  return model_units(kept, ierr, u);
}

void finish_stream(ConfigReader& r, const char* model, qr_len model_len, const StreamStatements& s,
                   const ModelUnits& u, const qr_int* extra, qr_int msgunit, qr_int& ierr) {
  // A stream without components has nothing to size, place or report.
  if (*s.ncomp < 1) r.reading_box({"  The STREAM COMPONENTS have not been specified."});
  // The thermodynamic options against the component list (water's position replaces NFW 1).
  qr_int n = std::clamp<qr_int>(*s.ncomp, 0, s.ldc), first = s.first_dist, last = s.last_dist;
  KAV_THERMCHK(model, s.cnames, &n, s.ids, s.thermo_opt, s.phase, s.nfw, &first, &last, s.wsolflg, extra, &msgunit,
               &ierr, model_len, s.cnames_len);
  check_distributing_order(r, s.thermo_opt, s.ids, n);
  // Flow units, then the factors of the rows.
  if (*s.massunit < 1) *s.massunit = u.mass;
  if (*s.volunit < 1) *s.volunit = u.volume;
  *s.massfac = factor({*s.massunit, u.mole}, {0, 1}, extra, msgunit, ierr);
  *s.volfac = factor({*s.volunit, u.mole, u.molar_volume}, {0, 1, 1}, extra, msgunit, ierr);
  *s.compfac = 0.0;
  if (s.compunit > 8 && s.comp_unit > 0) {
    const qr_int basis = s.compunit == 9 ? u.mole : s.compunit == 10 ? *s.massunit : *s.volunit;
    *s.compfac = factor({s.comp_unit, basis}, {0, 1}, extra, msgunit, ierr);
  }
}

}  // namespace qrorb::streams::strm
