// Special-component slots (which component is hydrogen, water, ...) and heating values.
#include <string>

#include "framework/box.h"
#include "framework/saved_state.h"
#include "qrorb/components.h"
#include "qrorb/units.h"
#include "qrorb_common/text_field.h"
#include "startup/database.h"
#include "units/cached_unit.h"

namespace qrorb::startup {

namespace {

struct SlotTest {
  int slot;
  double c, h, o, n, s, ar, total;  // a negative count is not examined
};
// Tried in this order; the first that holds and whose slot is still free takes the component.
constexpr SlotTest kSlotTests[] = {
    {KAV_SLOT_H2, -1, 2, -1, -1, -1, -1, 2}, {KAV_SLOT_H2O, -1, 2, 1, -1, -1, -1, 3},
    {KAV_SLOT_CO, 1, -1, 1, -1, -1, -1, 2},  {KAV_SLOT_CO2, 1, -1, 2, -1, -1, -1, 3},
    {KAV_SLOT_H2S, -1, 2, -1, -1, 1, -1, 3}, {KAV_SLOT_N2, -1, -1, -1, 2, -1, -1, 2},
    {KAV_SLOT_O2, -1, -1, 2, -1, -1, -1, 2}, {KAV_SLOT_CH4, 1, 4, -1, -1, -1, -1, 5},
    {KAV_SLOT_AR, -1, -1, -1, -1, -1, 1, 1},
};

bool holds(double wanted, double count) { return wanted < 0.0 || wanted == count; }

// Factor from J/KMOL to BTU/LBMOL, set up on the first call.
qrorb::saved::Saved<double> g_factor;

}  // namespace

void heating_values(std::string_view name, double c, double h, double o, double n, double s, double dhf, double& hvn,
                    double& hvg, std::int64_t message_unit, std::int64_t& ierr) {
  const double factor = g_factor.get([&] {
    double made = 0.0;
    std::int64_t errors = 0;
    static units::CachedUnit btu{"BTU/LBMOL"}, joule{"J/KMOL"};
    const qr_int units[2] = {btu.get(errors), joule.get(errors)};
    const qr_int signs[2] = {0, 1};
    const qr_int count = 2;
    double offset = 0.0;
    const qr_int unused = 0;
    const qr_int unit = message_unit;
    KAV_EUCCONV(units, signs, &count, &made, &offset, &unused, &unit, &errors);
    if (errors != 0) {
      ierr += 1;
      box::framed(message_unit, box::kError,
                  {"  Initializing engineering units for heating value",
                   "  calculation for component " + box::quoted(name) + ". "});
    }
    return made;
  });
  if (!(c > 0.0 || h > 0.0 || o > 0.0 || n > 0.0 || s > 0.0)) {
    hvn = 0.0;
    hvg = 0.0;
    return;
  }
  // Heats of formation of the combustion products, J/KMOL.
  constexpr double kCo2 = -393522000.0, kWaterVapour = -241818000.0, kWaterLiquid = -285687430.0, kSo3 = -395720000.0;
  hvn = dhf - factor * (kCo2 * c + kWaterVapour * h / 2.0 + kSo3 * s);
  hvg = dhf - factor * (kCo2 * c + kWaterLiquid * h / 2.0 + kSo3 * s);
}

void complete_component(std::int64_t i, std::int64_t /*std_unit*/, std::int64_t message_unit, std::int64_t& ierr) {
  if (i < 1 || i > kMaxComponents) return;
  const double c = chons(i, kCarbon), h = chons(i, kHydrogen), o = chons(i, kOxygen), n = chons(i, kNitrogen),
               s = chons(i, kSulphur), ar = chons(i, kArgon);
  double total = 0.0;
  for (int col = 1; col <= KAV_CHONS_COLUMNS; ++col) total += chons(i, col);
  for (const SlotTest& t : kSlotTests) {
    if (holds(t.c, c) && holds(t.h, h) && holds(t.o, o) && holds(t.n, n) && holds(t.s, s) && holds(t.ar, ar) &&
        total == t.total && KAV_IDPROP[t.slot] == 0) {
      KAV_IDPROP[t.slot] = i;
      break;
    }
  }
  heating_values(name_of(i), c, h, o, n, s, KAV_HDATA.v1[i - 1], KAV_HTCOMB[0][i - 1], KAV_HTCOMB[1][i - 1],
                 message_unit, ierr);
}

}  // namespace qrorb::startup

extern "C" QRORB_API void KAV_CALCHV(const char* name, const double* c, const double* h, const double* o,
                                     const double* n, const double* s, const double* dhf, double* hvn, double* hvg,
                                     const qr_int* /*std_unit*/, const qr_int* message_unit, qr_int* ierr,
                                     qr_len name_len) {
  qrorb::startup::heating_values(qrorb::text::field(name, name_len), *c, *h, *o, *n, *s, *dhf, *hvn, *hvg,
                                 *message_unit, *ierr);
}
