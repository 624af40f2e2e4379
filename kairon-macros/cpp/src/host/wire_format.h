/*===- host/wire_format.h - Token streams as bytes: the numbers --*- C -*-===*\
|*                                                                          *|
|* The byte form in which token streams cross the C ABI, in both            *|
|* directions, and every number of it. The Rust bridge checks its copies    *|
|* of these numbers against this file in a unit test, and both sides check  *|
|* their byte form against tests/wire/{input,output}.bin.                   *|
|*                                                                          *|
|* Byte form of a token stream: a sequence of records, each a tag byte      *|
|* and its fields; integers are little-endian. A group is its OPEN record,  *|
|* the records of its trees, and a CLOSE record.                            *|
|*                                                                          *|
|*   CLOSE          (no fields)                                             *|
|*   OPEN           u8 delimiter                       (default span)       *|
|*   OPEN_SPANNED   u8 delimiter, u32 span, text host  (host: the host's    *|
|*                  text of an input group, empty in output)                *|
|*   IDENT_MIXED    u8 length, name                    (mixed-site span)    *|
|*   IDENT_SPANNED  u32 span, text name                                     *|
|*   PUNCT_ALONE    u8 char                            (default span)       *|
|*   PUNCT_JOINT    u8 char                            (default span)       *|
|*   PUNCT_SPANNED  u32 span, u8 char, u8 spacing                           *|
|*   LITERAL        u8 kind, payload                   (default span)       *|
|*   LITERAL_SPANNED u32 span, u8 kind, payload                             *|
|*   SUBSPAN        u32 span, u32 begin, u32 end       (output only)        *|
|*   DIAGNOSTIC     u8 error, u32 start, u32 end, text message,             *|
|*                  u32 literal, u32 begin, u32 end, u32 source_begin,      *|
|*                  u32 source_end, text bytes, text component,             *|
|*                  u32 component_begin, u32 component_end, text key        *|
|*                                                     (output only)        *|
|*                                                                          *|
|*   text    := u32 length, bytes                                           *|
|*   payload := text (SOURCE, STRING, BYTE_STRING) | the integer in the     *|
|*              width of its kind (1, 1, 2, 4, 4, 8 bytes)                  *|
|*                                                                          *|
|* Names are written as in source (a raw identifier with its `r#`).         *|
|* The host sends only top-level trees; an input group comes with its host  *|
|* text and no trees, since the macros never open a group.                  *|
|*                                                                          *|
|* SUBSPAN is no tree: it places the trees after it that carry `span` (an   *|
|* input literal's handle, alone or resolved at the mixed site) on bytes    *|
|* begin to one past end of that literal's source text, counted from its    *|
|* first character. A host that cannot point inside a literal reads the     *|
|* record and keeps the literal's own span; readers of trees skip it.       *|
|*                                                                          *|
|* DIAGNOSTIC is no tree either: it leads the output of a macro that        *|
|* failed, and says as data what the `compile_error!` after it says as      *|
|* text, for a host that reports errors itself. `error` is what failed (an  *|
|* ERROR_* code below), `message` the text the invocation shows, on spans   *|
|* `start` to `end`. For a failure inside a format description, `literal`   *|
|* is the handle of the input literal holding it (else 0), `begin` to one   *|
|* past `end` the bytes of its decoded string concerned, `bytes` those      *|
|* bytes, and `source_begin` to one past `source_end` where they are        *|
|* written in the literal's source text (both 0 when they cannot be told    *|
|* apart there); `component` and `key` are the names, as written, of the    *|
|* component and the modifier key the failure lies in (for                  *|
|* ERROR_KEYWORD_CASE, the name written for the keyword), empty where none  *|
|* applies, and `component_begin` to one past `component_end` where the     *|
|* literal's text writes that component name (both 0 for none). Readers of  *|
|* trees skip it.                                                           *|
|*                                                                          *|
|* Versions: 1, the records up to LITERAL_SPANNED; 2, SUBSPAN added;        *|
|* 3, DIAGNOSTIC added.                                                     *|
|*                                                                          *|
\*===----------------------------------------------------------------------===*/
#ifndef KAIRON_MACROS_WIRE_FORMAT_H
#define KAIRON_MACROS_WIRE_FORMAT_H

/* Record tags of the byte form. */
enum {
  KAIRON_MACROS_WIRE_CLOSE = 0,
  KAIRON_MACROS_WIRE_OPEN = 1,
  KAIRON_MACROS_WIRE_OPEN_SPANNED = 2,
  KAIRON_MACROS_WIRE_IDENT_MIXED = 3,
  KAIRON_MACROS_WIRE_IDENT_SPANNED = 4,
  KAIRON_MACROS_WIRE_PUNCT_ALONE = 5,
  KAIRON_MACROS_WIRE_PUNCT_JOINT = 6,
  KAIRON_MACROS_WIRE_PUNCT_SPANNED = 7,
  KAIRON_MACROS_WIRE_LITERAL = 8,
  KAIRON_MACROS_WIRE_LITERAL_SPANNED = 9,
  KAIRON_MACROS_WIRE_SUBSPAN = 10,
  KAIRON_MACROS_WIRE_DIAGNOSTIC = 11,
  KAIRON_MACROS_WIRE_TAG_COUNT = 12
};

/* The version of the byte form described above. */
#define KAIRON_MACROS_WIRE_VERSION 3u

/* What failed, in a DIAGNOSTIC record: the macros' own errors, then the
   problems of a format description that a host can help with, then any
   other problem of a description. */
enum {
  KAIRON_MACROS_ERROR_COMPONENT_MISSING = 0,
  KAIRON_MACROS_ERROR_COMPONENT_INVALID = 1,
  KAIRON_MACROS_ERROR_STRING_EXPECTED = 2,
  KAIRON_MACROS_ERROR_TOKEN_UNEXPECTED = 3,
  KAIRON_MACROS_ERROR_INPUT_ENDED = 4,
  KAIRON_MACROS_ERROR_MESSAGE = 5,
  /* A component name that is none of the vocabulary's. */
  KAIRON_MACROS_ERROR_UNKNOWN_COMPONENT = 6,
  /* A modifier key that the component does not take. */
  KAIRON_MACROS_ERROR_UNKNOWN_MODIFIER_KEY = 7,
  /* A modifier value that the key does not accept. */
  KAIRON_MACROS_ERROR_UNKNOWN_MODIFIER_VALUE = 8,
  /* A keyword written in another case (`Optional`), read as a component. */
  KAIRON_MACROS_ERROR_KEYWORD_CASE = 9,
  /* Any other problem of a description. */
  KAIRON_MACROS_ERROR_DESCRIPTION = 10,
  KAIRON_MACROS_ERROR_KIND_COUNT = 11
};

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

/* Literal kinds: as written in the input (SOURCE), or the host constructor
   that writes it. */
enum {
  KAIRON_MACROS_LITERAL_SOURCE = 0,
  KAIRON_MACROS_LITERAL_I8 = 1,
  KAIRON_MACROS_LITERAL_U8 = 2,
  KAIRON_MACROS_LITERAL_U16 = 3,
  KAIRON_MACROS_LITERAL_I32 = 4,
  KAIRON_MACROS_LITERAL_U32 = 5,
  KAIRON_MACROS_LITERAL_USIZE = 6,
  KAIRON_MACROS_LITERAL_STRING = 7,
  KAIRON_MACROS_LITERAL_BYTE_STRING = 8,
  KAIRON_MACROS_LITERAL_KIND_COUNT = 9
};

/* Span handles: the host's default span for new tokens, the mixed-site
   span, and from FIRST_INPUT on the span of input token (handle -
   FIRST_INPUT). An input handle with the RESOLVED_AT_MIXED_SITE bit set
   stands for that token's location with the mixed-site span's hygiene. */
#define KAIRON_MACROS_SPAN_DEFAULT 0u
#define KAIRON_MACROS_SPAN_MIXED_SITE 1u
#define KAIRON_MACROS_SPAN_FIRST_INPUT 2u
#define KAIRON_MACROS_SPAN_RESOLVED_AT_MIXED_SITE 0x80000000u

#endif /* KAIRON_MACROS_WIRE_FORMAT_H */
