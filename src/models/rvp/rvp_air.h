// Air as the Reid vapour pressure test's chamber holds it: nitrogen, oxygen and argon, each with
// its mole fraction in air. The analyzer's reader looks the three up, and the slot's own instance
// takes its air components by this table, so that each component gets its own fraction.
#pragma once

namespace qrorb::rvp {

struct AirComponent {
  const char* species;  // the special species' formula (KAV_SPCIDX)
  const char* name;     // the database name looked up when the stream lacks it
  const char* shown;    // the name a failed look-up's box prints
  double fraction;      // mole fraction in air
};

inline constexpr int kAirComponents = 3;
inline constexpr AirComponent kAir[kAirComponents] = {{"N2", "NITROGEN", "Nitrogen", 0.7803},
                                                      {"O2", "OXYGEN", "Oxygen", 0.2099},
                                                      {"AR", "ARGON", "Argon", 0.0098}};

}  // namespace qrorb::rvp
