// The residual driver's entry points: arguments read once, positions placed, then the one
// template body on double (base) or forward-mode values (twin).
#include "flashent/driver_body.h"
#include "flashent/entry.h"
#include "framework/general_options.h"
#include "framework/twin.h"
#include "qrorb/flash.h"
#include "qrorb/kavlink.h"
#include "qrorb_common/box_text.h"

namespace qrorb::flashent {

namespace {

qr_int g_ierr = 0;  // the block's error counter: every callee counts here, nothing reads it

DriverCall read_call(QRORB_FLASHENT_RES_PARAMS, QRORB_FLASHENT_POSITIONS) {
  (void)unused6;
  DriverCall k{};
  k.unit = message_unit();
  const qr_int modes[6] = {*ent_l_in_v, *ent_w_in_v, *ent_s_in_v, *ent_v_in_l, *ent_w_in_l, *salt_dest};
  k.c = configure(*nss, ncomp, *phase, *nfw, *chem, gen_opt, *mass, *volume, modes, k.unit, *chem_rec);
  const qr_int* tru[8] = {tru_mass, tru_volu, tru_mole, tru_temp, tru_pres, tru_enth, tru_mvol, tru_comp};
  for (int i = 0; i < 8; ++i) k.tru[i] = *tru[i];
  k.ids = ids;
  k.ld = *ld;
  k.nsol = *nsol;
  k.thermo_opt = thermo_opt;
  k.gen_opt = gen_opt;
  k.water_flag = *water_flag;
  k.fm = *fm;
  k.fv = *fv;
  k.h_row = *h_row;
  k.v_row = *v_row;
  k.ff1 = *ff1;
  k.ff2 = *ff2;
  k.row = row;
  const qr_int* feed[6] = {feed_mole, feed_temp, feed_pres, feed_enth, feed_mvol, feed_comp};
  for (int i = 0; i < 6; ++i) k.feed[i] = *feed[i];
  k.solid = SolidAt{*sol_frac, *sol_mole, *sol_enth, *sol_mvol, *sol_comp};
  k.ierr = &g_ierr;
  k.r35 = framework::gen_opt_real(gen_opt, GEN_OPT_EPS_MIN);
  k.r37 = framework::gen_opt_real(gen_opt, GEN_OPT_EPS_PHASE);
  k.chem_rec = *chem_rec;
  *pos = place(k.c, *pos);
  return k;
}

}  // namespace

qr_int standard_rows(const DriverCall& k) {
  const qr_int spc = k.gen_opt != nullptr ? k.gen_opt[GEN_OPT_SPARSITY] : 0,
               fw = k.gen_opt != nullptr ? k.gen_opt[GEN_OPT_FREE_WATER_VLE] : 0;
  const qr_int code = k.c.phase == -2 ? -2 : 0, nc = k.c.nc;
  const qr_int f1 = k.ff1 != 0 ? 1 : 0, f2 = k.ff2 != 0 ? 1 : 0;
  qr_int vars = 0, eqs = 0, nnz = 0;
  KAV_FLASHNMZ(&spc, k.thermo_opt, &code, &k.c.nfw, &k.c.feff, &fw, &nc, k.ids, &f1, &f2, &vars, &eqs, &nnz);
  if (k.c.flow.mass) eqs += (2 + (k.c.nfw > 0 ? 1 : 0)) * k.c.flow.count();
  return eqs;
}

void refuse_enthalpy_row(qr_int unit, qr_int h_row) {
  box::framed(unit == 0 ? 6 : unit, box::kError,
              {"  Flash with entrainment: the standard flash needs the",
               "  row of the flashed stream's enthalpy balance",
               "",
               "        Enthalpy row = " + boxtext::right_int(h_row, 6),
               "",
               "  Action : The flash rows are written as 0."});
}

void KAV_FLASHENT_RES(QRORB_FLASHENT_RES_PARAMS, const double* x, double* f, QRORB_FLASHENT_POSITIONS,
                      double* rec_v, double* rec_l, double* rec_w, double* phi_v, double* phi_l, double* phi_w,
                      double* kval, double* dslot, double* chem_work) {
  const DriverCall k =
      read_call(pos, row, h_row, v_row, nss, unused6, ncomp, ids, ld, nsol, thermo_opt, gen_opt, phase, nfw, chem,
                chem_rec, ff1, ff2, water_flag, mass, volume, fm, fv, ent_l_in_v, ent_w_in_v, ent_s_in_v, ent_v_in_l,
                ent_w_in_l, salt_dest, feed_mole, feed_temp, feed_pres, feed_enth, feed_mvol, feed_comp, sol_frac,
                sol_mole, sol_enth, sol_mvol, sol_comp, tru_mass, tru_volu, tru_mole, tru_temp, tru_pres, tru_enth,
                tru_mvol, tru_comp);
  DriverPlain io{};
  io.x = x;
  io.f = f;
  io.p = nullptr;
  io.a = PlainArrays{{rec_v, rec_l, rec_w}, {phi_v, phi_l, phi_w}, kval, dslot, chem_work};
  io.thermo_opt = thermo_opt;
  io.ierr = k.ierr;
  drive(io, k);
}

void G_KAV_FLASHENT_RES(const qr_int* g_p, QRORB_FLASHENT_RES_PARAMS, const double* x, const double* g_x,
                        const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, QRORB_FLASHENT_POSITIONS,
                        double* rec_v, double* g_rec_v, const qr_int* ldg_rec_v, double* rec_l, double* g_rec_l,
                        const qr_int* ldg_rec_l, double* rec_w, double* g_rec_w, const qr_int* ldg_rec_w,
                        double* phi_v, double* g_phi_v, const qr_int* ldg_phi_v, double* phi_l, double* g_phi_l,
                        const qr_int* ldg_phi_l, double* phi_w, double* g_phi_w, const qr_int* ldg_phi_w,
                        double* kval, double* g_kval, const qr_int* ldg_kval, double* dslot, double* chem_work,
                        double* g_chem_work, const qr_int* ldg_chem_work) {
  twin::run(*g_p, [&] {
    const DriverCall k = read_call(pos, row, h_row, v_row, nss, unused6, ncomp, ids, ld, nsol, thermo_opt, gen_opt,
                                   phase, nfw, chem, chem_rec, ff1, ff2, water_flag, mass, volume, fm, fv, ent_l_in_v,
                                   ent_w_in_v, ent_s_in_v, ent_v_in_l, ent_w_in_l, salt_dest, feed_mole, feed_temp,
                                   feed_pres, feed_enth, feed_mvol, feed_comp, sol_frac, sol_mole, sol_enth, sol_mvol,
                                   sol_comp, tru_mass, tru_volu, tru_mole, tru_temp, tru_pres, tru_enth, tru_mvol,
                                   tru_comp);
    DriverTwin io{};
    io.x = Active{x, g_x, *ldg_x};
    io.f = ActiveOut{f, g_f, *ldg_f};
    io.p = nullptr;
    io.a = TwinArrays{{ActiveOut{rec_v, g_rec_v, *ldg_rec_v}, ActiveOut{rec_l, g_rec_l, *ldg_rec_l},
                       ActiveOut{rec_w, g_rec_w, *ldg_rec_w}},
                      {ActiveOut{phi_v, g_phi_v, *ldg_phi_v}, ActiveOut{phi_l, g_phi_l, *ldg_phi_l},
                       ActiveOut{phi_w, g_phi_w, *ldg_phi_w}},
                      ActiveOut{kval, g_kval, *ldg_kval},
                      dslot,
                      ActiveOut{chem_work, g_chem_work, ldg_chem_work != nullptr ? *ldg_chem_work : 0}};
    io.thermo_opt = thermo_opt;
    io.ierr = k.ierr;
    drive(io, k);
  });
}

}  // namespace qrorb::flashent
