// The stage correlations and the power loss: documented numbers of every form, the boxes word for
// word, the user forms through the data manager's registry, and the twins against the base.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "models/compressors/correlations.h"
#include "qrorb/ccomp.h"
#include "qrorb/host_user_routines.hpp"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

// Calls the head, efficiency, surge and power loss routines through their pointer-argument entry
// points and checks values, error counts and printed boxes. The fixture's helpers wrap the base
// routines, while the derivative versions, prefixed G_, are called directly. The error count and
// the message unit gather over the calls of a test, so a test that compares in steps resets both
// in between. User forms take two paths: base head, surge and loss look up a registered routine by
// name, while base efficiency and the derivative versions end in a box asking for a KAV_ routine.
// The look-up counter tells the paths apart.
const std::string kModel = padded("CC1", 12);

class Correlations : public HostFixture {
 protected:
  // Shared by the helpers and passed by address. The routines add to ierr rather than set it, so
  // its value is the number of failed calls since the last reset.
  qr_int lun = kMessageUnit, ierr = 0, iuser = 0;

  // The default result of -7 is a marker: a call that fails leaves it in place, so getting -7 back
  // shows that the routine wrote nothing.
  double head(qr_int form, double d, std::vector<double> c, double q, double n, double result = -7.0) {
    const qr_int stage = 2;
    // Fills short coefficient lists with zeros up to ten entries, so a case names only the leading
    // coefficients it needs.
    c.resize(10, 0.0);
    // The final 12 is the length of the model name, which travels apart from its pointer and must
    // match the padding of kModel.
    KAV_HEAD(kModel.data(), &stage, &form, &d, c.data(), &q, &n, &result, &iuser, &lun, &ierr, 12);
    return result;
  }
  double efficiency(qr_int form, double d, std::vector<double> c, double q, double n, double result = -7.0) {
    const qr_int stage = 2;
    c.resize(10, 0.0);
    KAV_POLYEF(kModel.data(), &stage, &form, &d, c.data(), &q, &n, &result, &iuser, &lun, &ierr, 12);
    return result;
  }
  double surge(qr_int form, double d, std::vector<double> c, double n, double result = -7.0) {
    const qr_int stage = 2;
    c.resize(10, 0.0);
    KAV_SURGE(kModel.data(), &stage, &form, &d, c.data(), &n, &result, &iuser, &lun, &ierr, 12);
    return result;
  }
  // Unlike the stage helpers, this one passes a case number in place of the stage and has no
  // diameter.
  double loss(qr_int form, std::vector<double> c, double q, double n, double result = -7.0) {
    const qr_int ncase = 1;
    c.resize(10, 0.0);
    KAV_PLOSS(kModel.data(), &ncase, &form, c.data(), &q, &n, &result, &iuser, &lun, &ierr, 12);
    return result;
  }
};

TEST_F(Correlations, DocumentedNumbersOfEveryForm) {
  struct Case {
    const char* what;
    double got, want;
  };
  // The short value is deliberate in the expected numbers: the fan law must use the same 3.14159,
  // since a fuller pi would miss the tolerance of a few units in the last place. With D = 10 and N
  // = 72, D times N is 720 and the tip speed u equals pi itself.
  const double pi = 3.14159;
  // Worked numbers: the cubic fan law has Q/N = 36/72 = 0.5, so 1 + 2(0.5) + 3(0.25) + 4(0.125) =
  // 3.25, times u squared. The surge polynomial gives 1 + 2(10) + 3(100) = 321. The loss model
  // gives N squared times Q = 9 x 2 = 18, and form 4 takes its constant first and then the model's
  // coefficients, 5 + 18 = 23.
  const std::vector<Case> cases = {
      {"head polynomial: Q to the fourth", head(1, 0, {0, 0, 0, 0, 0, 0, 0, 1}, 2, 5), 16.0},
      {"head polynomial: every term", head(1, 0, {1, 2, 3, 4, 5, 6, 7, 8}, 2, 4),
       1 + 2 * 4 + 3 * 16 + 4 * 2 + 5 * 4 + 6 * 0.5 + 7 * 0.25 + 8 * 16},
      {"head fan law: u = 3.14159", head(2, 10, {1}, 5, 72), pi * pi},
      {"head fan law: cubic in Q/N", head(2, 10, {1, 2, 3, 4}, 36, 72), pi * pi * (1 + 1 + 0.75 + 0.5)},
      {"head constant", head(3, 0, {42}, 1, 1), 42.0},
      {"efficiency fan law without speed term", efficiency(2, 10, {1}, 5, 72), 1.0},
      {"efficiency polynomial", efficiency(1, 0, {80, 0, 0, 0, 0, 0, 0, 1}, 2, 5), 96.0},
      {"efficiency constant", efficiency(3, 0, {77}, 1, 1), 77.0},
      {"surge polynomial", surge(1, 0, {1, 2, 3}, 10), 321.0},
      {"surge fan law", surge(2, 0, {2}, 10), 20.0},
      {"surge constant", surge(3, 0, {9}, 10), 9.0},
      {"loss model", loss(1, {1, 0}, 2, 3), 18.0},
      {"loss constant", loss(2, {4}, 2, 3), 4.0},
      {"loss model plus constant", loss(4, {5, 1, 0}, 2, 3), 23.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.got, c.want) << c.what;
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(messages(), "");
}

TEST_F(Correlations, InvalidFormsCountOneErrorAndKeepTheResult) {
  const std::string opening = "\n     +---------------------- ERROR ---------------------+\n";
  const std::string closing = "\n     +--------------------------------------------------+\n";
  // Common to the three stage correlations; the power loss prints its own list of forms.
  const std::string stage_forms =
      "\n      Valid forms are POLYNOMIAL, FAN LAW, CONSTANT,\n                  and USER.\n";
  struct Case {
    const char* what;
    double got;
    std::string box;
  };
  // The values just outside the valid range of 1 to 4, on either side.
  for (qr_int form : {0, 5}) {
    // Both resets are needed on each pass, or the second form would see 8 errors and the first
    // form's boxes as well.
    ierr = 0;
    clear(kMessageUnit);
    // A braced list evaluates its elements from left to right, so the boxes are printed in the
    // order head, efficiency, surge, and the loop below can join the expected text in that order.
    const std::vector<Case> cases = {
        {"head", head(form, 1, {1}, 1, 1),
         " In \"CC1\" expected head relationship\n      for stage =   2\n      Invalid form of relationship.\n" +
             stage_forms},
        {"efficiency", efficiency(form, 1, {1}, 1, 1),
         " In \"CC1\" expected Polytropic efficiency form\n      for stage =   2\n"
         "      Invalid polytropic efficieny form.\n" +
             stage_forms},
        {"surge", surge(form, 1, {1}, 1),
         " In \"CC1\" surge volume relationship\n      for stage =   2\n      Invalid surge volume form.\n" +
             stage_forms},
    };
    std::string want;
    for (const Case& c : cases) {
      EXPECT_EQ(c.got, -7.0) << c.what;
      want += opening + "     " + c.box + closing;
    }
    // Called after the three stage correlations, so its box comes last in the expected text.
    const double l = loss(form == 5 ? 5 : 0, {1}, 1, 1);
    EXPECT_EQ(l, -7.0);
    want += opening +
            "      In \"CC1\" expected power loss relationship\n      for case  =   1\n"
            "      Invalid form of relationship.\n\n      Valid forms are MODEL, CONSTANT or USER.\n" +
            closing;
    // One error from each of the four calls of this pass.
    EXPECT_EQ(ierr, 4) << "form " << form;
    EXPECT_EQ(messages(), want) << "form " << form;
  }
}

TEST_F(Correlations, UnregisteredUserRoutineAnErrorEveryCallAndOneLookUp) {
  const std::string want =
      "\n     +---------------------- ERROR ---------------------+\n"
      "      In \"CC1\" expected head relationship\n      for stage =   2\n"
      "      Could not find User Subroutine WKA_UHEA.\n\n"
      "     +--------------------------------------------------+\n";
  EXPECT_EQ(head(4, 1, {1}, 1, 1), -7.0);
  // The repeated call must print and count again without searching again: a failed look-up is
  // remembered, but the error is not suppressed.
  EXPECT_EQ(head(4, 1, {1}, 1, 1), -7.0);
  EXPECT_EQ(ierr, 2);
  EXPECT_EQ(messages(), want + want);
  EXPECT_EQ(host::user_routine_lookups(), 1);
  // Starts a new comparison of count and text; the look-up counter is not reset and carries on
  // from 1.
  ierr = 0;
  clear(kMessageUnit);
  surge(4, 1, {1}, 1);
  loss(3, {1}, 1, 1);
  EXPECT_EQ(ierr, 2);
  EXPECT_EQ(messages(),
            "\n     +---------------------- ERROR ---------------------+\n"
            "      In \"CC1\" surge volume relationship\n      for stage =   2\n"
            "      Could not find User Subroutine WKA_USUR.\n\n"
            "     +--------------------------------------------------+\n"
            "\n     +---------------------- ERROR ---------------------+\n"
            "      In \"CC1\" expected power loss relationship\n      for case  =   1\n"
            "      Could not find User Subroutine WKA_UPOW.\n\n"
            "     +--------------------------------------------------+\n");
  // The head's single search plus one each for the surge and loss names, so each routine name is
  // remembered separately.
  EXPECT_EQ(host::user_routine_lookups(), 3);
}

// What the registered routine saw on its last call.
struct Seen {
  std::string name;
  std::vector<void*> args;
  qr_int stage = 0, form = 0, lun = 0;
};
// The registered routine is a plain function pointer with no context argument, so it hands its
// findings to the test through this static. The stored pointers refer to the caller's variables
// and are meaningful only while those live.
Seen& seen() {
  static Seen s;
  return s;
}
void user_head(const int64_t* name_words, void* const* args) {
  // The name arrives as 64-bit integer words; two of them hold the 16 characters copied here.
  seen().name.assign(reinterpret_cast<const char*>(name_words), 16);
  seen().args.assign(args, args + QRORB_USER_ROUTINE_ARGS);
  // Stage, form and unit are copied during the call, so the test compares their values and does
  // not depend on their addresses.
  seen().stage = *static_cast<const qr_int*>(args[0]);
  seen().form = *static_cast<const qr_int*>(args[1]);
  seen().lun = *static_cast<const qr_int*>(args[8]);
  // Q and N are read from their own positions, so an exchange would show: 1000 x 20 / 4 = 5000,
  // but 1000 x 4 / 20 = 200.
  const double q = *static_cast<const double*>(args[4]), n = *static_cast<const double*>(args[5]);
  *static_cast<double*>(args[6]) = 1000.0 * q / n;
}

TEST_F(Correlations, RegisteredUserRoutineGetsTheNameWordsAndItsArguments) {
  ASSERT_TRUE(host::register_user_routine("WKA_UHEA", user_head));
  const std::string long_name = padded("COMPRESSOR12", 16);
  const qr_int stage = 3, form = 4;
  const double d = 1.5, q = 20.0, n = 4.0;
  std::vector<double> c(6, 2.0);
  double result = 0.0;
  KAV_HEAD(long_name.data(), &stage, &form, &d, c.data(), &q, &n, &result, &iuser, &lun, &ierr, 16);
  EXPECT_DOUBLE_EQ(result, 5000.0);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(seen().name, "COMPRESS        ");  // at most 8 characters of the model name
  const auto& a = seen().args;
  // Fatal on mismatch, because the checks below index into the list.
  ASSERT_EQ(a.size(), 79u);
  EXPECT_EQ(seen().stage, stage);
  EXPECT_EQ(seen().form, form);
  EXPECT_EQ(a[2], &d);
  EXPECT_EQ(a[3], c.data());
  EXPECT_EQ(a[6], &result);
  EXPECT_EQ(a[7], &iuser);
  EXPECT_EQ(seen().lun, lun);
  EXPECT_EQ(a[9], &ierr);
  // Positions past the ten real arguments must all hold one and the same pointer.
  for (std::size_t i = 10; i < a.size(); ++i) EXPECT_EQ(a[i], a[10]) << "argument " << i + 1 << " is the filler";
  EXPECT_EQ(host::user_routine_lookups(), 1);
  // A routine that was found is remembered too, so the second call leaves the counter at 1.
  KAV_HEAD(long_name.data(), &stage, &form, &d, c.data(), &q, &n, &result, &iuser, &lun, &ierr, 16);
  EXPECT_EQ(host::user_routine_lookups(), 1);
}

// The efficiency's user form never consults the registry: it ends in KAV_UPOLYEF, which here
// reports an error and leaves the result alone.
TEST_F(Correlations, UserEfficiencyGoesToTheReplaceableRoutine) {
  EXPECT_EQ(efficiency(4, 1, {1}, 1, 1), -7.0);
  EXPECT_EQ(ierr, 1);
  EXPECT_NE(messages().find(" Create KAV_UPOLYEF subroutine with required arguments,"), std::string::npos);
  EXPECT_EQ(host::user_routine_lookups(), 0);
}

// The twin of each form against the base value and a central difference in Q and N.
TEST_F(Correlations, TwinsCarryTheDerivativesOfTheirForms) {
  // Two derivative directions, with ld the matching leading dimension of the gradient arrays.
  // Direction 0 follows Q and direction 1 follows N; the zero gradients of diameter and
  // coefficients hold those constant.
  const qr_int g_p = 2, ld = 2, stage = 1;
  const std::vector<double> coefs = {1.5, 0.2, 0.03, 0.4, 0.05, 6.0, 0.7, 0.008, 0, 0};
  std::vector<double> g_c(coefs.size() * ld, 0.0);
  const double d = 10.0, g_d[2] = {0, 0};
  for (qr_int form : {1, 2, 3}) {
    const double q = 2.0, n = 3.0, g_q[2] = {1, 0}, g_n[2] = {0, 1};
    double r = 0, g_r[2] = {0, 0};
    G_KAV_HEAD(&g_p, kModel.data(), &stage, &form, &d, g_d, &ld, coefs.data(), g_c.data(), &ld, &q, g_q, &ld, &n, g_n,
               &ld, &r, g_r, &ld, &iuser, &lun, &ierr, 12);
    // Exact equality is intended: carrying derivatives must not change the value by even a
    // rounding.
    EXPECT_EQ(r, head(form, d, coefs, q, n));
    // Small enough to keep the central difference's error, of order h squared, negligible, yet
    // large enough for the rounding error divided by h to stay far below the 1e-5 tolerance.
    const double h = 1e-6;
    EXPECT_NEAR(g_r[0], (head(form, d, coefs, q + h, n) - head(form, d, coefs, q - h, n)) / (2 * h), 1e-5);
    EXPECT_NEAR(g_r[1], (head(form, d, coefs, q, n + h) - head(form, d, coefs, q, n - h)) / (2 * h), 1e-5);
    // The swap keeps the loop on built-in forms, so the loss is checked for forms 1, 2 and 4 and
    // no error box is printed.
    const qr_int loss_form = form == 3 ? 4 : form;  // 3 is the power loss's user form
    double l = 0, g_l[2] = {0, 0};
    G_KAV_PLOSS(&g_p, kModel.data(), &stage, &loss_form, coefs.data(), g_c.data(), &ld, &q, g_q, &ld, &n, g_n, &ld,
                &l, g_l, &ld, &iuser, &lun, &ierr, 12);
    EXPECT_EQ(l, loss(loss_form, coefs, q, n));
    EXPECT_NEAR(g_l[1], (loss(loss_form, coefs, q, n + h) - loss(loss_form, coefs, q, n - h)) / (2 * h), 1e-5);
  }
  EXPECT_EQ(ierr, 0);
}

TEST_F(Correlations, TwinsOfUserFormsCallTheDerivativeSideRoutines) {
  // The user form is 4 for the head but 3 for the loss. The one stage variable also serves as the
  // loss's case number, hence "case =   4" in the second box.
  const qr_int g_p = 1, ld = 1, stage = 4, form_head = 4, form_loss = 3;
  const double c[1] = {1}, g_c[1] = {0}, v = 1, g_v[1] = {1};
  double r = -3, g_r[1] = {0};
  G_KAV_HEAD(&g_p, kModel.data(), &stage, &form_head, &v, g_v, &ld, c, g_c, &ld, &v, g_v, &ld, &v, g_v, &ld, &r, g_r,
             &ld, &iuser, &lun, &ierr, 12);
  G_KAV_PLOSS(&g_p, kModel.data(), &stage, &form_loss, c, g_c, &ld, &v, g_v, &ld, &v, g_v, &ld, &r, g_r, &ld, &iuser,
              &lun, &ierr, 12);
  EXPECT_EQ(r, -3);
  EXPECT_EQ(ierr, 2);
  // No registry search takes place, and the boxes name KAV_ routines instead of the WKA_ names
  // that the base routines look up.
  EXPECT_EQ(host::user_routine_lookups(), 0);
  EXPECT_EQ(messages(),
            "\n     +---------------------- ERROR ---------------------+\n"
            "      In \"CC1\" expected head relationship\n      for stage =   4\n\n"
            "      No user supplied relationship has been supplied.\n\n"
            "      Create KAV_UHEAD subroutine with required arguments,\n\n"
            "      compile it, put it in library, and link to it.\n\n"
            "      See the KAV User Manual for details.\n\n"
            "     +--------------------------------------------------+\n"
            "\n     +---------------------- ERROR ---------------------+\n"
            "      In \"CC1\" expected power loss relationship\n      for case =   4\n\n"
            "      No user supplied relationship has been supplied.\n\n"
            "      Create KAV_UPOWER subroutine with required arguments,\n\n"
            "      compile it, put it in library, and link to it.\n\n"
            "      See the KAV User Manual for details.\n\n"
            "     +--------------------------------------------------+\n");
}

TEST_F(Correlations, DerivativeSideSurgeAndEfficiencyBoxes) {
  const qr_int g_p = 1, ld = 1, stage = 3, form = 4;
  const double c[1] = {1}, g_c[1] = {0}, v = 1, g_v[1] = {1};
  double r = -3, g_r[1] = {0};
  G_KAV_SURGE(&g_p, kModel.data(), &stage, &form, &v, g_v, &ld, c, g_c, &ld, &v, g_v, &ld, &r, g_r, &ld, &iuser, &lun,
              &ierr, 12);
  G_KAV_POLYEF(&g_p, kModel.data(), &stage, &form, &v, g_v, &ld, c, g_c, &ld, &v, g_v, &ld, &v, g_v, &ld, &r, g_r,
               &ld, &iuser, &lun, &ierr, 12);
  EXPECT_EQ(r, -3);
  EXPECT_EQ(ierr, 2);
  // Builds the box from the three parts that differ between the routines; the stage number in the
  // text is fixed and must agree with the stage passed above.
  auto no_routine = [](const std::string& what, const std::string& routine, const std::string& manual) {
    return "\n     +---------------------- ERROR ---------------------+\n"
           "      In \"CC1\"" +
           what +
           "\n      for stage =   3\n\n"
           "      No user supplied relationship has been supplied.\n\n"
           "      Create " +
           routine +
           " subroutine with required arguments,\n\n"
           "      compile it, put it in library, and link to it.\n\n"
           "      " +
           manual +
           "\n\n"
           "     +--------------------------------------------------+\n";
  };
  // Surge comes first because it was called first, and the two boxes word their manual line
  // differently.
  EXPECT_EQ(messages(), no_routine(" surge volume relationship", "KAV_USURGE", "See [KAV]TM Manual for details.") +
                            no_routine(" expected Polytropic efficiency relationship.", "KAV_UPOLYEF",
                                       "See the KAV User Manual for details."));
}

}  // namespace
}  // namespace qrorb::test
