//! The table of doubles and their `{}` texts that the C++ unit tests compare
//! the core's number writer with (`tests/cpp/f64_display/table.inc`) is what
//! the Rust running this test writes: its generator runs here and its output
//! is compared with the committed file, line by line.

#[allow(dead_code)]
#[path = "../../cpp/f64_display/generate.rs"]
mod generate;

#[test]
fn the_committed_table_is_what_rust_writes() {
    let committed = include_str!("../../cpp/f64_display/table.inc");
    let written = generate::table();
    for (line, (committed, written)) in committed.lines().zip(written.lines()).enumerate() {
        assert_eq!(
            committed,
            written,
            "table.inc line {} differs from what Rust writes; write it again as generate.rs says",
            line + 1
        );
    }
    assert_eq!(
        committed.lines().count(),
        written.lines().count(),
        "table.inc has another number of lines than generate.rs writes"
    );
}
