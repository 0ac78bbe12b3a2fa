// The relative humidity model's instance, configured through its reader from NAME.CFG in the
// folder given (the model has no other configuration).
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// humid_reference.cpp, printed by qrorb-run's "reference HUMID" and in docs/models/humid.md.
// Labels: the stream S (S.MASS, S.FLOW, S.T, S.P, S.H, S.V, S.X(...)), then RH, PV and MW.
#include <algorithm>

#include "kit/declared_words.h"
#include "kit/families.h"
#include "kit/stream_tables.h"
#include "kit/variable_units.h"
#include "models/common/config_reader.h"
#include "models/humidity/humid_internal.h"
#include "models/humidity/humid_twin.h"
#include "qrorb/humidity.h"
#include "qrorb/thermo.h"

namespace qrorb::kit {

const Reference& humidity_reference();

namespace {

constexpr Int kNres = KAV_THERMO_RES_WORDS, kNopt = 64;

class Humidity : public Instance {
 public:
  Humidity(const Config& c, Int& errors) : Instance(c) {
    // The component list's capacity, 2 to 1000: the reader takes no stream of fewer than two
    // components, and the host allocates a name and a number for each, so an unbounded capacity
    // would ask for more memory than there is.
    ldc_ = DeclaredWords(c.options, humidity_reference().words).integer("LDC");
    comps_.assign(static_cast<std::size_t>(ldc_), 0);
    topt_.assign(KAV_THERMO_OPT_WORDS, -1);
    gen_.assign(kNopt, 0);
    descr_.assign(80, ' ');
    rptfmt_.assign(8, ' ');
    cnames_.assign(32 * static_cast<std::size_t>(ldc_), ' ');
    const Int ntopt = KAV_THERMO_OPT_WORDS, nopt = kNopt, extra = 0, msg = message_unit();
    KAV_HUMIDCFG(c.folder.data(), name().data(), descr_.data(), cnames_.data(), &nc_, comps_.data(), &ldc_, &ntopt,
                 topt_.data(), &iw_, &c_, rptfmt_.data(), gen_.data(), &nopt, &sizes_.nvar, &sizes_.neq, &sizes_.nnz,
                 &extra, &msg, &errors, static_cast<qr_len>(c.folder.size()), static_cast<qr_len>(name().size()), 80,
                 32, 8);
    nc_ = std::clamp<Int>(nc_, 0, ldc_);
    comps_.resize(static_cast<std::size_t>(nc_));
    tres1_.assign(kNres, 0.0);
    tres2_.assign(kNres, 0.0);
    fug1_.assign(static_cast<std::size_t>(std::max<Int>(nc_, 1)), 0.0);
    fug2_ = kval_ = fug1_;
    dslot_.assign(64, 0.0);
  }

  Sizes sizes() const override { return sizes_; }
  std::optional<Sizes> reader_sizes() const override { return sizes_; }

  std::vector<std::string> labels() override {
    std::vector<std::string> l(static_cast<std::size_t>(std::max<Int>(sizes_.nvar, 0)));
    for (const Stream& s : streams()) label_stream(l, s);
    auto set = [&](Int pos, const char* text) {
      if (pos >= 1 && pos <= sizes_.nvar) l[static_cast<std::size_t>(pos - 1)] = text;
    };
    set(1, "S.MASS");
    set(humidity::rh_at(nc_), "RH");
    set(humidity::pv_at(nc_), "PV");
    set(humidity::mw_at(nc_), "MW");
    fill_unnamed(l);
    return l;
  }

  std::vector<Stream> streams() override {
    Stream s;
    s.name = "S";
    s.flow = 2, s.temp = 3, s.pres = 4, s.enth = 5, s.mvol = 6, s.comp = 7;
    s.ids = comps_;
    s.phase = 1;
    return {s};
  }
  // The stream's enthalpy and volume belong to its block and are reported: the four rows tie the
  // flows, the pressure, the temperature and the composition to the humidity and read neither.
  std::vector<FreeVariable> free_variables() override {
    if (sizes_.nvar < 6) return {};
    return {{5, "the stream's molar enthalpy: reported, no row reads it"},
            {6, "the stream's molar volume: reported, no row reads it"}};
  }

  std::vector<Int>* thermo_options() override { return &topt_; }
  // The stream and the vapour pressure in the internal units of their classes (the model converts
  // only the two pressures it hands the property call); the humidity in percent.
  QuantityUnits quantity_units() override {
    auto internal = [](const char* name) {
      Int err = 0;
      const Int unit = streams::internal_unit(name, err);
      return err == 0 ? unit_name(unit) : kUnitNotKnown;
    };
    QuantityUnits q;
    q.flow = internal("LBMOL/H"), q.mass = internal("LB/H"), q.temp = internal("F"), q.pres = internal("PSIA");
    q.enth = internal("M BTU/LBMOL"), q.mvol = internal("FT3/LBMOL");
    return q;
  }
  std::vector<LabelUnit> own_units() override {
    return {{"RH", "%"}, {"PV", quantity_units().pres}, {"MW", "lb/lbmol"}};
  }

  Int residuals(const double* x, double* f) override {
    Int err = 0;
    const Int msg = message_unit();
    KAV_HUMIDRES(name().data(), x, f, &nc_, comps_.data(), topt_.data(), &iw_, &c_, gen_.data(), tres1_.data(),
                 tres2_.data(), fug1_.data(), fug2_.data(), kval_.data(), dslot_.data(), nullptr, &msg, &err,
                 static_cast<qr_len>(name().size()));
    return err;
  }

  Int other_active() const override { return 2 * kNres + 3 * nc_; }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    const Int ld = std::max<Int>(g_p, 1);
    std::vector<double> g[5];
    for (int i = 0; i < 2; ++i) g[i].assign(static_cast<std::size_t>(kNres * ld), 0.0);
    for (int i = 2; i < 5; ++i) g[i].assign(static_cast<std::size_t>(std::max<Int>(nc_, 1) * ld), 0.0);
    const Int msg = message_unit();
    Int err = 0;
    G_KAV_HUMIDRES(&g_p, name().data(), x, gx, &ldx, f, gf, &ldf, &nc_, comps_.data(), topt_.data(), &iw_, &c_,
                   gen_.data(), tres1_.data(), g[0].data(), &ld, tres2_.data(), g[1].data(), &ld, fug1_.data(),
                   g[2].data(), &ld, fug2_.data(), g[3].data(), &ld, kval_.data(), g[4].data(), &ld, dslot_.data(),
                   nullptr, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    const Int msg = message_unit();
    Int err = 0;
    KAV_HUMIDJAC(name().data(), &sizes_.nvar, &sizes_.neq, x, f, values, p.row_starts.data(), p.columns.data(),
                 &p.ndir, p.dir_map.data(), &p.col_offset, work, &lwork, &kNres, &nc_, comps_.data(), topt_.data(),
                 &iw_, &c_, gen_.data(), tres1_.data(), tres2_.data(), fug1_.data(), fug2_.data(), kval_.data(),
                 dslot_.data(), nullptr, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int report(const double* x, Int unit) override {
    Int err = 0;
    std::string names(32 * static_cast<std::size_t>(std::max<Int>(nc_, 1)), ' ');
    KAV_HUMIDRPT(name().data(), descr_.data(), x, &nc_, comps_.data(), rptfmt_.data(), names.data(), nullptr, &unit,
                 &err, static_cast<qr_len>(name().size()), static_cast<qr_len>(descr_.size()), 8, 32);
    return err;
  }

 private:
  Int ldc_ = 20, nc_ = 0, iw_ = 0;
  double c_ = 0.0;
  std::vector<Int> comps_, topt_, gen_;
  std::string descr_, rptfmt_, cnames_;
  std::vector<double> tres1_, tres2_, fug1_, fug2_, kval_, dslot_;
  Sizes sizes_;
};

}  // namespace

std::unique_ptr<Instance> make_humidity(const Config& c, Int& errors) {
  return std::make_unique<Humidity>(c, errors);
}

}  // namespace qrorb::kit
