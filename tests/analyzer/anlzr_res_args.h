// KAV_ANLZRRES called as a host calls it: the configuration data of AnalyzerData, the component
// data, unit factors, sub-model settings and work arrays the residual routine reads besides.
#pragma once

#include <vector>

#include "analyzer/anlzr_config_args.h"
#include "qrorb/anlzr.h"

namespace qrorb::test {

struct AnalyzerResidual {
  std::vector<double> cmw = std::vector<double>(10, 0.0), csg = std::vector<double>(10, 0.0),
                      clmv = std::vector<double>(10, 0.0), cnbp = std::vector<double>(10, 0.0);
  std::vector<qr_int> sdesc = std::vector<qr_int>(16, 0), rvpids = std::vector<qr_int>(16, 0),
                      nbpord = std::vector<qr_int>(10, 0), sumpos = std::vector<qr_int>(16, 0),
                      ratnum = std::vector<qr_int>(4, 0);
  std::vector<double> airfrac = {0.78, 0.21, 0.01};
  qr_int hcsolw = 0, extflash = 0, volbasis = 0, d86crack = 0, tunit = 0, rvpunit = 0, d86meth = 0, psspare = 0;
  double fmflow = 1.0, fvflow = 1.0, fdens = 1.0, fhv = 1.0, fcflow = 1.0;
  std::vector<double> cuts = std::vector<double>(10, 0.0);
  // The assay sub-model's settings and work arrays.
  std::vector<double> work = std::vector<double>(400, 0.0), ends = {0.0, 100.0};
  double tol = 1e-6, window = 0.0;
  qr_int method = 0, nord = 3, np = 0;
  std::vector<double> coef = std::vector<double>(400, 0.0), cum = std::vector<double>(400, 0.0),
                      z = std::vector<double>(400, 0.0), g = std::vector<double>(400, 0.0),
                      weights = std::vector<double>(400, 0.0), u = std::vector<double>(400, 0.0),
                      v = std::vector<double>(400, 0.0), fitwork = std::vector<double>(400, 0.0),
                      amt = std::vector<double>(400, 0.0);
  std::array<qr_int, 4> visunit{}, stunit{}, tcunit{};
  std::vector<double> rec1 = std::vector<double>(20, 0.0), rec2 = std::vector<double>(20, 0.0),
                      rec3 = std::vector<double>(20, 0.0), phi1 = std::vector<double>(10, 0.0),
                      phi2 = std::vector<double>(10, 0.0), phi3 = std::vector<double>(10, 0.0),
                      kval = std::vector<double>(10, 0.0), flwork = std::vector<double>(2000, 0.0);
  double dx = 0.0;
  qr_int lunaux = 0;

  // The rows into f (sized by the caller); IERR counted into ierr.
  void run(AnalyzerData& d, const std::vector<double>& x, std::vector<double>& f, qr_int lunmsg, qr_int& ierr,
           const std::string& model = "AN1") {
    qr_int z0 = 0;
    KAV_ANLZRRES(model.data(), x.data(), f.data(), sdesc.data(), &d.nss, &d.ssclass, d.nc.data(), d.ids.data(),
                 &d.ncmax, cmw.data(), csg.data(), clmv.data(), cnbp.data(), d.sg.data(), d.api.data(), d.den.data(),
                 d.hhv.data(), d.lhv.data(), d.vola.data(), d.rvp.data(), &d.nrvpc, rvpids.data(), d.rvpairmap.data(),
                 &d.nair, airfrac.data(), nbpord.data(), d.fpmeth.data(), d.fpcflag.data(), d.topt.data(), &d.phase,
                 &d.iwat, &d.chem, &d.chemrec, &hcsolw, &extflash, d.gopt.data(), &d.cunit, &fmflow, &fvflow, &fdens,
                 &fhv, &fcflow, &volbasis, &d.nsum, d.sumnc.data(), sumpos.data(), &d.nratio, d.ratnc.data(),
                 ratnum.data(), d.ratpos.data(), d.tbp.data(), d.d2887.data(), d.d86.data(), d.d1160.data(),
                 &d86crack, &tunit, &tunit, &tunit, &tunit, &rvpunit, &d.ih2o, cuts.data(), &d.ntbpcut, cuts.data(),
                 &d.nd2887cut, cuts.data(), &d.nd86cut, &d86meth, cuts.data(), &d.nd1160cut, &z0, work.data(),
                 ends.data(), &tol, &method, &window, coef.data(), &nord, &z0, cum.data(), z.data(), g.data(),
                 weights.data(), u.data(), v.data(), fitwork.data(), &np, d.vis.data(), visunit.data(), d.st.data(),
                 stunit.data(), d.tc.data(), tcunit.data(), amt.data(), &d.nps, d.setlist.data(), d.ssel.data(),
                 d.nprop.data(), d.dep.data(), rec1.data(), rec2.data(), rec3.data(), phi1.data(), phi2.data(),
                 phi3.data(), kval.data(), &dx, flwork.data(), &lunaux, &lunmsg, &psspare, &ierr,
                 static_cast<qr_len>(model.size()));
  }
};

}  // namespace qrorb::test
