// The distillation-assay slot's instance: the slot of KAV_ASSAYNMZ .. KAV_ASSAYRPT after the
// stream's composition. Besides its own option words it takes
// COMPONENTS, X and SPARSITY (slot_instance.h).
// Component data (molecular weight, specific gravity as the liquid density, normal boiling
// point) come from the component database. Labels: X(name), then TBP(i), D86(i), D1160(i),
// D2887(i), VOLPCT, VOLTEMP.
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// assay_reference.cpp, printed by qrorb-run's "reference ASSAY" and in docs/models/assay.md.
#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "kit/families.h"
#include "kit/unit_words.h"
#include "models/assay/assay_settings.h"
#include "models/assay/assay_slot_layout.h"
#include "models/assay/tbp_curve.h"
#include "models/common/slot_instance.h"
#include "models/common/slot_units.h"
#include "qrorb/assay_slot.h"

namespace qrorb::kit {
namespace {

constexpr Int kFitCoefficients = 8;  // fit coefficients the work arrays hold

class Assay : public SlotInstance {
 public:
  Assay(const Config& c, Int&) : SlotInstance(c) {
    const Options& o = c.options;
    const char* kinds[] = {"TBP", "D2887", "D86", "D1160"};
    for (int k = 0; k < 4; ++k) {
      const std::string w = kinds[k];
      on_[k] = o.has(w) ? 1 : 0;
      if (on_[k] != 0) pct_[k] = o.reals(w);
      // The cut points as the analyzer's reader reads them: whole numbers, each once, 0 to 100.
      const assay::CutPointFindings found = assay::read_cut_points(pct_[k].data(), pct_[k].size());
      if (!found.repeated.empty())
        throw OptionError(w + ": cut point " + std::to_string(found.repeated.front().second + 1) +
                          " is cut point " + std::to_string(found.repeated.front().first + 1) +
                          " again (each is read as its whole percent)");
      if (!found.outside.empty()) throw OptionError(w + ": cut points from 0 to 100 percent");
      if (pct_[k].empty()) pct_[k].push_back(0.0);  // a valid pointer for a kind that is off
      n_[k] = on_[k] != 0 ? static_cast<Int>(pct_[k].size()) : 0;
      // A temperature unit, as the analyzer's reader takes it: the rows convert the curves from R
      // into it, and a unit of another class would count an error at every evaluation.
      unit_[k] = unit_word_like(o, w + "UNIT", "F", "F");
    }
    // The fits' order from 1 (the reader's check) to 7 (the eight coefficients the work arrays
    // hold), the volatility flag 0 or 1, as the declarations state them.
    const DeclaredWords w = words();
    vol_ = w.integer("VOLATILITY");
    vol_basis_ = w.integer("VOLBASIS");
    method_ = w.integer("METHOD");
    nord_ = w.integer("ORDER");
    window_ = w.real("WINDOW");
    const auto ends = o.has("ENDS") ? o.reals("ENDS") : std::vector<double>{1.0, 99.0};
    if (ends.size() != 2) throw OptionError("ENDS: the initial and final points");
    if (!assay::initial_point_taken(ends[0]) || !assay::final_point_taken(ends[1]))
      throw OptionError("ENDS: an initial point from 0.05 to 5 percent, a final point from 95 to 99.95");
    std::copy(ends.begin(), ends.end(), ends_);
    tol_ = w.real("TOL");
    left_out_ = w.integer("LEFTOUT");
    cracking_ = w.integer("CRACKING");
    d86_method_ = w.integer("D86METHOD");
    // The curves leave out one of the components or none (0 or below): the sizes, the pattern and
    // the rows agree only then.
    if (left_out_ > nc_) throw OptionError("LEFTOUT: the place of a component (1 to " + std::to_string(nc_) + ") or 0");

    const auto m = static_cast<std::size_t>(std::max<Int>(nc_, 1));
    mw_.assign(m, 1.0), rho_ = mw_, tb_ = mw_;
    Int err = 0;
    KAV_COMPMW(&nc_, ids_.data(), mw_.data(), &err);
    KAV_COMPSPGR(&nc_, ids_.data(), rho_.data(), &err);
    KAV_COMPNBP(&nc_, ids_.data(), tb_.data(), &err);
    order_.resize(static_cast<std::size_t>(nc_));
    std::iota(order_.begin(), order_.end(), Int{1});
    std::stable_sort(order_.begin(), order_.end(), [&](Int a, Int b) { return tb_[a - 1] < tb_[b - 1]; });

    KAV_ASSAYNMZ(&nc_, &left_out_, &on_[0], &n_[0], &on_[1], &n_[1], &on_[2], &n_[2], &on_[3], &n_[3], &vol_,
                 &slot_.nvar, &slot_.neq, &slot_.nnz);
    // Work arrays as the curve routines take them.
    const Int pts = std::max<Int>(nc_, assay::kResampled);
    ext_ = {std::max<Int>(*std::max_element(n_, n_ + 4), 1),
            kFitCoefficients,
            nc_,
            pts,
            pts,
            std::max<Int>(nc_, 1) * kFitCoefficients,
            kFitCoefficients * kFitCoefficients,
            std::max(pts, 4 * kFitCoefficients + nc_),
            nc_};
    for (std::size_t a = 0; a < kArrays; ++a)
      work_[a].assign(static_cast<std::size_t>(std::max<Int>(ext_[a], 1)), 0.0);
    weights_.assign(static_cast<std::size_t>(pts), 0.0);
  }

  std::vector<std::string> labels() override {
    std::vector<std::string> l(static_cast<std::size_t>(sizes().nvar));
    composition_labels(l);
    // The slot's order: TBP, D86, D1160, D2887.
    const int slot_order[] = {0, 2, 3, 1};
    const char* names[] = {"TBP", "D2887", "D86", "D1160"};
    Int pos = slot_pos();
    for (int k : slot_order)
      for (Int j = 1; j <= n_[k]; ++j)
        l[static_cast<std::size_t>(pos++ - 1)] = std::string(names[k]) + "(" + std::to_string(j) + ")";
    if (vol_ == 1) {
      l[static_cast<std::size_t>(pos - 1)] = "VOLPCT";
      l[static_cast<std::size_t>(pos)] = "VOLTEMP";
    }
    return l;
  }

  // The composition the curves do not read: a left-out component's (the curves leave its amount
  // out), every component's when no cut and no volatility is asked for (the slot has no row).
  std::vector<FreeVariable> free_variables() override {
    std::vector<FreeVariable> out;
    for (Int i = 1; i <= nc_; ++i) {
      if (slot_.neq <= 0)
        out.push_back({i, "the composition of a slot with no cut and no volatility: it has no row"});
      else if (i == left_out_)
        out.push_back({i, "the left-out component's fraction: the curves leave its amount out"});
    }
    return out;
  }

  // Each kind's cut temperatures in its unit; the volatility pair as the report names it.
  std::vector<LabelUnit> own_units() override {
    std::vector<LabelUnit> u = {{"X(*)", kDimensionless},
                                {"VOLPCT", volatility_percentage_unit(vol_basis_)},
                                {"VOLTEMP", volatility_temperature_unit()}};
    const char* names[] = {"TBP", "D2887", "D86", "D1160"};
    for (int k = 0; k < 4; ++k) u.push_back({std::string(names[k]) + "(*)", unit_name(unit_[k])});
    return u;
  }

  Int pattern(std::vector<std::pair<Int, Int>>& entries) override {
    return collect(entries, [&](Int* rows, Int* cols, Int& nnz) {
      Int row = 0;
      const Int p0 = slot_pos(), c0 = 1, unused = 0;
      KAV_ASSAYAS(&unused, &nc_, &left_out_, &on_[0], &n_[0], &on_[1], &n_[1], &on_[2], &n_[2], &on_[3], &n_[3],
                  &vol_, &p0, &c0, &row, &nnz, cols, rows);
    });
  }

  Int residuals(const double* x, double* f) override {
    Int err = 0, row = 0;
    const Int p0 = slot_pos(), lun = message_unit();
    KAV_ASSAYRES(name().data(), x, f, &p0, &row, &nc_, nullptr, mw_.data(), rho_.data(), tb_.data(), x, &vol_,
                 order_.data(), &vol_basis_, &on_[0], &on_[1], &on_[2], &on_[3], &cracking_, &unit_[0], &unit_[1],
                 &unit_[2], &unit_[3], &left_out_, pct_[0].data(), &n_[0], pct_[1].data(), &n_[1], pct_[2].data(),
                 &n_[2], &d86_method_, pct_[3].data(), &n_[3], nullptr, w(kTemps), ends_, &tol_, &method_, &window_,
                 w(kCoef), &nord_, nullptr, w(kCum), w(kZ), w(kG), weights_.data(), w(kU), w(kV), w(kFit),
                 &kFitCoefficients, w(kAmt), nullptr, &lun, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int other_active() const override {
    Int n = 0;
    for (Int e : ext_) n += std::max<Int>(e, 1);
    return n;
  }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    Int err = 0, row = 0;
    const Int p0 = slot_pos(), lun = message_unit(), ld = std::max<Int>(g_p, 1);
    std::vector<double> g[kArrays];
    for (std::size_t a = 0; a < kArrays; ++a) g[a].assign(work_[a].size() * static_cast<std::size_t>(ld), 0.0);
    auto d = [&](Array a) { return g[a].data(); };
    // The composition is the instance's first variables: its derivatives are theirs.
    G_KAV_ASSAYRES(&g_p, name().data(), x, gx, &ldx, f, gf, &ldf, &p0, &row, &nc_, nullptr, mw_.data(), rho_.data(),
                   tb_.data(), x, gx, &ldx, &vol_, order_.data(), &vol_basis_, &on_[0], &on_[1], &on_[2], &on_[3],
                   &cracking_, &unit_[0], &unit_[1], &unit_[2], &unit_[3], &left_out_, pct_[0].data(), &n_[0],
                   pct_[1].data(), &n_[1], pct_[2].data(), &n_[2], &d86_method_, pct_[3].data(), &n_[3], nullptr,
                   w(kTemps), d(kTemps), &ld, ends_, &tol_, &method_, &window_, w(kCoef), d(kCoef), &ld, &nord_,
                   nullptr, w(kCum), d(kCum), &ld, w(kZ), d(kZ), &ld, w(kG), d(kG), &ld, weights_.data(), w(kU),
                   d(kU), &ld, w(kV), d(kV), &ld, w(kFit), d(kFit), &ld, &kFitCoefficients, w(kAmt), d(kAmt), &ld,
                   nullptr, &lun, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int report(const double* x, Int unit) override {
    Int err = 0;
    const Int p0 = slot_pos();
    std::vector<Int> cuts(static_cast<std::size_t>(std::max<Int>(n_[0] + n_[1] + n_[2] + n_[3], 1)));
    KAV_ASSAYRPT(x, &p0, "FULL", &vol_, &vol_basis_, &on_[0], &on_[1], &on_[2], &on_[3], &unit_[0], &unit_[1],
                 &unit_[2], &unit_[3], cuts.data(), pct_[0].data(), &n_[0], pct_[1].data(), &n_[1], pct_[2].data(),
                 &n_[2], pct_[3].data(), &n_[3], nullptr, &unit, nullptr, &err, 4);
    return err;
  }

 private:
  enum Array : std::size_t { kTemps, kCoef, kCum, kZ, kG, kU, kV, kFit, kAmt, kArrays };
  double* w(Array a) { return work_[a].data(); }

  Int on_[4]{}, n_[4]{}, unit_[4]{};  // TBP, D2887, D86, D1160
  std::vector<double> pct_[4];
  Int vol_ = 0, vol_basis_ = 1, method_ = 1, nord_ = 2, left_out_ = 0, cracking_ = 0, d86_method_ = 1;
  double window_ = 2.0, tol_ = 0.0, ends_[2] = {1.0, 99.0};
  std::vector<double> mw_, rho_, tb_, weights_;
  std::vector<Int> order_;
  std::array<Int, kArrays> ext_{};
  std::vector<double> work_[kArrays];
};

}  // namespace

std::unique_ptr<Instance> make_assay(const Config& c, Int& errors) { return std::make_unique<Assay>(c, errors); }

}  // namespace qrorb::kit
