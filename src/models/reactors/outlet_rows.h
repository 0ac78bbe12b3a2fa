// The rows the equilibrium and the extent-of-reaction reactors share, written once on the I/O
// policy: the inlet mixing, the rows of each product substream that do not depend on the
// reactions (mass and volume flows, the substream's own property call, its ties to the first
// substream, its enthalpy and molar-volume rows) and the flash of the product. Each reactor's
// body owns one OutletRows and writes its own rows through the same counter.
#pragma once

#include "flashent/entry.h"
#include "framework/box.h"
#include "framework/io_policy.h"
#include "models/common/unmixed_first.h"
#include "models/reactors/reactor_layout.h"
#include "qrorb/export.h"
#include "qrorb/option_words.h"
#include "qrorb_common/text_field.h"
#include "startup/mixture_io.h"
#include "thermo/property_io.h"

namespace qrorb::reactors {

// What the shared rows take from a reactor's arguments; each reactor's call adds its own.
struct OutletCall {
  const char* model;
  qr_len model_len;
  qr_int nss, ssrec, ldc;
  const qr_int *ncomp, *cids, *ncompi, *cidsi;
  qr_int* thermo_opt;
  qr_int phase, nfw, chem, chemrec;
  qr_logical ff1, ff2;
  const qr_int* gen_opt;
  qr_int volflow;
  double fmass, fvol, fduty;
  qr_int msgunit;
  qr_int* ierr;
};

// The shared part of a reactor's call from the host's arguments, in the order the entry points
// take them.
inline OutletCall outlet_call(const char* model, qr_len model_len, const qr_int* nss, const qr_int* ssrec,
                              const qr_int* ncomp, const qr_int* cids, const qr_int* ncompi, const qr_int* cidsi,
                              const qr_int* ldc, qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw,
                              const qr_int* chem, const qr_int* chemrec, const qr_logical* flashflag1,
                              const qr_logical* flashflag2, const qr_int* gen_opt, const qr_int* volflow,
                              const double* fmass, const double* fvol, const double* fduty, const qr_int* msgunit,
                              qr_int* ierr) {
  return {model,   model_len,  *nss,   *ssrec, *ldc,   ncomp,    cids,        ncompi,
          cidsi,   thermo_opt, *phase, *nfw,   *chem,  *chemrec, *flashflag1, *flashflag2,
          gen_opt, *volflow,   *fmass, *fvol,  *fduty, *msgunit, ierr};
}

// The positions of a product-kind block of one substream.
struct ProductBlock {
  qr_int mass, volu, mole, temp, pres, enth, mvol, comp;
};

// The property level of a call, put back on every path out.
class PropertyLevel {
 public:
  PropertyLevel(qr_int* opt, qr_int level) : word_(&opt[THERMO_OPT_LEVEL - 1]), kept_(*word_) { *word_ = level; }
  ~PropertyLevel() { *word_ = kept_; }
  PropertyLevel(const PropertyLevel&) = delete;
  PropertyLevel& operator=(const PropertyLevel&) = delete;

 private:
  qr_int* word_;
  qr_int kept_;
};

template <class Io>
class OutletRows {
  qr_int row_ = 0, hrow_ = 0, vrow_ = 0, first_hrow_ = 0, first_vrow_ = 0;

 public:
  using T = typename Io::T;
  OutletRows(const Io& io, const io::Work<Io>& w, const OutletCall& c) : rows{io, row_}, io_(io), w_(w), c_(c) {}
  OutletRows(const OutletRows&) = delete;
  OutletRows& operator=(const OutletRows&) = delete;

  io::Rows<Io> rows;  // the reactor's rows, in order

  // The flash block flashes the first substream's product and fills the enthalpy and volume rows
  // of a flashed substream: a flashed outlet whose first substream is not "MIXED" has no rows
  // that fit together. One box and one error; the rows are still all written.
  void refuse_unmixed_first() const {
    if (!flashed(c_.phase, c_.nfw, c_.chem) || c_.nss < 1 || mixed_substream(c_.ssrec, 1)) return;
    models::refuse_unmixed_first(c_.msgunit, text::field(c_.model, c_.model_len), "outlet", c_.ierr);
  }

  void inlet_mixing(qr_int mixpos) {
    qr_int pos = 0;
    flashent::MixArgs m;
    m.nss = c_.nss, m.class_rec = c_.ssrec, m.solid_flag = 1, m.ld = c_.ldc, m.counts = c_.ncompi;
    m.ids = c_.cidsi, m.thermo_opt = c_.thermo_opt, m.gen_opt = c_.gen_opt, m.pos = &pos;
    m.mixpos = mixpos, m.row = &row_, m.ierr = c_.ierr;
    flashent::mix(io_, m, w_);
  }

  // A property call whose errors count: the interface's first call clears the count it is handed.
  void property_call(qr_int phase, qr_int m, const qr_int* list, qr_int x, qr_int y, qr_int t, qr_int p) {
    qr_int errors = 0;
    thermo::property_call(io_, c_.thermo_opt, phase, m, list, x, y, t, p, w_.rec[io::kLiquid], w_.rec[io::kVapour],
                          w_.phi[io::kLiquid], w_.phi[io::kVapour], w_.kval, w_.dslot, errors);
    *c_.ierr += errors;
  }

  // Substream k's mass-flow row and, with volume flows, its volume-flow row.
  void flow_rows(qr_int k, const ProductBlock& b) {
    const qr_int m = c_.ncomp[k - 1];
    const T mw = startup::mixture_mw(io_, m, ids(k), b.comp);
    rows.next(X(b.mass) - mw * c_.fmass * X(b.mole));
    if (c_.volflow > 0) rows.next(X(b.volu) - X(b.mvol) * c_.fvol * X(b.mole));
  }

  // Substream k's state rows after its balances: its own property call (at `level` when above 0)
  // unless the flash block places its phases, the temperature and pressure of the first
  // substream's block `first` from the second substream on, then the enthalpy and molar-volume
  // rows, or their numbers kept for the flash block.
  void state_rows(qr_int k, const ProductBlock& b, const ProductBlock& first, qr_int level) {
    const qr_int p = substream_phase(c_.ssrec, k, c_.phase), m = c_.ncomp[k - 1];
    const bool own = !flashed(p, c_.nfw, c_.chem);
    if (own) {
      if (level > 0) {
        const PropertyLevel kept(c_.thermo_opt, level);
        property_call(p, m, ids(k), b.comp, b.comp, b.temp, b.pres);
      } else {
        property_call(p, m, ids(k), b.comp, b.comp, b.temp, b.pres);
      }
    }
    if (k >= 2) {
      rows.next(X(b.temp) - X(first.temp));
      rows.next(X(b.pres) - X(first.pres));
    }
    const qr_int hr = rows.skip(), vr = rows.skip();
    if (first_hrow_ == 0) first_hrow_ = hr, first_vrow_ = vr;
    if (own) {
      const auto& rec = p == 1 ? w_.rec[io::kVapour] : w_.rec[io::kLiquid];
      rows.at(hr, X(b.enth) - io::word(rec, 3));
      rows.at(vr, X(b.mvol) - io::word(rec, 2));
    } else {
      hrow_ = hr, vrow_ = vr;
    }
  }

  // The flash-with-entrainment block from position vfracx - 1 over the first substream's product
  // block, splitting `sepf` into phases; nsol is its solid count.
  void product_flash(qr_int vfracx, qr_int nsol, const ProductBlock& prod, const ProductBlock& sepf) {
    // With no flashed substream (refused above) the block fills the first substream's rows, so
    // that it writes every row it is sized for.
    if (hrow_ <= 0) hrow_ = first_hrow_, vrow_ = first_vrow_;
    qr_int pos = vfracx - 1;
    flashent::EntrainArgs a;
    a.pos = &pos, a.row = &row_, a.h_row = hrow_, a.v_row = vrow_;
    a.nss = c_.nss, a.ncomp = c_.ncomp, a.ids = c_.cids, a.ld = c_.ldc, a.nsol = nsol;
    a.solid_ids = c_.cids + c_.nss * c_.ldc;  // the product's solid, after its substreams' lists
    a.thermo_opt = c_.thermo_opt, a.gen_opt = c_.gen_opt, a.phase = c_.phase, a.nfw = c_.nfw, a.chem = c_.chem;
    a.chem_rec = c_.chemrec, a.ff1 = c_.ff1, a.ff2 = c_.ff2, a.water_flag = 0, a.mass = 1, a.volume = c_.volflow;
    a.fm = c_.fmass, a.fv = c_.fvol;
    const qr_int* g = c_.gen_opt;
    const qr_int modes[6] = {g[GEN_OPT_LIQ_IN_VAP], g[GEN_OPT_WAT_IN_VAP], g[GEN_OPT_SALT_IN_VAP],
                             g[GEN_OPT_VAP_IN_LIQ], g[GEN_OPT_WAT_IN_LIQ], g[GEN_OPT_SALT_DEST]};
    for (int k = 0; k < 6; ++k) a.modes[k] = modes[k];
    a.feed = {prod.mole, prod.temp, prod.pres, prod.enth, prod.mvol, prod.comp};
    a.solid = {0, prod.mole, 0, 0, prod.enth, prod.mvol, prod.comp, 0};
    const qr_int tru[8] = {sepf.mass, sepf.volu, sepf.mole, sepf.temp, sepf.pres, sepf.enth, sepf.mvol, sepf.comp};
    for (int k = 0; k < 8; ++k) a.tru[k] = tru[k];
    a.ierr = c_.ierr;
    flashent::entrain(io_, a, w_);
  }

 private:
  T X(qr_int pos) const { return io_.at(pos); }
  const qr_int* ids(qr_int k) const { return c_.cids + (k - 1) * c_.ldc; }

  const Io& io_;
  const io::Work<Io>& w_;
  const OutletCall& c_;
};

}  // namespace qrorb::reactors
