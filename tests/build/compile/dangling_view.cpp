// clang only
// expect: object backing the pointer will be destroyed at the end of the full-expression
// \[-Werror,-Wdangling-gsl\]
//
// A view of a string destroyed at the end of its statement: clang's
// lifetime analysis sees it, as it sees a `std::string_view` of a temporary
// `std::string`, because `StringView` is marked a pointer and `String` an
// owner of characters.
#include "adt/string.hpp"
#include "adt/string_view.hpp"

kairon_macros::String make();
void use(kairon_macros::StringView view);

void dangle() {
#ifdef KAIRON_CHECK
  const kairon_macros::StringView view = make();
#else
  const kairon_macros::String text = make();
  const kairon_macros::StringView view = text;
#endif
  use(view);
}
