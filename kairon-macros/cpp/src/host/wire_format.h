/*===- host/wire_format.h - Token streams as bytes: the schema ---*- C -*-===*\
|*                                                                          *|
|* The byte form in which token streams cross the C ABI, in both            *|
|* directions: every record, its tag and its fields, their order and        *|
|* widths, the kinds of failure and every other number of it, each listed   *|
|* once here. The C enumerators below are made from the lists; the C++      *|
|* writer, reader and checker (host/wire_schema.hpp) are made from the same *|
|* lists, and the Rust bridge checks its copies against this file in a     *|
|* unit test. Both sides check their byte form against the golden files of *|
|* tests/wire/.                                                             *|
|*                                                                          *|
|* Byte form of a token stream: a sequence of records, each a tag byte      *|
|* and then its fields in the order listed; integers are little-endian. A   *|
|* group is its OPEN record, the records of its trees, and a CLOSE record.  *|
|*                                                                          *|
|* Names are written as in source (a raw identifier with its `r#`).         *|
|* The host sends only top-level trees; an input group comes with its host  *|
|* text and no trees, since the macros never open a group.                  *|
|*                                                                          *|
\*===----------------------------------------------------------------------===*/
#ifndef KAIRON_MACROS_WIRE_FORMAT_H
#define KAIRON_MACROS_WIRE_FORMAT_H

/* The types of a record's fields: X(NAME, number, width), the width in
   bytes, 0 for a field whose length is written in it:
     TEXT     u32 length, then that many bytes;
     NAME     u8 length, then that many bytes;
     LITERAL  u8 literal kind, then its payload: TEXT for a kind of width 0
              (KAIRON_MACROS_EACH_LITERAL_KIND), else the integer in the
              kind's width;
     FAILURE, DESCRIPTION_PLACE  the fields of the list of that name, in
              its order.
   DELIMITER, SPACING, ERROR and a literal's kind are below their counts. */
#define KAIRON_MACROS_WIRE_EACH_FIELD_TYPE(X) \
  X(CHAR, 0, 1)                               \
  X(DELIMITER, 1, 1)                          \
  X(SPACING, 2, 1)                            \
  X(ERROR, 3, 1)                              \
  X(U32, 4, 4)                                \
  X(SPAN, 5, 4)                               \
  X(TEXT, 6, 0)                               \
  X(NAME, 7, 0)                               \
  X(LITERAL, 8, 0)                            \
  X(FAILURE, 9, 0)                            \
  X(DESCRIPTION_PLACE, 10, 0)

/* The records: X(NAME, CppName, tag, since, ROLE), in the order of their
   tags. `since` is the version of the byte form that added the record;
   ROLE is TREE for the records of tokens and NOTE for the others, which
   readers of trees step over. Each record's fields are
   KAIRON_MACROS_WIRE_FIELDS_<NAME>, F(TYPE, name) in their order.

   OPEN and the marks are on the host's default span, IDENT_MIXED on the
   mixed-site span; LITERAL is on the default span. `host_text` is the
   host's text of an input group, empty in output.

   SUBSPAN (output only) places the trees after it that carry `span` (an
   input literal's handle, alone or resolved at the mixed site) on bytes
   `begin` to one past `end` of that literal's source text, counted from
   its first character. A host that cannot point inside a literal reads
   the record and keeps the literal's own span.

   DIAGNOSTIC (output only) leads the output of a macro that failed, and
   says as data what the `compile_error!` after it says as text, for a host
   that reports errors itself: the FAILURE, then where in a format
   description it lies (DESCRIPTION_PLACE). */
#define KAIRON_MACROS_WIRE_EACH_RECORD(X)        \
  X(CLOSE, Close, 0, 1, TREE)                    \
  X(OPEN, Open, 1, 1, TREE)                      \
  X(OPEN_SPANNED, OpenSpanned, 2, 1, TREE)       \
  X(IDENT_MIXED, IdentMixed, 3, 1, TREE)         \
  X(IDENT_SPANNED, IdentSpanned, 4, 1, TREE)     \
  X(PUNCT_ALONE, PunctAlone, 5, 1, TREE)         \
  X(PUNCT_JOINT, PunctJoint, 6, 1, TREE)         \
  X(PUNCT_SPANNED, PunctSpanned, 7, 1, TREE)     \
  X(LITERAL, Literal, 8, 1, TREE)                \
  X(LITERAL_SPANNED, LiteralSpanned, 9, 1, TREE) \
  X(SUBSPAN, Subspan, 10, 2, NOTE)               \
  X(DIAGNOSTIC, Diagnostic, 11, 3, NOTE)

#define KAIRON_MACROS_WIRE_FIELDS_CLOSE(F)
#define KAIRON_MACROS_WIRE_FIELDS_OPEN(F) F(DELIMITER, delimiter)
#define KAIRON_MACROS_WIRE_FIELDS_OPEN_SPANNED(F) \
  F(DELIMITER, delimiter) F(SPAN, span) F(TEXT, host_text)
#define KAIRON_MACROS_WIRE_FIELDS_IDENT_MIXED(F) F(NAME, name)
#define KAIRON_MACROS_WIRE_FIELDS_IDENT_SPANNED(F) F(SPAN, span) F(TEXT, name)
#define KAIRON_MACROS_WIRE_FIELDS_PUNCT_ALONE(F) F(CHAR, ch)
#define KAIRON_MACROS_WIRE_FIELDS_PUNCT_JOINT(F) F(CHAR, ch)
#define KAIRON_MACROS_WIRE_FIELDS_PUNCT_SPANNED(F) F(SPAN, span) F(CHAR, ch) F(SPACING, spacing)
#define KAIRON_MACROS_WIRE_FIELDS_LITERAL(F) F(LITERAL, literal)
#define KAIRON_MACROS_WIRE_FIELDS_LITERAL_SPANNED(F) F(SPAN, span) F(LITERAL, literal)
#define KAIRON_MACROS_WIRE_FIELDS_SUBSPAN(F) F(SPAN, span) F(U32, begin) F(U32, end)
#define KAIRON_MACROS_WIRE_FIELDS_DIAGNOSTIC(F) F(FAILURE, failure) F(DESCRIPTION_PLACE, place)

/* What failed (an ERROR code), the text the invocation shows, on spans
   `start` to `end`. */
#define KAIRON_MACROS_WIRE_FIELDS_FAILURE(F) \
  F(ERROR, error) F(SPAN, start) F(SPAN, end) F(TEXT, message)

/* For a failure inside a format description: `literal` is the handle of
   the input literal holding it (else 0), `begin` to one past `end` the
   bytes of its decoded string concerned, `bytes` those bytes, and
   `source_begin` to one past `source_end` where they are written in the
   literal's source text (both 0 when they cannot be told apart there);
   `component` and `key` are the names, as written, of the component and
   the modifier key the failure lies in (for ERROR_KEYWORD_CASE, the name
   written for the keyword), empty where none applies, and
   `component_source_begin` to one past `component_source_end` where the
   literal's text writes that component name (both 0 for none). */
/* clang-format off */
#define KAIRON_MACROS_WIRE_FIELDS_DESCRIPTION_PLACE(F) \
  F(SPAN, literal)                                    \
  F(U32, begin)                                       \
  F(U32, end)                                         \
  F(U32, source_begin)                                \
  F(U32, source_end)                                  \
  F(TEXT, bytes)                                      \
  F(TEXT, component)                                  \
  F(U32, component_source_begin)                      \
  F(U32, component_source_end)                        \
  F(TEXT, key)
/* clang-format on */

/* The version of the byte form: the newest record's `since`. */
#define KAIRON_MACROS_WIRE_VERSION 3u

/* What failed, in a DIAGNOSTIC record: X(NAME, CppName, number, ORIGIN).
   The macros' own errors (ORIGIN MACRO), then the problems of a format
   description (ORIGIN DESCRIPTION): those a host can help with, then any
   other problem of a description. */
#define KAIRON_MACROS_EACH_ERROR(X)                               \
  X(COMPONENT_MISSING, ComponentMissing, 0, MACRO)                \
  X(COMPONENT_INVALID, ComponentInvalid, 1, MACRO)                \
  X(STRING_EXPECTED, StringExpected, 2, MACRO)                    \
  X(TOKEN_UNEXPECTED, TokenUnexpected, 3, MACRO)                  \
  X(INPUT_ENDED, InputEnded, 4, MACRO)                            \
  X(MESSAGE, Message, 5, MACRO)                                   \
  /* A component name that is none of the vocabulary's. */        \
  X(UNKNOWN_COMPONENT, UnknownComponent, 6, DESCRIPTION)          \
  /* A modifier key that the component does not take. */          \
  X(UNKNOWN_MODIFIER_KEY, UnknownModifierKey, 7, DESCRIPTION)     \
  /* A modifier value that the key does not accept. */            \
  X(UNKNOWN_MODIFIER_VALUE, UnknownModifierValue, 8, DESCRIPTION) \
  /* A keyword written in another case (`Optional`), read as a    \
     component. */                                                \
  X(KEYWORD_CASE, KeywordCase, 9, DESCRIPTION)                    \
  /* Any other problem of a description. */                       \
  X(DESCRIPTION, Description, 10, DESCRIPTION)

/* Literal kinds: as written in the input (SOURCE), or the host constructor
   that writes it. X(NAME, number, width): the width of an integer's value,
   0 for the kinds that carry text. */
#define KAIRON_MACROS_EACH_LITERAL_KIND(X) \
  X(SOURCE, 0, 0)                          \
  X(I8, 1, 1)                              \
  X(U8, 2, 1)                              \
  X(U16, 3, 2)                             \
  X(I32, 4, 4)                             \
  X(U32, 5, 4)                             \
  X(USIZE, 6, 8)                           \
  X(STRING, 7, 0)                          \
  X(BYTE_STRING, 8, 0)

#define KAIRON_MACROS_FIELD_TYPE_ENUMERATOR(name, number, width) \
  KAIRON_MACROS_WIRE_FIELD_##name = number,
#define KAIRON_MACROS_RECORD_ENUMERATOR(name, cpp_name, tag, since, role) \
  KAIRON_MACROS_WIRE_##name = tag,
#define KAIRON_MACROS_ERROR_ENUMERATOR(name, cpp_name, number, origin) \
  KAIRON_MACROS_ERROR_##name = number,
#define KAIRON_MACROS_LITERAL_KIND_ENUMERATOR(name, number, width) \
  KAIRON_MACROS_LITERAL_##name = number,
#define KAIRON_MACROS_ONE_OF_FOUR(a, b, c, d) +1
#define KAIRON_MACROS_ONE_OF_THREE(a, b, c) +1
#define KAIRON_MACROS_ONE_OF_FIVE(a, b, c, d, e) +1

/* clang-format off */
/* Field types of the byte form. */
enum {
  KAIRON_MACROS_WIRE_EACH_FIELD_TYPE(KAIRON_MACROS_FIELD_TYPE_ENUMERATOR)
  KAIRON_MACROS_WIRE_FIELD_TYPE_COUNT = 0 KAIRON_MACROS_WIRE_EACH_FIELD_TYPE(KAIRON_MACROS_ONE_OF_THREE)
};

/* Record tags of the byte form. */
enum {
  KAIRON_MACROS_WIRE_EACH_RECORD(KAIRON_MACROS_RECORD_ENUMERATOR)
  KAIRON_MACROS_WIRE_TAG_COUNT = 0 KAIRON_MACROS_WIRE_EACH_RECORD(KAIRON_MACROS_ONE_OF_FIVE)
};

/* Kinds of failure. */
enum {
  KAIRON_MACROS_EACH_ERROR(KAIRON_MACROS_ERROR_ENUMERATOR)
  KAIRON_MACROS_ERROR_KIND_COUNT = 0 KAIRON_MACROS_EACH_ERROR(KAIRON_MACROS_ONE_OF_FOUR)
};

/* Literal kinds. */
enum {
  KAIRON_MACROS_EACH_LITERAL_KIND(KAIRON_MACROS_LITERAL_KIND_ENUMERATOR)
  KAIRON_MACROS_LITERAL_KIND_COUNT = 0 KAIRON_MACROS_EACH_LITERAL_KIND(KAIRON_MACROS_ONE_OF_THREE)
};
/* clang-format on */

#undef KAIRON_MACROS_FIELD_TYPE_ENUMERATOR
#undef KAIRON_MACROS_RECORD_ENUMERATOR
#undef KAIRON_MACROS_ERROR_ENUMERATOR
#undef KAIRON_MACROS_LITERAL_KIND_ENUMERATOR
#undef KAIRON_MACROS_ONE_OF_THREE
#undef KAIRON_MACROS_ONE_OF_FOUR
#undef KAIRON_MACROS_ONE_OF_FIVE

/* Delimiters of a group. */
enum {
  KAIRON_MACROS_PARENTHESIS = 0,
  KAIRON_MACROS_BRACE = 1,
  KAIRON_MACROS_BRACKET = 2,
  KAIRON_MACROS_NONE = 3,
  KAIRON_MACROS_DELIMITER_COUNT = 4
};

/* Spacing of a punctuation mark. */
enum { KAIRON_MACROS_ALONE = 0, KAIRON_MACROS_JOINT = 1, KAIRON_MACROS_SPACING_COUNT = 2 };

/* Span handles: the host's default span for new tokens, the mixed-site
   span, and from FIRST_INPUT on the span of input token (handle -
   FIRST_INPUT). An input handle with the RESOLVED_AT_MIXED_SITE bit set
   stands for that token's location with the mixed-site span's hygiene. */
#define KAIRON_MACROS_SPAN_DEFAULT 0u
#define KAIRON_MACROS_SPAN_MIXED_SITE 1u
#define KAIRON_MACROS_SPAN_FIRST_INPUT 2u
#define KAIRON_MACROS_SPAN_RESOLVED_AT_MIXED_SITE 0x80000000u

#endif /* KAIRON_MACROS_WIRE_FORMAT_H */
