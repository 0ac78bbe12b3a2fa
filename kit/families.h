// The table of model families: every model type a host can configure, with the factory of its
// instance and what the project keeps beside it (its fuzz harness, its example case). Hosts,
// tests, benchmarks and fuzz harnesses make instances through make(); the families test checks
// that each entry has a harness configuration, an example case and, with a reader, a fuzz
// harness, or states why not.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/instance.h"

namespace qrorb::kit {

// Makes a configured instance; errors the library counted while configuring (the reader's) are
// added to errors. Throws OptionError for option words the model cannot take.
using Factory = std::unique_ptr<Instance> (*)(const Config& config, Int& errors);

struct Family {
  const char* type;  // what a host names: "MIXER"
  Factory make;
  const char* fuzz;     // the fuzz harness of its reader (tests/fuzz/<fuzz>.cpp), or "" without a reader
  const char* example;  // the example case (tools/examples/<example>.case)
  const char* why_not;  // why an entry lacks one of them, else ""
};

const std::vector<Family>& families();
const Family* find_family(const std::string& type);

// The instance of the family config.type; throws OptionError for an unknown type, for option
// words the model cannot take and for option words it never read. A configuration that counts
// errors is not judged by its words: errors says why, and the instance may be null.
std::unique_ptr<Instance> make(const Config& config, Int& errors);

}  // namespace qrorb::kit
