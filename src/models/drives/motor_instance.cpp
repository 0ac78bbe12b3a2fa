// The electric motor's instance: ten variables and four rows, no reader, no positions routine
// (the block is the instance's variables in the motor's own order).
// Its reference (option words with defaults and meanings, variables, units, what a solve holds):
// motor_reference.cpp, printed by qrorb-run's "reference MOTOR" and in docs/models/motor.md.
#include <array>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/declared_words.h"
#include "kit/families.h"
#include "kit/reference.h"
#include "kit/stream_tables.h"
#include "kit/unit_conversion.h"
#include "kit/unit_words.h"
#include "kit/variable_units.h"
#include "models/drives/motor_internal.h"
#include "qrorb/motor.h"
#include "qrorb/option_words.h"

namespace qrorb::kit {

const Reference& motor_reference();

namespace {

constexpr Int kMotorGenOptWords = 64;

// The motor's variables in its block order.
const std::array<const char*, MOTOR_NVAR> kLabels = {"POWER",   "SPEED",   "OUT_SPEED", "RATIO",     "VOLTAGE",
                                                     "CURRENT", "PFACTOR", "EFF",       "OUT_POWER", "TORQUE"};
// A factor as a message gives it: six significant figures.
std::string number_text(double v) {
  std::ostringstream o;
  o.precision(6);
  o << v;
  return o.str();
}

// The power factor's and the efficiency's positions (1-based) in that order.
constexpr Int kPowerFactor = 7, kEfficiency = 8;

class Motor : public Instance {
 public:
  explicit Motor(const Config& c) : Instance(c) {
    // Each word read through its declaration in the reference: its default and its check. The unit
    // words name what the variables hold and the report prints, each of its quantity's class; the
    // four factors follow from them (a factor given must be theirs), so that every number is in
    // the unit it is printed and connected in.
    const DeclaredWords w(c.options, motor_reference().words);
    auto unit = [&](const char* word, const char* like) {
      return unit_word_like(c.options, word, declared_text(word), like);
    };
    units_ = {unit("POWERUNIT", "KW"), unit("OUTPOWERUNIT", "KW"), unit("SPEEDUNIT", "RPM"),
              unit("OUTSPEEDUNIT", "RPM"), unit("TORQUEUNIT", "N M")};
    const std::string power = unit_name(units_[0]), out_power = unit_name(units_[1]), speed = unit_name(units_[2]),
                      out_speed = unit_name(units_[3]), torque = unit_name(units_[4]);
    const std::string kw = unit_display("KW"), rpm = unit_display("RPM"), nm = unit_display("N M");
    // Row 1 takes the output speed into the motor speed's unit, row 2 the motor power into kW (volts
    // x amperes x percent x 1.73E-5), row 3 the output power into the motor power's unit, row 4
    // 2 pi x speed x torque into the output power's unit (2 pi x RPM x N M / 60000 is kW).
    speedf_ = tied_factor(w, "SPEEDF", scale(out_speed, speed),
                          "OUTSPEEDUNIT " + out_speed + " into SPEEDUNIT " + speed);
    elecf_ = tied_factor(w, "ELECF", scale(power, kw), "POWERUNIT " + power + " into " + kw);
    shaftf_ = tied_factor(w, "SHAFTF", scale(out_power, power),
                          "OUTPOWERUNIT " + out_power + " into POWERUNIT " + power);
    torquef_ = tied_factor(w, "TORQUEF", scale(speed, rpm) * scale(torque, nm) / 60000.0 * scale(kw, out_power),
                           "SPEEDUNIT " + speed + " x TORQUEUNIT " + torque + " into OUTPOWERUNIT " + out_power);
    descr_.assign(80, ' ');
    put_text(descr_, c.options.text("TITLE", "Motor " + name()));
    rptfmt_.assign(8, ' ');
    put_text(rptfmt_, c.options.text("FORMAT", declared_text("FORMAT")));
    gen_.assign(kMotorGenOptWords, 0);
    gen_[GEN_OPT_TRACE_LEVEL] = w.integer("TRACE");
  }

  Sizes sizes() const override { return {MOTOR_NVAR, MOTOR_NEQ, 13}; }

  std::vector<std::string> labels() override { return {kLabels.begin(), kLabels.end()}; }
  // The units the report labels them with: its unit words, volts, amperes, percent.
  std::vector<LabelUnit> own_units() override {
    return {{"POWER", unit_name(units_[0])}, {"OUT_POWER", unit_name(units_[1])}, {"SPEED", unit_name(units_[2])},
            {"OUT_SPEED", unit_name(units_[3])}, {"TORQUE", unit_name(units_[4])}, {"VOLTAGE", "V"},
            {"CURRENT", "A"}, {"PFACTOR", "%"}, {"EFF", "%"}, {"RATIO", kDimensionless}};
  }

  // The shaft gives no more power than the motor takes (OUT_POWER = EFF % x POWER), and the
  // electric input is no more than volts x amperes (POWER from PFACTOR % of it): both percentages
  // lie within 0 and 100.
  std::vector<Limit> limits() override {
    return {{kEfficiency, 0.0, 100.0,
             "OUT_POWER = EFF % x POWER: the output power is not above the input nor below 0"},
            {kPowerFactor, 0.0, 100.0,
             "POWER = PFACTOR % x the apparent power (volts x amperes): it is not above that nor below 0"}};
  }

  Int residuals(const double* x, double* f) override {
    Int err = 0;
    const Int msg = message_unit();
    KAV_MOTORRES(name().data(), x, f, &speedf_, &elecf_, &shaftf_, &torquef_, gen_.data(), nullptr, &msg, &err,
                 static_cast<qr_len>(name().size()));
    return err;
  }

  Int twin(Int g_p, const double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf) override {
    Int err = 0;
    const Int msg = message_unit();
    G_KAV_MOTORRES(&g_p, name().data(), x, gx, &ldx, f, gf, &ldf, &speedf_, &elecf_, &shaftf_, &torquef_, gen_.data(),
                   nullptr, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) override {
    const Sizes s = sizes();
    const Int msg = message_unit();
    Int err = 0;
    KAV_MOTORJAC(name().data(), &s.nvar, &s.neq, x, f, values, p.row_starts.data(), p.columns.data(), &p.ndir,
                 p.dir_map.data(), &p.col_offset, work, &lwork, &speedf_, &elecf_, &shaftf_, &torquef_, gen_.data(),
                 nullptr, &msg, &err, static_cast<qr_len>(name().size()));
    return err;
  }

  Int report(const double* x, Int unit) override {
    Int err = 0;
    KAV_MOTORRPT(name().data(), descr_.data(), x, rptfmt_.data(), &units_[0], &units_[1], &units_[2], &units_[3],
                 &units_[4], nullptr, &unit, nullptr, &err, static_cast<qr_len>(name().size()),
                 static_cast<qr_len>(descr_.size()), static_cast<qr_len>(rptfmt_.size()));
    return err;
  }

 private:
  // 1 of unit `from` in unit `to`, two units of one class (their words' checks hold them to it).
  static double scale(const std::string& from, const std::string& to) {
    const std::optional<Conversion> c = unit_conversion(from, to);
    if (!c) throw std::logic_error("motor: no conversion from " + from + " into " + to);
    return c->scale;
  }
  // A factor the unit words make; a factor word given (above 0) must be that factor (to the
  // tolerance every family's factors are held to), else the numbers would not be in the units that
  // name them.
  static double tied_factor(const DeclaredWords& w, const char* word, double of_units, const std::string& what) {
    if (!w.has(word)) return of_units;
    const double given = w.real(word);
    if (!same_factor(given, of_units))
      throw OptionError("option " + std::string(word) + ": " + w.options().text(word) + " is not the factor of " +
                        what + ", " + number_text(of_units) + ": give the unit words, the factor follows");
    return given;
  }

  // A text word's declared default (a unit name, the report's format).
  static std::string declared_text(const char* word) { return find_declaration(motor_reference().words, word)->fallback; }

  double speedf_ = 1.0, elecf_ = 1.0, shaftf_ = 1.0, torquef_ = 1.0;
  std::array<Int, 5> units_{};
  std::string descr_, rptfmt_;
  std::vector<Int> gen_;
};

}  // namespace

std::unique_ptr<Instance> make_motor(const Config& c, Int&) { return std::make_unique<Motor>(c); }

}  // namespace qrorb::kit
