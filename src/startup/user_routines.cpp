// Default bodies of the user-replaceable routines. Each is a weak definition under its exported
// name and the library calls it only through that name, so a user routine of the same name and
// arguments, linked with the host, takes its place.
#include <string>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "qrorb/components.h"
#include "qrorb_common/text_field.h"
#include "startup/keyword_words.h"

namespace text = qrorb::text;

extern "C" {

// No user methods exist: every method value the library does not know is refused.
QRORB_API __attribute__((weak)) void KAV_UPSEUDOP(const qr_int* /*printing*/, qr_int* /*passed*/, char* keyword,
                                                  qr_int* code, char* /*value*/, qr_int* /*methods*/, qr_int* flag,
                                                  qr_len keyword_len, qr_len /*value_len*/) {
  const auto words = qrorb::startup::four_letter_words(text::field(keyword, keyword_len), 3);
  static const char* const kKeys[6][3] = {{"CRIT", "TEMP", "METH"}, {"CRIT", "PRES", "METH"},
                                          {"CRIT", "COMP", "METH"}, {"MOLE", "WEIG", "METH"},
                                          {"ACEN", "FACT", "METH"}, {"SPEC", "GRAV", "METH"}};
  *code = -1;
  for (int p = 0; p < 6; ++p)
    if (words[0] == kKeys[p][0] && words[1] == kKeys[p][1] && words[2] == kKeys[p][2]) *code = p + 1;
  *flag += 1;
}

QRORB_API __attribute__((weak)) void KAV_UESTHCP(const qr_int* /*code*/, const qr_int* /*method*/,
                                                 const qr_int* /*index*/, double* /*value*/, qr_int* flag) {
  *flag += 1;
}

QRORB_API __attribute__((weak)) void KAV_UPOLYEF(const char* model, const qr_int* stage, const qr_int* /*form*/,
                                                 const double* /*diameter*/, const double* /*coefficients*/,
                                                 const double* /*flow*/, const double* /*speed*/,
                                                 double* /*efficiency*/, const qr_int* /*unused*/,
                                                 const qr_int* message_unit, qr_int* ierr, qr_len model_len) {
  *ierr += 1;
  namespace box = qrorb::box;
  box::indented(*message_unit, {"", std::string(box::kError),
                                " In " + box::quoted(text::field(model, model_len)) +
                                    " expected Polytropic efficiency relationship.",
                                " for stage = " + qrorb::fmt::int_field(*stage, 3), "",
                                " No user supplied relationship has been supplied.", "",
                                " Create KAV_UPOLYEF subroutine with required arguments,", "",
                                " compile it, put it in library, and link to it.", "",
                                " See the KAV User Manual for details.", "", std::string(box::kClose)});
}

}  // extern "C"
