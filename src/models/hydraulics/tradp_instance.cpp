// The tray pressure-drop model's instance, from option words (the model has no reader).
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// tradp_reference.cpp, printed by qrorb-run's "reference TRADP" and in docs/models/tradp.md.
// Labels: the streams V and L, the slots by their names (VAP_H ... WEIR_FACTOR), the blocks'
// slots (GRADIENT ..., VALVE_WT_A ..., TRAY_SPACING ...) from the model's own positions.
#include <array>
#include <utility>
#include <vector>

#include "framework/nearest_code.h"
#include "kit/families.h"
#include "kit/unit_words.h"
#include "models/hydraulics/section_instance.h"
#include "models/hydraulics/tradp_internal.h"
#include "models/hydraulics/tradp_twin.h"
#include "qrorb/hydraulics.h"
#include "qrorb/thermo.h"

// The thirty scale factors as the entry points take them.
#define FACTORS                                                                                                   \
  &f_[0], &f_[1], &f_[2], &f_[3], &f_[4], &f_[5], &f_[6], &f_[7], &f_[8], &f_[9], &f_[10], &f_[11], &f_[12],      \
      &f_[13], &f_[14], &f_[15], &f_[16], &f_[17], &f_[18], &f_[19], &f_[20], &f_[21], &f_[22], &f_[23], &f_[24], \
      &f_[25], &f_[26], &f_[27], &f_[28], &f_[29]

namespace qrorb::kit {
namespace {

namespace tp = hydraulics::tradp;

constexpr Int kTradpNres = KAV_THERMO_RES_WORDS;

const char* kFactorNames[tp::kFactors] = {
    "FLOW_FACTOR",        "VOL_FACTOR",      "DENS_FACTOR",        "HEAD_FACTOR",      "VEL_FACTOR",
    "VISC_FACTOR",        "SURFT_FACTOR",    "DP_FACTOR",          "HEIGHT_FACTOR",    "DIAM_FACTOR",
    "PATH_FACTOR",        "WEIR_HT_FACTOR",  "WEIR_LEN_FACTOR",    "THICK_FACTOR",     "OPEN_AREA_FACTOR",
    "HOLE_FACTOR",        "PITCH_FACTOR",    "ACTIVE_AREA_FACTOR", "VALVE_A_FACTOR",   "VALVE_DIV_FACTOR",
    "SLOT_BOTTOM_FACTOR", "SLOT_TOP_FACTOR", "ANNULAR_FACTOR",     "SLOT_AREA_FACTOR", "VALVE_K_FACTOR",
    "VALVE_B_FACTOR",     "GPM_FACTOR",      "SPACING_FACTOR",     "CLEARANCE_FACTOR", "DC_AREA_FACTOR"};

const char* kTradpSlotNames[] = {"TRAY_TYPE",     "COL_DIAM",       "FLOW_PATH",    "WEIR_HEIGHT", "WEIR_LENGTH",
                                 "TRAY_THICK",    "OPEN_AREA",      "HOLE_DIAM",    "CORR_OPTION", "CAP_PITCH",
                                 "ACTIVE_AREA",   "WEIR_OPTION",    "VAP_VEL",      "OPEN_VEL",    "F_FACTOR",
                                 "OPEN_F_FACTOR", "C_FACTOR",       "LIQ_GPM",      "WEIR_LOAD",   "N_TRAYS",
                                 "DP_TOTAL",      "DP_TRAY",        "HEAD_TOTAL",   "HEAD_DRY",    "DRY_BASE",
                                 "DRY_COEF",      "DRY_LOAD",       "HEAD_CLEAR",   "HEAD_WEIR",   "AERATION",
                                 "AERATION_EFF",  "AERATION_PARAM", "FROTH_HEIGHT", "FROTH_DENS",  "WEIR_CREST",
                                 "WEIR_FACTOR"};
const char* kGradientNames[] = {"GRADIENT", "GRADIENT_2", "HYD_RADIUS", "REYNOLDS", "FRICTION"};
const char* kValveNames[] = {"VALVE_WT_A", "VALVE_WT_DIV", "VALVE_K_OPEN", "VALVE_K_CLOSED", "VALVE_WT_B"};
const char* kSieveNames[] = {"ORIFICE_COEF", "HOLE_RATIO", "THICK_RATIO"};
const char* kCapNames[] = {"SLOT_BOTTOM", "SLOT_TOP", "ANNULAR_AREA", "SLOT_AREA"};
const char* kDowncomerNames[] = {"TRAY_SPACING", "DC_CLEARANCE", "DC_AREA",     "DC_FROTH_DENS",
                                 "DC_SEAL",      "DC_BACKUP",    "DC_HEAD_LOSS"};

class TrayDrop : public Section {
 public:
  TrayDrop(const Config& c, Int&) : Section(c, "Tray section") {
    const DeclaredWords w = words();
    type_value_ = w.real("TRAY_TYPE");
    type_ = framework::nearest_code(type_value_);
    downcomer_ = w.integer("DOWNCOMER");
    gradient_ = w.integer("GRADIENT");
    for (int i = 0; i < tp::kFactors; ++i) f_[static_cast<std::size_t>(i)] = w.real(kFactorNames[i]);
    KAV_TRADPNMZ(&nc_, &type_, &downcomer_, &gradient_, &sizes_.nvar, &sizes_.neq, &sizes_.nnz);
  }

  Sizes sizes() const override { return sizes_; }

  std::vector<std::string> labels() override {
    std::vector<std::string> l = front_labels(sizes_.nvar);
    const tp::Layout p = tp::layout(nc_, type_, downcomer_, gradient_);
    for (Int k = 0; k < 36; ++k) set_label(l, p.slot(tp::kTrayType + k), kTradpSlotNames[k]);
    auto block = [&](Int first, const char* const* names, Int n) {
      if (first > 0)
        for (Int k = 0; k < n; ++k) set_label(l, first + k, names[k]);
    };
    block(p.gradient, kGradientNames, 5);
    block(p.type_block,
          type_ == 1   ? kValveNames
          : type_ == 2 ? kSieveNames
                       : kCapNames,
          type_ == 1   ? 5
          : type_ == 2 ? 3
                       : 4);
    block(p.downcomer, kDowncomerNames, 7);
    fill_unnamed(l);
    return l;
  }

  // Each slot in the unit its factor turns into the correlations' feet, pounds, seconds, psi and
  // US gal/min; the values the correlations define unscaled in those units themselves.
  std::vector<LabelUnit> own_units() override {
    auto in = [this](const char* base, int f) { return unit_scaled_into(base, f_[static_cast<std::size_t>(f)]); };
    const std::string d = kDimensionless, vel = in("FT/S", tp::kVelF), ft = unit_display("FT");
    const std::string f_factor = vel + " (" + in("LB/FT3", tp::kDensF) + ")^0.5";
    const std::string gpm = unit_by_factor("FT3/H", f_[tp::kGpmF]), head = in("FT", tp::kHeadF);
    const std::string height = in("FT", tp::kHeightF), weir_len = in("FT", tp::kWeirLenF);
    // The valve's weight terms give a head only together; the sieve's orifice coefficient is a pure
    // number in the correlation's units. The tray thickness and the hole diameter enter only as
    // their ratio: their factors bring them into one length unit, which no option names.
    const std::string unknown = kUnitNotKnown;
    const bool english_vel_head = f_[tp::kVelF] == 1.0 && f_[tp::kHeadF] == 1.0;
    // Gradients: the head across the tray, per foot of flow path for bubble caps.
    const double path = f_[tp::kPathF], head_f = f_[tp::kHeadF];
    const std::string gradient = type_ != 3 ? unit_scaled_into("FT", head_f / path)
                                 : head_f == path ? d
                                                  : head + "/" + in("FT", tp::kPathF);
    std::vector<LabelUnit> u = {
        {"TRAY_TYPE", d},        {"COL_DIAM", in("FT", tp::kDiamF)},        {"FLOW_PATH", in("FT", tp::kPathF)},
        {"WEIR_HEIGHT", in("FT", tp::kWeirHtF)},  {"WEIR_LENGTH", weir_len}, {"TRAY_THICK", unknown},
        {"OPEN_AREA", in("FT2", tp::kOpenAreaF)}, {"HOLE_DIAM", unknown},
        {"CORR_OPTION", d},      {"CAP_PITCH", in("FT", tp::kPitchF)},     {"ACTIVE_AREA", in("FT2", tp::kActiveAreaF)},
        {"WEIR_OPTION", d},      {"VAP_VEL", vel},        {"OPEN_VEL", vel},    {"F_FACTOR", f_factor},
        {"OPEN_F_FACTOR", f_factor}, {"C_FACTOR", vel},   {"LIQ_GPM", gpm},     {"WEIR_LOAD", gpm + "/" + weir_len},
        {"N_TRAYS", d},          {"DP_TOTAL", in("PSIA", tp::kDpF)},       {"DP_TRAY", in("PSIA", tp::kDpF)},
        {"HEAD_TOTAL", head},    {"HEAD_DRY", head},      {"DRY_BASE", ft},     {"DRY_COEF", "s2/ft"},
        {"DRY_LOAD", type_ == 1 ? unknown : "lb/ft2"},   {"HEAD_CLEAR", head}, {"HEAD_WEIR", head},
        {"AERATION*", d},        {"FROTH_HEIGHT", height}, {"FROTH_DENS", d},   {"WEIR_CREST", height},
        {"WEIR_FACTOR", d},      {"GRADIENT*", gradient}, {"HYD_RADIUS", height}, {"REYNOLDS", d},
        {"FRICTION", d},         {"VALVE_WT_*", unknown},
        {"VALVE_K_*", scaled_unit(f_[tp::kValveKF], "s2/ft")},
        {"ORIFICE_COEF", english_vel_head ? d : unknown}, {"HOLE_RATIO", d}, {"THICK_RATIO", d},
        {"SLOT_BOTTOM", in("FT", tp::kSlotBottomF)},      {"SLOT_TOP", in("FT", tp::kSlotTopF)},
        {"ANNULAR_AREA", in("FT2", tp::kAnnularF)},       {"SLOT_AREA", in("FT2", tp::kSlotAreaF)},
        {"TRAY_SPACING", in("FT", tp::kSpacingF)},        {"DC_CLEARANCE", in("FT", tp::kClearanceF)},
        {"DC_AREA", in("FT2", tp::kDcAreaF)},             {"DC_FROTH_DENS", d},
        {"DC_SEAL", height},     {"DC_BACKUP", height},   {"DC_HEAD_LOSS", head}};
    for (LabelUnit& p : property_slot_units(f_[tp::kDensF])) u.push_back(std::move(p));
    return u;
  }

  void start(std::vector<double>& x) override {
    const Int pos = tp::Layout{nc_}.slot(tp::kTrayType);
    if (pos <= static_cast<Int>(x.size())) x[static_cast<std::size_t>(pos - 1)] = type_value_;
  }

  // The design slots no row of this tray type and these switches reads: the codes (read as their
  // nearest integers, so no row has a slope along them), the deck thickness outside sieve trays,
  // and the slots only the gradient rows read while the gradient is off.
  std::vector<FreeVariable> free_variables() override {
    const tp::Layout p{nc_};
    const char* const code = "a code read as its nearest integer: no row has a slope along it";
    std::vector<FreeVariable> v = {{p.slot(tp::kTrayType), code},
                                   {p.slot(tp::kCorrOption), code},
                                   {p.slot(tp::kWeirOption), code}};
    const bool gradient = gradient_ == 1;
    if (type_ != 2) v.push_back({p.slot(tp::kTrayThickS), "read by the sieve-tray rows alone"});
    if (type_ != 2 && !(type_ == 3 && gradient))
      v.push_back({p.slot(tp::kHoleDiamS), "read by the sieve-tray rows and the bubble-cap gradient alone"});
    if (!(type_ == 3 && gradient)) v.push_back({p.slot(tp::kCapPitchS), "read by the bubble-cap gradient alone"});
    if (!gradient) v.push_back({p.slot(tp::kFlowPathS), "read by the gradient rows alone (GRADIENT=1)"});
    return v;
  }

  // The rows' dependencies as the layout states them. The rows choose their branch on values: the
  // valve regime (open or closed) reads one coefficient or the other and the weight term only
  // when closed, the downcomer's seal and backup enter only where the opening test keeps them,
  // and the weir option picks a row. A structure probed at one state lacks the other branches'
  // entries, and the Jacobian would lose them once a solve crosses into that branch.
  bool has_pattern() const override { return true; }
  Int pattern(std::vector<std::pair<Int, Int>>& entries) override {
    entries = tp::pattern(nc_, type_, downcomer_, gradient_);
    return 0;
  }

  Int residuals(const double* x, double* f) override {
    Int err = 0;
    const Int msg = message_unit();
    KAV_TRADPRES(name().data(), x, f, &nc_, comps_.data(), topt_.data(), &downcomer_, &gradient_, FACTORS,
                 tres1_.data(), tres2_.data(), fug1_.data(), fug2_.data(), kval_.data(), dslot_.data(), &type_, &msg,
                 &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    const Int ld = std::max<Int>(g_p, 1);
    TwinRecords r = twin_records(ld);
    const Int msg = message_unit();
    Int err = 0;
    G_KAV_TRADPRES(&g_p, name().data(), x, gx, &ldx, f, gf, &ldf, &nc_, comps_.data(), topt_.data(), &downcomer_,
                   &gradient_, FACTORS, tres1_.data(), r.g[0].data(), &ld, tres2_.data(), r.g[1].data(), &ld,
                   fug1_.data(), r.g[2].data(), &ld, fug2_.data(), r.g[3].data(), &ld, kval_.data(), r.g[4].data(),
                   &ld, dslot_.data(), &type_, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    const Int msg = message_unit();
    Int err = 0;
    KAV_TRADPJAC(name().data(), &sizes_.nvar, &sizes_.neq, x, f, values, p.row_starts.data(), p.columns.data(),
                 &p.ndir, p.dir_map.data(), &p.col_offset, work, &lwork, &kTradpNres, &nc_, comps_.data(),
                 topt_.data(), &downcomer_, &gradient_, FACTORS, gen_.data(), tres1_.data(), tres2_.data(),
                 fug1_.data(), fug2_.data(), kval_.data(), dslot_.data(), nullptr, &msg, &err,
                 static_cast<qr_len>(name().size()));
    return err;
  }

  Int report(const double* x, Int unit) override {
    Int err = 0;
    // The report places DC_BACKUP by the tray type in X and has no argument for the type sized:
    // a type laid out otherwise is refused here, as the residuals refuse it, before it reads past X.
    const tp::Call c{name(), nc_, comps_.data(), topt_.data(), downcomer_, gradient_, {}, message_unit(), &err};
    const Int code = framework::nearest_code(x[tp::Layout{nc_}.slot(tp::kTrayType) - 1]);
    if (!tp::laid_out_as_sized(c, code, sizes_.nvar, sizes_.neq)) return err;
    KAV_TRADPRPT(name().data(), descr_.data(), x, &nc_, &downcomer_, &gradient_, rptfmt_.data(), &unit, &err,
                 static_cast<qr_len>(name().size()), static_cast<qr_len>(descr_.size()));
    return err;
  }

 private:
  double type_value_ = 2.0;
  Int type_ = 2, downcomer_ = 0, gradient_ = 0;
  std::array<double, tp::kFactors> f_{};
  Sizes sizes_;
};

}  // namespace

std::unique_ptr<Instance> make_tradp(const Config& c, Int& errors) { return std::make_unique<TrayDrop>(c, errors); }

}  // namespace qrorb::kit
