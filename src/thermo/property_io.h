// The property call of a residual body through its I/O policy: the base routine for io::Plain,
// its derivative twin for io::Twin, with the composition, temperature and pressure read at
// positions of X and the results written into the body's work arrays.
#pragma once

#include <cstdint>

#include "framework/io_policy.h"

namespace qrorb::thermo {

// KAV_THERMO at the compositions at positions x and y (0: the one component at mole fraction
// 1), the temperature at position t and the pressure at position p; errors counted in ierr.
void property_call(const io::Plain& io, const std::int64_t* opt, std::int64_t phase, std::int64_t n,
                   const std::int64_t* ids, std::int64_t x, std::int64_t y, std::int64_t t, std::int64_t p,
                   double* res1, double* res2, double* phi1, double* phi2, double* k, double* dslot,
                   std::int64_t& ierr);
void property_call(const io::Twin& io, const std::int64_t* opt, std::int64_t phase, std::int64_t n,
                   const std::int64_t* ids, std::int64_t x, std::int64_t y, std::int64_t t, std::int64_t p,
                   const io::ActiveOut& res1, const io::ActiveOut& res2, const io::ActiveOut& phi1,
                   const io::ActiveOut& phi2, const io::ActiveOut& k, double* dslot, std::int64_t& ierr);

// The same at a composition the body has computed (n values at z; for the twin, with their
// derivative columns), taken for both compositions; temperature and pressure at positions t and p.
void property_call(const io::Plain& io, const std::int64_t* opt, std::int64_t phase, std::int64_t n,
                   const std::int64_t* ids, const double* z, std::int64_t t, std::int64_t p, double* res1,
                   double* res2, double* phi1, double* phi2, double* k, double* dslot, std::int64_t& ierr);
void property_call(const io::Twin& io, const std::int64_t* opt, std::int64_t phase, std::int64_t n,
                   const std::int64_t* ids, const io::ActiveOut& z, std::int64_t t, std::int64_t p,
                   const io::ActiveOut& res1, const io::ActiveOut& res2, const io::ActiveOut& phi1,
                   const io::ActiveOut& phi2, const io::ActiveOut& k, double* dslot, std::int64_t& ierr);

// The work record a call at this phase code fills, for callers that pass rec[kLiquid] as res1 and
// rec[kVapour] as res2: the second above phase code 0, the first otherwise.
inline io::Slot filled_record(std::int64_t phase) { return phase > 0 ? io::kVapour : io::kLiquid; }

}  // namespace qrorb::thermo
