// KAV_ANLZRCFG called as a host calls it, every output in an array with guard words on both
// sides: the reader's tests and its fuzz harness read the results and check the guards.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "qrorb/anlzr.h"
#include "qrorb/thermo.h"

namespace qrorb::test {

// n elements between guard words.
template <class T>
struct GuardedArray {
  static constexpr std::size_t kGuard = 4;
  static constexpr T sentinel() { return static_cast<T>(-777); }
  std::vector<T> v;
  explicit GuardedArray(std::size_t n, T fill = T{}) : v(n + 2 * kGuard, sentinel()) {
    std::fill(v.begin() + kGuard, v.end() - kGuard, fill);
  }
  T* data() { return v.data() + kGuard; }
  T operator[](std::size_t i) const { return v[kGuard + i]; }
  std::size_t size() const { return v.size() - 2 * kGuard; }
  bool intact() const {
    for (std::size_t i = 0; i < kGuard; ++i)
      if (v[i] != sentinel() || v[v.size() - 1 - i] != sentinel()) return false;
    return true;
  }
  std::vector<T> first(std::size_t n) const { return {v.begin() + kGuard, v.begin() + kGuard + n}; }
};

// A text field of `count` elements of `len` characters between guard characters.
struct GuardedText {
  static constexpr std::size_t kGuard = 4;
  std::string s;
  qr_len len;
  GuardedText(std::size_t count, qr_len element)
      : s(count * static_cast<std::size_t>(element) + 2 * kGuard, '#'), len(element) {
    std::fill(s.begin() + kGuard, s.end() - kGuard, '?');
  }
  char* data() { return s.data() + kGuard; }
  bool intact() const {
    return s.substr(0, kGuard) == std::string(kGuard, '#') && s.substr(s.size() - kGuard) == std::string(kGuard, '#');
  }
  // Element i (1-based) without trailing blanks.
  std::string at(std::size_t i) const {
    std::string e = s.substr(kGuard + (i - 1) * static_cast<std::size_t>(len), static_cast<std::size_t>(len));
    return e.substr(0, e.find_last_not_of(' ') + 1);
  }
};

struct AnalyzerCfg {
  using I = qr_int;
  // Capacities the host gives.
  I ncmax = 6, ntopt = KAV_THERMO_OPT_WORDS, nair = 3, nsummax = 2, nsumcmax = 5, nratmax = 2, nratcmax = 5,
    ncutmax = 10, ngopt = 64;
  GuardedText descr{1, 40}, cnames{6, 16}, cuntxt{1, 16}, kvlfile{1, 40}, rptfmt{1, 8}, sumlbl{2, 16}, ratlbl{2, 16};
  GuardedArray<I> nc{1}, ids{6}, nbpord{6}, topt{KAV_THERMO_OPT_WORDS}, phase{1}, iwat{1}, hcsolw{1}, extflash{1},
      cunit{1}, mfunit{1}, vfunit{1}, denunit{1}, hvunit{1}, volbasis{1}, sg{4}, api{4}, den{4}, hhv{4}, lhv{4},
      vola{4}, rvp{4}, nrvpc{1}, rvpids{9}, rvpairmap{9}, airids{3}, fpmeth{4}, fpcflag{6}, nsum{1}, sumnc{2},
      sumpos{5}, nratio{1}, ratnc{2}, ratnum{2}, ratpos{5}, tbp{4}, d2887{4}, d86{4}, d1160{4}, d86crack{1},
      tbptunit{1}, d2887tunit{1}, d86tunit{1}, d1160tunit{1}, rvpunit{1}, ih2o{1}, ntbpcut{1}, nd2887cut{1},
      nd86cut{1}, d86meth{1}, nd1160cut{1}, assayopt{1}, assaymeth{1}, intorder{1}, vis{4}, visunit{4}, st{4},
      stunit{4}, tc{4}, tcunit{4}, spare{1}, gopt{64}, nvar{1, -1}, neqn{1, -1}, nnz{1, -1}, ierr{1};
  GuardedArray<double> fmflow{1}, fvflow{1}, fdens{1}, fhv{1}, fcflow{1}, cmw{6}, csg{6}, clmv{6}, cnbp{6},
      airfrac{3}, tbpcut{10}, d2887cut{10}, d86cut{10}, d1160cut{10}, assayptdef{2}, bptol{1}, intwindow{1};

  qr_int read(const std::string& dir, const std::string& model, qr_int msg_unit, qr_int aux_unit = 0) {
    KAV_ANLZRCFG(dir.data(), model.data(), descr.data(), cnames.data(), nc.data(), ids.data(), nbpord.data(), &ncmax,
                 &ntopt, topt.data(), phase.data(), iwat.data(), hcsolw.data(), extflash.data(), cunit.data(),
                 cuntxt.data(), mfunit.data(), vfunit.data(), denunit.data(), hvunit.data(), volbasis.data(),
                 fmflow.data(), fvflow.data(), fdens.data(), fhv.data(), fcflow.data(), kvlfile.data(), rptfmt.data(),
                 cmw.data(), csg.data(), clmv.data(), cnbp.data(), sg.data(), api.data(), den.data(), hhv.data(),
                 lhv.data(), vola.data(), rvp.data(), nrvpc.data(), rvpids.data(), rvpairmap.data(), &nair,
                 airids.data(), airfrac.data(), fpmeth.data(), fpcflag.data(), nsum.data(), sumnc.data(),
                 sumpos.data(), sumlbl.data(), &nsummax, &nsumcmax, nratio.data(), ratnc.data(), ratnum.data(),
                 ratpos.data(), ratlbl.data(), &nratmax, &nratcmax, tbp.data(), d2887.data(), d86.data(),
                 d1160.data(), d86crack.data(), tbptunit.data(), d2887tunit.data(), d86tunit.data(),
                 d1160tunit.data(), rvpunit.data(), ih2o.data(), &ncutmax, tbpcut.data(), ntbpcut.data(),
                 d2887cut.data(), nd2887cut.data(), d86cut.data(), nd86cut.data(), d86meth.data(), d1160cut.data(),
                 nd1160cut.data(), assayopt.data(), assayptdef.data(), bptol.data(), assaymeth.data(),
                 intorder.data(), intwindow.data(), vis.data(), visunit.data(), st.data(), stunit.data(), tc.data(),
                 tcunit.data(), spare.data(), gopt.data(), &ngopt, nvar.data(), neqn.data(), nnz.data(), &aux_unit,
                 &msg_unit, ierr.data(), static_cast<qr_len>(dir.size()), static_cast<qr_len>(model.size()), 40, 16,
                 16, 40, 8, 16, 16);
    return ierr[0];
  }

  // The layout walk on what the reader returned (one substream, no property sets): the last
  // position, which must equal the variable count of a clean read.
  qr_int walk() {
    qr_int pos = 0, one = 1, zero = 0, nps = 0, setlist = 0;
    const qr_int counts[2] = {nc[0], 0};
    KAV_ANLZRIDX(&pos, &one, &zero, counts, ids.data(), &ncmax, topt.data(), phase.data(), iwat.data(), &zero, &zero,
                 gopt.data(), ih2o.data(), cunit.data(), sg.data(), api.data(), den.data(), hhv.data(), lhv.data(),
                 vola.data(), rvp.data(), nrvpc.data(), rvpairmap.data(), &nair, fpmeth.data(), fpcflag.data(),
                 nsum.data(), nratio.data(), tbp.data(), d2887.data(), d86.data(), d1160.data(), ntbpcut.data(),
                 nd2887cut.data(), nd86cut.data(), nd1160cut.data(), vis.data(), st.data(), tc.data(), &nps,
                 &setlist);
    return pos;
  }

  // Every output array's guards intact.
  bool guards_intact() const {
    for (const auto* t : {&descr, &cnames, &cuntxt, &kvlfile, &rptfmt, &sumlbl, &ratlbl})
      if (!t->intact()) return false;
    for (const auto* a :
         {&nc,      &ids,       &nbpord,   &topt,     &phase,      &iwat,      &hcsolw,     &extflash, &cunit,
          &mfunit,  &vfunit,    &denunit,  &hvunit,   &volbasis,   &sg,        &api,        &den,      &hhv,
          &lhv,     &vola,      &rvp,      &nrvpc,    &rvpids,     &rvpairmap, &airids,     &fpmeth,   &fpcflag,
          &nsum,    &sumnc,     &sumpos,   &nratio,   &ratnc,      &ratnum,    &ratpos,     &tbp,      &d2887,
          &d86,     &d1160,     &d86crack, &tbptunit, &d2887tunit, &d86tunit,  &d1160tunit, &rvpunit,  &ih2o,
          &ntbpcut, &nd2887cut, &nd86cut,  &d86meth,  &nd1160cut,  &assayopt,  &assaymeth,  &intorder, &vis,
          &visunit, &st,        &stunit,   &tc,       &tcunit,     &spare,     &gopt,       &nvar,     &neqn,
          &nnz,     &ierr})
      if (!a->intact()) return false;
    for (const auto* a : {&fmflow, &fvflow, &fdens, &fhv, &fcflow, &cmw, &csg, &clmv, &cnbp, &airfrac, &tbpcut,
                          &d2887cut, &d86cut, &d1160cut, &assayptdef, &bptol, &intwindow})
      if (!a->intact()) return false;
    return true;
  }
};

}  // namespace qrorb::test
