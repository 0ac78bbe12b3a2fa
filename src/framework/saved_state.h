// Saved state: what a routine works out on its first call (unit numbers, factors, a message
// unit, a started flag) and keeps for the rest of the run, held in one registry so that
// reset_saved_state() puts every routine back to its first-call form at once (a host that
// starts a new run in the same process; tests that run one after another in one process).
//
//   static saved::Saved<Units> units;                  // registers itself on first use
//   const Units& u = units.get([] { return resolve_units(); });
#pragma once

#include <utility>

namespace qrorb::saved {

// Adds a reset action to the registry (Saved and OnReset do this themselves).
void enrol(void* state, void (*reset)(void*));
void enrol(void (*reset)());

// Enrols a function that puts one piece of saved state back to its first-call form; declare it
// beside the state (a static beside a function's statics, enrolled on the function's first call):
//   static bool done = false;
//   static const saved::OnReset undo([] { done = false; });
struct OnReset {
  explicit OnReset(void (*reset)()) { enrol(reset); }
};

template <class T>
class Saved {
 public:
  Saved() {
    enrol(this, [](void* self) { static_cast<Saved*>(self)->reset(); });
  }
  Saved(const Saved&) = delete;
  Saved& operator=(const Saved&) = delete;

  // The value, made by make() on the first call after the start or a reset.
  template <class Make>
  T& get(Make&& make) {
    if (!ready_) {
      value_ = std::forward<Make>(make)();
      ready_ = true;
    }
    return value_;
  }
  bool ready() const { return ready_; }
  // The value as it stands, and marking it made (for a first call that fills it in steps).
  T& value() { return value_; }
  void set_ready() { ready_ = true; }
  void reset() {
    value_ = T{};
    ready_ = false;
  }

 private:
  T value_{};
  bool ready_ = false;
};

}  // namespace qrorb::saved

namespace qrorb {
// Every saved state back to its first-call form.
void reset_saved_state();
}  // namespace qrorb
