// expect: Optional<int>
//
// An empty class that is not the standard's `std::nullopt_t` does not
// convert to an empty optional: only the types an adapter names do.
#include <optional>

#include "adt/optional.hpp"
#include "core_extra/adt/standard_types.hpp"

struct Tag {
  explicit constexpr Tag(int) {}
};

void convert() {
#ifdef KAIRON_CHECK
  const kairon_macros::Optional<int> empty = Tag{1};
#else
  const kairon_macros::Optional<int> empty = std::nullopt;
#endif
  static_cast<void>(empty);
}
