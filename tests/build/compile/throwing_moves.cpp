// expect: moves without throwing
// variants: -DKAIRON_HOLDER=0 | -DKAIRON_HOLDER=1 | -DKAIRON_HOLDER=2
//
// A result, an optional or an array holds only what moves without throwing,
// so that no assignment or growth can leave a value destroyed twice or
// lost: one whose move may throw does not compile.
#include "adt/expected.hpp"
#include "adt/optional.hpp"
#include "adt/vec.hpp"
#include "error.hpp"

struct Moves {
#ifdef KAIRON_CHECK
  Moves(Moves&&) noexcept(false) {}
#else
  Moves(Moves&&) noexcept {}
#endif
  Moves() = default;
};

#ifndef KAIRON_HOLDER
#define KAIRON_HOLDER 0
#endif

void hold() {
#if KAIRON_HOLDER == 0
  const kairon_macros::Expected<Moves> result = Moves();
  static_cast<void>(result);
#elif KAIRON_HOLDER == 1
  const kairon_macros::Optional<Moves> optional = Moves();
  static_cast<void>(optional);
#else
  kairon_macros::Vec<Moves> array;
  array.emplace_back();
#endif
}
