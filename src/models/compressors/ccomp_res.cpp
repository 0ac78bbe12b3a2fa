// The centrifugal compressor's residuals (KAV_CCOMPRES) and their derivative twin
// (G_KAV_CCOMPRES): one template for both. Row 1 is the total power; then each stage's rows
// (KAV_CCSTAGE's body), the case rows sharing each case's power loss among its stages, and the
// interstage link rows. The positions of every stage go to the host's position arrays.
#include <algorithm>
#include <vector>

#include "framework/box.h"
#include "framework/saved_state.h"
#include "framework/twin.h"
#include "models/compressors/ccomp_internal.h"
#include "models/compressors/unit_numbers.h"
#include "qrorb/ccomp.h"
#include "qrorb/option_words.h"
#include "qrorb/units.h"
#include "units/conversion.h"

namespace qrorb::compressors {
namespace {

constexpr double kPercent = 100.0;

// The internal unit of the wheel diameter's class and the unit "IN", found once.
struct DiameterUnits {
  Int internal = 0, inch = 0;
};
const DiameterUnits& diameter_units() {
  static saved::Saved<DiameterUnits> units;
  return units.get([] { return DiameterUnits{unit_number("IN", UnitOf::internal_of_class), unit_number("IN")}; });
}

// Column `col` (0-based) of a work array with leading dimension ld.
double* column(double* a, Int col, Int ld) { return a + col * ld; }
io::ActiveOut column(const io::ActiveOut& a, Int col, Int ld) {
  return {a.v + col * ld, a.d + col * ld * a.ld, a.ld};
}

void work_box(Int lun, std::string_view model) {
  box::model_error(lun, model,
                   {" Work streams are accepted for a compressor of one", " stage only: they are ignored."});
}

template <class Io>
class Compressor {
 public:
  using T = typename Io::T;
  Compressor(const Io& io, ResArgs<Io>& a) : io_(io), a_(a) {}

  void run() {
    ns_ = std::clamp<Int>(a_.nstage, 0, a_.maxstg);
    const bool ignored = work_streams_ignored(ns_, a_.gen_opt);
    if (ignored) {
      work_box(a_.lun, a_.model);
      *a_.ierr += 1;
    }
    work_in_ = ignored ? 0 : a_.gen_opt[GEN_OPT_INLET_WORK];
    work_out_ = ignored ? 0 : a_.gen_opt[GEN_OPT_OUTLET_WORK];
    extended_ = a_.gen_opt[kExtendedFormWord] == 1;
    bound();
    Int row = 1;  // row 1 is the total power, written after the stages
    StageRows<Io> rows{io_, row, sizes_.neq};
    Int p = 2;
    T brake(0.0);
    for (Int s = 1; s <= ns_; ++s) {
      const StageLayout l = stage(s, p, rows);
      brake = brake + at(l.pb);
      p = l.last;
    }
    if (sizes_.neq >= 1) io_.put(1, at(2) - brake);
    cases(p, rows);
    links(rows);
  }

 private:
  T at(Int pos) const { return pos >= 1 && pos <= sizes_.nvar ? io_.at(pos) : T(0.0); }

  // The sizes this call keeps its rows and reads within, from the same arrays.
  void bound() {
    SizeArgs z;
    z.nc = a_.nc, z.nstage = ns_, z.ncase = a_.ncase, z.nsec = a_.nsec, z.link_strm = a_.link_strm;
    for (Int s = 1; s <= ns_; ++s) {
      a_.nlink_head += link_of(a_.link_head, s, ns_) > 0 ? 1 : 0;
      a_.nlink_eff += link_of(a_.link_eff, s, ns_) > 0 ? 1 : 0;
    }
    z.nlink_head = a_.nlink_head, z.nlink_eff = a_.nlink_eff, z.case_nstg = a_.case_nstg;
    z.nheadc = a_.nheadc, z.head_form = a_.head_form, z.neffc = a_.neffc, z.eff_form = a_.eff_form;
    z.nsurgec = a_.nsurgec, z.surge_form = a_.surge_form, z.nlossc = a_.nlossc, z.loss_form = a_.loss_form;
    z.work_in = work_in_, z.work_out = work_out_, z.extended = extended_;
    sizes_ = sizes_of(z);
  }

  StageLayout stage(Int s, Int p, StageRows<Io>& rows) {
    const Int i = s - 1;
    StageArgs<Io> st;
    st.who = Caller{a_.model, s, a_.iuser, a_.lun, a_.ierr};
    st.fac = a_.fac, st.topt = a_.stg_topt + i * a_.ntopt, st.phase = a_.phase;
    st.nsec = a_.nsec[i], st.nc = a_.nc[i], st.comps = a_.comps + i * a_.maxcmp;
    st.head = {a_.head_form[i], a_.nheadc, column(a_.headc, i, a_.nheadc), a_.headc0 + i * a_.nheadc,
               a_.ix.headc + i * a_.nheadc};
    st.eff = {a_.eff_form[i], a_.neffc, column(a_.effc, i, a_.neffc), a_.effc0 + i * a_.neffc,
              a_.ix.effc + i * a_.neffc};
    st.surge = {a_.surge_form[i], a_.nsurgec, column(a_.surgec, i, a_.nsurgec), a_.surgec0 + i * a_.nsurgec,
                a_.ix.surgec + i * a_.nsurgec};
    st.spd_code = a_.spd_code[i];
    st.speed_pos = 1, st.first = p + 1;
    st.work_in = work_in_, st.work_out = work_out_, st.extended = extended_;
    st.w = a_.w;
    const StageLayout l = stage_layout(shape_of(st));
    place(i, l);
    if (extended_) {
      io::set(a_.base_speed, s, at(l.speed));
      T d(0.0);
      const DiameterUnits& u = diameter_units();
      units::convert(u.internal, u.inch, at(l.diam), d, *a_.ierr);
      io::set(a_.diam, s, d);
    }
    st.diam = io::word(a_.diam, s);
    st.base_speed = io::word(a_.base_speed, s);
    stage_rows(io_, st, rows);
    return l;
  }

  void place(Int i, const StageLayout& l) {
    Positions& x = a_.ix;
    x.lossx[i] = l.ple, x.suct[i] = l.q, x.hoff[i] = l.oh, x.hmul[i] = l.mh, x.eoff[i] = l.oe, x.emul[i] = l.me;
    x.fin[i] = l.fin, x.tin[i] = l.tin, x.pin[i] = l.pin, x.hin[i] = l.hin, x.vin[i] = l.vin, x.zin[i] = l.zin;
    x.fout[i] = l.fout, x.tout[i] = l.tout, x.pout[i] = l.pout, x.hout[i] = l.hout, x.vout[i] = l.vout;
    x.zout[i] = l.zout, x.send[i] = l.send;
  }

  bool is_stage(Int s) const { return s >= 1 && s <= ns_; }

  // One case row per stage, as the sizes count them: a stage's row where its case lists it first;
  // an entry that is no stage, or a stage met before, has none. A stage of no case (the checks
  // box it) has its row after the cases' rows, holding its expected power loss at 0.
  void cases(Int p, StageRows<Io>& rows) {
    std::vector<char> done(static_cast<std::size_t>(ns_), 0);
    for (Int c = 1; c <= a_.ncase; ++c) {
      const Int* list = a_.case_stg + (c - 1) * a_.maxstg;
      const Int n = std::clamp<Int>(a_.case_nstg[c - 1], 0, a_.maxstg);
      const Int form = a_.loss_form[c - 1];
      const auto coefs = column(a_.lossc, c - 1, a_.nlossc);
      if (extended_) {
        const Int u = loss_params(form, a_.nlossc);
        for (Int k = 1; k <= std::min(u, a_.nlossc); ++k) {
          const Int pos = p + k;
          a_.ix.lossc[(c - 1) * a_.nlossc + k - 1] = pos;
          io::set(coefs, k, form == 3 ? at(pos) : at(pos) * a_.lossc0[(c - 1) * a_.nlossc + k - 1]);
        }
        p += u;
      }
      T loss(0.0);
      const Int lead = n >= 1 ? list[0] : 0;
      const Caller who{a_.model, c, a_.iuser, a_.lun, a_.ierr};
      if (is_stage(lead) && table_holds_form(who, Relation::loss, form, a_.nlossc)) {
        T speed = at(1);
        if (a_.spd_code[lead - 1] == 1) speed = kPercent * speed / io::word(a_.base_speed, lead);
        power_loss(who, form, coefs, at(a_.ix.suct[lead - 1]), speed, loss);
      }
      for (Int k = 0; k < n; ++k) {
        const Int s = list[k];
        if (!is_stage(s) || done[static_cast<std::size_t>(s - 1)] != 0) continue;
        done[static_cast<std::size_t>(s - 1)] = 1;
        rows.next(static_cast<double>(a_.case_nstg[c - 1]) * at(a_.ix.lossx[s - 1]) - loss);
      }
    }
    for (Int s = 1; s <= ns_; ++s)
      if (done[static_cast<std::size_t>(s - 1)] == 0) rows.next(at(a_.ix.lossx[s - 1]));
  }

  void links(StageRows<Io>& rows) {
    const Positions& x = a_.ix;
    for (Int s = 1; s <= ns_; ++s) {
      const Int i = s - 1;
      if (const Int d = link_of(a_.link_strm, s, ns_); d > 0) {
        const Int j = d - 1;
        rows.next(at(x.fin[j]) - at(x.fout[i]));
        rows.next(at(x.tin[j]) - at(x.tout[i]));
        rows.next(at(x.pin[j]) - at(x.pout[i]));
        rows.next(at(x.hin[j]) - at(x.hout[i]));
        rows.next(at(x.vin[j]) - at(x.vout[i]));
        for (Int k = 0; k < components(a_.nc[i]); ++k) rows.next(at(x.zin[j] + k) - at(x.zout[i] + k));
      }
      if (const Int h = link_of(a_.link_head, s, ns_); h > 0) {
        rows.next(at(x.hoff[h - 1]) - at(x.hoff[i]));
        rows.next(at(x.hmul[h - 1]) - at(x.hmul[i]));
      }
      if (const Int e = link_of(a_.link_eff, s, ns_); e > 0) {
        rows.next(at(x.eoff[e - 1]) - at(x.eoff[i]));
        rows.next(at(x.emul[e - 1]) - at(x.emul[i]));
      }
    }
  }

  const Io& io_;
  ResArgs<Io>& a_;
  Int ns_ = 0, work_in_ = 0, work_out_ = 0;
  bool extended_ = false;
  Sizes sizes_;
};

}  // namespace

void residuals(const io::Plain& io, ResArgs<io::Plain>& a) { Compressor<io::Plain>(io, a).run(); }
void residuals(const io::Twin& io, ResArgs<io::Twin>& a) { Compressor<io::Twin>(io, a).run(); }

}  // namespace qrorb::compressors
