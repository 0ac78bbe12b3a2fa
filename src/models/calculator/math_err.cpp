// The interpreter's error box, written by the host after a call that returned a code.
#include <string>

#include "framework/box.h"
#include "models/calculator/calculator.h"
#include "qrorb/calculator.h"

namespace qrorb::calculator {
namespace {

// A code without a case of its own still gets a text, so the box can be written for whatever value
// the host passes. The views point at string literals and stay valid after the return.
std::string_view code_text(Int code) {
  switch (code) {
    case kNotEmpty: return "Stack Not empty";
    case kOverflow: return "Stack Overflow";
    case kEmptyPop: return "Pop Requested Stack Empty";
    case kDivideByZero: return "Arithmetic Divide by Zero";
    default: return "Unknown Error Code";
  }
}

}  // namespace
}  // namespace qrorb::calculator

extern "C" QRORB_API void KAV_MATHERR(const char* name, const void*, const qr_int* unit, const qr_int* code,
                                      qr_len name_len) {
  using namespace qrorb;
  // The name comes with its length and need not end in a null character; a negative length counts
  // as an empty name.
  const std::string_view model(name, static_cast<std::size_t>(name_len > 0 ? name_len : 0));
  box::framed(*unit, box::kError,
              {" A fatal error has occurred in the RPN interpreter ",
               " while executing model " + box::quoted(model) + ".",
               " Error was : " + box::quoted(calculator::code_text(*code)) + "."});
}
