//! Pieces of the compile-fail fixture runner of kairon-macros: reading
//! rustc's JSON diagnostics, writing them one a line as the expected files
//! hold them, and showing the difference between two such files.
//!
//! The runner itself is `run.rs` (`cargo test -p kairon-ui`).

pub mod json;

use json::Json;
use std::path::Path;

/// One diagnostic as the expected files record it: its level, its message
/// and the range of its primary span. Child notes and help are left out,
/// except the panic message of a panicking proc-macro, which is appended.
#[derive(Debug, Clone, PartialEq, Eq)]
pub struct Diagnostic {
    pub level: String,
    pub message: String,
    pub location: Option<Location>,
}

/// A primary span as rustc reports it: 1-based lines, 1-based columns, the
/// end column one past the last character.
#[derive(Debug, Clone, PartialEq, Eq, PartialOrd, Ord)]
pub struct Location {
    /// `None` when the span lies in the fixture itself.
    pub file: Option<String>,
    pub line_start: u64,
    pub column_start: u64,
    pub line_end: u64,
    pub column_end: u64,
}

/// What rustc printed besides the tracked diagnostics.
#[derive(Debug, Default)]
pub struct Collected {
    pub diagnostics: Vec<Diagnostic>,
    /// stderr lines that are not JSON diagnostics (a crash report, for example).
    pub stray_lines: Vec<String>,
}

/// True for rustc's closing remarks, which say nothing about one invocation:
/// "aborting due to …", "N warnings emitted", "Some errors have detailed
/// explanations …", "For more information about …", and every diagnostic
/// of the level "failure-note".
pub fn is_summary(level: &str, message: &str) -> bool {
    level == "failure-note"
        || message.starts_with("aborting due to")
        || message.starts_with("Some errors have detailed explanations")
        || message.starts_with("For more information about")
        || (level == "warning"
            && (message.ends_with("warning emitted") || message.ends_with("warnings emitted")))
}

/// Reads rustc's stderr under `--error-format json` for the fixture `fixture`
/// (the path exactly as given to rustc) and keeps every diagnostic but the
/// summary ones, in source order (by start position; ties keep rustc's order).
pub fn collect_diagnostics(stderr: &str, fixture: &Path) -> Collected {
    let fixture = fixture.to_string_lossy();
    let mut collected = Collected::default();
    for line in stderr.lines() {
        if line.trim().is_empty() {
            continue;
        }
        let Ok(value) = json::parse(line) else {
            collected.stray_lines.push(line.to_string());
            continue;
        };
        match value.get("$message_type").and_then(Json::as_str) {
            None | Some("diagnostic") => {}
            // Artifact notices, future-incompatibility reports and the like.
            Some(_) => continue,
        }
        let (Some(level), Some(message)) = (
            value.get("level").and_then(Json::as_str),
            value.get("message").and_then(Json::as_str),
        ) else {
            collected.stray_lines.push(line.to_string());
            continue;
        };
        if is_summary(level, message) {
            continue;
        }
        let mut message = message.to_string();
        if message == "proc macro panicked" {
            // The panic's own text is only in a "help" child.
            for child in value
                .get("children")
                .and_then(Json::as_array)
                .unwrap_or_default()
            {
                if let Some(help) = child.get("message").and_then(Json::as_str) {
                    message.push_str("; ");
                    message.push_str(help);
                }
            }
        }
        collected.diagnostics.push(Diagnostic {
            level: level.to_string(),
            message,
            location: primary_location(&value, &fixture),
        });
    }
    collected.diagnostics.sort_by(|a, b| {
        let key = |d: &Diagnostic| {
            d.location
                .as_ref()
                .map(|l| (l.file.is_some(), l.line_start, l.column_start))
        };
        key(a).cmp(&key(b))
    });
    collected
}

/// The first primary span of a diagnostic (the first span when none is
/// marked primary). A span inside a macro's own definition is followed
/// through its expansions back to the fixture when it leads there.
fn primary_location(diagnostic: &Json, fixture: &str) -> Option<Location> {
    let spans = diagnostic.get("spans").and_then(Json::as_array)?;
    let span = spans
        .iter()
        .find(|s| s.get("is_primary").and_then(Json::as_bool) == Some(true))
        .or_else(|| spans.first())?;
    let mut current = span;
    let mut hops = 0;
    while current.get("file_name").and_then(Json::as_str) != Some(fixture) && hops < 64 {
        match current.get("expansion").and_then(|e| e.get("span")) {
            Some(outer) => current = outer,
            None => break,
        }
        hops += 1;
    }
    let chosen = if current.get("file_name").and_then(Json::as_str) == Some(fixture) {
        current
    } else {
        span
    };
    let number = |key: &str| chosen.get(key).and_then(Json::as_u64);
    let file = chosen
        .get("file_name")
        .and_then(Json::as_str)
        .unwrap_or("?");
    Some(Location {
        file: (file != fixture).then(|| file.to_string()),
        line_start: number("line_start")?,
        column_start: number("column_start")?,
        line_end: number("line_end")?,
        column_end: number("column_end")?,
    })
}

/// One expected-file line: `3:46-3:48: error: invalid component: month was 13`.
/// A span outside the fixture is prefixed with its file name; a diagnostic
/// without a span starts with `-`. Line breaks in a message are written `\n`.
pub fn format_line(diagnostic: &Diagnostic) -> String {
    let place = match &diagnostic.location {
        None => "-".to_string(),
        Some(l) => {
            let file = l
                .file
                .as_deref()
                .map(|f| format!("{f}:"))
                .unwrap_or_default();
            format!(
                "{file}{}:{}-{}:{}",
                l.line_start, l.column_start, l.line_end, l.column_end
            )
        }
    };
    let message = diagnostic.message.replace('\n', "\\n");
    format!("{place}: {}: {message}", diagnostic.level)
}

/// The text of an expected file for these diagnostics (one line each).
pub fn format_expected(diagnostics: &[Diagnostic]) -> String {
    diagnostics.iter().map(|d| format_line(d) + "\n").collect()
}

/// The lines of an expected file, ignoring `\r` and trailing blank lines.
pub fn expected_lines(text: &str) -> Vec<String> {
    let mut lines: Vec<String> = text
        .lines()
        .map(|l| l.trim_end_matches('\r').to_string())
        .collect();
    while lines.last().is_some_and(|l| l.trim().is_empty()) {
        lines.pop();
    }
    lines
}

/// A line diff of `expected` against `actual`: unchanged lines start with
/// two spaces, missing ones with `- `, unexpected ones with `+ `.
pub fn diff(expected: &[String], actual: &[String]) -> Vec<String> {
    let (n, m) = (expected.len(), actual.len());
    // lcs[i][j]: length of the longest common subsequence of expected[i..]
    // and actual[j..].
    let mut lcs = vec![vec![0usize; m + 1]; n + 1];
    for i in (0..n).rev() {
        for j in (0..m).rev() {
            lcs[i][j] = if expected[i] == actual[j] {
                lcs[i + 1][j + 1] + 1
            } else {
                lcs[i + 1][j].max(lcs[i][j + 1])
            };
        }
    }
    let mut out = Vec::new();
    let (mut i, mut j) = (0, 0);
    while i < n || j < m {
        if i < n && j < m && expected[i] == actual[j] {
            out.push(format!("  {}", expected[i]));
            i += 1;
            j += 1;
        } else if i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1]) {
            out.push(format!("- {}", expected[i]));
            i += 1;
        } else {
            out.push(format!("+ {}", actual[j]));
            j += 1;
        }
    }
    out
}

#[cfg(test)]
mod tests {
    use super::*;

    const FIXTURE: &str = "/w/tests/ui/fixtures/date.rs";

    fn span(file: &str, l1: u64, c1: u64, l2: u64, c2: u64, primary: bool, exp: &str) -> String {
        format!(
            r#"{{"file_name":"{file}","line_start":{l1},"line_end":{l2},"column_start":{c1},
            "column_end":{c2},"is_primary":{primary},"expansion":{exp}}}"#
        )
        .replace('\n', "")
    }

    fn diagnostic(level: &str, message: &str, spans: &[String]) -> String {
        format!(
            r#"{{"$message_type":"diagnostic","message":"{message}","level":"{level}","spans":[{}],"children":[]}}"#,
            spans.join(",")
        )
    }

    #[test]
    fn keeps_tracked_diagnostics_in_source_order_and_drops_summaries() {
        let stderr = [
            diagnostic(
                "error",
                "second",
                &[span(FIXTURE, 5, 1, 5, 9, true, "null")],
            ),
            diagnostic(
                "error",
                "first",
                &[
                    span(FIXTURE, 9, 1, 9, 2, false, "null"),
                    span(FIXTURE, 2, 47, 2, 49, true, "null"),
                ],
            ),
            diagnostic(
                "warning",
                "unused thing",
                &[span(FIXTURE, 3, 1, 3, 4, true, "null")],
            ),
            diagnostic("error", "aborting due to 2 previous errors", &[]),
            diagnostic("warning", "1 warning emitted", &[]),
            diagnostic(
                "failure-note",
                "For more information about this error, try x",
                &[],
            ),
            r#"{"$message_type":"artifact","artifact":"x.rmeta","emit":"metadata"}"#.to_string(),
            diagnostic("error", "no place", &[]),
            "thread 'rustc' panicked".to_string(),
        ]
        .join("\n");
        let collected = collect_diagnostics(&stderr, Path::new(FIXTURE));
        let lines: Vec<String> = collected.diagnostics.iter().map(format_line).collect();
        assert_eq!(
            lines,
            [
                "-: error: no place",
                "2:47-2:49: error: first",
                "3:1-3:4: warning: unused thing",
                "5:1-5:9: error: second",
            ]
        );
        assert_eq!(collected.stray_lines, ["thread 'rustc' panicked"]);
    }

    #[test]
    fn follows_a_macro_span_back_to_the_fixture() {
        let call = span(FIXTURE, 7, 26, 7, 52, false, "null");
        let inner = span(
            "<::core::macros::compile_error macros>",
            1,
            1,
            1,
            30,
            true,
            &format!(r#"{{"span":{call},"macro_decl_name":"compile_error!"}}"#),
        );
        let stderr = diagnostic("error", "unexpected end of input", &[inner]);
        let collected = collect_diagnostics(&stderr, Path::new(FIXTURE));
        assert_eq!(
            format_line(&collected.diagnostics[0]),
            "7:26-7:52: error: unexpected end of input"
        );

        // A span that never reaches the fixture keeps its own file name.
        let elsewhere = span("/w/kairon/src/lib.rs", 4, 5, 4, 9, true, "null");
        let stderr = diagnostic("error", r"multi\nline", &[elsewhere]);
        let collected = collect_diagnostics(&stderr, Path::new(FIXTURE));
        assert_eq!(
            format_line(&collected.diagnostics[0]),
            "/w/kairon/src/lib.rs:4:5-4:9: error: multi\\nline"
        );
    }

    #[test]
    fn diff_marks_missing_and_unexpected_lines() {
        let lines = |s: &[&str]| s.iter().map(|l| l.to_string()).collect::<Vec<_>>();
        assert_eq!(
            diff(
                &lines(&["a", "b", "c", "d"]),
                &lines(&["a", "x", "c", "d", "e"])
            ),
            lines(&["  a", "- b", "+ x", "  c", "  d", "+ e"])
        );
        assert_eq!(diff(&lines(&["a"]), &lines(&[])), lines(&["- a"]));
        assert!(diff(&[], &[]).is_empty());
    }

    #[test]
    fn expected_lines_ignore_line_endings_and_trailing_blanks() {
        assert_eq!(expected_lines("a\r\nb\n\n  \n"), ["a", "b"]);
        assert!(expected_lines("").is_empty());
    }
}
