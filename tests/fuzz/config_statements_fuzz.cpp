// Configuration statements: the keyword reader over a whole file, the parenthesised items of each
// statement and the keywords common to all models.
// Invariants: every column returned lies within the statement's used length, the fields written
// stay within their lengths, each record read moves the line on, and every error counted comes
// with its box.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz_support.h"
#include "qrorb/framework.h"

using namespace qrorb::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quiet_host();
  InputFile input(data, size, "CFG");
  FUZZ_CHECK(input.open);
  const qr_int unit = kFileUnit, nwords = 5;
  qr_int line = 0, ierr = 0;
  char title[32 + 1], report[8 + 1];
  qr_int gen_opt[40] = {};
  for (int statements = 0; statements < 4096; ++statements) {
    char words[6 * 4], text[80 + 1];
    std::memset(words, '#', sizeof words);
    text[80] = '#';
    qr_logical eof = 0;
    qr_int vf = -1, vl = -1, pf = -1, pl = -1, kf = -1, ke = -1, len = -1;
    const qr_int before = line;
    KAV_KEYWORD(&unit, &nwords, words, &eof, text, &vf, &vl, &pf, &pl, &kf, &ke, &len, &line, &ierr, 4, 80);
    for (int b = 20; b < 24; ++b) FUZZ_CHECK(words[b] == '#');
    FUZZ_CHECK(text[80] == '#');
    if ((eof & 1) != 0) break;
    if (std::getenv("QRORB_FUZZ_TRACE") != nullptr)
      std::fprintf(stderr,
                   "line %lld: kfirst %lld kend %lld vfirst %lld vlast %lld pfirst %lld plast %lld len %lld\n",
                   static_cast<long long>(line), static_cast<long long>(kf), static_cast<long long>(ke),
                   static_cast<long long>(vf), static_cast<long long>(vl), static_cast<long long>(pf),
                   static_cast<long long>(pl), static_cast<long long>(len));
    FUZZ_CHECK(line > before);
    // Columns: within the used length (one past it for an empty part at its end).
    FUZZ_CHECK(len >= 0 && len <= 80);
    for (const qr_int c : {kf, ke, vf, pf}) FUZZ_CHECK(c >= 0 && c <= len + 1);
    for (const qr_int c : {vl, pl}) FUZZ_CHECK(c >= 0 && c <= len);
    FUZZ_CHECK(vl >= vf - 1);
    FUZZ_CHECK(pf == 0 || pl >= pf - 1);

    for (qr_int item = 1; pf > 0 && item <= 3; ++item) {
      char result[8 + 1];
      result[8] = '#';
      KAV_RDPAREN(text, &line, &pf, &pl, result, &item, &ierr, 80, 8);
      FUZZ_CHECK(result[8] == '#');
    }

    title[32] = report[8] = '#';
    const char* model = "FUZZ";
    const qr_int name_len = 4, msg = kMessageUnit, extra = 0;
    qr_logical handled = 99;
    KAV_GENCFG(model, &name_len, &handled, text, &len, &line, &kf, &ke, &vf, &vl, words, title, report, gen_opt,
               &extra, &msg, &ierr, 4, 80, 4, 32, 8);
    FUZZ_CHECK(handled == -1 || handled == 0);
    FUZZ_CHECK(title[32] == '#' && report[8] == '#');
  }
  FUZZ_CHECK(ierr == error_boxes());
  return 0;
}
