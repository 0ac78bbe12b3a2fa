// The extent-of-reaction reactor's configuration reader: its keyword table over the shared
// reader, the reaction mechanism, the checks, the unit factors and the sizes.
#include <algorithm>
#include <cstring>
#include <string>

#include "framework/box.h"
#include "models/common/config_reader.h"
#include "models/reactors/mechanism.h"
#include "qrorb/components.h"
#include "qrorb/framework.h"
#include "qrorb/startup.h"
#include "qrorb/thermo.h"
#include "qrorb/xnt.h"
#include "qrorb_common/box_text.h"
#include "units/cached_unit.h"

using namespace qrorb;
using namespace qrorb::streams;

// Turns a configuration file into the caller's arrays. Defaults go in first, then a loop hands
// each statement to the first branch that claims it, and what was gathered is indexed, checked and
// sized afterwards. A bad value is boxed through the reader and reading goes on; a failed unit
// setup or file open returns early, leaving the unit factors and sizes unset. The arrays stay the
// caller's, and the mechanism description only points into them. Its reaction index must exist
// before the final sizing call, which reads it.
extern "C" QRORB_API void KAV_XNTCFG(
    const char* path, const char* model, char* title, qr_int* nrxn, qr_int* ncomp, const qr_int* maxcomp,
    const qr_int* ntopt, const qr_int* max_reactions, const qr_int* max_rxn_coef, qr_int* cids, char* compnam,
    qr_int* lossgain, qr_int* thermo_opt, qr_int* phase, qr_int* nfw, qr_logical* watkflag, qr_logical* extflash,
    qr_int* massunit, qr_int* volflow, double* fmass, double* fvol, double* fduty, char* kvlfile, char* repfmt,
    qr_int* gen_opt, const qr_int* nopt, qr_int* rbegin, qr_int* pbegin, qr_int* rcomp, qr_int* pcomp, double* rcoef,
    double* pcoef, qr_int* key, double* keycoef, const qr_int* convspec, qr_int* rfirst, qr_int* rrxn, qr_int* rptr,
    qr_int* pfirst, qr_int* prxn, qr_int* pptr, qr_int*, char*, qr_int* nvar, qr_int* neqn, qr_int* nnz,
    const qr_int* spare, const qr_int* msgunit, qr_int* ierr, qr_len path_len, qr_len model_len, qr_len title_len,
    qr_len compnam_len, qr_len kvlfile_len, qr_len repfmt_len, qr_len) {
  qr_int& err = *ierr;
  // A negative capacity counts as 0: the fills would otherwise end before they begin, and
  // std::clamp needs its upper bound at or above 0.
  const qr_int capacity = std::max<qr_int>(*maxcomp, 0), max_coef = std::max<qr_int>(*max_rxn_coef, 0);
  *phase = 0, err = 0, *nfw = 0, *lossgain = -1;
  std::fill(thermo_opt, thermo_opt + std::max<qr_int>(*ntopt, 0), -1);
  std::fill(rcoef, rcoef + max_coef, 1.0);
  std::fill(pcoef, pcoef + max_coef, 1.0);
  qr_int first_dist = 0, last_dist = 0;
  // Text arguments are blank-padded to a passed length, without a terminator. A negative length
  // cast to size_t would become huge, hence the floor of 0.
  std::memset(kvlfile, ' ', static_cast<std::size_t>(std::max<qr_len>(kvlfile_len, 0)));
  *massunit = 0, *volflow = 0, *watkflag = 0, *extflash = -1;

  static saved::Saved<ModelUnits> kept;
  ModelUnits u;
  if (!model_units(kept, err, u)) return;
  KAV_GENINIT(title, repfmt, gen_opt, nopt, title_len, repfmt_len);
  ConfigReader r(model, model_len, *msgunit, err);
  if (!r.open(path, path_len, 3)) return;

  const reactors::Mechanism m{nrxn,     std::max<qr_int>(*max_reactions, 0),
                              max_coef, rbegin,
                              pbegin,   rcomp,
                              pcomp,    rcoef,
                              pcoef,    key,
                              keycoef,  0,
                              cids};
  reactors::Mechanism mech = m;
  Statement s;
  while (r.next(s)) {
    // The first branch to claim a statement ends the chain. Branches with empty bodies did their
    // work in the test itself.
    if (s.is("MODE", "TYPE", "")) {
      const std::string v = s.upper_value();
      // Blanking first keeps the tail of a longer former text from showing after a short value;
      // the copy is cut at the size of the field.
      std::memset(s.text, ' ', sizeof s.text);  // a box shows the value
      std::memcpy(s.text, v.data(), std::min(v.size(), sizeof s.text));
      // Only the beginning counts: XNT2 and EXTENT pass, MYXNT is boxed.
      if (v.rfind("XNT", 0) != 0 && v.rfind("EXTE", 0) != 0)
        r.reading_box({"  The model type is specified as " + box::quoted(v) + " ",
                       "  but an EXTENT OF REACTION model was called."});
    } else if (r.flow_units(s, u, massunit, volflow)) {
    } else if (s.is("OUTL", "PHAS", "")) {
      const std::string v = s.value();
      // A separate code keeps a phase error apart from err, so the box here can name the line and
      // field.
      qr_int perr = 0;
      KAV_GETPHASE(v.data(), phase, &perr, static_cast<qr_len>(v.size()));
      if (perr != 0)
        r.reading_box({"  Invalid OUTLET PHASE specification on line " + s.line6(), "  in field " + s.quoted() + ".",
                       "  Check the KAV manual for valid options."});
    } else if (r.flash_options(s, nfw, extflash)) {
    } else if (s.is("ENTH", "BALA", "")) {
      const std::string v = s.upper_value();
      // Four letters decide, so LOSSES reads as LOSS. A shorter or empty value is boxed and leaves
      // lossgain as it was.
      const std::string head = v.substr(0, 4);
      if (head == "LOSS")
        *lossgain = -1;
      else if (head == "GAIN")
        *lossgain = 1;
      else
        r.reading_box(
            {"  An incorrect option is specified " + box::quoted(v) + " ", "  Valid options are LOSS or GAIN."});
    } else if (s.is("STRE", "COMP", "")) {
      ncomp[0] = r.names(s, compnam, compnam_len, capacity, cids, 2);
    } else if (s.is("REAC", "MECH", "")) {
      // The mechanism is read with the component count known so far; components listed later in
      // the file do not reach it. A failed read ends the loop, but the closing and the checks
      // below still run.
      mech.ncomp = std::clamp<qr_int>(ncomp[0], 0, capacity);
      if (!reactors::read_mechanism(r, mech, *msgunit, err)) break;
    } else if (!r.common(s, title, title_len, repfmt, repfmt_len, gen_opt, spare) &&
               !r.thermo(s, thermo_opt, first_dist, last_dist, kvlfile, kvlfile_len, spare)) {
      r.invalid_keyword(s);
    }
  }
  r.close();

  // Taken again because a component statement may have followed the mechanism, or none may have
  // come.
  mech.ncomp = std::clamp<qr_int>(ncomp[0], 0, capacity);
  // Without components the product has no positions the rows could read.
  if (mech.ncomp < 1) r.reading_box({"  The Components for the outlet stream  ", "  have not been specified."});
  // A count the host passed stands when the file has no mechanism; what is indexed and sized is
  // what the arrays can hold.
  qr_int held = std::clamp<qr_int>(*nrxn, 0, mech.max_reactions);
  // With *nrxn at 12 and room for 10, held is 10: mech now counts through held, and *nrxn keeps
  // 12.
  mech.nrxn = &held;
  reactors::index_mechanism(mech, rfirst, rrxn, rptr, pfirst, prxn, pptr);
  reactors::check_mechanism(r, mech, model, model_len, spare, *msgunit, err);
  // The host's conversion flags: a reaction's extent is free (0) or follows a conversion (1).
  for (qr_int k = 1; k <= held; ++k)
    if (convspec[k - 1] != 0 && convspec[k - 1] != 1)
      r.reading_box({"  Invalid conversion specification " + std::to_string(convspec[k - 1]) + " for reaction " +
                         boxtext::right_int(k, 6),
                     "  Valid values are 0 (free extent) or 1 (conversion)."});
  // The clamped count, since ncomp[0] keeps whatever the names reader returned.
  qr_int n = mech.ncomp;
  KAV_COMPABBR(&n, cids, compnam, &err, compnam_len);
  KAV_THERMCHK(model, compnam, &n, cids, thermo_opt, phase, nfw, &first_dist, &last_dist, watkflag, spare, msgunit,
               ierr, model_len, compnam_len);
  // Still 0 when no statement set a mass unit; the model's own unit then applies.
  if (*massunit < 1) *massunit = u.mass;
  static units::CachedUnit duty("MM BTU/H", true), enthalpy("BTU/LBMOL", true);
  // The duty factor takes mole flow times enthalpy to duty: 1 LBMOL/H at 1 BTU/LBMOL is 1 BTU/H,
  // or 1e-6 MM BTU/H.
  const qr_int duty_unit = duty.get(err), enthalpy_unit = enthalpy.get(err);
  *fduty = factor({duty_unit, u.mole, enthalpy_unit}, {0, 1, 1}, spare, *msgunit, err);
  *fmass = factor({*massunit, u.mole}, {0, 1}, spare, *msgunit, err);
  *fvol = 0.0;
  if (*volflow > 0) *fvol = factor({*volflow, u.molar_volume, u.mole}, {0, 1, 1}, spare, *msgunit, err);
  const qr_int zero = 0, one = 1, none = -1;
  // Sized for parallel reactions without heats of reaction (series 0, no records, mode -1), and
  // for held reactions, as only those are indexed.
  KAV_XNTNMZ(gen_opt, thermo_opt, phase, nfw, &zero, &zero, &one, &zero, ncomp, cids, maxcomp, volflow, &held, &zero,
             &zero, &none, convspec, rfirst, rrxn, pfirst, prxn, nvar, neqn, nnz);
}
