// The analyzer's configuration reader on arbitrary files, with small capacities (six components,
// two sums and two ratios of five components in all, ten cut points): no output written past
// its array, counts within their capacities, and for a clean read the sizes' variable count
// equal to the layout walk's last position; then a clean file through the instance of the family
// ANLZR (model_chain.h): sizes, positions, residuals and report, with the host's words after a
// line "#WORDS" over the capacities (each capacity at most 50).
#include "../analyzer/anlzr_cfg_call.h"
#include "fuzz_support.h"
#include "model_chain.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qrorb::fuzz;
  quiet_host();
  stream_model_host();
  qrorb::kit::Options options;
  if (!host_words(data, size, {"NCMAX=6", "NCUTMAX=10"}, options)) return 0;
  try {
    if (options.integer("NCMAX", 20) > 50 || options.integer("NCUTMAX", 20) > 50) return 0;
  } catch (const qrorb::kit::OptionError&) {
    return 0;
  }
  const InputFile in(data, size, "CFG", false);
  qrorb::test::AnalyzerCfg c;
  const qr_int ierr = c.read(in.directory, in.stem, kMessageUnit);
  FUZZ_CHECK(c.guards_intact());
  FUZZ_CHECK(c.nc[0] >= 0 && c.nc[0] <= c.ncmax);
  FUZZ_CHECK(c.nsum[0] >= 0 && c.nsum[0] <= c.nsummax + 1);
  FUZZ_CHECK(c.nratio[0] >= 0 && c.nratio[0] <= c.nratmax + 1);
  qr_int sum_components = 0, ratio_components = 0;
  for (std::size_t i = 0; i < c.sumnc.size(); ++i) sum_components += c.sumnc[i];
  for (std::size_t i = 0; i < c.ratnc.size(); ++i) ratio_components += c.ratnc[i];
  FUZZ_CHECK(sum_components <= c.nsumcmax && ratio_components <= c.nratcmax);
  for (const qr_int n : {c.ntbpcut[0], c.nd2887cut[0], c.nd86cut[0], c.nd1160cut[0]})
    FUZZ_CHECK(n >= 0 && n <= c.ncutmax);
  if (ierr != 0) return 0;
  // A clean read: groups hold positions in the stream, the sizes agree with the layout.
  for (std::size_t i = 0; i < static_cast<std::size_t>(sum_components); ++i)
    FUZZ_CHECK(c.sumpos[i] >= 1 && c.sumpos[i] <= c.nc[0]);
  for (std::size_t i = 0; i < static_cast<std::size_t>(ratio_components); ++i)
    FUZZ_CHECK(c.ratpos[i] >= 1 && c.ratpos[i] <= c.nc[0]);
  FUZZ_CHECK(c.nvar[0] == c.walk());
  instance_chain(qrorb::kit::Config{"ANLZR", in.stem, in.directory, options});
  return 0;
}
