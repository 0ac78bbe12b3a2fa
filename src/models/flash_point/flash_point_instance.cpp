// The flash-point slot's instance: the slot of KAV_FLSHPTNMZ .. KAV_FLSHPTRPT after the stream's
// composition. Besides its own option words it takes
// COMPONENTS, X and SPARSITY (slot_instance.h).
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// flash_point_reference.cpp, printed by qrorb-run's "reference FLSHPT" and in docs/models/flshpt.md.
// Labels: X(name), then D, T, P, Y(i), VPHI(i), LPHI(i), Q(i).
// Its start: the composition of X, the divisor 1, 1 atm and the flash point of the stand-alone
// iteration (KAV_FLASHPT), where the condition can hold (flash_point_start.h).
#include "kit/families.h"
#include "models/common/slot_instance.h"
#include "models/common/slot_units.h"
#include "models/flash_point/flash_point_labels.h"
#include "models/flash_point/flash_point_start.h"
#include "qrorb/flash_point.h"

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

  // The composition of X, then the slot's start from it (flash_point_start.h).
  void start(std::vector<double>& x) override {
    SlotInstance::start(x);
    flashpoint::SlotConfig c;
    c.thermo_opt = topt_.data(), c.n = nc_, c.cids = ids_.data(), c.x = x_.data(), c.coef = coef_.data();
    c.method = method_, c.flag = flag_.data(), c.lun = message_unit();
    flashpoint::start_slot(c, slot_pos(), x.data());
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
