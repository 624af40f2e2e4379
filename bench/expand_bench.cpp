//===- expand_bench.cpp - How long one macro call takes in the core -------===//
//
// Each benchmark expands one invocation the way the Rust bridge does: the
// input arrives as bytes, is decoded, expanded, and the output encoded. The
// inputs are lexed once, outside the timed loop.
//
//===----------------------------------------------------------------------===//
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "host/wire.hpp"
#include "lib.hpp"
#include "text_host.hpp"

namespace {

using kairon_macros::Macro;

std::string input_bytes(std::string_view source) {
  auto lexed = kairon_text_host::lex(source);
  if (!lexed) return {};
  return kairon_macros::wire::encode(lexed->stream);
}

void expand_bytes(benchmark::State& state, Macro which, std::string_view source) {
  const std::string bytes = input_bytes(source);
  if (bytes.empty()) {
    state.SkipWithError("input does not lex");
    return;
  }
  for (auto _ : state) {
    std::string output = kairon_macros::wire::encode(
        kairon_macros::expand(which, kairon_macros::wire::decode(bytes)));
    benchmark::DoNotOptimize(output);
  }
}

void BM_date(benchmark::State& s) { expand_bytes(s, Macro::Date, "2024-03-15"); }
void BM_date_week(benchmark::State& s) { expand_bytes(s, Macro::Date, "2020-W 53-5"); }
void BM_date_error(benchmark::State& s) { expand_bytes(s, Macro::Date, "2023-02-29"); }
void BM_time(benchmark::State& s) { expand_bytes(s, Macro::Time, "23:59:59.999_999_999"); }
void BM_offset(benchmark::State& s) { expand_bytes(s, Macro::Offset, "-5:30"); }
void BM_datetime(benchmark::State& s) {
  expand_bytes(s, Macro::Datetime, "2024-03-15 14:30:05.25 -5:30");
}
void BM_format_description_short(benchmark::State& s) {
  expand_bytes(s, Macro::FormatDescription, R"("[year]-[month]-[day]")");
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
BENCHMARK(BM_offset);
BENCHMARK(BM_datetime);
BENCHMARK(BM_format_description_short);
BENCHMARK(BM_format_description_long);
