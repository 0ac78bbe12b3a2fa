// The zone rows: a side's profile points (KAV_HX1_ZONE_RES) and the exchanger's zones and
// intervals (KAV_HTXCH_ZONE_RES), each one template for the base routine and its derivative twin
// (G_KAV_HX1_ZONE_RES, G_KAV_HTXCH_ZONE_RES). Values a point or zone falls back on (the target duty
// of an earlier point, the end duty of the zone before) live only within the call: nothing of
// another call, instance or seed set enters a row.
#include "flashent/entry.h"
#include "framework/guarded.h"
#include "framework/host_view.h"
#include "framework/twin.h"
#include "models/exchangers/side_state.h"
#include "models/exchangers/zone.h"
#include "models/exchangers/zone_intervals.h"
#include "qrorb/guarded.h"
#include "qrorb/htxch.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"

namespace qrorb::exchangers::zone {
namespace {

namespace fe = qrorb::flashent;
namespace hv = qrorb::hostview;

template <class Io>
class SideZones {
 public:
  using T = typename Io::T;
  SideZones(const Io& io, const io::Work<Io>& w, const Side& s, const SideCall& c)
      : io_(io), w_(w), s_(s), c_(c), rows_{io, *c.row}, h_(side_head(s)), sp_(specials(h_, s.code)) {}

  void run() {
    const Int M = h_.M;
    const T Q = X(kDuty);
    const double e = KAV_INT2REAL(&s_.gen[GEN_OPT_EPS_ZONE]);
    T last(0.0);
    for (Int p = 1; p <= M; ++p) {
      KAV_HX1_ZONE_IDX(&p, &s_.nss, s_.ncomp, nullptr, nullptr, &s_.phase, &s_.chem);
      if (p == 1 || p == M) {
        const bool in = p == 1;
        rows_.next(in ? X(kCurDuty) : X(kCurDuty) - Q);
        rows_.next(X(kCurTemp) - X(in ? kInTemp : kOutTemp));
        rows_.next(X(kCurPres) - X(in ? kInPres : kOutPres));
        for (Int k = 1; k <= s_.nss; ++k) {
          substream(k);
          rows_.next(X(kCurSubEnth) - X(in ? kCurInEnth : kCurOutEnth));
          rows_.next(X(kCurSubMvol) - X(in ? kCurInMvol : kCurOutMvol));
        }
        continue;
      }
      const T d = target(p, Q, e, last);
      last = d;
      const T q = X(kCurDuty);
      rows_.next(q - d);
      // The heat given up (taken) up to the point is the point's duty, in the duty's units.
      T energy = -sign() * q;
      for (Int k = 1; k <= s_.nss; ++k) {
        substream(k);
        energy = energy + s_.df * ((X(kCurInEnth) - X(kCurSubEnth)) * X(kCurInMole));
      }
      rows_.next(energy);
      // Pressure linear in duty; at zero duty linear in the point index.
      const T frac = io::value_of(Q) == 0.0 ? T(static_cast<double>(p - 1) / static_cast<double>(M - 1)) : q / Q;
      rows_.next(X(kCurPres) - X(kInPres) - (X(kOutPres) - X(kInPres)) * frac);
      const bool flashed = B(kPointFlash) != 0;
      // The "MIXED" substream's two rows and its enthalpy and volume.
      Int hrow = 0, vrow = 0, enth = 0, mvol = 0;
      for (Int k = 1; k <= s_.nss; ++k) {
        substream(k);
        const bool mixed = mixed_substream(s_.ssrec, k);
        const Int hr = rows_.skip(), vr = rows_.skip();
        if (mixed) hrow = hr, vrow = vr, enth = B(kCurSubEnth), mvol = B(kCurSubMvol);
        if (mixed && flashed) continue;
        const PhaseState<Io> st = one_phase(io_, w_, s_, mixed ? s_.phase : -4, s_.ncomp[k - 1], ids(k),
                                            B(kCurSubComp), B(kCurTemp), B(kCurPres), c_, mixed);
        rows_.at(hr, X(kCurSubEnth) - st.h);
        rows_.at(vr, X(kCurSubMvol) - st.v);
      }
      if (flashed) {
        Int pos = B(kPointFlash) + (p - 2) * B(kPointFlashSize) - 1;
        fe::EntrainArgs a = state_flash_args(s_, pos, c_.row, hrow, vrow, c_.ierr);
        a.feed = {B(kCurMole), B(kCurTemp), B(kCurPres), B(kCurEnth), B(kCurMvol), B(kCurComp)};
        true_block(kCurTru, a.tru);
        fe::entrain(io_, a, w_);
      }
      // The point's stream carries the solid as the inlet and the outlet (points 1 and M) do:
      // with the fluid alone its energy row would count the solid's heat of melting as duty.
      if (hrow > 0) blend_solid(io_, s_, hrow, vrow, enth, mvol);
    }
    special_block(kFirstSpecial);
    special_block(kSecondSpecial);
  }

 private:
  T X(int k) const { return io_.at(B(k)); }
  const Int* ids(Int k) const { return s_.ids + (k - 1) * s_.ld; }
  double sign() const { return s_.code >= 1 ? 1.0 : -1.0; }
  void substream(Int k) const {
    KAV_HX1IDX1(&k, &s_.nss, &s_.ssrec, &s_.volflag, s_.ncomp);
    KAV_HX1_ZONE_IDX1(&k, &s_.nss, s_.ncomp, nullptr, nullptr);
  }
  T duty_at(Int p) const { return io_.at(B(kPointDuty) + p - 1); }

  T target(Int p, const T& Q, double e, const T& last) {
    if (p == sp_.L || p == sp_.K) {
      // The heat given up (hot) or taken (cold) between the inlet and the special point's state,
      // in the duty's units (the side's duty factor, as in the side's energy row).
      const int base = p == sp_.L ? kFirstSpecial : kSecondSpecial;
      T d(0.0);
      for (Int k = 1; k <= s_.nss; ++k) {
        substream(k);
        d = d + sign() * s_.df * ((X(kCurInEnth) - X(base + kSpSubEnth)) * X(kCurInMole));
      }
      return guarded::dmin(guarded::dmax(d, T(0.0), e), Q, e);
    }
    if (h_.mode == 0) {
      const Int q = s_.zone_opt == 1 ? h_.M - p + 1 : p;
      const Specials other = specials(h_, s_.code >= 1 ? -1 : 1);
      if (q != other.L && q != other.K) return last;
      const Int table = s_.code >= 1 ? cold_duty() : hot_duty();
      const T d = io_.at(table + q - 1);
      return s_.zone_opt == 1 ? Q - d : d;
    }
    if (sp_.J == 0) return Q * (static_cast<double>(p - 1) / static_cast<double>(h_.M - 1));
    const Int ref = s_.code >= 1 ? h_.hot_ref : h_.cold_ref;
    auto R = [&](Int i) { return hv::plex_real(ref + i - 1); };
    T d0(0.0), d1(0.0);
    double r0 = 0.0, r1 = 0.0;
    if (p < sp_.J) {
      d1 = duty_at(sp_.J), r1 = R(sp_.J);
    } else if (sp_.X > 0 && p < sp_.X) {
      d0 = duty_at(sp_.J), r0 = R(sp_.J), d1 = duty_at(sp_.X), r1 = R(sp_.X);
    } else if (sp_.X > 0) {
      d0 = duty_at(sp_.X), r0 = R(sp_.X), d1 = Q, r1 = R(h_.M);
    } else {
      d0 = duty_at(sp_.J), r0 = R(sp_.J), d1 = Q, r1 = R(h_.M);
    }
    return d0 + (d1 - d0) * ((R(p) - r0) / (r1 - r0));
  }

  // A special point's state: its pressure from the profile, the further substreams one phase at
  // its temperature and pressure, the first flashed (or one phase without a flash block).
  void special_block(int base) {
    const Int point = B(base);
    if (point <= 0) return;
    rows_.next(X(base + kSpPres) - io_.at(B(kPointPres) + point - 1));
    const Int hr = rows_.skip(), vr = rows_.skip();
    for (Int k = 2; k <= s_.nss; ++k) {
      substream(k);
      const PhaseState<Io> st = one_phase(io_, w_, s_, -4, s_.ncomp[k - 1], ids(k), B(kCurSubComp), B(base + kSpTemp),
                                          B(base + kSpPres), c_, false);
      rows_.next(X(base + kSpSubEnth) - st.h);
      rows_.next(X(base + kSpSubMvol) - st.v);
    }
    if (B(base + kSpFlash) == 0) {
      const PhaseState<Io> st = one_phase(io_, w_, s_, s_.phase, s_.ncomp[0], ids(1), B(kInComp), B(base + kSpTemp),
                                          B(base + kSpPres), c_, true);
      rows_.at(hr, X(base + kSpEnth) - st.h);
      rows_.at(vr, X(base + kSpMvol) - st.v);
    } else {
      Int pos = B(base + kSpFlash) - 1;
      fe::EntrainArgs a = state_flash_args(s_, pos, c_.row, hr, vr, c_.ierr);
      a.feed = {B(kInMole), B(base + kSpTemp), B(base + kSpPres), B(base + kSpEnth), B(base + kSpMvol), B(kInComp)};
      true_block(base + kSpTru, a.tru);
      fe::entrain(io_, a, w_);
    }
    // The special state's heat, taken from the inlet's, is the side's: it carries the solid too.
    blend_solid(io_, s_, hr, vr, B(base + kSpEnth), B(base + kSpMvol));
  }

  const Io& io_;
  const io::Work<Io>& w_;
  const Side& s_;
  const SideCall& c_;
  io::Rows<Io> rows_;
  Head h_;
  Specials sp_;
};

template <class Io>
void exchanger_rows(const Io& io, const ExchangerZoneCall& c) {
  using T = typename Io::T;
  const Head h = inquire(c.offset);
  io::Rows<Io> rows{io, *c.row};
  auto X = [&](int k) { return io.at(B(k)); };
  const double e = KAV_INT2REAL(&c.hot_gen[GEN_OPT_EPS_ZONE]);
  const Intervals<Io> iv{io, h, c.flowdir, X(kDuty)};
  rows.next(io.at(B(24)) - io.at(hot_temp()) + io.at(iv.cold_first()));
  const T ft = c.ft_placed ? X(5) : T(1.0);
  T S(0.0), cum(0.0), ua_sum(0.0), end(0.0);
  for (Int j = 1; j <= h.n; ++j) {
    const Int idx = hv::plex_int(h.index + j - 1), first = hv::plex_int(h.first + j - 1);
    const Int last = hv::plex_int(h.last + j - 1);
    end = iv.end_duty(j, end);
    const T dz = io.at(B(23) + j - 1);
    rows.next(dz - iv.zone_duty(end, S, e));
    S = S + dz;
    const T u = idx == 0 ? X(14) : io.at(B(15) + idx - 1);
    for (Int k = first; k <= last; ++k) {
      const T q = io.at(B(28) + k - 1), a = io.at(B(26) + k - 1), lm = io.at(B(25) + k - 1);
      cum = cum + q;
      const T dt0 = io.at(B(24) + k - 1), dt1 = io.at(B(24) + k);
      rows.next(dt1 - iv.hot_at(cum) + iv.cold_at(cum));
      rows.next(lm - interval_lmtd(c.lmmode, c.thr, dt0, dt1));
      rows.next(io.at(B(27) + k - 1) - u * a);
      rows.next(q - iv.interval_duty(j, k, dz));
      rows.next(q - ft * c.scale * u * lm * a);
      if (idx != 0) ua_sum = ua_sum + u * a;
    }
  }
  T area = X(17);
  for (Int k = 1; k <= h.P; ++k) area = area - io.at(B(26) + k - 1);
  rows.next(area);
  if (h.n > 0 && hv::plex_int(h.index) != 0) rows.next(X(14) * X(17) - ua_sum);
}

}  // namespace

void side_zone_rows(const io::Plain& io, const io::Work<io::Plain>& w, const Side& s, const SideCall& c) {
  SideZones<io::Plain>(io, w, s, c).run();
}
void side_zone_rows(const io::Twin& io, const io::Work<io::Twin>& w, const Side& s, const SideCall& c) {
  SideZones<io::Twin>(io, w, s, c).run();
}
void exchanger_zone_rows(const io::Plain& io, const ExchangerZoneCall& c) { exchanger_rows(io, c); }
void exchanger_zone_rows(const io::Twin& io, const ExchangerZoneCall& c) { exchanger_rows(io, c); }

}  // namespace qrorb::exchangers::zone
