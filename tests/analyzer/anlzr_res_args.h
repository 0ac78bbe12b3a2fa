// KAV_ANLZRRES called as a host calls it: the configuration data of AnalyzerData, the component
// data, unit factors, sub-model settings and work arrays the residual routine reads besides.
#pragma once

#include <vector>

#include "analyzer/anlzr_config_args.h"
#include "models/analyzer/anlzr_res_entries.h"
#include "qrorb/anlzr.h"

namespace qrorb::test {

// Keeps one set of inputs and work arrays and passes it to three entry points: the residual rows,
// their Jacobian in a sparse pattern, and the derivative twin. Configuration comes from the
// caller's AnalyzerData, and x must be laid out for that same configuration; the tests size it
// from walk() first. Arguments go by address, so what a call leaves in a work array is still there
// for the next call on the same object. The derivative arrays and the Jacobian's work space are
// instead created afresh inside each call. Errors come back only through ierr, so callers set it
// beforehand and check it afterwards.
struct AnalyzerResidual {
  // These lengths size the vectors, are reported to the Jacobian routine and enter the tests'
  // count of work space, so a change here also moves the boundary between one pass and two.
  static constexpr std::size_t kAssayWords = 64, kFlashWords = 2000;
  // Ten entries serve one substream. The row tests enlarge cmw and clmv to 20 before adding a
  // second substream, whose components start at index 10.
  std::vector<double> cmw = std::vector<double>(10, 0.0), csg = std::vector<double>(10, 0.0),
                      clmv = std::vector<double>(10, 0.0), cnbp = std::vector<double>(10, 0.0);
  std::vector<qr_int> sdesc = std::vector<qr_int>(16, 0), rvpids = std::vector<qr_int>(16, 0),
                      nbpord = std::vector<qr_int>(10, 0), sumpos = std::vector<qr_int>(16, 0),
                      ratnum = std::vector<qr_int>(4, 0);
  // The three fractions add up to 1: 0.78 + 0.21 + 0.01.
  std::vector<double> airfrac = {0.78, 0.21, 0.01};
  // One tunit stands in for four separate arguments, one for each distillation curve, so the
  // curves cannot be given different units here.
  qr_int hcsolw = 0, extflash = 0, volbasis = 0, d86crack = 0, tunit = 0, rvpunit = 0, d86meth = 0, psspare = 0;
  // Factors of 1 change nothing, whether the routine multiplies or divides by them.
  double fmflow = 1.0, fvflow = 1.0, fdens = 1.0, fhv = 1.0, fcflow = 1.0;
  // All four distillation curves read this one array, each with its own count from AnalyzerData. A
  // count above 10 would need a longer vector.
  std::vector<double> cuts = std::vector<double>(10, 0.0);
  // The assay sub-model's settings and work arrays.
  std::vector<double> work_assay = std::vector<double>(kAssayWords, 0.0), ends = {0.0, 100.0};
  double tol = 1e-6, window = 0.0;
  qr_int method = 0, nord = 3, np = 0;
  // Each of these has kAssayWords entries, the length run_jac reports for them; shortening one
  // alone would make that report wrong.
  std::vector<double> coef = std::vector<double>(kAssayWords, 0.0), cum = std::vector<double>(kAssayWords, 0.0),
                      z = std::vector<double>(kAssayWords, 0.0), g = std::vector<double>(kAssayWords, 0.0),
                      weights = std::vector<double>(kAssayWords, 0.0), u = std::vector<double>(kAssayWords, 0.0),
                      v = std::vector<double>(kAssayWords, 0.0), fitwork = std::vector<double>(kAssayWords, 0.0),
                      amt = std::vector<double>(kAssayWords, 0.0);
  // Zero until the fixture fills them with unit numbers from the registry.
  std::array<qr_int, 4> visunit{}, stunit{}, tcunit{};
  // The lengths 20 and 10 are repeated in run_twin, and 20 also in run_jac as nrecw, so they have
  // to change together. The records keep their contents between calls: one test plants 1234 in
  // rec1[9] to show that a later call does not take its result from there.
  std::vector<double> rec1 = std::vector<double>(20, 0.0), rec2 = std::vector<double>(20, 0.0),
                      rec3 = std::vector<double>(20, 0.0), phi1 = std::vector<double>(10, 0.0),
                      phi2 = std::vector<double>(10, 0.0), phi3 = std::vector<double>(10, 0.0),
                      kval = std::vector<double>(10, 0.0), flwork = std::vector<double>(kFlashWords, 0.0);
  double dx = 0.0;
  qr_int lunaux = 0;

  // The rows into f (sized by the caller); IERR counted into ierr.
  void run(AnalyzerData& d, const std::vector<double>& x, std::vector<double>& f, qr_int lunmsg, qr_int& ierr,
           const std::string& model = "AN1") {
    // The routine takes its arguments by address, so a literal zero needs a variable. It is passed
    // twice, ahead of work_assay and ahead of cum.
    qr_int z0 = 0;
    // No length of f is passed, so a vector that is too short would be overrun; the fixture allows
    // 64 entries more than x has. The length of the model name goes last, by value, because the
    // name is passed as bare characters.
    KAV_ANLZRRES(model.data(), x.data(), f.data(), sdesc.data(), &d.nss, &d.ssclass, d.nc.data(), d.ids.data(),
                 &d.ncmax, cmw.data(), csg.data(), clmv.data(), cnbp.data(), d.sg.data(), d.api.data(), d.den.data(),
                 d.hhv.data(), d.lhv.data(), d.vola.data(), d.rvp.data(), &d.nrvpc, rvpids.data(), d.rvpairmap.data(),
                 &d.nair, airfrac.data(), nbpord.data(), d.fpmeth.data(), d.fpcflag.data(), d.topt.data(), &d.phase,
                 &d.iwat, &d.chem, &d.chemrec, &hcsolw, &extflash, d.gopt.data(), &d.cunit, &fmflow, &fvflow, &fdens,
                 &fhv, &fcflow, &volbasis, &d.nsum, d.sumnc.data(), sumpos.data(), &d.nratio, d.ratnc.data(),
                 ratnum.data(), d.ratpos.data(), d.tbp.data(), d.d2887.data(), d.d86.data(), d.d1160.data(),
                 &d86crack, &tunit, &tunit, &tunit, &tunit, &rvpunit, &d.ih2o, cuts.data(), &d.ntbpcut, cuts.data(),
                 &d.nd2887cut, cuts.data(), &d.nd86cut, &d86meth, cuts.data(), &d.nd1160cut, &z0, work_assay.data(),
                 ends.data(), &tol, &method, &window, coef.data(), &nord, &z0, cum.data(), z.data(), g.data(),
                 weights.data(), u.data(), v.data(), fitwork.data(), &np, d.vis.data(), visunit.data(), d.st.data(),
                 stunit.data(), d.tc.data(), tcunit.data(), amt.data(), &d.nps, d.setlist.data(), d.ssel.data(),
                 d.nprop.data(), d.dep.data(), rec1.data(), rec2.data(), rec3.data(), phi1.data(), phi2.data(),
                 phi3.data(), kval.data(), &dx, flwork.data(), &lunaux, &lunmsg, &psspare, &ierr,
                 static_cast<qr_len>(model.size()));
  }

  // The Jacobian in a dense pattern (every row, every column, direction j for column j) with
  // work words of work space; values row by row.
  std::vector<double> run_jac(AnalyzerData& d, const std::vector<double>& x, qr_int neqn, qr_int words, qr_int lunmsg,
                              qr_int& ierr, const std::string& model = "AN1") {
    // As many directions as variables: no two columns share one, so each value is a single partial
    // derivative and needs no separating.
    const qr_int nvar = static_cast<qr_int>(x.size()), ndir = nvar, joff = 0;
    std::vector<qr_int> ia(static_cast<std::size_t>(neqn + 1)), ja, dircol(static_cast<std::size_t>(nvar));
    // Row starts count from 1, and one extra entry marks the end. With 2 rows and 3 variables they
    // are 1, 4, 7.
    for (qr_int r = 0; r <= neqn; ++r) ia[static_cast<std::size_t>(r)] = r * nvar + 1;
    // Column numbers also count from 1 and repeat for every row: 1 2 3 1 2 3 in that example. The
    // value for zero-based row i and column v is therefore at i * nvar + v.
    for (qr_int r = 0; r < neqn; ++r)
      for (qr_int c = 1; c <= nvar; ++c) ja.push_back(c);
    // In a dense pattern any two columns meet in every row, so sharing a direction would add their
    // derivatives together.
    for (qr_int c = 0; c < nvar; ++c) dircol[static_cast<std::size_t>(c)] = c + 1;
    // The fill of -7 shows whether values were written: with only 10 words of work space the test
    // expects every entry still to be -7. The work vector is exactly as long as the count passed,
    // so the limit under test is also the real one.
    std::vector<double> val(ja.size(), -7.0), f(static_cast<std::size_t>(neqn) + 64, 0.0),
        work(static_cast<std::size_t>(words), 0.0);
    // These must equal the real vector lengths, since the routine is told them rather than finding
    // them out. In the tests' count, one direction needs neqn + nvar + 10 + 40 + 60 + 60 + 64 +
    // 2000 words, which is neqn + nvar + 2234.
    const qr_int nrecw = 20, nasy1w = static_cast<qr_int>(kAssayWords), nflw = static_cast<qr_int>(kFlashWords);
    qr_int z0 = 0;
    // From sdesc onward the order is that of the call in run, except that nflw follows flwork; an
    // argument added to one list belongs in the other too.
    KAV_ANLZRJAC(model.data(), &nvar, &neqn, x.data(), f.data(), val.data(), ia.data(), ja.data(), &ndir,
                 dircol.data(), &joff, work.data(), &words, &nrecw, &nasy1w, sdesc.data(), &d.nss, &d.ssclass,
                 d.nc.data(), d.ids.data(), &d.ncmax, cmw.data(), csg.data(), clmv.data(), cnbp.data(), d.sg.data(),
                 d.api.data(), d.den.data(), d.hhv.data(), d.lhv.data(), d.vola.data(), d.rvp.data(), &d.nrvpc,
                 rvpids.data(), d.rvpairmap.data(), &d.nair, airfrac.data(), nbpord.data(), d.fpmeth.data(),
                 d.fpcflag.data(), d.topt.data(), &d.phase, &d.iwat, &d.chem, &d.chemrec, &hcsolw, &extflash,
                 d.gopt.data(), &d.cunit, &fmflow, &fvflow, &fdens, &fhv, &fcflow, &volbasis, &d.nsum, d.sumnc.data(),
                 sumpos.data(), &d.nratio, d.ratnc.data(), ratnum.data(), d.ratpos.data(), d.tbp.data(),
                 d.d2887.data(), d.d86.data(), d.d1160.data(), &d86crack, &tunit, &tunit, &tunit, &tunit, &rvpunit,
                 &d.ih2o, cuts.data(), &d.ntbpcut, cuts.data(), &d.nd2887cut, cuts.data(), &d.nd86cut, &d86meth,
                 cuts.data(), &d.nd1160cut, &z0, work_assay.data(), ends.data(), &tol, &method, &window, coef.data(),
                 &nord, &z0, cum.data(), z.data(), g.data(), weights.data(), u.data(), v.data(), fitwork.data(), &np,
                 d.vis.data(), visunit.data(), d.st.data(), stunit.data(), d.tc.data(), tcunit.data(), amt.data(),
                 &d.nps, d.setlist.data(), d.ssel.data(), d.nprop.data(), d.dep.data(), rec1.data(), rec2.data(),
                 rec3.data(), phi1.data(), phi2.data(), phi3.data(), kval.data(), &dx, flwork.data(), &nflw, &lunaux,
                 &lunmsg, &psspare, &ierr, static_cast<qr_len>(model.size()));
    // Returned after a failed call as well, so the values mean something only once ierr has been
    // checked.
    return val;
  }

  // The twin with g_p directions seeded by g_x: values into f, derivatives into g_f (leading
  // dimension ld); the work arrays' derivatives start at zero.
  void run_twin(AnalyzerData& d, const std::vector<double>& x, qr_int g_p, const double* g_x, qr_int ld, double* f,
                double* g_f, qr_int lunmsg, qr_int& ierr, const std::string& model = "AN1") {
    // Every scalar gets ld derivative slots, so ld must be at least g_p. With ld = 20 the flash
    // work alone takes 2000 * 20 = 40000 doubles.
    auto zeros = [&](std::size_t n) { return std::vector<double>(n * static_cast<std::size_t>(ld), 0.0); };
    // In order of use: work_assay, coef, cum, z, g, u, v, fitwork and amt. The weights get no
    // derivative array, so the numbering passes over them.
    std::vector<std::vector<double>> ga(9, zeros(kAssayWords));
    std::vector<double> gr1 = zeros(20), gr2 = zeros(20), gr3 = zeros(20), gp1 = zeros(10), gp2 = zeros(10),
                        gp3 = zeros(10), gk = zeros(10), gfl = zeros(kFlashWords);
    qr_int z0 = 0;
    // An active array is followed by its derivatives and their leading dimension, while settings
    // such as cuts, ends and tol go alone as constants. The ga entries all have one type, so
    // swapping two of them would still compile.
    G_KAV_ANLZRRES(&g_p, model.data(), x.data(), g_x, &ld, f, g_f, &ld, sdesc.data(), &d.nss, &d.ssclass, d.nc.data(),
                   d.ids.data(), &d.ncmax, cmw.data(), csg.data(), clmv.data(), cnbp.data(), d.sg.data(),
                   d.api.data(), d.den.data(), d.hhv.data(), d.lhv.data(), d.vola.data(), d.rvp.data(), &d.nrvpc,
                   rvpids.data(), d.rvpairmap.data(), &d.nair, airfrac.data(), nbpord.data(), d.fpmeth.data(),
                   d.fpcflag.data(), d.topt.data(), &d.phase, &d.iwat, &d.chem, &d.chemrec, &hcsolw, &extflash,
                   d.gopt.data(), &d.cunit, &fmflow, &fvflow, &fdens, &fhv, &fcflow, &volbasis, &d.nsum,
                   d.sumnc.data(), sumpos.data(), &d.nratio, d.ratnc.data(), ratnum.data(), d.ratpos.data(),
                   d.tbp.data(), d.d2887.data(), d.d86.data(), d.d1160.data(), &d86crack, &tunit, &tunit, &tunit,
                   &tunit, &rvpunit, &d.ih2o, cuts.data(), &d.ntbpcut, cuts.data(), &d.nd2887cut, cuts.data(),
                   &d.nd86cut, &d86meth, cuts.data(), &d.nd1160cut, &z0, work_assay.data(), ga[0].data(), &ld,
                   ends.data(), &tol, &method, &window, coef.data(), ga[1].data(), &ld, &nord, &z0, cum.data(),
                   ga[2].data(), &ld, z.data(), ga[3].data(), &ld, g.data(), ga[4].data(), &ld, weights.data(),
                   u.data(), ga[5].data(), &ld, v.data(), ga[6].data(), &ld, fitwork.data(), ga[7].data(), &ld, &np,
                   d.vis.data(), visunit.data(), d.st.data(), stunit.data(), d.tc.data(), tcunit.data(), amt.data(),
                   ga[8].data(), &ld, &d.nps, d.setlist.data(), d.ssel.data(), d.nprop.data(), d.dep.data(),
                   rec1.data(), gr1.data(), &ld, rec2.data(), gr2.data(), &ld, rec3.data(), gr3.data(), &ld,
                   phi1.data(), gp1.data(), &ld, phi2.data(), gp2.data(), &ld, phi3.data(), gp3.data(), &ld,
                   kval.data(), gk.data(), &ld, &dx, flwork.data(), gfl.data(), &ld, &lunaux, &lunmsg, &psspare,
                   &ierr, static_cast<qr_len>(model.size()));
  }
};

}  // namespace qrorb::test
