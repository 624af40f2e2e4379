//===- expand_bench.cpp - How long one macro call takes in the core -------===//
//
// Each benchmark expands one invocation the way the Rust bridge does:
// through the C ABI, from the input's bytes to the output's bytes. The
// inputs are lexed once, outside the timed loop. The large descriptions
// report bytes per second: the time per byte stays flat from 1 KiB to
// 16 MiB.
//
//===----------------------------------------------------------------------===//
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "abi.h"
#include "core_extra/host/token_trees.hpp"
#include "host/wire.hpp"
#include "large_description.hpp"
#include "lib.hpp"
#include "text_host.hpp"

namespace {

using kairon_macros::Macro;

// One call through the C ABI, its output freed.
void call(Macro which, const std::string& bytes) {
  // Value-initialised, so the pointer and length start at zero before the call fills them in.
  KaironMacrosBuffer out{};
  const std::uint32_t status =
      kairon_macros_expand(static_cast<std::uint32_t>(which),
                           reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &out);
  // The status is kept alive but not checked, so an input the macro rejects is timed by the same
  // path as one it accepts.
  benchmark::DoNotOptimize(status);
  benchmark::DoNotOptimize(out.data);
  // Freed on every pass, whatever the status: the release is part of the measured time, and
  // outputs don't pile up over the iterations.
  kairon_macros_free(out);
}

// The encoded token stream of `source`; an empty string means that it did not lex, which
// `expand_bytes` tests for.
std::string input_bytes(std::string_view source) {
  auto lexed = kairon_text_host::lex(source);
  if (!lexed) return {};
  return kairon_macros::wire::encode(lexed->stream);
}

// Lexes and encodes before the loop starts, so only `call` is timed.
void expand_bytes(benchmark::State& state, Macro which, std::string_view source) {
  const std::string bytes = input_bytes(source);
  if (bytes.empty()) {
    state.SkipWithError("input does not lex");
    return;
  }
  for (auto _ : state) call(which, bytes);
}

void BM_date(benchmark::State& s) { expand_bytes(s, Macro::Date, "2024-03-15"); }
// ISO week 53 of 2020, day 5, is Friday 2021-01-01, so the calendar year differs from the week
// year. The space keeps `W` and `53` apart; `W53` would be one Rust identifier.
void BM_date_week(benchmark::State& s) { expand_bytes(s, Macro::Date, "2020-W 53-5"); }
// 2023 is not a leap year, so February ends on the 28th and this times a rejected date.
void BM_date_error(benchmark::State& s) { expand_bytes(s, Macro::Date, "2023-02-29"); }
void BM_time(benchmark::State& s) { expand_bytes(s, Macro::Time, "23:59:59.999_999_999"); }
void BM_offset(benchmark::State& s) { expand_bytes(s, Macro::Offset, "-5:30"); }
void BM_datetime(benchmark::State& s) {
  expand_bytes(s, Macro::Datetime, "2024-03-15 14:30:05.25 -5:30");
}
void BM_format_description_short(benchmark::State& s) {
  // The raw string includes the inner quotes, so the lexer meets a string literal and not bare
  // brackets.
  expand_bytes(s, Macro::FormatDescription, R"("[year]-[month]-[day]")");
}
void BM_format_description_iso8601(benchmark::State& s) {
  expand_bytes(s, Macro::FormatDescription,
               R"("[year]-[month]-[day]T[hour]:[minute]:[second].[subsecond][offset_hour )"
               R"(sign:mandatory]:[offset_minute]")");
}
void BM_format_description_rfc2822(benchmark::State& s) {
  expand_bytes(s, Macro::FormatDescription,
               R"("[weekday repr:short], [day] [month repr:short] [year] [hour]:[minute]:)"
               R"([second] [offset_hour sign:mandatory][offset_minute]")");
}
void BM_format_description_nested_optional(benchmark::State& s) {
  expand_bytes(s, Macro::FormatDescription,
               R"("[hour]:[minute][optional [:[second][optional [.[subsecond]]]]]")");
}
void BM_format_description_v2_first(benchmark::State& s) {
  expand_bytes(s, Macro::FormatDescription,
               R"(version = 2, "[first [[year]-[month]-[day]] [[year]-[ordinal]]]")");
}
void BM_format_description_large(benchmark::State& s) {
  // Whole 110-byte units are added until the size is reached: 1024 asked for gives ten units and
  // two quotes, 1102 bytes of literal.
  const std::string bytes =
      kairon_bench::large_description_input(static_cast<std::size_t>(s.range(0)));
  for (auto _ : s) call(Macro::FormatDescription, bytes);
  // The rate counts the size asked for, not the encoded input's length.
  s.SetBytesProcessed(static_cast<std::int64_t>(s.iterations()) * s.range(0));
}
void BM_format_description_long(benchmark::State& s) {
  expand_bytes(
      s, Macro::FormatDescription,
      R"(version = 2, "[weekday repr:short], [day padding:none] [month repr:long] )"
      R"([year] [hour repr:12]:[minute]:[second].[subsecond digits:3] [period case:lower] )"
      R"([optional [[offset_hour sign:mandatory]:[offset_minute]]] [first [a][b][c]] \\[x\\]")");
}

}  // namespace

BENCHMARK(BM_date);
BENCHMARK(BM_date_week);
BENCHMARK(BM_date_error);
BENCHMARK(BM_time);
// In the raw string `\\[` keeps both backslashes; the literal it spells decodes them to one.
BENCHMARK(BM_offset);
BENCHMARK(BM_datetime);
BENCHMARK(BM_format_description_short);
BENCHMARK(BM_format_description_long);
BENCHMARK(BM_format_description_iso8601);
BENCHMARK(BM_format_description_rfc2822);
BENCHMARK(BM_format_description_nested_optional);
BENCHMARK(BM_format_description_v2_first);
// Sizes are 1 KiB, 64 KiB, 1 MiB and 16 MiB; the two-second minimum gives the slow large sizes
// more iterations to average.
BENCHMARK(BM_format_description_large)
    ->Arg(1 << 10)
    ->Arg(64 << 10)
    ->Arg(1 << 20)
    ->Arg(16 << 20)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
