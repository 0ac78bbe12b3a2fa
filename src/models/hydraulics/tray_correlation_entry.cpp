// The tray correlations' entry points KAV_VALVEDP, KAV_SIEVEDP and KAV_BUBBLEDP: each hands its
// real arguments, in their order, to the shared row body (tray_correlation.cpp), which a table of
// the values per tray type names, and runs it on the base policy.
#include <algorithm>
#include <array>

#include "models/hydraulics/tray_correlation.h"
#include "qrorb/hydraulics.h"

using namespace qrorb;
using namespace qrorb::hydraulics;

namespace {

// The values of the real arguments from argument 6 on, in their order: the design data, the
// loads and dry-head terms with the tray-type block before them (valve, bubble cap) or after them
// (sieve), then the heads, the gradient, downcomer and phase values.
constexpr std::array<TrayValue, 9> kDesign = {kColDiam,  kFlowPath, kWeirHeight, kWeirLength, kTrayThick,
                                              kOpenArea, kHoleDiam, kCapPitch,   kActiveArea};
// These five slots are filled only by KAV_VALVEDP. The dry-head rows of the other two tray types
// do not read them, and there they keep the 0 that run starts every slot with.
constexpr std::array<TrayValue, 5> kValveBlock = {kValveWtA, kValveWtDiv, kValveKOpen, kValveKClosed, kValveWtB};
// Each of these three values has a residual row of its own in the sieve's dry-head rows, which is
// why tray_main_rows gives 24 for sieve trays and 21 for the other types.
constexpr std::array<TrayValue, 3> kSieveBlock = {kOrificeCoef, kHoleRatio, kThickRatio};
// The slot heights are used beyond the dry-head rows: in the bubble-cap branch of tray_row_reads
// the weir-head row reads kSlotTop and the first gradient row reads kSlotBottom.
constexpr std::array<TrayValue, 4> kCapBlock = {kSlotBottom, kSlotTop, kAnnularArea, kSlotArea};
// These thirteen stay together in all three routines; only their start moves with the tray-type
// block. Counting from 0, kVapVel is entry 14 for the valve, 9 for the sieve and 13 for the bubble
// cap.
constexpr std::array<TrayValue, 13> kLoads = {kVapVel,  kOpenVel,  kFFactor, kOpenFFactor, kCFactor,
                                              kLiqGpm,  kWeirLoad, kDpTray,  kHeadTotal,   kHeadDry,
                                              kDryBase, kDryCoef,  kDryLoad};
// The C signatures have two integer switches inside this stretch, downcomer before tray_spacing
// and gradient_switch before vap_dens. They have no entry here because they travel in TrayCodes,
// so positions in this list run behind the argument positions from kTraySpacing on.
constexpr std::array<TrayValue, 29> kRest = {kHeadClear,   kHeadWeir,  kAeration,    kAerationEff, kAerationParam,
                                             kFrothHeight, kFrothDens, kWeirCrest,   kWeirFactor,  kGradient,
                                             kGradient2,   kHydRadius, kReynolds,    kFriction,    kTraySpacing,
                                             kDcClearance, kDcArea,    kDcFrothDens, kDcSeal,      kDcBackup,
                                             kDcHeadLoss,  kVapDens,   kLiqDens,     kVFlow,       kVapVol,
                                             kLFlow,       kLiqVol,    kLiqSurft,    kLiqVisc};

// Concatenates the parts in the order given, at compile time, so that the blocks shared by the
// routines are written once. At least one part is needed, since a + fold over an empty pack does
// not compile.
template <std::size_t... N>
constexpr auto joined(const std::array<TrayValue, N>&... parts) {
  // The result's size is the sum of the part sizes, so a value added to a block lengthens every
  // table built from it. The braces are no filler to rely on: a zeroed entry is a valid name,
  // kColDiam.
  std::array<TrayValue, (N + ...)> all{};
  // Start of the next part in the result. The comma fold runs left to right and each copy comes
  // before its own increment; for the valve table the parts start at 0, 9, 14 and 27.
  std::size_t at = 0;
  ((std::copy(parts.begin(), parts.end(), all.begin() + static_cast<std::ptrdiff_t>(at)), at += N), ...);
  return all;
}

// 9 + 5 + 13 + 29 = 56 names. Entry i names the slot for pointer i of the list in KAV_VALVEDP, so
// the table and that list must change together.
constexpr auto kValveArgs = joined(kDesign, kValveBlock, kLoads, kRest);
// 9 + 13 + 3 + 29 = 54 names. The sieve block follows the loads here, so kOrificeCoef is entry 22.
constexpr auto kSieveArgs = joined(kDesign, kLoads, kSieveBlock, kRest);
// 9 + 4 + 13 + 29 = 55 names, with the block ahead of the loads as in the valve table.
constexpr auto kCapArgs = joined(kDesign, kCapBlock, kLoads, kRest);

// The rows on copies of the arguments (a value a block does not have reads as 0); the two values
// the routine writes when the downcomer is off go back to the caller's arguments.
template <std::size_t N>
void run(Tray tray, const std::array<TrayValue, N>& names, const std::array<const double*, N>& args, qr_int* row,
         double* f, qr_int spar, qr_int corr, qr_int weir, qr_int downcomer, qr_int gradient, double gpm,
         double* froth, double* backup) {
  // One slot per TrayValue, 63 in all, whatever the tray type. The zeros matter: a valve call
  // fills 56 slots and the seven of the sieve and bubble-cap blocks stay 0.
  std::array<double, kTrayValues> copies{};
  TrayRefs<double> refs{};
  // Every pointer is dereferenced, even for a value that the tray's rows do not read, so none may
  // be null. Too few pointers in a caller's braced list would still compile and leave null entries
  // at the end; too many would not compile.
  for (std::size_t i = 0; i < N; ++i) copies[static_cast<std::size_t>(names[i])] = *args[i];
  // Slots without an argument get a pointer too, so the row body can index refs by any TrayValue.
  // The pointers lead to this call's local copies and end with it.
  for (std::size_t i = 0; i < copies.size(); ++i) refs[i] = &copies[i];
  // Filled by position, in the member order of TrayCodes. The five integers share one type, so the
  // compiler would not notice two of them swapped.
  const TrayCodes codes{spar, corr, weir, downcomer, gradient, gpm};
  // The caller's counter is passed by reference and comes back at the last row written. By
  // tray_rows_count, a valve call entered at 0 with both switches on ends at 21 + 5 + 4 = 30. The
  // two assignments below are unconditional, so with the downcomer on they hand back the values
  // that were read in.
  tray_rows(io::Plain{nullptr, f}, tray, codes, *row, refs);
  *froth = copies[kDcFrothDens];
  *backup = copies[kDcBackup];
}

}  // namespace

// Arguments come by pointer, the scalars included. dc_froth_dens and dc_backup are not const
// because they may be overwritten, but they are read first and must hold a value on entry.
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
  // The pointers follow kValveArgs entry by entry. All are pointers to double, so a misplaced one
  // compiles and silently feeds another slot. dc_froth_dens and dc_backup appear twice: in the
  // list as inputs and at the end as the places to write back to.
  run<kValveArgs.size()>(
      Tray::kValve, kValveArgs,
      {col_diam,     flow_path,   weir_height,   weir_length,    tray_thick,   open_area,      hole_diam,
       cap_pitch,    active_area, valve_wt_a,    valve_wt_div,   valve_k_open, valve_k_closed, valve_wt_b,
       vap_vel,      open_vel,    f_factor,      open_f_factor,  c_factor,     liq_gpm,        weir_load,
       dp_tray,      head_total,  head_dry,      dry_base,       dry_coef,     dry_load,       head_clear,
       head_weir,    aeration,    aeration_eff,  aeration_param, froth_height, froth_dens,     weir_crest,
       weir_factor,  gradient,    gradient_2,    hyd_radius,     reynolds,     friction,       tray_spacing,
       dc_clearance, dc_area,     dc_froth_dens, dc_seal,        dc_backup,    dc_head_loss,   vap_dens,
       liq_dens,     v_flow,      vap_vol,       l_flow,         liq_vol,      liq_surft,      liq_visc},
      row, f, *spar, *corr_option, *weir_option, *downcomer, *gradient_switch, *gpm_factor, dc_froth_dens, dc_backup);
}

// Takes cap_pitch although tray_row_reads lists it for no sieve row; the pointer must still be
// valid, because run copies every argument.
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
  // After active_area the list goes straight to vap_vel, and orifice_coef, hole_ratio and
  // thick_ratio come after dry_load, unlike the two other routines. Nine slots, those of the valve
  // and bubble-cap blocks, stay 0.
  run<kSieveArgs.size()>(Tray::kSieve, kSieveArgs,
                         {col_diam,      flow_path,  weir_height, weir_length,  tray_thick,   open_area,
                          hole_diam,     cap_pitch,  active_area, vap_vel,      open_vel,     f_factor,
                          open_f_factor, c_factor,   liq_gpm,     weir_load,    dp_tray,      head_total,
                          head_dry,      dry_base,   dry_coef,    dry_load,     orifice_coef, hole_ratio,
                          thick_ratio,   head_clear, head_weir,   aeration,     aeration_eff, aeration_param,
                          froth_height,  froth_dens, weir_crest,  weir_factor,  gradient,     gradient_2,
                          hyd_radius,    reynolds,   friction,    tray_spacing, dc_clearance, dc_area,
                          dc_froth_dens, dc_seal,    dc_backup,   dc_head_loss, vap_dens,     liq_dens,
                          v_flow,        vap_vol,    l_flow,      liq_vol,      liq_surft,    liq_visc},
                         row, f, *spar, *corr_option, *weir_option, *downcomer, *gradient_switch, *gpm_factor,
                         dc_froth_dens, dc_backup);
}

// Has the valve routine's argument order with four slot and annulus values in place of the five
// valve values, so everything from vap_vel on sits one position earlier.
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
  // Fills 55 slots and leaves the eight of the valve and sieve blocks at 0. cap_pitch is read by
  // rows only here, in the first gradient row, and so only when gradient_switch is 1.
  run<kCapArgs.size()>(
      Tray::kBubbleCap, kCapArgs,
      {col_diam,   flow_path,     weir_height,    weir_length,  tray_thick,   open_area,    hole_diam,
       cap_pitch,  active_area,   slot_bottom,    slot_top,     annular_area, slot_area,    vap_vel,
       open_vel,   f_factor,      open_f_factor,  c_factor,     liq_gpm,      weir_load,    dp_tray,
       head_total, head_dry,      dry_base,       dry_coef,     dry_load,     head_clear,   head_weir,
       aeration,   aeration_eff,  aeration_param, froth_height, froth_dens,   weir_crest,   weir_factor,
       gradient,   gradient_2,    hyd_radius,     reynolds,     friction,     tray_spacing, dc_clearance,
       dc_area,    dc_froth_dens, dc_seal,        dc_backup,    dc_head_loss, vap_dens,     liq_dens,
       v_flow,     vap_vol,       l_flow,         liq_vol,      liq_surft,    liq_visc},
      row, f, *spar, *corr_option, *weir_option, *downcomer, *gradient_switch, *gpm_factor, dc_froth_dens, dc_backup);
}
