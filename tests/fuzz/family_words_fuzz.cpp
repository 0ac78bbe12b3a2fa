// The option words of every model without a configuration reader or a harness of its own, through
// its instance (option_words_chain.h): the input's first line names the family, the lines after
// it are its words. The dictionary (dict/family_words_fuzz.dict) holds the families' types and
// every word they ask for.
#include <algorithm>
#include <cstring>
#include <string>

#include "option_words_chain.h"

namespace {

// The families, and the words a host gives each before the input's (the fuzz host's components:
// benzene, toluene, propane, water, and the air of the Reid vapour pressure's chamber).
struct Family {
  const char* type;
  std::vector<std::string> defaults;
};

// The inputs left out: models larger than a host lays out (they only cost the fuzzer time).
bool known_fault(const std::string&, const qrorb::kit::Options& o) {
  for (const char* w : {"N", "M", "MIX", "NSTAGE", "TRAYS"})
    if (o.has(w) && o.integer(w) > 20) return true;
  return false;
}

const Family kFamilies[] = {
    {"FLASHENT", {"COMPONENTS=BENZENE,TOLUENE,WATER"}},
    {"CLCHNG", {}},
    {"MSRC", {"N=2", "M=1"}},
    {"RVP", {"COMPONENTS=BENZENE,TOLUENE", "X=0.6,0.4"}},
    {"DUPL", {}},
    {"MOTOR", {}},
    {"LGM", {}},
    {"TIER", {}},
    {"GLOBALPARAM", {}},
    {"UTILITY", {}},
    {"STREAMPRICE", {}},
    {"FLSHPT", {"COMPONENTS=BENZENE,TOLUENE"}},
    {"ASSAY", {"COMPONENTS=BENZENE,TOLUENE"}},
    {"PROPSET", {"COMPONENTS=BENZENE,TOLUENE"}},
    {"TRADP", {}},
    {"PACDP", {}},
    // The centrifugal compressor's words (its fuzz harness of its own takes the checks' arrays).
    {"CCOMP",
     {"COMPONENTS=PROPANE,BENZENE", "FRACTIONS=0.9,0.1", "SECTIONS=3", "HEADFORM=1",
      "HEADC=20,0.001,0,-0.002,0,0,0,0", "EFFFORM=2", "EFFC=78,1000,0,0", "DIAM=30", "SURGEFORM=1",
      "SURGEC=100,0.01,0", "LOSSFORM=1", "LOSSC=1e-7,1e-9", "FEED=100,80,300", "SPEED=9000"}},
};

// The fuzz host, with the air of the Reid vapour pressure's chamber loaded after its four
// components (the chamber takes nitrogen, oxygen and argon).
void air_host() {
  static bool done = false;
  if (done) return;
  done = true;
  qrorb::fuzz::stream_model_host();
  qrorb::host::load_components({"BENZENE", "TOLUENE", "PROPANE", "WATER", "N2", "O2", "AR"});
  std::int64_t errors = 0;
  const std::int64_t force = -1;
  KAV_ORBINITEX(&errors, &force);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  air_host();
  const char* text = reinterpret_cast<const char*>(data);
  const std::size_t end = static_cast<std::size_t>(std::find(text, text + size, '\n') - text);
  const std::string type(text, end);
  for (const Family& f : kFamilies)
    if (type == f.type) {
      const std::size_t rest = end < size ? end + 1 : size;
      qrorb::fuzz::option_words_chain(f.type, data + rest, size - rest, f.defaults, true, false, known_fault);
    }
  return 0;
}
