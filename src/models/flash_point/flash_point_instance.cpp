// The flash-point slot's instance: the slot of KAV_FLSHPTNMZ .. KAV_FLSHPTRPT after the stream's
// composition. Besides its own option words it takes
// COMPONENTS, X and SPARSITY (slot_instance.h).
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// flash_point_reference.cpp, printed by qrorb-run's "reference FLSHPT" and in docs/models/flshpt.md.
// Labels: X(name), then D, T, P, Y(i), VPHI(i), LPHI(i), Q(i).
// Its start: the composition of X, the divisor 1, 1 atm and the flash point of the stand-alone
// iteration (KAV_FLASHPT), where the condition can hold (start() below).
#include <algorithm>

#include "kit/families.h"
#include "models/common/config_reader.h"
#include "models/common/slot_instance.h"
#include "models/common/slot_units.h"
#include "models/flash_point/flash_point_labels.h"
#include "models/flash_point/flash_point_rows.h"
#include "qrorb/flash_point.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"

namespace qrorb::kit {
namespace {

class FlashPoint : public SlotInstance {
 public:
  FlashPoint(const Config& c, Int&) : SlotInstance(c) {
    const Options& o = c.options;
    refuse_codes_leaving_derivatives_out();
    flag_ = o.has("FLAGS") ? o.integers("FLAGS") : std::vector<Int>(ids_.size(), 1);
    coef_ = o.has("COEF") ? o.reals("COEF") : std::vector<double>(ids_.size(), 1.0);
    if (flag_.size() != ids_.size() || coef_.size() != ids_.size())
      throw OptionError("FLAGS, COEF: one entry per component");
    method_ = words().integer("METHOD");
    KAV_FLSHPTNMZ(gen_.data(), topt_.data(), &nc_, ids_.data(), &method_, flag_.data(), &slot_.nvar, &slot_.neq,
                  &slot_.nnz);
    size_work(nc_);
  }

  std::vector<std::string> labels() override {
    std::vector<std::string> l(static_cast<std::size_t>(sizes().nvar));
    composition_labels(l);
    slots::label_flash_point_slot(slot_pos(), nc_, "", [&](Int pos, const std::string& text) {
      l[static_cast<std::size_t>(pos - 1)] = text;
    });
    return l;
  }

  std::vector<LabelUnit> own_units() override {
    std::vector<LabelUnit> u = flash_point_slot_units("", quantity_units());
    u.push_back({"X(*)", kDimensionless});
    return u;
  }

  Int pattern(std::vector<std::pair<Int, Int>>& entries) override {
    return collect(entries, [&](Int* rows, Int* cols, Int& nnz) {
      Int pos = slot_pos(), row = 0;
      const Int xpos = 1, unused = 0;
      KAV_FLSHPTAS(&unused, &nc_, ids_.data(), topt_.data(), &xpos, flag_.data(), &pos, gen_.data(), &row, &nnz, cols,
                   rows);
    });
  }

  Int residuals(const double* x, double* f) override {
    Int err = 0, row = 0;
    const Int pos = slot_pos(), lun = message_unit();
    KAV_FLSHPTRES(name().data(), x, f, &pos, &row, &nc_, ids_.data(), coef_.data(), x, &method_, flag_.data(),
                  topt_.data(), nullptr, nullptr, res1_.data(), res2_.data(), phi1_.data(), phi2_.data(),
                  kval_.data(), dx_.data(), nullptr, &lun, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int other_active() const override { return work_lengths(); }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    Int err = 0, row = 0;
    const Int pos = slot_pos(), lun = message_unit();
    ZeroedWork z = zeroed(g_p);
    // The composition is the instance's first variables: its derivatives are theirs.
    G_KAV_FLSHPTRES(&g_p, name().data(), x, gx, &ldx, f, gf, &ldf, &pos, &row, &nc_, ids_.data(), coef_.data(), x, gx,
                    &ldx, &method_, flag_.data(), topt_.data(), nullptr, nullptr, res1_.data(), z.res1.data(), &z.ld,
                    res2_.data(), z.res2.data(), &z.ld, phi1_.data(), z.phi1.data(), &z.ld, phi2_.data(),
                    z.phi2.data(), &z.ld, kval_.data(), z.kval.data(), &z.ld, dx_.data(), nullptr, &lun, &err,
                    static_cast<qr_len>(name().size()));
    return err;
  }

  Int report(const double* x, Int unit) override {
    Int err = 0;
    KAV_FLSHPTRPT(&x[slot_pos()], &method_, "FULL", &unit, &err, 4);
    return err;
  }

  // The composition, the divisor 1, 1 atm and the flash point that the stand-alone iteration finds
  // from 100 F where the condition can hold there: a component whose K-value follows the
  // temperature is present, and the components at the method's constant (700 or 900 over D) do not
  // take the weighted sum to 1 alone. Elsewhere the temperature stays at 100 F. The fugacity
  // coefficients, K-values and the vapour (x_i Q_i) then follow from the rows' own property call.
  void start(std::vector<double>& x) override {
    SlotInstance::start(x);
    const Int b = slot_pos();
    auto at = [&](Int offset) -> double& { return x[static_cast<std::size_t>(b + offset - 1)]; };
    Int err = 0;
    const Int pres = streams::internal_unit("PSIA", err), temp = streams::internal_unit("F", err);
    Int atm = 0, f = 0;
    KAV_EUCINDEX("ATM", &atm, &err, 3);
    KAV_EUCINDEX("F", &f, &err, 1);
    const double one = 1.0, f100 = 100.0, divisor = 1.0;
    double p1 = 0.0, t = 0.0;
    KAV_EUCX(&atm, &pres, &one, &p1, &err);
    KAV_EUCX(&f, &temp, &f100, &t, &err);
    if (err != 0 || nc_ < 1) return;
    const auto n = static_cast<std::size_t>(nc_);
    double constants = 0.0;
    bool follows_t = false;
    for (std::size_t i = 0; i < n; ++i) {
      follows_t = follows_t || (flag_[i] == 1 && x_[i] > 0.0);
      if (flag_[i] != 0 && flag_[i] != 1) constants += x_[i] * flashpoint::method_constant(method_) / divisor;
    }
    std::vector<double> y = x_, kval(n), phil(n), phiv(n);
    const Int lun = message_unit();
    if (follows_t && constants < 1.0)
      KAV_FLASHPT(topt_.data(), x_.data(), y.data(), &t, &p1, coef_.data(), &method_, flag_.data(), &divisor,
                  kval.data(), phil.data(), phiv.data(), &nc_, ids_.data(), nullptr, &lun, &err);
    if (err != 0) return;
    const Int phase = 0;
    const slots::OptionCopy opt = slots::OptionCopy(topt_.data())
                                      .set(THERMO_OPT_LEVEL, 4)
                                      .set(THERMO_OPT_FUGACITY, 1)
                                      .set(THERMO_OPT_DIST_LAST, nc_);
    KAV_THERMO(opt.data(), &phase, &nc_, ids_.data(), x_.data(), y.data(), &t, &p1, res1_.data(), res2_.data(),
               phil.data(), phiv.data(), kval.data(), dx_.data(), &err);
    if (err != 0) return;
    at(0) = divisor, at(1) = t, at(2) = p1;
    for (std::size_t i = 0; i < n; ++i) {
      const auto k = static_cast<Int>(i);
      const double q = flag_[i] == 0   ? 0.0
                       : flag_[i] == 1 ? coef_[i] * phil[i] / phiv[i] / divisor
                                       : flashpoint::method_constant(method_) / divisor;
      at(3 + k) = x_[i] * q, at(3 + nc_ + k) = phiv[i], at(3 + 2 * nc_ + k) = phil[i], at(3 + 3 * nc_ + k) = q;
    }
  }

 private:
  Int method_ = 1;
  std::vector<Int> flag_;
  std::vector<double> coef_;
};

}  // namespace

std::unique_ptr<Instance> make_flash_point(const Config& c, Int& errors) {
  return std::make_unique<FlashPoint>(c, errors);
}

}  // namespace qrorb::kit
