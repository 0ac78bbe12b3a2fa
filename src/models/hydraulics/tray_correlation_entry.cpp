// The tray correlations' entry points KAV_VALVEDP, KAV_SIEVEDP and KAV_BUBBLEDP: each names its
// arguments as values of the shared row body (tray_correlation.cpp) and runs it on the base
// policy.
#include "models/hydraulics/tray_correlation.h"
#include "qrorb/hydraulics.h"

using namespace qrorb;
using namespace qrorb::hydraulics;

namespace {

void run(Tray tray, qr_int* row, double* f, qr_int spar, qr_int corr, qr_int weir, qr_int downcomer, qr_int gradient,
         double gpm, const TrayRefs<double>& v) {
  const TrayCodes codes{spar, corr, weir, downcomer, gradient, gpm};
  tray_rows(io::Plain{nullptr, f}, tray, codes, *row, v);
}

}  // namespace

extern "C" QRORB_API void KAV_VALVEDP(qr_int* row, double* f, const qr_int* spar, const qr_int* corr_option,
                                      const qr_int* weir_option, const double* col_diam,
                                      const double* flow_path, const double* weir_height,
                                      const double* weir_length, const double* tray_thick,
                                      const double* open_area, const double* hole_diam,
                                      const double* cap_pitch, const double* active_area,
                                      const double* valve_wt_a, const double* valve_wt_div,
                                      const double* valve_k_open, const double* valve_k_closed,
                                      const double* valve_wt_b, const double* vap_vel,
                                      const double* open_vel, const double* f_factor,
                                      const double* open_f_factor, const double* c_factor,
                                      const double* liq_gpm, const double* weir_load, const double* dp_tray,
                                      const double* head_total, const double* head_dry,
                                      const double* dry_base, const double* dry_coef, const double* dry_load,
                                      const double* head_clear, const double* head_weir,
                                      const double* aeration, const double* aeration_eff,
                                      const double* aeration_param, const double* froth_height,
                                      const double* froth_dens, const double* weir_crest,
                                      const double* weir_factor, const double* gradient,
                                      const double* gradient_2, const double* hyd_radius,
                                      const double* reynolds, const double* friction,
                                      const qr_int* downcomer, const double* tray_spacing,
                                      const double* dc_clearance, const double* dc_area,
                                      double* dc_froth_dens, const double* dc_seal, double* dc_backup,
                                      const double* dc_head_loss, const qr_int* gradient_switch,
                                      const double* vap_dens, const double* liq_dens, const double* v_flow,
                                      const double* vap_vol, const double* l_flow, const double* liq_vol,
                                      const double* liq_surft, const double* liq_visc,
                                      const double* gpm_factor) {
  TrayRefs<double> v{};
  v[kColDiam] = const_cast<double*>(col_diam);
  v[kFlowPath] = const_cast<double*>(flow_path);
  v[kWeirHeight] = const_cast<double*>(weir_height);
  v[kWeirLength] = const_cast<double*>(weir_length);
  v[kTrayThick] = const_cast<double*>(tray_thick);
  v[kOpenArea] = const_cast<double*>(open_area);
  v[kHoleDiam] = const_cast<double*>(hole_diam);
  v[kCapPitch] = const_cast<double*>(cap_pitch);
  v[kActiveArea] = const_cast<double*>(active_area);
  v[kValveWtA] = const_cast<double*>(valve_wt_a);
  v[kValveWtDiv] = const_cast<double*>(valve_wt_div);
  v[kValveKOpen] = const_cast<double*>(valve_k_open);
  v[kValveKClosed] = const_cast<double*>(valve_k_closed);
  v[kValveWtB] = const_cast<double*>(valve_wt_b);
  v[kVapVel] = const_cast<double*>(vap_vel);
  v[kOpenVel] = const_cast<double*>(open_vel);
  v[kFFactor] = const_cast<double*>(f_factor);
  v[kOpenFFactor] = const_cast<double*>(open_f_factor);
  v[kCFactor] = const_cast<double*>(c_factor);
  v[kLiqGpm] = const_cast<double*>(liq_gpm);
  v[kWeirLoad] = const_cast<double*>(weir_load);
  v[kDpTray] = const_cast<double*>(dp_tray);
  v[kHeadTotal] = const_cast<double*>(head_total);
  v[kHeadDry] = const_cast<double*>(head_dry);
  v[kDryBase] = const_cast<double*>(dry_base);
  v[kDryCoef] = const_cast<double*>(dry_coef);
  v[kDryLoad] = const_cast<double*>(dry_load);
  v[kHeadClear] = const_cast<double*>(head_clear);
  v[kHeadWeir] = const_cast<double*>(head_weir);
  v[kAeration] = const_cast<double*>(aeration);
  v[kAerationEff] = const_cast<double*>(aeration_eff);
  v[kAerationParam] = const_cast<double*>(aeration_param);
  v[kFrothHeight] = const_cast<double*>(froth_height);
  v[kFrothDens] = const_cast<double*>(froth_dens);
  v[kWeirCrest] = const_cast<double*>(weir_crest);
  v[kWeirFactor] = const_cast<double*>(weir_factor);
  v[kGradient] = const_cast<double*>(gradient);
  v[kGradient2] = const_cast<double*>(gradient_2);
  v[kHydRadius] = const_cast<double*>(hyd_radius);
  v[kReynolds] = const_cast<double*>(reynolds);
  v[kFriction] = const_cast<double*>(friction);
  v[kTraySpacing] = const_cast<double*>(tray_spacing);
  v[kDcClearance] = const_cast<double*>(dc_clearance);
  v[kDcArea] = const_cast<double*>(dc_area);
  v[kDcFrothDens] = dc_froth_dens;
  v[kDcSeal] = const_cast<double*>(dc_seal);
  v[kDcBackup] = dc_backup;
  v[kDcHeadLoss] = const_cast<double*>(dc_head_loss);
  v[kVapDens] = const_cast<double*>(vap_dens);
  v[kLiqDens] = const_cast<double*>(liq_dens);
  v[kVFlow] = const_cast<double*>(v_flow);
  v[kVapVol] = const_cast<double*>(vap_vol);
  v[kLFlow] = const_cast<double*>(l_flow);
  v[kLiqVol] = const_cast<double*>(liq_vol);
  v[kLiqSurft] = const_cast<double*>(liq_surft);
  v[kLiqVisc] = const_cast<double*>(liq_visc);
  run(Tray::kValve, row, f, *spar, *corr_option, *weir_option, *downcomer, *gradient_switch, *gpm_factor, v);
}

extern "C" QRORB_API void KAV_SIEVEDP(qr_int* row, double* f, const qr_int* spar, const qr_int* corr_option,
                                      const qr_int* weir_option, const double* col_diam,
                                      const double* flow_path, const double* weir_height,
                                      const double* weir_length, const double* tray_thick,
                                      const double* open_area, const double* hole_diam,
                                      const double* cap_pitch, const double* active_area,
                                      const double* vap_vel, const double* open_vel, const double* f_factor,
                                      const double* open_f_factor, const double* c_factor,
                                      const double* liq_gpm, const double* weir_load, const double* dp_tray,
                                      const double* head_total, const double* head_dry,
                                      const double* dry_base, const double* dry_coef, const double* dry_load,
                                      const double* orifice_coef, const double* hole_ratio,
                                      const double* thick_ratio, const double* head_clear,
                                      const double* head_weir, const double* aeration,
                                      const double* aeration_eff, const double* aeration_param,
                                      const double* froth_height, const double* froth_dens,
                                      const double* weir_crest, const double* weir_factor,
                                      const double* gradient, const double* gradient_2,
                                      const double* hyd_radius, const double* reynolds,
                                      const double* friction, const qr_int* downcomer,
                                      const double* tray_spacing, const double* dc_clearance,
                                      const double* dc_area, double* dc_froth_dens, const double* dc_seal,
                                      double* dc_backup, const double* dc_head_loss,
                                      const qr_int* gradient_switch, const double* vap_dens,
                                      const double* liq_dens, const double* v_flow, const double* vap_vol,
                                      const double* l_flow, const double* liq_vol, const double* liq_surft,
                                      const double* liq_visc, const double* gpm_factor) {
  TrayRefs<double> v{};
  v[kColDiam] = const_cast<double*>(col_diam);
  v[kFlowPath] = const_cast<double*>(flow_path);
  v[kWeirHeight] = const_cast<double*>(weir_height);
  v[kWeirLength] = const_cast<double*>(weir_length);
  v[kTrayThick] = const_cast<double*>(tray_thick);
  v[kOpenArea] = const_cast<double*>(open_area);
  v[kHoleDiam] = const_cast<double*>(hole_diam);
  v[kCapPitch] = const_cast<double*>(cap_pitch);
  v[kActiveArea] = const_cast<double*>(active_area);
  v[kVapVel] = const_cast<double*>(vap_vel);
  v[kOpenVel] = const_cast<double*>(open_vel);
  v[kFFactor] = const_cast<double*>(f_factor);
  v[kOpenFFactor] = const_cast<double*>(open_f_factor);
  v[kCFactor] = const_cast<double*>(c_factor);
  v[kLiqGpm] = const_cast<double*>(liq_gpm);
  v[kWeirLoad] = const_cast<double*>(weir_load);
  v[kDpTray] = const_cast<double*>(dp_tray);
  v[kHeadTotal] = const_cast<double*>(head_total);
  v[kHeadDry] = const_cast<double*>(head_dry);
  v[kDryBase] = const_cast<double*>(dry_base);
  v[kDryCoef] = const_cast<double*>(dry_coef);
  v[kDryLoad] = const_cast<double*>(dry_load);
  v[kOrificeCoef] = const_cast<double*>(orifice_coef);
  v[kHoleRatio] = const_cast<double*>(hole_ratio);
  v[kThickRatio] = const_cast<double*>(thick_ratio);
  v[kHeadClear] = const_cast<double*>(head_clear);
  v[kHeadWeir] = const_cast<double*>(head_weir);
  v[kAeration] = const_cast<double*>(aeration);
  v[kAerationEff] = const_cast<double*>(aeration_eff);
  v[kAerationParam] = const_cast<double*>(aeration_param);
  v[kFrothHeight] = const_cast<double*>(froth_height);
  v[kFrothDens] = const_cast<double*>(froth_dens);
  v[kWeirCrest] = const_cast<double*>(weir_crest);
  v[kWeirFactor] = const_cast<double*>(weir_factor);
  v[kGradient] = const_cast<double*>(gradient);
  v[kGradient2] = const_cast<double*>(gradient_2);
  v[kHydRadius] = const_cast<double*>(hyd_radius);
  v[kReynolds] = const_cast<double*>(reynolds);
  v[kFriction] = const_cast<double*>(friction);
  v[kTraySpacing] = const_cast<double*>(tray_spacing);
  v[kDcClearance] = const_cast<double*>(dc_clearance);
  v[kDcArea] = const_cast<double*>(dc_area);
  v[kDcFrothDens] = dc_froth_dens;
  v[kDcSeal] = const_cast<double*>(dc_seal);
  v[kDcBackup] = dc_backup;
  v[kDcHeadLoss] = const_cast<double*>(dc_head_loss);
  v[kVapDens] = const_cast<double*>(vap_dens);
  v[kLiqDens] = const_cast<double*>(liq_dens);
  v[kVFlow] = const_cast<double*>(v_flow);
  v[kVapVol] = const_cast<double*>(vap_vol);
  v[kLFlow] = const_cast<double*>(l_flow);
  v[kLiqVol] = const_cast<double*>(liq_vol);
  v[kLiqSurft] = const_cast<double*>(liq_surft);
  v[kLiqVisc] = const_cast<double*>(liq_visc);
  run(Tray::kSieve, row, f, *spar, *corr_option, *weir_option, *downcomer, *gradient_switch, *gpm_factor, v);
}

extern "C" QRORB_API void KAV_BUBBLEDP(qr_int* row, double* f, const qr_int* spar, const qr_int* corr_option,
                                       const qr_int* weir_option, const double* col_diam,
                                       const double* flow_path, const double* weir_height,
                                       const double* weir_length, const double* tray_thick,
                                       const double* open_area, const double* hole_diam,
                                       const double* cap_pitch, const double* active_area,
                                       const double* slot_bottom, const double* slot_top,
                                       const double* annular_area, const double* slot_area,
                                       const double* vap_vel, const double* open_vel, const double* f_factor,
                                       const double* open_f_factor, const double* c_factor,
                                       const double* liq_gpm, const double* weir_load, const double* dp_tray,
                                       const double* head_total, const double* head_dry,
                                       const double* dry_base, const double* dry_coef,
                                       const double* dry_load, const double* head_clear,
                                       const double* head_weir, const double* aeration,
                                       const double* aeration_eff, const double* aeration_param,
                                       const double* froth_height, const double* froth_dens,
                                       const double* weir_crest, const double* weir_factor,
                                       const double* gradient, const double* gradient_2,
                                       const double* hyd_radius, const double* reynolds,
                                       const double* friction, const qr_int* downcomer,
                                       const double* tray_spacing, const double* dc_clearance,
                                       const double* dc_area, double* dc_froth_dens, const double* dc_seal,
                                       double* dc_backup, const double* dc_head_loss,
                                       const qr_int* gradient_switch, const double* vap_dens,
                                       const double* liq_dens, const double* v_flow, const double* vap_vol,
                                       const double* l_flow, const double* liq_vol, const double* liq_surft,
                                       const double* liq_visc, const double* gpm_factor) {
  TrayRefs<double> v{};
  v[kColDiam] = const_cast<double*>(col_diam);
  v[kFlowPath] = const_cast<double*>(flow_path);
  v[kWeirHeight] = const_cast<double*>(weir_height);
  v[kWeirLength] = const_cast<double*>(weir_length);
  v[kTrayThick] = const_cast<double*>(tray_thick);
  v[kOpenArea] = const_cast<double*>(open_area);
  v[kHoleDiam] = const_cast<double*>(hole_diam);
  v[kCapPitch] = const_cast<double*>(cap_pitch);
  v[kActiveArea] = const_cast<double*>(active_area);
  v[kSlotBottom] = const_cast<double*>(slot_bottom);
  v[kSlotTop] = const_cast<double*>(slot_top);
  v[kAnnularArea] = const_cast<double*>(annular_area);
  v[kSlotArea] = const_cast<double*>(slot_area);
  v[kVapVel] = const_cast<double*>(vap_vel);
  v[kOpenVel] = const_cast<double*>(open_vel);
  v[kFFactor] = const_cast<double*>(f_factor);
  v[kOpenFFactor] = const_cast<double*>(open_f_factor);
  v[kCFactor] = const_cast<double*>(c_factor);
  v[kLiqGpm] = const_cast<double*>(liq_gpm);
  v[kWeirLoad] = const_cast<double*>(weir_load);
  v[kDpTray] = const_cast<double*>(dp_tray);
  v[kHeadTotal] = const_cast<double*>(head_total);
  v[kHeadDry] = const_cast<double*>(head_dry);
  v[kDryBase] = const_cast<double*>(dry_base);
  v[kDryCoef] = const_cast<double*>(dry_coef);
  v[kDryLoad] = const_cast<double*>(dry_load);
  v[kHeadClear] = const_cast<double*>(head_clear);
  v[kHeadWeir] = const_cast<double*>(head_weir);
  v[kAeration] = const_cast<double*>(aeration);
  v[kAerationEff] = const_cast<double*>(aeration_eff);
  v[kAerationParam] = const_cast<double*>(aeration_param);
  v[kFrothHeight] = const_cast<double*>(froth_height);
  v[kFrothDens] = const_cast<double*>(froth_dens);
  v[kWeirCrest] = const_cast<double*>(weir_crest);
  v[kWeirFactor] = const_cast<double*>(weir_factor);
  v[kGradient] = const_cast<double*>(gradient);
  v[kGradient2] = const_cast<double*>(gradient_2);
  v[kHydRadius] = const_cast<double*>(hyd_radius);
  v[kReynolds] = const_cast<double*>(reynolds);
  v[kFriction] = const_cast<double*>(friction);
  v[kTraySpacing] = const_cast<double*>(tray_spacing);
  v[kDcClearance] = const_cast<double*>(dc_clearance);
  v[kDcArea] = const_cast<double*>(dc_area);
  v[kDcFrothDens] = dc_froth_dens;
  v[kDcSeal] = const_cast<double*>(dc_seal);
  v[kDcBackup] = dc_backup;
  v[kDcHeadLoss] = const_cast<double*>(dc_head_loss);
  v[kVapDens] = const_cast<double*>(vap_dens);
  v[kLiqDens] = const_cast<double*>(liq_dens);
  v[kVFlow] = const_cast<double*>(v_flow);
  v[kVapVol] = const_cast<double*>(vap_vol);
  v[kLFlow] = const_cast<double*>(l_flow);
  v[kLiqVol] = const_cast<double*>(liq_vol);
  v[kLiqSurft] = const_cast<double*>(liq_surft);
  v[kLiqVisc] = const_cast<double*>(liq_visc);
  run(Tray::kBubbleCap, row, f, *spar, *corr_option, *weir_option, *downcomer, *gradient_switch, *gpm_factor, v);
}
