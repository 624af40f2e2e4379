#!/usr/bin/env run-cargo-script --flag "quoted
// A shebang line is skipped, as rustc skips it, whatever it holds.
const A: kairon::Date = kairon_macros::date!(2023-02-30);
