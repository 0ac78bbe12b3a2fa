// The stream splitter's configuration checks and completion, called by its reader and by its
// instance's option words alike (split_checks.h).
#include "models/streams/split_checks.h"

#include "framework/saved_state.h"
#include "qrorb/split.h"

namespace qrorb::streams::split {

bool configuration_units(qr_int& ierr, ModelUnits& u) {
  static saved::Saved<ModelUnits> kept;
  return model_units(kept, ierr, u);
}

void complete(ConfigReader& r, const ModelUnits& u, const Record& c, qr_int msgunit, qr_int& err) {
  const auto* spare = static_cast<const qr_int*>(c.spare);
  // The streams' one component list: without it there is nothing to split.
  if (c.ncomp[0] < 1) r.reading_box({"  The Components for the stream  ", "  have not been specified."});
  qr_int& nout = *c.nout;
  if (nout < 1) {
    r.reading_box({"  The number of outlet streams specified (" + int_text(nout, 4) + ") ",
                   "  for a splitter model is must be greater than 0."});
  } else if (nout > SPLIT_MAXOUT) {
    // The outlet arrays hold SPLIT_MAXOUT entries: a larger count is reported and cut to fit.
    r.reading_box({"  The number of outlet streams specified (" + int_text(nout, 4) + ") ",
                   "  for a splitter model must not exceed " + int_text(SPLIT_MAXOUT, 4) + "."});
    nout = SPLIT_MAXOUT;
  } else if (nout == 1 && c.split_opt[SPLIT_OPT_RATIO] == 0) {
    r.reading_box(
        {"  \"SPLIT FRACTION = YES\" must be used when there", "  is only one outlet stream for a splitter model"});
  }
  if (*c.massunit < 1) *c.massunit = u.mass;
  *c.massfac = factor({*c.massunit, u.mole}, {0, 1}, spare, msgunit, err);
  *c.volfac = 0.0;
  if (*c.volunit > 0) *c.volfac = factor({*c.volunit, u.molar_volume, u.mole}, {0, 1, 1}, spare, msgunit, err);
  for (qr_int i = 1; i <= nout; ++i) {
    c.speccode[i - 1] = 1;
    c.specord[i - 1] = -i;
    c.speckey[i - 1] = -i;
    c.specgrp[i - 1] = 0;
  }
  qr_int grpn[1] = {0}, grpfirst[1] = {0}, grpcomp[1] = {0};
  const qr_int one = 1, ssrec = 0;
  KAV_SPLITNMZ(&one, &ssrec, c.nout, c.ncomp, c.volunit, c.gen_opt, c.split_opt, c.speccode, c.specgrp, grpn, grpfirst,
               grpcomp, c.specord, c.nvar, c.neq, c.nnz);
}

}  // namespace qrorb::streams::split
