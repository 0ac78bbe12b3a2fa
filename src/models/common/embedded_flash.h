// What a model with an embedded flash block takes from here (the valve, the turbine, the Reid
// vapour pressure slot): the block's slots laid out from a vapour fraction position, and one call
// of the block on a residual body's I/O policy with the feed, the pressures and the property
// results the body hands it.
#pragma once

#include "flash/flash_io.h"
#include "framework/io_policy.h"
#include "qrorb/export.h"

namespace qrorb::models {

// Positions of a flash block: `at` holds the product slots (the feed is the caller's), the
// pressures of the slots apart, end the first position after the block.
struct FlashSlots {
  flash::BlockAt at;
  qr_int vpres = 0, lpres = 0, wpres = 0, wvp = 0;
  qr_int end = 0;
};

// The block with its vapour fraction at `vfrac`, its efficiency (or the vapour fraction) at
// `feff`, the vapour side after position `a`, the liquid side after it and, when `water`, the
// nine free-water words last.
FlashSlots flash_slots(qr_int vfrac, qr_int feff, qr_int a, qr_int n, bool water);

// The feed of a block: positions of the molar flow, temperature, enthalpy, volume and mole
// fractions.
struct FlashFeed {
  qr_int mole = 0, temp = 0, enth = 0, mvol = 0, comp = 0;
};

// The block's passive arguments.
struct FlashFlags {
  qr_int n = 0;
  qr_int* first_dist = nullptr;
  qr_int* last_dist = nullptr;
  qr_int water = 0;
  qr_int row_enth = 0, row_prop2 = 0;
  bool water_in_liq = false, lookahead = false, murphree = false, fw_vle = false;
  qr_int msg_unit = 0;
  qr_int* ierr = nullptr;
};

// The block's rows, the first at row + 1; row is then the last row it wrote. pres holds the feed,
// vapour, liquid, free-water and water vapour pressures in the block's unit; water the free
// water's enthalpy, volume and K-value (read only with free water).
template <class Io>
void embedded_flash(const Io& io, const io::Work<Io>& w, const FlashSlots& s, const FlashFeed& feed,
                    const FlashFlags& f, qr_int& row, const typename Io::T* pres, const typename Io::T* water) {
  flash::Block<typename Io::T> b;
  b.nc = f.n;
  b.first_dist = f.first_dist;
  b.last_dist = f.last_dist;
  b.water = f.water;
  b.row_enth = f.row_enth;
  b.row_prop2 = f.row_prop2;
  ++row;  // the block's counter names the next row to write
  b.row = &row;
  b.water_in_liq = f.water_in_liq;
  b.lookahead = f.lookahead;
  b.murphree = f.murphree;
  b.fw_vle = f.fw_vle;
  b.msg_unit = f.msg_unit;
  b.ierr = f.ierr;
  flash::BlockAt at = s.at;
  at.feed_mole = feed.mole, at.feed_temp = feed.temp, at.feed_enth = feed.enth, at.feed_mvol = feed.mvol;
  at.feed_comp = feed.comp;
  flash::block_rows(io, b, at,
                    {pres, w.rec[io::kLiquid], w.rec[io::kVapour], w.phi[io::kLiquid], w.phi[io::kVapour], water});
}

}  // namespace qrorb::models
