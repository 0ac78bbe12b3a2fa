// An analyzer's configuration data as the host keeps them, with the layout walk and the sizes
// called on them through the exported entry points.
#pragma once

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "qrorb/anlzr.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"

namespace qrorb::test {

// Holds one analyzer configuration, by default a three-component liquid with nothing requested,
// and passes its fields by address to the exported routines. A test sets fields, then calls
// walk(), which fills the global ANLZR_IDX that idx() reads, or sizes(), which returns the counts.
// The record is shared, so read positions before the next walk.
struct AnalyzerData {
  using Slots = std::array<qr_int, 4>;
  qr_int nss = 1, ssclass = 0, ncmax = 10, phase = -1, iwat = 0, chem = 0, chemrec = 0, ih2o = 0, cunit = 0;
  std::vector<qr_int> nc = {3, 0}, ids = std::vector<qr_int>(10, 0);
  std::vector<qr_int> topt = std::vector<qr_int>(KAV_THERMO_OPT_WORDS, -1), gopt = std::vector<qr_int>(64, 0);
  // Four words per request, one for each slot: index 0 is the stream and 2 the liquid. All zero
  // requests nothing.
  Slots sg{}, api{}, den{}, hhv{}, lhv{}, vola{}, rvp{}, fpmeth{}, tbp{}, d2887{}, d86{}, d1160{}, vis{}, st{}, tc{};
  qr_int nrvpc = 0, nair = 3, nsum = 0, nratio = 0, ntbpcut = 0, nd2887cut = 0, nd86cut = 0, nd1160cut = 0;
  std::vector<qr_int> rvpairmap = std::vector<qr_int>(16, 0), fpcflag = std::vector<qr_int>(10, 1);
  std::vector<qr_int> sumnc = std::vector<qr_int>(4, 0), ratnc = std::vector<qr_int>(4, 0),
                      ratpos = std::vector<qr_int>(16, 0);
  // Property sets.
  qr_int nps = 0;
  // One placeholder entry each while nps is 0; the first add_set drops those of setlist and ssel,
  // and resizing nprop keeps its zero.
  std::vector<qr_int> setlist = {0}, ssel = {1}, nprop = {0};
  std::string setname = std::string(16, ' '), setprop = std::string(16, ' ');
  std::vector<qr_int> dep = std::vector<qr_int>(15 * 6 * 2, -7);

  void add_set(qr_int entry, const std::string& name, const std::string& prop, qr_int sel) {
    if (nps == 0) setlist.clear(), ssel.clear(), setname.clear(), setprop.clear();
    ++nps;
    setlist.push_back(entry);
    ssel.push_back(sel);
    nprop.resize(static_cast<std::size_t>(nps));
    std::string n = name;
    // Names lie end to end without terminators, so each must fill exactly 16 characters; a longer
    // one is cut.
    n.resize(16, ' ');
    setname += n;
    // The property name becomes two 8-character words split after its fourth character: RHOMX
    // gives "RHOM" and "X", each padded with blanks.
    std::string w1 = prop.substr(0, std::min<std::size_t>(4, prop.size())),
                w2 = prop.size() > 4 ? prop.substr(4) : "";
    w1.resize(8, ' ');
    w2.resize(8, ' ');
    setprop += w1 + w2;
    // Uses the current nss, so set that before adding sets; earlier contents are lost.
    dep.assign(static_cast<std::size_t>(15 * 6 * nss * nps), -7);
  }

  struct Sizes {
    qr_int nvar = -1, neqn = -1, nnz = -1;
    bool operator==(const Sizes& o) const { return nvar == o.nvar && neqn == o.neqn && nnz == o.nnz; }
  };

  // The walk from position 0; the last position used.
  qr_int walk() {
    qr_int pos = 0;
    KAV_ANLZRIDX(&pos, &nss, &ssclass, nc.data(), ids.data(), &ncmax, topt.data(), &phase, &iwat, &chem, &chemrec,
                 gopt.data(), &ih2o, &cunit, sg.data(), api.data(), den.data(), hhv.data(), lhv.data(), vola.data(),
                 rvp.data(), &nrvpc, rvpairmap.data(), &nair, fpmeth.data(), fpcflag.data(), &nsum, &nratio,
                 tbp.data(), d2887.data(), d86.data(), d1160.data(), &ntbpcut, &nd2887cut, &nd86cut, &nd1160cut,
                 vis.data(), st.data(), tc.data(), &nps, setlist.data());
    return pos;
  }
  Sizes sizes() {
    Sizes s;
    // The cut counts go in another order here than in walk(), with D2887 last; all are qr_int
    // pointers, so the compiler cannot catch a swap.
    KAV_ANLZRNMZ(gopt.data(), topt.data(), &phase, &iwat, &chem, &chemrec, &nss, &ssclass, nc.data(), ids.data(),
                 &ncmax, &cunit, sg.data(), api.data(), den.data(), hhv.data(), lhv.data(), vola.data(), rvp.data(),
                 &nrvpc, rvpairmap.data(), &nair, fpmeth.data(), fpcflag.data(), tbp.data(), d2887.data(), d86.data(),
                 d1160.data(), &ih2o, &ntbpcut, &nd86cut, &nd1160cut, &nd2887cut, vis.data(), st.data(), tc.data(),
                 &nsum, sumnc.data(), &nratio, ratnc.data(), ratpos.data(), &nps, setlist.data(), setname.data(),
                 setprop.data(), ssel.data(), nprop.data(), dep.data(), &s.nvar, &s.neqn, &s.nnz);
    return s;
  }
  // DEP word w of property j and substream s of set i (all 1-based).
  qr_int dep_word(qr_int i, qr_int j, qr_int s, qr_int w) const {
    // With nss = 1, set 2, substream 1, property 3, word 4 is at 90 + 0 + 30 + 3 = 123.
    return dep[static_cast<std::size_t>((i - 1) * 90 * nss + (s - 1) * 90 + (j - 1) * 15 + (w - 1))];
  }
};

// Word n (1-based) of the position record.
inline qr_int idx(int n) { return ANLZR_IDX[n - 1]; }

}  // namespace qrorb::test
