// The packed-column pressure-drop model's instance, from option words (the model has no reader).
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// pacdp_reference.cpp, printed by qrorb-run's "reference PACDP" and in docs/models/pacdp.md.
// Labels: the streams V and L, the property slots, DP_TOTAL ... LIQ_LOAD; reserved slots unnamed.
#include <array>

#include "framework/nearest_code.h"
#include "kit/families.h"
#include "kit/stream_tables.h"
#include "kit/unit_words.h"
#include "models/hydraulics/pacdp_internal.h"
#include "models/hydraulics/pacdp_twin.h"
#include "models/hydraulics/section_instance.h"
#include "qrorb/hydraulics.h"
#include "qrorb/thermo.h"

// The eighteen scale arguments as the entry points take them.
#define SCALES                                                                                               \
  &s_[0], &s_[1], &s_[2], &s_[3], &s_[4], &s_[5], &s_[6], &s_[7], &s_[8], &s_[9], &s_[10], &s_[11], &s_[12], \
      &s_[13], &s_[14], &s_[15], &s_[16], &s_[17]

namespace qrorb::kit {
namespace {

namespace pd = hydraulics::pacdp;

constexpr Int kPacdpNres = KAV_THERMO_RES_WORDS;

const std::pair<const char*, int> kScaleWords[] = {{"FLOW_FACTOR", 7}, {"VOL_FACTOR", 8},   {"DENS_FACTOR", 9},
                                                   {"VEL_FACTOR", 11}, {"VISC_FACTOR", 12}, {"DP_FACTOR", 14},
                                                   {"DP_DIVISOR", 16}, {"DIAM_FACTOR", 17}, {"FP_FACTOR", 19},
                                                   {"LOAD_FACTOR", 21}};
const char* kPacdpSlotNames[] = {"DP_TOTAL", "DP_PER_DEPTH", "COL_DIAM", "DEPTH", "PACKING_TYPE", "PACKING_FACTOR"};
const char* kResultNames[] = {"FLOW_PARAM", "CAP_PARAM", "VAP_CAP_FACTOR", "LIQ_LOAD"};

class PackedDrop : public Section {
 public:
  PackedDrop(const Config& c, Int&) : Section(c, "Packed section") {
    const Options& o = c.options;
    const DeclaredWords w = words();
    type_value_ = w.real("PACKING_TYPE");
    size_option_ = w.real("SIZE_OPTION");
    // The report prints the packed depth in this unit: a length.
    depth_unit_ = unit_word_like(o, "DEPTH_UNIT", "FT", "FT");
    if (depth_unit_ == 0) throw OptionError("option DEPTH_UNIT: a unit of length");
    s_.fill(1.0);
    for (const auto& [word, arg] : kScaleWords)
      s_[static_cast<std::size_t>(arg - 7)] = w.real(word);
    KAV_PACDPNMZ(&nc_, &size_option_, &sizes_.nvar, &sizes_.neq, &sizes_.nnz);
  }

  Sizes sizes() const override { return sizes_; }

  std::vector<std::string> labels() override {
    std::vector<std::string> l = front_labels(sizes_.nvar);
    for (Int k = 0; k < 6; ++k) set_label(l, 2 * nc_ + pd::kDpTotal + k, kPacdpSlotNames[k]);
    for (Int k = 0; k < 4; ++k) set_label(l, 2 * nc_ + pd::kFlowParam + k, kResultNames[k]);
    fill_unnamed(l);
    return l;
  }

  // The design data and results in the units their scale arguments turn into the capacity
  // equations' feet, pounds, seconds and psi (the drop per depth by arguments 14 and 16); the
  // packed depth in the report's unit.
  std::vector<LabelUnit> own_units() override {
    auto in = [this](const char* base, int arg) { return unit_scaled_into(base, s_[static_cast<std::size_t>(arg - 7)]); };
    const std::string pres = in("PSIA", 14), depth = unit_name(depth_unit_);
    std::vector<LabelUnit> u = property_slot_units(s_[9 - 7]);
    for (LabelUnit& p : std::vector<LabelUnit>{{"DP_TOTAL", pres},
            {"DP_PER_DEPTH", pres + "/" + in("FT", 16)},
            {"COL_DIAM", in("FT", 17)},
            {"DEPTH", depth},
            {"PACKING_TYPE", kDimensionless},
            {"PACKING_FACTOR", "1/" + unit_by_factor("FT", s_[19 - 7])},
            {"FLOW_PARAM", kDimensionless},
            // uV (rhoV/(rhoL - rhoV))^0.5 Fp^0.5 nu^0.05, nu in centistokes.
            {"CAP_PARAM", "ft^0.5/s cSt^0.05"},
            {"VAP_CAP_FACTOR", in("FT/S", 11)},
            {"LIQ_LOAD", unit_by_factor("FT3/H", s_[21 - 7]) + "/ft2"},
            // Reserved slots no routine reads.
            {"BLOCK.*", kUnitNotKnown}})
      u.push_back(std::move(p));
    return u;
  }

  void start(std::vector<double>& x) override {
    const Int pos = 2 * nc_ + pd::kPackType;
    if (pos <= static_cast<Int>(x.size())) x[static_cast<std::size_t>(pos - 1)] = type_value_;
  }

  // The packing type is a code read as its nearest integer (no row has a slope along it); the
  // block's reserved slots are read by no routine.
  std::vector<FreeVariable> free_variables() override {
    std::vector<FreeVariable> v = {
        {2 * nc_ + pd::kPackType, "a code read as its nearest integer: no row has a slope along it"}};
    for (Int k = pd::kFlowParam - 3; k < pd::kFlowParam; ++k)
      v.push_back({2 * nc_ + k, "reserved: read by no routine"});
    for (Int k = pd::kFlowParam + 4; 2 * nc_ + k <= sizes_.nvar; ++k)
      v.push_back({2 * nc_ + k, "reserved: read by no routine"});
    return v;
  }

  Int residuals(const double* x, double* f) override {
    Int err = 0;
    const Int msg = message_unit();
    KAV_PACDPRES(name().data(), x, f, &nc_, comps_.data(), topt_.data(), SCALES, tres1_.data(), tres2_.data(),
                 fug1_.data(), fug2_.data(), kval_.data(), dslot_.data(), nullptr, &msg, &err,
                 static_cast<qr_len>(name().size()));
    return err;
  }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    const Int ld = std::max<Int>(g_p, 1);
    TwinRecords r = twin_records(ld);
    const Int msg = message_unit();
    Int err = 0;
    G_KAV_PACDPRES(&g_p, name().data(), x, gx, &ldx, f, gf, &ldf, &nc_, comps_.data(), topt_.data(), SCALES,
                   tres1_.data(), r.g[0].data(), &ld, tres2_.data(), r.g[1].data(), &ld, fug1_.data(), r.g[2].data(),
                   &ld, fug2_.data(), r.g[3].data(), &ld, kval_.data(), r.g[4].data(), &ld, dslot_.data(), nullptr,
                   &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    const Int msg = message_unit();
    Int err = 0;
    KAV_PACDPJAC(name().data(), &sizes_.nvar, &sizes_.neq, x, f, values, p.row_starts.data(), p.columns.data(),
                 &p.ndir, p.dir_map.data(), &p.col_offset, work, &lwork, &kPacdpNres, &nc_, comps_.data(),
                 topt_.data(), SCALES, gen_.data(), tres1_.data(), tres2_.data(), fug1_.data(), fug2_.data(),
                 kval_.data(), dslot_.data(), nullptr, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int report(const double* x, Int unit) override {
    Int err = 0;
    KAV_PACDPRPT(name().data(), descr_.data(), x, &nc_, &depth_unit_, rptfmt_.data(), &unit, &err,
                 static_cast<qr_len>(name().size()), static_cast<qr_len>(descr_.size()));
    return err;
  }

 private:
  double type_value_ = 1.0, size_option_ = 2.0;
  Int depth_unit_ = 0;
  std::array<double, 18> s_{};
  Sizes sizes_;
};

}  // namespace

std::unique_ptr<Instance> make_pacdp(const Config& c, Int& errors) { return std::make_unique<PackedDrop>(c, errors); }

}  // namespace qrorb::kit
