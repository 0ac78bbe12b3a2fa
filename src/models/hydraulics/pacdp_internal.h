// The packed-column pressure-drop model's pieces shared between its entry points: its slots
// beyond 2 NC, the eighteen scale factors and the residual body's passive arguments.
#pragma once

#include <array>
#include <string_view>

#include "framework/io_policy.h"
#include "qrorb/export.h"

namespace qrorb::hydraulics::pacdp {

using Int = std::int64_t;

enum Slot : Int {
  kDpTotal = 25,
  kDpPerDepth,
  kColDiam,
  kDepth,
  kPackType,
  kPackFactor,
  kFlowParam = 34,
  kCapParam,
  kVapCapFactor,
  kLiqLoad
};

// Scale arguments 7 to 24 by their argument number.
struct Scales {
  std::array<double, 18> s{};
  double operator[](int arg) const { return s[static_cast<std::size_t>(arg - 7)]; }
};

#define QRORB_PACDP_SCALE_PARAMS                                                                                 \
  const double *s7, const double *s8, const double *s9, const double *s10, const double *s11, const double *s12, \
      const double *s13, const double *s14, const double *s15, const double *s16, const double *s17,             \
      const double *s18, const double *s19, const double *s20, const double *s21, const double *s22,             \
      const double *s23, const double *s24
#define QRORB_PACDP_SCALE_ARGS s7, s8, s9, s10, s11, s12, s13, s14, s15, s16, s17, s18, s19, s20, s21, s22, s23, s24

Scales scales_of(QRORB_PACDP_SCALE_PARAMS);

// Variables of an instance: 2NC+38 when the size option rounds to 1, else 2NC+41.
Int variables(Int nc, double size_option);

struct Call {
  std::string_view model;
  Int nc;
  const Int* comps;
  Int* thermo_opt;
  Scales scales;
  Int msgunit;
  Int* ierr;
};

void residuals(const io::Plain& io, const io::Work<io::Plain>& w, const Call& c);
void residuals(const io::Twin& io, const io::Work<io::Twin>& w, const Call& c);

}  // namespace qrorb::hydraulics::pacdp
