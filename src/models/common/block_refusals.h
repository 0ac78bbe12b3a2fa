// The configuration errors of an instance whose model embeds the flash-with-entrainment block or
// its inlet-mixing front end: each request the block refused with a box while the model was read
// and sized (an entrainment mode it has no case for, a chemistry record it cannot take) is one
// error. The block's sizes routines box what they refuse but take no error counter, so the count
// is the growth of the block's tally of boxed refusals across the configuration. The residual
// calls count the same refusals again, each call its own.
#pragma once

#include <memory>
#include <utility>

#include "flashent/refusal_tally.h"

namespace qrorb::models {

// The instance Model made from args, its block's boxed refusals added to errors.
template <class Model, class... Args>
std::unique_ptr<Model> make_counting_block_refusals(qr_int& errors, Args&&... args) {
  const qr_int before = flashent::boxed_refusals();
  auto made = std::make_unique<Model>(std::forward<Args>(args)...);
  errors += flashent::boxed_refusals() - before;
  return made;
}

}  // namespace qrorb::models
