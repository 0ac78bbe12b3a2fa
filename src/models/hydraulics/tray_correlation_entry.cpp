// The tray correlations' entry points KAV_VALVEDP, KAV_SIEVEDP and KAV_BUBBLEDP: each names its
// arguments as values of the shared row body (tray_correlation.cpp) and runs it on the base
// policy.
#include <array>

#include "models/hydraulics/tray_correlation.h"
#include "qrorb/hydraulics.h"

using namespace qrorb;
using namespace qrorb::hydraulics;

namespace {

// The rows on copies of the arguments (a value a block does not have reads as 0); the two values
// the routine writes when the downcomer is off go back to the caller's arguments.
void run(Tray tray, qr_int* row, double* f, qr_int spar, qr_int corr, qr_int weir, qr_int downcomer, qr_int gradient,
         double gpm, const std::array<const double*, kTrayValues>& in, double* froth, double* backup) {
  std::array<double, kTrayValues> copies{};
  TrayRefs<double> refs{};
  for (std::size_t i = 0; i < copies.size(); ++i) {
    if (in[i] != nullptr) copies[i] = *in[i];
    refs[i] = &copies[i];
  }
  const TrayCodes codes{spar, corr, weir, downcomer, gradient, gpm};
  tray_rows(io::Plain{nullptr, f}, tray, codes, *row, refs);
  *froth = copies[kDcFrothDens];
  *backup = copies[kDcBackup];
}

}  // namespace

extern "C" QRORB_API void KAV_VALVEDP(
    qr_int* row, double* f, const qr_int* spar, const qr_int* corr_option, const qr_int* weir_option,
    const double* col_diam, const double* flow_path, const double* weir_height, const double* weir_length,
    const double* tray_thick, const double* open_area, const double* hole_diam, const double* cap_pitch,
    const double* active_area, const double* valve_wt_a, const double* valve_wt_div, const double* valve_k_open,
    const double* valve_k_closed, const double* valve_wt_b, const double* vap_vel, const double* open_vel,
    const double* f_factor, const double* open_f_factor, const double* c_factor, const double* liq_gpm,
    const double* weir_load, const double* dp_tray, const double* head_total, const double* head_dry,
    const double* dry_base, const double* dry_coef, const double* dry_load, const double* head_clear,
    const double* head_weir, const double* aeration, const double* aeration_eff, const double* aeration_param,
    const double* froth_height, const double* froth_dens, const double* weir_crest, const double* weir_factor,
    const double* gradient, const double* gradient_2, const double* hyd_radius, const double* reynolds,
    const double* friction, const qr_int* downcomer, const double* tray_spacing, const double* dc_clearance,
    const double* dc_area, double* dc_froth_dens, const double* dc_seal, double* dc_backup,
    const double* dc_head_loss, const qr_int* gradient_switch, const double* vap_dens, const double* liq_dens,
    const double* v_flow, const double* vap_vol, const double* l_flow, const double* liq_vol, const double* liq_surft,
    const double* liq_visc, const double* gpm_factor) {
  std::array<const double*, kTrayValues> v{};
  v[kColDiam] = col_diam;
  v[kFlowPath] = flow_path;
  v[kWeirHeight] = weir_height;
  v[kWeirLength] = weir_length;
  v[kTrayThick] = tray_thick;
  v[kOpenArea] = open_area;
  v[kHoleDiam] = hole_diam;
  v[kCapPitch] = cap_pitch;
  v[kActiveArea] = active_area;
  v[kValveWtA] = valve_wt_a;
  v[kValveWtDiv] = valve_wt_div;
  v[kValveKOpen] = valve_k_open;
  v[kValveKClosed] = valve_k_closed;
  v[kValveWtB] = valve_wt_b;
  v[kVapVel] = vap_vel;
  v[kOpenVel] = open_vel;
  v[kFFactor] = f_factor;
  v[kOpenFFactor] = open_f_factor;
  v[kCFactor] = c_factor;
  v[kLiqGpm] = liq_gpm;
  v[kWeirLoad] = weir_load;
  v[kDpTray] = dp_tray;
  v[kHeadTotal] = head_total;
  v[kHeadDry] = head_dry;
  v[kDryBase] = dry_base;
  v[kDryCoef] = dry_coef;
  v[kDryLoad] = dry_load;
  v[kHeadClear] = head_clear;
  v[kHeadWeir] = head_weir;
  v[kAeration] = aeration;
  v[kAerationEff] = aeration_eff;
  v[kAerationParam] = aeration_param;
  v[kFrothHeight] = froth_height;
  v[kFrothDens] = froth_dens;
  v[kWeirCrest] = weir_crest;
  v[kWeirFactor] = weir_factor;
  v[kGradient] = gradient;
  v[kGradient2] = gradient_2;
  v[kHydRadius] = hyd_radius;
  v[kReynolds] = reynolds;
  v[kFriction] = friction;
  v[kTraySpacing] = tray_spacing;
  v[kDcClearance] = dc_clearance;
  v[kDcArea] = dc_area;
  v[kDcFrothDens] = dc_froth_dens;
  v[kDcSeal] = dc_seal;
  v[kDcBackup] = dc_backup;
  v[kDcHeadLoss] = dc_head_loss;
  v[kVapDens] = vap_dens;
  v[kLiqDens] = liq_dens;
  v[kVFlow] = v_flow;
  v[kVapVol] = vap_vol;
  v[kLFlow] = l_flow;
  v[kLiqVol] = liq_vol;
  v[kLiqSurft] = liq_surft;
  v[kLiqVisc] = liq_visc;
  run(Tray::kValve, row, f, *spar, *corr_option, *weir_option, *downcomer, *gradient_switch, *gpm_factor, v,
      dc_froth_dens, dc_backup);
}

extern "C" QRORB_API void KAV_SIEVEDP(
    qr_int* row, double* f, const qr_int* spar, const qr_int* corr_option, const qr_int* weir_option,
    const double* col_diam, const double* flow_path, const double* weir_height, const double* weir_length,
    const double* tray_thick, const double* open_area, const double* hole_diam, const double* cap_pitch,
    const double* active_area, const double* vap_vel, const double* open_vel, const double* f_factor,
    const double* open_f_factor, const double* c_factor, const double* liq_gpm, const double* weir_load,
    const double* dp_tray, const double* head_total, const double* head_dry, const double* dry_base,
    const double* dry_coef, const double* dry_load, const double* orifice_coef, const double* hole_ratio,
    const double* thick_ratio, const double* head_clear, const double* head_weir, const double* aeration,
    const double* aeration_eff, const double* aeration_param, const double* froth_height, const double* froth_dens,
    const double* weir_crest, const double* weir_factor, const double* gradient, const double* gradient_2,
    const double* hyd_radius, const double* reynolds, const double* friction, const qr_int* downcomer,
    const double* tray_spacing, const double* dc_clearance, const double* dc_area, double* dc_froth_dens,
    const double* dc_seal, double* dc_backup, const double* dc_head_loss, const qr_int* gradient_switch,
    const double* vap_dens, const double* liq_dens, const double* v_flow, const double* vap_vol, const double* l_flow,
    const double* liq_vol, const double* liq_surft, const double* liq_visc, const double* gpm_factor) {
  std::array<const double*, kTrayValues> v{};
  v[kColDiam] = col_diam;
  v[kFlowPath] = flow_path;
  v[kWeirHeight] = weir_height;
  v[kWeirLength] = weir_length;
  v[kTrayThick] = tray_thick;
  v[kOpenArea] = open_area;
  v[kHoleDiam] = hole_diam;
  v[kCapPitch] = cap_pitch;
  v[kActiveArea] = active_area;
  v[kVapVel] = vap_vel;
  v[kOpenVel] = open_vel;
  v[kFFactor] = f_factor;
  v[kOpenFFactor] = open_f_factor;
  v[kCFactor] = c_factor;
  v[kLiqGpm] = liq_gpm;
  v[kWeirLoad] = weir_load;
  v[kDpTray] = dp_tray;
  v[kHeadTotal] = head_total;
  v[kHeadDry] = head_dry;
  v[kDryBase] = dry_base;
  v[kDryCoef] = dry_coef;
  v[kDryLoad] = dry_load;
  v[kOrificeCoef] = orifice_coef;
  v[kHoleRatio] = hole_ratio;
  v[kThickRatio] = thick_ratio;
  v[kHeadClear] = head_clear;
  v[kHeadWeir] = head_weir;
  v[kAeration] = aeration;
  v[kAerationEff] = aeration_eff;
  v[kAerationParam] = aeration_param;
  v[kFrothHeight] = froth_height;
  v[kFrothDens] = froth_dens;
  v[kWeirCrest] = weir_crest;
  v[kWeirFactor] = weir_factor;
  v[kGradient] = gradient;
  v[kGradient2] = gradient_2;
  v[kHydRadius] = hyd_radius;
  v[kReynolds] = reynolds;
  v[kFriction] = friction;
  v[kTraySpacing] = tray_spacing;
  v[kDcClearance] = dc_clearance;
  v[kDcArea] = dc_area;
  v[kDcFrothDens] = dc_froth_dens;
  v[kDcSeal] = dc_seal;
  v[kDcBackup] = dc_backup;
  v[kDcHeadLoss] = dc_head_loss;
  v[kVapDens] = vap_dens;
  v[kLiqDens] = liq_dens;
  v[kVFlow] = v_flow;
  v[kVapVol] = vap_vol;
  v[kLFlow] = l_flow;
  v[kLiqVol] = liq_vol;
  v[kLiqSurft] = liq_surft;
  v[kLiqVisc] = liq_visc;
  run(Tray::kSieve, row, f, *spar, *corr_option, *weir_option, *downcomer, *gradient_switch, *gpm_factor, v,
      dc_froth_dens, dc_backup);
}

extern "C" QRORB_API void KAV_BUBBLEDP(
    qr_int* row, double* f, const qr_int* spar, const qr_int* corr_option, const qr_int* weir_option,
    const double* col_diam, const double* flow_path, const double* weir_height, const double* weir_length,
    const double* tray_thick, const double* open_area, const double* hole_diam, const double* cap_pitch,
    const double* active_area, const double* slot_bottom, const double* slot_top, const double* annular_area,
    const double* slot_area, const double* vap_vel, const double* open_vel, const double* f_factor,
    const double* open_f_factor, const double* c_factor, const double* liq_gpm, const double* weir_load,
    const double* dp_tray, const double* head_total, const double* head_dry, const double* dry_base,
    const double* dry_coef, const double* dry_load, const double* head_clear, const double* head_weir,
    const double* aeration, const double* aeration_eff, const double* aeration_param, const double* froth_height,
    const double* froth_dens, const double* weir_crest, const double* weir_factor, const double* gradient,
    const double* gradient_2, const double* hyd_radius, const double* reynolds, const double* friction,
    const qr_int* downcomer, const double* tray_spacing, const double* dc_clearance, const double* dc_area,
    double* dc_froth_dens, const double* dc_seal, double* dc_backup, const double* dc_head_loss,
    const qr_int* gradient_switch, const double* vap_dens, const double* liq_dens, const double* v_flow,
    const double* vap_vol, const double* l_flow, const double* liq_vol, const double* liq_surft,
    const double* liq_visc, const double* gpm_factor) {
  std::array<const double*, kTrayValues> v{};
  v[kColDiam] = col_diam;
  v[kFlowPath] = flow_path;
  v[kWeirHeight] = weir_height;
  v[kWeirLength] = weir_length;
  v[kTrayThick] = tray_thick;
  v[kOpenArea] = open_area;
  v[kHoleDiam] = hole_diam;
  v[kCapPitch] = cap_pitch;
  v[kActiveArea] = active_area;
  v[kSlotBottom] = slot_bottom;
  v[kSlotTop] = slot_top;
  v[kAnnularArea] = annular_area;
  v[kSlotArea] = slot_area;
  v[kVapVel] = vap_vel;
  v[kOpenVel] = open_vel;
  v[kFFactor] = f_factor;
  v[kOpenFFactor] = open_f_factor;
  v[kCFactor] = c_factor;
  v[kLiqGpm] = liq_gpm;
  v[kWeirLoad] = weir_load;
  v[kDpTray] = dp_tray;
  v[kHeadTotal] = head_total;
  v[kHeadDry] = head_dry;
  v[kDryBase] = dry_base;
  v[kDryCoef] = dry_coef;
  v[kDryLoad] = dry_load;
  v[kHeadClear] = head_clear;
  v[kHeadWeir] = head_weir;
  v[kAeration] = aeration;
  v[kAerationEff] = aeration_eff;
  v[kAerationParam] = aeration_param;
  v[kFrothHeight] = froth_height;
  v[kFrothDens] = froth_dens;
  v[kWeirCrest] = weir_crest;
  v[kWeirFactor] = weir_factor;
  v[kGradient] = gradient;
  v[kGradient2] = gradient_2;
  v[kHydRadius] = hyd_radius;
  v[kReynolds] = reynolds;
  v[kFriction] = friction;
  v[kTraySpacing] = tray_spacing;
  v[kDcClearance] = dc_clearance;
  v[kDcArea] = dc_area;
  v[kDcFrothDens] = dc_froth_dens;
  v[kDcSeal] = dc_seal;
  v[kDcBackup] = dc_backup;
  v[kDcHeadLoss] = dc_head_loss;
  v[kVapDens] = vap_dens;
  v[kLiqDens] = liq_dens;
  v[kVFlow] = v_flow;
  v[kVapVol] = vap_vol;
  v[kLFlow] = l_flow;
  v[kLiqVol] = liq_vol;
  v[kLiqSurft] = liq_surft;
  v[kLiqVisc] = liq_visc;
  run(Tray::kBubbleCap, row, f, *spar, *corr_option, *weir_option, *downcomer, *gradient_switch, *gpm_factor, v,
      dc_froth_dens, dc_backup);
}
