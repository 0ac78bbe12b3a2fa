// The embedded flash block called from a residual body on its I/O policy: the block's template on
// the body's scalar type, its active inputs read from positions of X and from the body's own
// values and property results, its rows written into the body's F.
#pragma once

#include <algorithm>

#include "flash/flash_block.h"
#include "flash/flash_form.h"
#include "framework/io_policy.h"

namespace qrorb::flash {

// Positions in X of one product slot of the block.
struct SlotAt {
  Int mole = 0, temp = 0, enth = 0, mvol = 0, comp = 0, sum = 0, fugc = 0;
};

// Positions in X of the block's inputs: the feed, the vapour fraction and the efficiency, the
// vapour and liquid slots and the free-water slot.
struct BlockAt {
  Int feed_mole = 0, feed_temp = 0, feed_enth = 0, feed_mvol = 0, feed_comp = 0;
  Int vfrac = 0, feff = 0;
  SlotAt v, l;
  Int wmole = 0, wtemp = 0, wenth = 0, wmvol = 0, wcomp = 0, wfrac = 0, mvapf = 0;
};

// The inputs that are the body's values: the pressures in "PSIA" of the feed, the vapour, the
// liquid, the free water and the water vapour pressure; the property call's liquid and vapour
// records (words 2 and 3) and fugacity coefficients; free water's enthalpy, molar volume and
// K-value.
template <class Io>
struct BlockValues {
  const typename Io::T* pres = nullptr;
  typename Io::Out rec_l{}, rec_v{}, phi_l{}, phi_v{};
  const typename Io::T* water = nullptr;
};

// The block's rows: b carries its passive arguments; the active inputs it reads are filled here,
// those of the second property only with a molar-volume row, those of free water only with a
// free-water component, the efficiency only in the Murphree form.
template <class Io>
void block_rows(const Io& io, Block<typename Io::T> b, const BlockAt& at,
                const BlockValues<typename Io::Policy>& val) {
  io::Inputs<typename Io::Policy> in(io);
  const Int n = std::max<Int>(b.nc, 0);
  const bool p2 = b.prop2(), fw = b.free_water();
  auto s = [&](Int pos) { return in.at(pos); };
  auto v = [&](Int pos) { return in.at(pos, n); };
  auto second = [&](Int pos) { return p2 ? s(pos) : nullptr; };  // an input of the second property
  b.feed_mole = s(at.feed_mole);
  b.feed_temp = s(at.feed_temp);
  b.feed_pres = &val.pres[0];
  b.feed_enth = s(at.feed_enth);
  b.feed_mvol = second(at.feed_mvol);
  b.feed_comp = v(at.feed_comp);
  b.vfrac = s(at.vfrac);
  using P = const typename Io::T*;
  auto slot = [&](const SlotAt& a, P pres, P& mole, P& temp, P& pres_in, P& enth, P& mvol, P& comp, P& sum, P& fugc) {
    mole = s(a.mole);
    temp = s(a.temp);
    pres_in = pres;
    enth = s(a.enth);
    mvol = second(a.mvol);
    comp = v(a.comp);
    sum = s(a.sum);
    fugc = v(a.fugc);
  };
  slot(at.v, &val.pres[1], b.vmole, b.vtemp, b.vpres, b.venth, b.vmvol, b.vcomp, b.vsum, b.vfugc);
  slot(at.l, &val.pres[2], b.lmole, b.ltemp, b.lpres, b.lenth, b.lmvol, b.lcomp, b.lsum, b.lfugc);
  b.wmole = b.wtemp = b.wpres = b.wenth = b.wmvol = b.wcomp = b.wfrac = b.wvp = b.mvapf = nullptr;
  b.wenth_calc = b.wmvol_calc = b.wkval_calc = nullptr;
  if (fw) {
    b.wmole = s(at.wmole);
    b.wtemp = s(at.wtemp);
    b.wpres = &val.pres[3];
    b.wenth = s(at.wenth);
    b.wmvol = second(at.wmvol);
    b.wcomp = s(at.wcomp);
    b.wfrac = s(at.wfrac);
    b.wvp = &val.pres[4];
    b.mvapf = s(at.mvapf);
    b.wenth_calc = &val.water[0];
    b.wmvol_calc = p2 ? &val.water[1] : nullptr;
    b.wkval_calc = &val.water[2];
  }
  b.lmvol_calc = p2 ? in.of(val.rec_l, 2) : nullptr;
  b.vmvol_calc = p2 ? in.of(val.rec_v, 2) : nullptr;
  b.lenth_calc = in.of(val.rec_l, 3);
  b.venth_calc = in.of(val.rec_v, 3);
  b.lphi_calc = in.of(val.phi_l, 1, n);
  b.vphi_calc = in.of(val.phi_v, 1, n);
  b.feff = b.murphree ? s(at.feff) : nullptr;
  rows(io, b);
}

}  // namespace qrorb::flash
