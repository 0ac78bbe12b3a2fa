/*
 * Runs the reactor configuration reader on a text and collects what it returns, for tests to
 * compare with expected values. SetUp starts the host with its components before a test calls
 * read, which passes buffers sized from its arguments and hands back the results with the message
 * text. The box helper builds the expected error text to look for in those messages.
 */
#include "reactors/xnt_reader_fixture.h"

#include "qrorb/thermo.h"
#include "qrorb/xnt.h"
#include "support/instance_harness.h"

namespace qrorb::test {

void XntReader::SetUp() {
  HostFixture::SetUp();
  // CO has to stay in this list: a test leaves it out of the stream and expects the box for a
  // known component that is not in the stream.
  start_harness_host({"METHANE", "O2", "N2", "CO2", "WATER", "CO", "H2", "NH3"});
}

XntRead XntReader::read(const std::string& text, qr_int max_reactions, qr_int max_coef, qr_int key_fill,
                        const std::string& model, bool write) {
  const std::string folder = write ? write_config(model, text) : dir().string();
  constexpr qr_int kMaxComp = 10, kNopt = 64;
  XntRead r;
  std::vector<qr_int> ncomp = {0, 0};
  r.cids.assign(kMaxComp, 0);
  std::string names(32 * kMaxComp, ' '), title(80, ' '), kvl(80, ' '), repfmt(8, ' '), fields(40, ' ');
  std::vector<qr_int> topt(KAV_THERMO_OPT_WORDS, 0), gen(kNopt, 0), codes(1, 0);
  const auto R = static_cast<std::size_t>(max_reactions), C = static_cast<std::size_t>(max_coef);
  // The fill of -3 shows which entries the reader left alone. The begin arrays need one slot more
  // than the reactions, as the last marks the end: two reactions of two reactants each give 1, 3,
  // 5.
  r.rbegin.assign(R + 1, -3), r.pbegin.assign(R + 1, -3);
  r.rcomp.assign(C, -3), r.pcomp.assign(C, -3), r.rcoef.assign(C, -3.0), r.pcoef.assign(C, -3.0);
  r.key.assign(R, key_fill), r.keycoef.assign(R, -3.0);
  std::vector<qr_int> convspec(R, 0);
  r.rfirst.assign(kMaxComp + 1, -3), r.pfirst.assign(kMaxComp + 1, -3);
  r.rrxn.assign(C, -3), r.rptr.assign(C, -3), r.prxn.assign(C, -3), r.pptr.assign(C, -3);
  double fmass = 0.0, fduty = 0.0;
  qr_logical watk = 0;
  const qr_int ntopt = KAV_THERMO_OPT_WORDS, nopt = kNopt, spare = 0, msg = kMessageUnit, maxcomp = kMaxComp;
  // The trailing lengths must match the buffers above; for names it is 32, the length of one
  // element, not of the whole array.
  KAV_XNTCFG(folder.data(), model.data(), title.data(), &r.nrxn, ncomp.data(), &maxcomp, &ntopt, &max_reactions,
             &max_coef, r.cids.data(), names.data(), &r.lossgain, topt.data(), &r.phase, &r.nfw, &watk, &r.extflash,
             &r.massunit, &r.volflow, &fmass, &r.fvol, &fduty, kvl.data(), repfmt.data(), gen.data(), &nopt,
             r.rbegin.data(), r.pbegin.data(), r.rcomp.data(), r.pcomp.data(), r.rcoef.data(), r.pcoef.data(),
             r.key.data(), r.keycoef.data(), convspec.data(), r.rfirst.data(), r.rrxn.data(), r.rptr.data(),
             r.pfirst.data(), r.prxn.data(), r.pptr.data(), codes.data(), fields.data(), &r.nvar, &r.neqn, &r.nnz,
             &spare, &msg, &r.ierr, static_cast<qr_len>(folder.size()), static_cast<qr_len>(model.size()), 80, 32, 80,
             8, 40);
  r.ncomp = ncomp[0];
  r.messages = messages();
  // Emptied after the copy, so a second read in the same test returns only its own messages.
  clear(kMessageUnit);
  return r;
}

std::string XntReader::box(const std::vector<std::string>& lines, const std::string& model) {
  std::string s = "\n     +---------------------- ERROR ---------------------+\n\n       Reading \"" + model +
                  "\" configuration file.\n\n";
  // An empty entry stays a bare newline, without the five-space indent.
  for (const auto& l : lines) s += l.empty() ? "\n" : "     " + l + "\n";
  return s + "\n     +--------------------------------------------------+\n";
}

}  // namespace qrorb::test
