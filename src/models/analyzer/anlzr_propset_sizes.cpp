// Sizes of the analyzer's user property sets: one variable and one row per value of every set,
// the nonzeros of each row, and the dependency words DEP that say which analyzer variables a
// property's values move with.
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "models/analyzer/anlzr_internal.h"
#include "models/analyzer/anlzr_set_substream.h"
#include "models/common/substreams.h"
#include "qrorb/inquiries.h"
#include "qrorb/user_props.h"
#include "qrorb/wkalloc.h"
#include "qrorb/wksmgr.h"

namespace {

using qr = qr_int;

constexpr qr kWords = 15, kProps = 6;  // DEP words per property and substream; properties per set

bool truth(qr v) { return (v & 1) != 0; }
bool one_of(qr v, std::initializer_list<qr> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// The ten arrays a set's contents go into, as slices of the work array; given back in the order
// they were taken.
class SetArrays {
 public:
  struct Slice {
    qr at = 0;
    bool real = false;
  };
  qr take(qr count, bool real) {
    const qr n = std::max<qr>(count, 1);
    Slice s{real ? WKA_DMALLOC(&n) : WKA_IMALLOC(&n), real};
    slices_.push_back(s);
    return s.at;
  }
  ~SetArrays() {
    for (Slice& s : slices_)
      if (s.at != 0) s.real ? WKA_DFREE(&s.at) : WKA_IFREE(&s.at);
  }
  bool complete() const {
    return std::all_of(slices_.begin(), slices_.end(), [](const Slice& s) { return s.at != 0; });
  }

 private:
  std::vector<Slice> slices_;
};

double* reals(qr at) { return &WKS_PLEX[at - 1].r; }
qr* ints(qr at) { return &WKS_PLEX[at - 1].i; }

// What one property's marks depend on.
struct Property {
  bool t, p, x, f;    // the library's flags of the set's property name
  qr v;               // PSPHCODE
  bool own_t, own_p;  // the set brings its own temperatures / pressures
  bool flashed;       // the flashed branch is open
};

struct Stream {
  qr nss, phase, iwat, chem, chemrec;
  const qr* nc;
  const qr* ssclass;
};

// Marks of one property: words[s][w] for substreams s (0-based) and words w (1-based), and the
// nonzeros F of one of its rows.
class Marks {
 public:
  Marks(const Stream& st) : st_(st), words_(static_cast<std::size_t>(st.nss) * kWords, 0) {}
  void mark(qr s, int w, qr value = 1) {
    qr& cell = words_[static_cast<std::size_t>((s - 1) * kWords + (w - 1))];
    if (cell == value) return;
    // Temperature and pressure are one variable each: a row has their entry once, however many
    // substreams mark them.
    const bool shared = (w == 1 || w == 2) && marked_anywhere(w);
    if ((cell == 0 || w == 10) && !shared) f_ += nonzeros(s, w, value);
    cell = value;
  }
  qr f() const { return f_; }
  qr at(qr s, int w) const { return words_[static_cast<std::size_t>((s - 1) * kWords + (w - 1))]; }

 private:
  bool marked_anywhere(int w) const {
    for (qr s = 1; s <= st_.nss; ++s)
      if (at(s, w) != 0) return true;
    return false;
  }
  qr salts() const {
    KAV_INQ_CHEMISTRY(&st_.chemrec, st_.nc);
    return CHEMISTRY_IDX[4];  // the salt-species count (word 5 is where the class codes start)
  }
  qr nonzeros(qr s, int w, qr value) const {
    if (w >= 7 && w <= 9) return st_.nc[s - 1];
    if (w == 10) return value == 2 ? 1 : st_.nc[s - 1];
    if (w == 11) return salts();
    return 1;
  }
  const Stream& st_;
  std::vector<qr> words_;
  qr f_ = 1;  // the value's own variable
};

void phase_fraction(const Stream& st, qr ssel, Marks& m) {
  const qr p = st.phase;
  const bool chem = st.chem != 0;
  if (one_of(p, {0, -2, 3})) m.mark(1, 12);
  if (p == 3 || (p == -1 && st.iwat > 0)) m.mark(1, 13);
  if (one_of(p, {-2, 3}) || (p == 0 && st.iwat > 0)) m.mark(1, 14);
  if (chem && p == -4) m.mark(1, 7);
  if (chem && p != -4) {
    m.mark(1, 11);
    if (one_of(p, {1, 3, -2, 0})) m.mark(1, 4);
    if (one_of(p, {-2, -1, 0, 3})) m.mark(1, 5);
    if (p == 3) m.mark(1, 6);
  }
  if (ssel == -1) {
    for (qr s = 1; s <= st.nss; ++s) m.mark(s, 3);
    for (qr s = 2; s <= st.nss; ++s) m.mark(s, 7);
  }
}

void general(const Stream& st, const Property& pr, qr first, qr last, bool all, Marks& m) {
  for (qr s = first; s <= last; ++s) {
    if (pr.t && !pr.own_t) m.mark(s, 1);
    if (pr.p && !pr.own_p) m.mark(s, 2);
  }
  const qr v = pr.v, iw = st.iwat;
  const bool chem_pos = st.chem > 0, chem = st.chem != 0;
  for (qr s = first; s <= last; ++s) {
    const qr ps = qrorb::models::substream_phase(*st.ssclass, s, st.phase);
    if (!(pr.flashed && (KAV_ISFLASH(&ps, &st.iwat, &st.chem) & 1))) {
      if (pr.x) m.mark(s, 7);
      if (all) m.mark(s, 3);
      continue;
    }
    if (pr.x && ((one_of(ps, {0, 3}) && one_of(v, {1, 5})) || (ps == 1 && chem_pos && one_of(v, {1, 5})) ||
                 (ps == -2 && one_of(v, {2, 5, 6}))))
      m.mark(s, 8);
    if (pr.x && ((ps == -2 && one_of(v, {2, 4, 5})) ||
                 (one_of(v, {2, 5, 6}) && (one_of(ps, {0, 3}) || (ps == -1 && iw > 0) || (ps == -1 && chem_pos)))))
      m.mark(s, 9);
    if (pr.x && ps == 3 && one_of(v, {2, 4, 5})) m.mark(s, 10, 1);
    if (pr.x && iw > 0 && one_of(v, {2, 4, 5})) m.mark(s, 10, 2);
    if (all) m.mark(s, 3);
    if ((one_of(ps, {-2, 0, 3}) && (all || v == 5)) || (v == 2 && (ps == -2 || (ps == 0 && iw > 0)))) m.mark(s, 12);
    if ((all || one_of(v, {2, 5})) && (ps == 3 || (ps == -1 && iw > 0))) m.mark(s, 13);
    if (((all || v == 2) && (one_of(ps, {-2, 3}) || (ps == 0 && iw > 0))) ||
        (v == 5 && (ps == 3 || (ps == 0 && iw > 0))))
      m.mark(s, 14);
    if (chem && (one_of(v, {3, 5}) || all)) {
      m.mark(s, 11);
      if (v == 5 || all) {
        if (one_of(ps, {1, 3, -2, 0})) m.mark(s, 4);
        if (one_of(ps, {-2, -1, 0, 3})) m.mark(s, 5);
        if (ps == 3) m.mark(s, 6);
      }
    }
  }
}

bool names_phase_fraction(const char* prop) {
  const std::string_view w1(prop, 8), w2(prop + 8, 8);
  const bool blank2 = w2 == std::string_view("        ", 8);
  return ((w1 == "VFRA    " || w1 == "LFRA    " || w1 == "SFRA    ") && w2 == "C       ") ||
         (w1 == "BETA    " && blank2);
}

}  // namespace

extern "C" void KAV_ANLZRPSNMZ(const qr* NPS, const qr* SETLIST, const char* SETNAME, const char* SETPROP,
                               const qr* SSEL, qr* NPROP, qr* DEP, const qr* NSS, const qr* SSCLASS, const qr* NC,
                               const qr* /*IDS*/, const qr* /*NCMAX*/, const qr* PHASE, const qr* IWAT,
                               const qr* CHEM, const qr* CHEMREC, qr* NVAR, qr* NEQN, qr* NNZ) {
  const Stream st{*NSS, *PHASE, *IWAT, *CHEM, *CHEMREC, NC, SSCLASS};
  const qr block = kWords * kProps * st.nss;
  qr lookups = 0;  // the library's error counter: not reported
  for (qr i = 0; i < *NPS; ++i) {
    const qr one = 1;
    qr npt = 0, r2 = 0, r3 = 0, r4 = 0, r5 = 0;
    TFU_TFUNPT(&one, &SETLIST[i], &npt, &r2, &r3, &r4, &r5);
    const char* name = SETNAME + 16 * i;
    const char* prop = SETPROP + 16 * i;
    qr found = 0, lrw1 = 0, lrw2 = 0, liw1 = 0, ncent = 0, liw2 = 0, ntext = 0, npoint = 0, liw3 = 0, nl1 = 0,
       nl2 = 0, nlast = 0;
    TFU_CALUP3(name, &found, &lrw1, &lrw2, &liw1, &ncent, &liw2, &ntext, &npoint, &liw3, &nl1, &nl2, &nlast, 16);
    SetArrays arrays;
    const qr rw1 = arrays.take(lrw1, true), rw2 = arrays.take(lrw2, true), iw1 = arrays.take(liw1, false),
             cent = arrays.take(ncent, false), iw2 = arrays.take(liw2, false),
             text = arrays.take(4 * std::max<qr>(ntext, 1), false), points = arrays.take(npoint, true),
             iw3 = arrays.take(liw3, false), list1 = arrays.take(nl1, false), list2 = arrays.take(nl2, false);
    if (!arrays.complete()) continue;  // the allocator has written its box
    char evname[16] = {};
    const qr ntext4 = ntext;
    TFU_CALUP2(name, &found, evname, &lrw1, reals(rw1), &lrw2, reals(rw2), &liw1, ints(iw1), &ncent, ints(cent),
               &liw2, ints(iw2), &ntext4, ints(text), &npoint, reals(points), &liw3, ints(iw3), &nl1, ints(list1),
               &nl2, ints(list2), &nlast, 16, 16);
    qr tdep = 0, pdep = 0, xdep = 0, fdep = 0;
    TFU_CALUP1(prop, &tdep, &pdep, &xdep, &fdep, &lookups);
    if (found == 0) ++lookups;

    NPROP[i] = liw1;
    qr* dep = DEP + i * block;
    std::fill(dep, dep + block, 0);
    if (liw1 < 1) continue;
    const qr q = npt / liw1, ssel = SSEL[i];
    const bool valid_range = qrorb::anlzr::set_substream_in_range(ssel, st.nss);
    const qr first = ssel == -1 ? 1 : ssel, last = ssel == -1 ? st.nss : ssel;
    const bool all = ssel == -1 || truth(fdep), fraction = names_phase_fraction(prop);
    for (qr j = 1; j <= liw1; ++j) {
      const qr v = ints(iw1)[j - 1];
      const bool flashed = r2 != 0 && !(r2 == 1 && v == 5 && !truth(tdep) && !truth(pdep));
      const Property pr{truth(tdep), truth(pdep), truth(xdep), truth(fdep), v, lrw1 != 0, lrw2 != 0, flashed};
      Marks m(st);
      // A substream selection outside -1 and 1..NSS marks nothing.
      if (fraction && valid_range)
        phase_fraction(st, ssel, m);
      else if (valid_range)
        general(st, pr, first, last, all, m);
      *NVAR += q;
      *NEQN += q;
      *NNZ += q * m.f();
      // A set has room for six properties in DEP.
      if (j > kProps) continue;
      for (qr s = 1; s <= st.nss; ++s)
        for (int w = 1; w <= kWords; ++w) dep[(w - 1) + kWords * (j - 1) + kWords * kProps * (s - 1)] = m.at(s, w);
    }
  }
}
