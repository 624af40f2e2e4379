//! `kairon-expand cargo` read by the clients of cargo's output: its JSON
//! stream by cargo_metadata's reader, its fixes by rustfix, everything else
//! set against what cargo itself prints for the same workspace in the same
//! state. The fixture sources say in a comment which characters each
//! format-description error concerns (`// mnth`); nothing else is placed.

mod support;

use cargo_metadata::Message;
use std::collections::{BTreeSet, HashSet};
use support::{serial, without_times, Output, Workspace};

/// A format-description error as the fixtures expect it placed: the file,
/// the line and the characters a `// TEXT` comment names.
type Placement = (String, usize, String);

/// Every placement the fixture's sources promise.
fn promised(workspace: &Workspace, files: &[&str]) -> BTreeSet<Placement> {
    let mut found = BTreeSet::new();
    for file in files {
        for (index, line) in workspace.read(file).lines().enumerate() {
            if let (true, Some(at)) = (line.contains("format_description!("), line.rfind(" // ")) {
                found.insert((file.to_string(), index + 1, line[at + 4..].to_string()));
            }
        }
    }
    found
}

fn json_line(line: &str) -> serde_json::Value {
    serde_json::from_str(line).unwrap_or_else(|e| panic!("not JSON ({e}): {line}"))
}

/// One error that the command placed inside its literal: the line cargo
/// prints for it without the command and with it.
struct Replaced {
    cargo: serde_json::Value,
    ours: serde_json::Value,
}

/// The lines of a text, sorted: cargo prints the messages of crates that
/// do not depend on each other in an order of its own choosing, which
/// changes from run to run, so two runs are compared line by line as
/// collections.
fn sorted_lines(text: &str) -> Vec<&str> {
    let mut lines: Vec<&str> = text.lines().collect();
    lines.sort_unstable();
    lines
}

/// The lines of `a` that are not in `b`, each as often as it is more often
/// in `a`.
fn lines_not_in<'t>(a: &[&'t str], b: &[&str]) -> Vec<&'t str> {
    let mut rest: Vec<&str> = b.to_vec();
    let mut missing = Vec::new();
    for line in a {
        match rest.iter().position(|other| other == line) {
            Some(at) => {
                rest.swap_remove(at);
            }
            None => missing.push(*line),
        }
    }
    missing
}

/// The span of a diagnostic that says where it is.
fn primary(message: &serde_json::Value) -> &serde_json::Value {
    message["spans"]
        .as_array()
        .and_then(|spans| spans.iter().find(|span| span["is_primary"] == true))
        .unwrap_or(&serde_json::Value::Null)
}

fn bytes(span: &serde_json::Value) -> (u64, u64) {
    (
        span["byte_start"].as_u64().unwrap(),
        span["byte_end"].as_u64().unwrap(),
    )
}

/// Cargo's JSON with the command and without: the same lines, byte for
/// byte, but where the command placed an error. Checks each of those
/// against the line cargo printed for it and gives them.
fn compare_json(workspace: &Workspace, cargo: &Output, ours: &Output) -> Vec<Replaced> {
    assert_eq!(ours.status, cargo.status, "the exit status is cargo's");
    assert_eq!(
        sorted_lines(&without_times(&ours.stderr)),
        sorted_lines(&without_times(&cargo.stderr)),
        "cargo's own lines are cargo's"
    );
    // Every line a message of cargo's, as its reader reads them.
    for message in Message::parse_stream(ours.stdout.as_bytes()) {
        if let Message::TextLine(line) = message.expect("a line of cargo's output") {
            panic!("not a cargo message: {line}");
        }
    }
    let (cargo_lines, our_lines) = (sorted_lines(&cargo.stdout), sorted_lines(&ours.stdout));
    let placed = lines_not_in(&our_lines, &cargo_lines);
    let mut originals: Vec<serde_json::Value> = lines_not_in(&cargo_lines, &our_lines)
        .into_iter()
        .map(json_line)
        .collect();
    assert_eq!(
        placed.len(),
        originals.len(),
        "one line for each of cargo's"
    );
    let mut replaced = Vec::new();
    for line in placed {
        let ours = json_line(line);
        let inside = primary(&ours["message"]);
        // Cargo's line for the same error: the same envelope and message,
        // on the literal around the span placed.
        let at = originals
            .iter()
            .position(|cargo| {
                let whole = primary(&cargo["message"]);
                ["reason", "package_id", "manifest_path", "target"]
                    .iter()
                    .all(|key| cargo[key] == ours[key])
                    && cargo["message"]["level"] == ours["message"]["level"]
                    && cargo["message"]["message"] == ours["message"]["message"]
                    && whole["file_name"] == inside["file_name"]
                    && bytes(whole).0 < bytes(inside).0
                    && bytes(inside).1 < bytes(whole).1
            })
            .unwrap_or_else(|| panic!("no line of cargo's is this error on its literal: {line}"));
        let cargo = originals.swap_remove(at);
        let whole = bytes(primary(&cargo["message"]));
        let text = workspace.read(inside["file_name"].as_str().unwrap());
        let literal = &text[whole.0 as usize..whole.1 as usize];
        assert!(
            literal.starts_with('"') || literal.starts_with("r#\""),
            "cargo's error was on the whole literal: {literal}"
        );
        replaced.push(Replaced { cargo, ours });
    }
    replaced
}

/// Where the command placed its errors: the file, the line, and the
/// characters under the span, as cargo_metadata reads them.
fn placements(workspace: &Workspace, replaced: &[Replaced]) -> BTreeSet<Placement> {
    let mut found = BTreeSet::new();
    for each in replaced {
        let line = serde_json::to_string(&each.ours).unwrap();
        let Some(Ok(Message::CompilerMessage(message))) =
            Message::parse_stream(line.as_bytes()).next()
        else {
            panic!("cargo_metadata reads a compiler message: {line}");
        };
        let span = message
            .message
            .spans
            .iter()
            .find(|span| span.is_primary)
            .unwrap();
        let text = workspace.read(&span.file_name);
        let under = &text[span.byte_start as usize..span.byte_end as usize];
        found.insert((span.file_name.clone(), span.line_start, under.to_string()));
    }
    found
}

const WORKSPACE_FILES: [&str; 3] = [
    "dates/src/lib.rs",
    "dates/src/formats.rs",
    "app/src/main.rs",
];

#[test]
fn json_is_cargos_but_for_the_errors_placed_inside_literals() {
    let _one = serial();
    let workspace = Workspace::new("workspace", "json");
    let promised = promised(&workspace, &WORKSPACE_FILES);
    assert_eq!(promised.len(), 7, "the fixture's placements: {promised:?}");
    for command in [
        &["check", "--workspace", "--all-targets", "--keep-going"][..],
        &["clippy", "--workspace", "--all-targets", "--keep-going"],
        &["build", "--workspace", "--all-targets", "--keep-going"],
        // `cargo test` has no --keep-going: once a unit fails it starts no
        // other, and which of the workspace's units ran by then depends on
        // cargo's scheduling. One package's unit tests are one unit.
        &["test", "-p", "dates", "--lib", "--no-run"],
    ] {
        let mut args = command.to_vec();
        args.push("--message-format=json");
        workspace.cargo(&args);
        let cargo = workspace.cargo(&args);
        let ours = workspace.ours(&args);
        let replaced = compare_json(&workspace, &cargo, &ours);
        let expected: BTreeSet<Placement> = promised
            .iter()
            .filter(|(file, ..)| command[0] != "test" || file.starts_with("dates/"))
            .cloned()
            .collect();
        assert_eq!(
            placements(&workspace, &replaced),
            expected,
            "{command:?}: the errors placed"
        );
        if command[0] == "clippy" {
            assert!(
                ours.stdout.contains("clippy::needless_return"),
                "clippy's lints are there"
            );
        }
    }
}

/// Cargo's text with each of its renderings of the errors placed replaced
/// by the command's.
fn with_placed(text: &str, replaced: &[Replaced]) -> String {
    let mut places: Vec<(usize, &str, &str)> = replaced
        .iter()
        .map(|each| {
            let theirs = each.cargo["message"]["rendered"].as_str().unwrap();
            let at = text
                .find(theirs)
                .unwrap_or_else(|| panic!("cargo printed {theirs}"));
            (
                at,
                theirs,
                each.ours["message"]["rendered"].as_str().unwrap(),
            )
        })
        .collect();
    places.sort_unstable();
    let mut result = String::new();
    let mut done = 0;
    for (at, theirs, placed) in places {
        result.push_str(&text[done..at]);
        result.push_str(placed);
        done = at + theirs.len();
    }
    result + &text[done..]
}

#[test]
fn text_for_people_is_cargos_but_for_the_errors_placed_inside_literals() {
    let _one = serial();
    let workspace = Workspace::new("workspace", "human");
    workspace.warm_up();
    for (format, json) in [
        ("--message-format=human", "--message-format=json"),
        (
            "--message-format=short",
            "--message-format=json-diagnostic-short",
        ),
    ] {
        // One crate, one compiler run: its messages in the compiler's order.
        let args = |format| vec!["check", "-p", "dates", format];
        let replaced = compare_json(
            &workspace,
            &workspace.cargo(&args(json)),
            &workspace.ours(&args(json)),
        );
        assert_eq!(replaced.len(), 5, "{format}: every error placed");
        let cargo = workspace.cargo(&args(format));
        let ours = workspace.ours(&args(format));
        assert_eq!(ours.status, cargo.status);
        assert_eq!(ours.stdout, cargo.stdout);
        assert_eq!(
            without_times(&ours.stderr),
            without_times(&with_placed(&cargo.stderr, &replaced)),
            "{format}"
        );
        let on_mnth = replaced
            .iter()
            .map(|each| each.ours["message"]["rendered"].as_str().unwrap())
            .find(|text| text.contains("dates/src/lib.rs:10:59"));
        assert!(
            on_mnth.is_some(),
            "{format}: an error on `mnth`, line 10 column 59"
        );
    }
}

/// The options of `check --help` that apply fixes.
fn fix_options(workspace: &Workspace) -> Vec<String> {
    let help = workspace.tool(&["check", "--help"]).stdout;
    let mut options: Vec<String> = help
        .split_whitespace()
        .filter(|word| word.starts_with("--") && word.contains("fix"))
        .map(|word| {
            word.trim_matches(|c: char| !c.is_ascii_alphanumeric() && c != '-')
                .to_string()
        })
        .collect();
    options.sort();
    options.dedup();
    options
}

/// The source with rustfix's fixes from the command's JSON applied, those
/// that `filter` keeps.
fn rustfix_applied(
    source: &str,
    json: &str,
    file: &str,
    filter: rustfix::Filter,
) -> (String, usize) {
    let mut suggestions = Vec::new();
    for line in json.lines() {
        let value = json_line(line);
        if value["reason"] != "compiler-message" {
            continue;
        }
        let diagnostic = serde_json::to_string(&value["message"]).unwrap();
        for suggestion in
            rustfix::get_suggestions_from_json(&diagnostic, &HashSet::new(), filter).unwrap()
        {
            if suggestion
                .solutions
                .iter()
                .all(|s| s.replacements.iter().all(|r| r.snippet.file_name == file))
            {
                suggestions.push(suggestion);
            }
        }
    }
    let count = suggestions.len();
    (
        rustfix::apply_suggestions(source, &suggestions).unwrap(),
        count,
    )
}

#[test]
fn rustfix_applies_what_check_fix_applies_and_the_crate_compiles() {
    let _one = serial();
    let workspace = Workspace::new("fixable", "rustfix");
    workspace.warm_up();
    let json = workspace.ours(&["check", "--message-format=json"]);
    assert_eq!(json.status, Some(101));
    let source = workspace.read("src/lib.rs");
    let (safe, _) = rustfix_applied(
        &source,
        &json.stdout,
        "src/lib.rs",
        rustfix::Filter::MachineApplicableOnly,
    );
    let (all, count) = rustfix_applied(
        &source,
        &json.stdout,
        "src/lib.rs",
        rustfix::Filter::Everything,
    );
    assert_eq!(count, 4, "a fix for each error");
    // What `check --fix` (and the option that applies the fixes that may
    // be wrong, where there is one) make of the same file.
    let fixed_by = |option: &str| {
        let copy = Workspace::new("fixable", "check-fix");
        let run = copy.tool(&["check", option, "src/lib.rs"]);
        assert!(
            run.status == Some(0) || run.status == Some(1),
            "{option}: {run:?}"
        );
        copy.read("src/lib.rs")
    };
    let options = fix_options(&workspace);
    if options == ["--fix"] {
        // `--fix` applies every fix.
        assert_eq!(fixed_by("--fix"), all);
    } else {
        assert_eq!(
            fixed_by("--fix"),
            safe,
            "--fix applies the MachineApplicable fixes"
        );
        for option in options.iter().filter(|o| *o != "--fix") {
            assert_eq!(fixed_by(option), all, "{option} applies every fix");
        }
    }
    // Every fix applied, the crate compiles, through the command too.
    std::fs::write(workspace.path("src/lib.rs"), &all).unwrap();
    workspace.cargo(&["check"]);
    let cargo = workspace.cargo(&["check", "--message-format=json"]);
    let ours = workspace.ours(&["check", "--message-format=json"]);
    assert_eq!(cargo.status, Some(0), "{}", cargo.stderr);
    assert!(compare_json(&workspace, &cargo, &ours).is_empty());
}

#[test]
fn a_failing_build_script_and_a_manifest_error_are_cargos() {
    let _one = serial();
    for fixture in ["build_script", "manifest_error"] {
        let workspace = Workspace::new(fixture, fixture);
        workspace.warm_up();
        for format in ["--message-format=human", "--message-format=json"] {
            let cargo = workspace.cargo(&["check", format]);
            let ours = workspace.ours(&["check", format]);
            assert_ne!(cargo.status, Some(0), "{fixture} fails");
            assert_eq!(ours.status, cargo.status, "{fixture} {format}");
            assert_eq!(
                sorted_lines(&ours.stdout),
                sorted_lines(&cargo.stdout),
                "{fixture} {format}"
            );
            assert_eq!(
                sorted_lines(&ours.stderr),
                sorted_lines(&cargo.stderr),
                "{fixture} {format}"
            );
        }
    }
}

/// The first fenced block of `fence` (```rust, ...) after `heading` in the
/// README.
fn readme_block(heading: &str, fence: &str) -> String {
    let readme = std::fs::read_to_string(support::root().join("README.md")).unwrap();
    let after = &readme[readme.find(&format!("\n{heading}\n")).expect(heading)..];
    let start = after.find(&format!("\n{fence}\n")).expect(fence) + fence.len() + 2;
    let end = start + after[start..].find("\n```\n").unwrap() + 1;
    after[start..end].to_string()
}

/// A shell command run in the workspace with the tool on `PATH`, as the
/// README has it installed.
fn as_installed(workspace: &Workspace, program: &str, args: &[&str]) -> Output {
    let tools = support::tool().parent().unwrap().to_path_buf();
    let path = std::env::join_paths(
        std::iter::once(tools).chain(std::env::split_paths(&std::env::var_os("PATH").unwrap())),
    )
    .unwrap();
    let mut command = workspace.command(program);
    command.args(args).env("PATH", path);
    support::output_of(&mut command)
}

#[test]
fn the_readmes_example_editor_setting_and_ci_step_work_as_written() {
    let _one = serial();
    const SECTION: &str = "### Errors inside the literal in cargo's output, the editor and CI";
    // The example: its source in a crate `app`, its command's output.
    let app = Workspace::new("readme_app", "readme-app");
    std::fs::create_dir_all(app.path("src")).unwrap();
    let source = readme_block(SECTION, "```rust");
    std::fs::write(app.path("src/lib.rs"), &source).unwrap();
    app.warm_up();
    let console = readme_block(SECTION, "```console");
    let (command, shown) = console.split_once('\n').unwrap();
    let command = command.strip_prefix("$ ").expect("a command line");
    let run = as_installed(&app, "sh", &["-c", command]);
    assert_eq!(run.status, Some(101));
    assert_eq!(
        run.stderr,
        shown.replace("/home/me/app", &app.dir.to_string_lossy())
    );

    // The editor's command, read as rust-analyzer reads it: cargo's JSON
    // through cargo_metadata.
    let settings: serde_json::Value =
        serde_json::from_str(&readme_block("#### In an editor", "```json")).unwrap();
    let argv: Vec<&str> = settings["rust-analyzer.check.overrideCommand"]
        .as_array()
        .expect("the setting is a command line")
        .iter()
        .map(|arg| arg.as_str().unwrap())
        .collect();
    let workspace = Workspace::new("workspace", "readme-editor");
    // Without --keep-going, cargo starts no other unit once one fails: with
    // `app` failing too, whether `dates` is compiled at all would depend on
    // which of the two cargo happened to start first.
    std::fs::write(workspace.path("app/src/main.rs"), "fn main() {}\n").unwrap();
    workspace.warm_up();
    let run = as_installed(&workspace, argv[0], &argv[1..]);
    let mut quick_fixes = Vec::new();
    for message in Message::parse_stream(run.stdout.as_bytes()) {
        let Ok(Message::CompilerMessage(message)) = message else {
            continue;
        };
        let Some(span) = message.message.spans.iter().find(|span| span.is_primary) else {
            continue;
        };
        if (span.file_name.as_str(), span.line_start, span.column_start)
            != ("dates/src/lib.rs", 10, 59)
        {
            continue;
        }
        assert_eq!(message.message.message, "invalid component");
        assert_eq!(span.column_end, 63, "under `mnth`");
        for child in &message.message.children {
            quick_fixes.extend(
                child
                    .spans
                    .iter()
                    .filter_map(|span| span.suggested_replacement.clone()),
            );
        }
    }
    // (Reported twice: by the library and by its tests, `--all-targets`.)
    quick_fixes.dedup();
    assert_eq!(quick_fixes, ["month"], "the fix of the error under `mnth`");

    // The CI step: fails on the error, placed; passes once it is fixed.
    let yaml = readme_block("#### In CI", "```yaml");
    let step = yaml
        .lines()
        .find_map(|line| line.trim_start().strip_prefix("run: "))
        .expect("a `run:` line");
    let run = as_installed(&workspace, "sh", &["-c", step]);
    assert_eq!(run.status, Some(101));
    assert!(
        run.stderr.contains("  --> dates/src/lib.rs:10:59\n"),
        "{}",
        run.stderr
    );
    std::fs::write(app.path("src/lib.rs"), source.replace("[mnth]", "[month]")).unwrap();
    let run = as_installed(&app, "sh", &["-c", step]);
    assert_eq!(run.status, Some(0), "{}", run.stderr);
}
