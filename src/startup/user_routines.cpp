// Default bodies of the user-replaceable routines. Each is a weak definition under its exported
// name and the library calls it only through that name, so a user routine of the same name and
// arguments, linked with the host, takes its place.
#include <string>
#include <string_view>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "framework/twin.h"
#include "qrorb/components.h"
#include "qrorb_common/text_field.h"
#include "startup/keyword_words.h"

namespace text = qrorb::text;

namespace {

// What a missing user relationship box names: the relationship, the number's label, the routine
// to create and the manual line.
struct Relationship {
  const char* what;
  const char* number;
  const char* routine;
  const char* manual;
};
constexpr Relationship kHead{" expected head relationship", " for stage = ", "KAV_UHEAD",
                             " See the KAV User Manual for details."};
constexpr Relationship kEfficiency{" expected Polytropic efficiency relationship.", " for stage = ", "KAV_UPOLYEF",
                                   " See the KAV User Manual for details."};
constexpr Relationship kPower{" expected power loss relationship", " for case = ", "KAV_UPOWER",
                              " See the KAV User Manual for details."};
constexpr Relationship kSurge{" surge volume relationship", " for stage = ", "KAV_USURGE",
                              " See [KAV]TM Manual for details."};

void no_relationship(qr_int unit, qr_int* ierr, std::string_view model, const Relationship& r, qr_int number) {
  *ierr += 1;
  namespace box = qrorb::box;
  box::indented(unit,
                {"", std::string(box::kError), " In " + box::quoted(model) + r.what,
                 std::string(r.number) + qrorb::fmt::int_field(number, 3), "",
                 " No user supplied relationship has been supplied.", "",
                 std::string(" Create ") + r.routine + " subroutine with required arguments,", "",
                 " compile it, put it in library, and link to it.", "", r.manual, "", std::string(box::kClose)});
}

}  // namespace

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
  no_relationship(*message_unit, ierr, text::field(model, model_len), kEfficiency, *stage);
}

// The derivative-side routines of the compressor correlations' user forms: a user form cannot be
// differentiated unless the user links routines of these names.
QRORB_API __attribute__((weak)) void G_KAV_UHEAD(const qr_int* g_p, const char* model, const qr_int* stage,
                                                 const qr_int* /*form*/, const double* /*diameter*/,
                                                 const double* /*coefficients*/, const double* /*flow*/,
                                                 const double* /*g_flow*/, const qr_int* /*ldg_flow*/,
                                                 const double* /*speed*/, const double* /*g_speed*/,
                                                 const qr_int* /*ldg_speed*/, double* /*head*/, double* /*g_head*/,
                                                 const qr_int* /*ldg_head*/, const qr_int* /*iuser*/,
                                                 const qr_int* message_unit, qr_int* ierr, qr_len model_len) {
  if (!qrorb::twin::check_directions(*g_p)) return;
  no_relationship(*message_unit, ierr, text::field(model, model_len), kHead, *stage);
}

QRORB_API __attribute__((weak)) void G_KAV_UPOLYEF(
    const qr_int* g_p, const char* model, const qr_int* stage, const qr_int* /*form*/, const double* /*diameter*/,
    const double* /*g_diameter*/, const qr_int* /*ldg_diameter*/, const double* /*coefficients*/,
    const double* /*g_coefficients*/, const qr_int* /*ldg_coefficients*/, const double* /*flow*/,
    const double* /*g_flow*/, const qr_int* /*ldg_flow*/, const double* /*speed*/, const double* /*g_speed*/,
    const qr_int* /*ldg_speed*/, double* /*efficiency*/, double* /*g_efficiency*/, const qr_int* /*ldg_efficiency*/,
    const qr_int* /*iuser*/, const qr_int* message_unit, qr_int* ierr, qr_len model_len) {
  if (!qrorb::twin::check_directions(*g_p)) return;
  no_relationship(*message_unit, ierr, text::field(model, model_len), kEfficiency, *stage);
}

QRORB_API __attribute__((weak)) void G_KAV_UPOWER(
    const qr_int* g_p, const char* model, const qr_int* ncase, const qr_int* /*form*/, const double* /*coefficients*/,
    const double* /*flow*/, const double* /*g_flow*/, const qr_int* /*ldg_flow*/, const double* /*speed*/,
    const double* /*g_speed*/, const qr_int* /*ldg_speed*/, double* /*loss*/, double* /*g_loss*/,
    const qr_int* /*ldg_loss*/, const qr_int* /*iuser*/, const qr_int* message_unit, qr_int* ierr, qr_len model_len) {
  if (!qrorb::twin::check_directions(*g_p)) return;
  no_relationship(*message_unit, ierr, text::field(model, model_len), kPower, *ncase);
}

QRORB_API __attribute__((weak)) void G_KAV_USURGE(const qr_int* g_p, const char* model, const qr_int* stage,
                                                  const qr_int* /*form*/, const double* /*diameter*/,
                                                  const double* /*coefficients*/, const double* /*speed*/,
                                                  const double* /*g_speed*/, const qr_int* /*ldg_speed*/,
                                                  double* /*surge*/, double* /*g_surge*/, const qr_int* /*ldg_surge*/,
                                                  const qr_int* /*iuser*/, const qr_int* message_unit, qr_int* ierr,
                                                  qr_len model_len) {
  if (!qrorb::twin::check_directions(*g_p)) return;
  no_relationship(*message_unit, ierr, text::field(model, model_len), kSurge, *stage);
}

}  // extern "C"
