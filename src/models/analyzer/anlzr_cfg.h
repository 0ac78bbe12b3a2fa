// The analyzer's configuration reader, shared by its parts: the arguments of KAV_ANLZRCFG by
// name, the reference units it keeps, the keyword table and the checks after the file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "models/common/config_reader.h"
#include "qrorb/export.h"

namespace qrorb::analyzer {

using Int = std::int64_t;

// Internal units and classes of the reference names, looked up on the first call.
struct RefUnits {
  enum Name {
    kMoleFlow,
    kMassFlow,
    kVolumeFlow,
    kTemperature,
    kPressure,
    kDensity,
    kHeatingValue,
    kViscosity,
    kSurfaceTension,
    kConductivity,
    kCount
  };
  std::array<Int, kCount> unit{}, cls{};
};

// A blank-padded text argument with its length; element i (1-based) of an array of them.
struct Text {
  char* p = nullptr;
  qr_len len = 0;
  void set(std::string_view v) const;
  void set(Int i, std::string_view v) const;
  std::string_view at(Int i) const { return {p + (i - 1) * len, static_cast<std::size_t>(len)}; }
};

// The arguments of KAV_ANLZRCFG under their names.
struct CfgArgs {
  const char* cfgdir;
  qr_len cfgdir_len;
  const char* model;
  qr_len model_len;
  Text descr, cnames, cuntxt, kvlfile, rptfmt, sumlbl, ratlbl;
  Int *nc, *ids, *nbpord;
  Int ncmax, ntopt;
  Int *topt, *phase, *iwat, *hcsolw, *extflash, *cunit, *mfunit, *vfunit, *denunit, *hvunit, *volbasis;
  double *fmflow, *fvflow, *fdens, *fhv, *fcflow, *cmw, *csg, *clmv, *cnbp;
  Int *sgflag, *apiflag, *denflag, *hhvflag, *lhvflag, *volaflag, *rvpflag, *nrvpc, *rvpids, *rvpairmap;
  Int nair;
  Int* airids;
  double* airfrac;
  Int *fpmeth, *fpcflag, *nsum, *sumnc, *sumpos;
  Int nsummax, nsumcmax;
  Int *nratio, *ratnc, *ratnum, *ratpos;
  Int nratmax, nratcmax;
  Int *tbpflag, *d2887flag, *d86flag, *d1160flag, *d86crack, *tbptunit, *d2887tunit, *d86tunit, *d1160tunit, *rvpunit,
      *ih2o;
  Int ncutmax;
  double* tbpcut;
  Int* ntbpcut;
  double* d2887cut;
  Int* nd2887cut;
  double* d86cut;
  Int *nd86cut, *d86meth;
  double* d1160cut;
  Int *nd1160cut, *assayopt;
  double *assayptdef, *bptol;
  Int *assaymeth, *intorder;
  double* intwindow;
  Int *visflag, *visunit, *stflag, *stunit, *tcflag, *tcunit, *gopt;
  Int ngopt;
  Int *nvar, *neqn, *nnz;
  Int lunaux, lunmsg;
  Int* ierr;
  // The first and last distributing components the thermodynamic keywords name.
  Int first_dist = 0, last_dist = 0;
};

// One statement of the analyzer's own keywords; false when the table has no row for it.
bool analyzer_keyword(CfgArgs& a, streams::ConfigReader& r, const streams::Statement& s, const RefUnits& u);
// The checks and derived settings after a file read without errors, ending with the sizes.
void check_and_size(CfgArgs& a, streams::ConfigReader& r, const RefUnits& u);

}  // namespace qrorb::analyzer
