//! The compile-fail fixture runner of kairon-macros.
//!
//! Builds the `kairon` runtime and the `kairon-macros` proc-macro with cargo,
//! compiles every `fixtures/*.rs` with rustc against them, and compares each
//! fixture's diagnostics (level, message, primary span) with the
//! `fixtures/<name>.expected` file beside it. `--bless` (or
//! `KAIRON_UI_BLESS=1`) rewrites the expected files instead. Other arguments
//! that do not start with `-` keep only the fixtures whose name contains one
//! of them. Ends with `N passed, N failed` and exits non-zero on a failure.
//!
//! Environment: `CARGO` and `RUSTC` name the tools (default `cargo`,
//! `rustc`); `CARGO_TARGET_DIR` is honoured by the inner cargo;
//! `KAIRON_UI_TARGET_DIR` makes it build into a directory of its own;
//! `KAIRON_UI_JOBS` sets how many fixtures compile at once (default 4);
//! `KAIRON_UI_EXPECTED=<variant>` compares a fixture with
//! `fixtures/<name>.<variant>.expected` where there is one (the nightly
//! run with `--cfg kairon_macros_unstable_subspan` uses `subspan`);
//! `KAIRON_CARGO_CONFIG` names a cargo configuration file that the inner
//! cargo is given with `--config` (the scripts' offline crate source).

use kairon_ui::json::{self, Json};
use kairon_ui::{collect_diagnostics, diff, expected_lines, format_expected, format_line};
use std::io::{BufRead, BufReader, Read, Write};
use std::path::{Path, PathBuf};
use std::process::{Command, ExitCode, Stdio};
use std::sync::atomic::{AtomicBool, AtomicUsize, Ordering};
use std::sync::{Arc, Mutex};
use std::time::{Duration, Instant};

const MANIFEST_DIR: &str = env!("CARGO_MANIFEST_DIR");

/// How long the inner cargo may wait for the build-directory lock before the
/// runner assumes that its own parent cargo holds it and builds elsewhere.
const LOCK_PATIENCE: Duration = Duration::from_secs(120);

struct Options {
    bless: bool,
    filters: Vec<String>,
}

/// The built crates that fixtures link against.
struct Artifacts {
    kairon_rlib: PathBuf,
    macros_dylib: PathBuf,
    deps_dir: PathBuf,
}

/// The outcome of one fixture.
enum Outcome {
    Passed,
    Blessed,
    Failed(Vec<String>),
}

fn main() -> ExitCode {
    let options = parse_options();
    let fixtures_dir = Path::new(MANIFEST_DIR).join("fixtures");
    let fixtures = match list_fixtures(&fixtures_dir, &options.filters) {
        Ok(f) => f,
        Err(e) => return fatal(&format!("cannot list {}: {e}", fixtures_dir.display())),
    };
    let artifacts = match build_artifacts() {
        Ok(a) => a,
        Err(e) => return fatal(&e),
    };
    let scratch = scratch_dir();
    if let Err(e) = std::fs::create_dir_all(&scratch) {
        return fatal(&format!("cannot create {}: {e}", scratch.display()));
    }

    let outcomes = run_all(&fixtures, &artifacts, &scratch, options.bless);
    let _ = std::fs::remove_dir_all(&scratch);

    let mut failures: Vec<(String, Vec<String>)> = Vec::new();
    let mut passed = 0;
    for (fixture, outcome) in fixtures.iter().zip(outcomes) {
        let name = fixture_name(fixture);
        match outcome {
            Outcome::Passed => {
                println!("ok      {name}");
                passed += 1;
            }
            Outcome::Blessed => {
                println!("blessed {name}");
                passed += 1;
            }
            Outcome::Failed(lines) => {
                println!("FAILED  {name}");
                failures.push((name, lines));
            }
        }
    }
    for orphan in orphan_expected_files(&fixtures_dir, &options.filters) {
        let name = format!("{orphan} (expected file without a fixture)");
        println!("FAILED  {name}");
        failures.push((
            name,
            vec![format!(
                "remove fixtures/{orphan}.expected or add fixtures/{orphan}.rs"
            )],
        ));
    }
    for (name, lines) in &failures {
        println!("\n---- {name} ----");
        for line in lines {
            println!("{line}");
        }
    }
    let failed = failures.len();
    println!();
    if failed > 0 && !options.bless {
        println!("(rerun with --bless or KAIRON_UI_BLESS=1 to accept the new diagnostics)");
    }
    println!("{passed} passed, {failed} failed");
    let _ = std::io::stdout().flush();
    if failed == 0 {
        ExitCode::SUCCESS
    } else {
        ExitCode::FAILURE
    }
}

fn fatal(message: &str) -> ExitCode {
    eprintln!("kairon-ui: {message}");
    println!("0 passed, 1 failed");
    ExitCode::FAILURE
}

fn parse_options() -> Options {
    let mut options = Options {
        bless: std::env::var("KAIRON_UI_BLESS").is_ok_and(|v| !v.is_empty() && v != "0"),
        filters: Vec::new(),
    };
    for arg in std::env::args().skip(1) {
        if arg == "--bless" {
            options.bless = true;
        } else if arg.starts_with('-') {
            // Flags that cargo hands every test binary (`--quiet`, …).
        } else {
            options.filters.push(arg);
        }
    }
    options
}

fn fixture_name(path: &Path) -> String {
    path.file_stem()
        .map(|s| s.to_string_lossy().into_owned())
        .unwrap_or_default()
}

fn matches_filters(name: &str, filters: &[String]) -> bool {
    filters.is_empty() || filters.iter().any(|f| name.contains(f.as_str()))
}

/// Every `*.rs` in the fixture directory that the filters keep, by name.
fn list_fixtures(dir: &Path, filters: &[String]) -> std::io::Result<Vec<PathBuf>> {
    let mut fixtures = Vec::new();
    for entry in std::fs::read_dir(dir)? {
        let path = entry?.path();
        if path.extension().is_some_and(|e| e == "rs")
            && matches_filters(&fixture_name(&path), filters)
        {
            fixtures.push(path);
        }
    }
    fixtures.sort();
    Ok(fixtures)
}

/// Names of `*.expected` files (`<name>.expected` and
/// `<name>.<variant>.expected`) that have no fixture `<name>.rs` beside them.
fn orphan_expected_files(dir: &Path, filters: &[String]) -> Vec<String> {
    let Ok(entries) = std::fs::read_dir(dir) else {
        return Vec::new();
    };
    let mut orphans: Vec<String> = entries
        .filter_map(|e| e.ok().map(|e| e.path()))
        .filter(|p| p.extension().is_some_and(|e| e == "expected"))
        .filter(|p| {
            let name = fixture_name(p);
            let fixture = name.split('.').next().unwrap_or_default();
            !p.with_file_name(format!("{fixture}.rs")).exists()
        })
        .map(|p| fixture_name(&p))
        .filter(|n| matches_filters(n, filters))
        .collect();
    orphans.sort();
    orphans
}

/// The expected-file variant of this run (`KAIRON_UI_EXPECTED`), if any.
fn expected_variant() -> Option<String> {
    std::env::var("KAIRON_UI_EXPECTED")
        .ok()
        .filter(|v| !v.is_empty())
}

/// Where the compiled fixtures' metadata goes; removed at the end.
fn scratch_dir() -> PathBuf {
    let base = option_env!("CARGO_TARGET_TMPDIR")
        .map(PathBuf::from)
        .unwrap_or_else(std::env::temp_dir);
    base.join(format!("kairon-ui-{}", std::process::id()))
}

fn cargo() -> String {
    std::env::var("CARGO").unwrap_or_else(|_| "cargo".to_string())
}

/// The inner cargo, with the configuration file the scripts hand down.
fn cargo_command() -> Command {
    let mut command = Command::new(cargo());
    if let Some(config) = std::env::var_os("KAIRON_CARGO_CONFIG") {
        command.arg("--config").arg(config);
    }
    command
}

/// Builds `kairon` and `kairon-macros` and finds their files. The inner
/// cargo normally shares the build directory of the cargo that started the
/// runner; if it is left waiting for that directory's lock, it is stopped and
/// run again on a target directory of its own.
fn build_artifacts() -> Result<Artifacts, String> {
    if let Some(dir) = std::env::var_os("KAIRON_UI_TARGET_DIR") {
        return cargo_build(Some(&PathBuf::from(dir)))?
            .ok_or_else(|| "cargo build gave up waiting for the build-directory lock".to_string());
    }
    if let Some(artifacts) = cargo_build(None)? {
        return Ok(artifacts);
    }
    let own = target_directory()?.join("kairon-ui");
    eprintln!(
        "kairon-ui: the build directory stays locked; building into {}",
        own.display()
    );
    cargo_build(Some(&own))?.ok_or_else(|| "cargo build stays locked out".to_string())
}

/// Runs `cargo build -p kairon -p kairon-macros --message-format=json`.
/// `Ok(None)`: it waited for the build-directory lock longer than
/// `LOCK_PATIENCE` and was stopped.
fn cargo_build(target_dir: Option<&Path>) -> Result<Option<Artifacts>, String> {
    let workspace = Path::new(MANIFEST_DIR).join("../..");
    let mut command = cargo_command();
    command
        .args([
            "build",
            "-p",
            "kairon",
            "-p",
            "kairon-macros",
            "--message-format=json",
        ])
        .arg("--manifest-path")
        .arg(workspace.join("Cargo.toml"))
        .stdin(Stdio::null())
        .stdout(Stdio::piped())
        .stderr(Stdio::piped());
    if let Some(dir) = target_dir {
        command.arg("--target-dir").arg(dir);
    }
    let mut child = command
        .spawn()
        .map_err(|e| format!("cannot run {}: {e}", cargo()))?;

    // cargo's own messages go to our stderr as they come, so a long build
    // shows progress; a lock wait is noted for the watchdog below.
    let waiting_for_lock = Arc::new(AtomicBool::new(false));
    let stderr = child.stderr.take().expect("stderr is piped");
    let stderr_thread = {
        let waiting_for_lock = Arc::clone(&waiting_for_lock);
        std::thread::spawn(move || {
            let mut text = String::new();
            for line in BufReader::new(stderr).lines().map_while(Result::ok) {
                // "… on build directory" or "… on artifact directory",
                // depending on cargo's version; the package cache is no
                // concern of ours.
                if line.contains("Blocking waiting for file lock")
                    && !line.contains("package cache")
                {
                    waiting_for_lock.store(true, Ordering::SeqCst);
                }
                eprintln!("{line}");
                text.push_str(&line);
                text.push('\n');
            }
            text
        })
    };
    let mut stdout = child.stdout.take().expect("stdout is piped");
    let stdout_thread = std::thread::spawn(move || {
        let mut text = String::new();
        let _ = stdout.read_to_string(&mut text);
        text
    });

    let mut lock_wait_started: Option<Instant> = None;
    let status = loop {
        match child.try_wait() {
            Ok(Some(status)) => break status,
            Ok(None) => {}
            Err(e) => return Err(format!("cannot wait for cargo: {e}")),
        }
        if waiting_for_lock.load(Ordering::SeqCst) && target_dir.is_none() {
            let started = *lock_wait_started.get_or_insert_with(Instant::now);
            if started.elapsed() > LOCK_PATIENCE {
                let _ = child.kill();
                let _ = child.wait();
                let _ = stdout_thread.join();
                let _ = stderr_thread.join();
                return Ok(None);
            }
        }
        std::thread::sleep(Duration::from_millis(50));
    };
    let stdout = stdout_thread.join().unwrap_or_default();
    let _ = stderr_thread.join();
    if !status.success() {
        return Err(format!(
            "cargo build -p kairon -p kairon-macros failed ({status})"
        ));
    }
    find_artifacts(&stdout).map(Some)
}

/// Picks the library files out of cargo's `compiler-artifact` messages.
fn find_artifacts(stdout: &str) -> Result<Artifacts, String> {
    let mut kairon_rlib = None;
    let mut macros_dylib = None;
    for line in stdout.lines() {
        let Ok(message) = json::parse(line) else {
            continue;
        };
        if message.get("reason").and_then(Json::as_str) != Some("compiler-artifact") {
            continue;
        }
        let target = message.get("target");
        let name = target.and_then(|t| t.get("name")).and_then(Json::as_str);
        let kinds: Vec<&str> = target
            .and_then(|t| t.get("kind"))
            .and_then(Json::as_array)
            .unwrap_or_default()
            .iter()
            .filter_map(Json::as_str)
            .collect();
        let files: Vec<PathBuf> = message
            .get("filenames")
            .and_then(Json::as_array)
            .unwrap_or_default()
            .iter()
            .filter_map(Json::as_str)
            .map(PathBuf::from)
            .collect();
        match name {
            Some("kairon") if kinds.contains(&"lib") => {
                kairon_rlib = files
                    .into_iter()
                    .find(|f| f.extension().is_some_and(|e| e == "rlib"));
            }
            Some("kairon_macros") if kinds.contains(&"proc-macro") => {
                macros_dylib = files.into_iter().next();
            }
            _ => {}
        }
    }
    let kairon_rlib = kairon_rlib.ok_or("cargo reported no rlib of kairon")?;
    let macros_dylib =
        macros_dylib.ok_or("cargo reported no proc-macro library of kairon-macros")?;
    let deps_dir = kairon_rlib
        .parent()
        .map(Path::to_path_buf)
        .unwrap_or_default();
    Ok(Artifacts {
        kairon_rlib,
        macros_dylib,
        deps_dir,
    })
}

/// The workspace's target directory, as `cargo metadata` reports it.
fn target_directory() -> Result<PathBuf, String> {
    let output = cargo_command()
        .args([
            "metadata",
            "--no-deps",
            "--format-version",
            "1",
            "--manifest-path",
        ])
        .arg(Path::new(MANIFEST_DIR).join("../../Cargo.toml"))
        .stdin(Stdio::null())
        .output()
        .map_err(|e| format!("cannot run cargo metadata: {e}"))?;
    let text = String::from_utf8_lossy(&output.stdout);
    let metadata = json::parse(text.trim()).map_err(|e| format!("cargo metadata: {e}"))?;
    metadata
        .get("target_directory")
        .and_then(Json::as_str)
        .map(PathBuf::from)
        .ok_or_else(|| "cargo metadata names no target directory".to_string())
}

fn jobs() -> usize {
    std::env::var("KAIRON_UI_JOBS")
        .ok()
        .and_then(|v| v.parse().ok())
        .filter(|&n| n > 0)
        .unwrap_or_else(|| {
            std::thread::available_parallelism()
                .map_or(1, |n| n.get())
                .min(4)
        })
}

/// Runs every fixture on a few threads; outcomes come back in fixture order.
fn run_all(
    fixtures: &[PathBuf],
    artifacts: &Artifacts,
    scratch: &Path,
    bless: bool,
) -> Vec<Outcome> {
    let next = AtomicUsize::new(0);
    let outcomes: Mutex<Vec<Option<Outcome>>> = Mutex::new(fixtures.iter().map(|_| None).collect());
    std::thread::scope(|scope| {
        for _ in 0..jobs().min(fixtures.len()) {
            scope.spawn(|| loop {
                let index = next.fetch_add(1, Ordering::SeqCst);
                let Some(fixture) = fixtures.get(index) else {
                    break;
                };
                let outcome = run_fixture(fixture, artifacts, scratch, bless);
                outcomes.lock().unwrap_or_else(|e| e.into_inner())[index] = Some(outcome);
            });
        }
    });
    outcomes
        .into_inner()
        .unwrap_or_else(|e| e.into_inner())
        .into_iter()
        .map(|o| o.unwrap_or_else(|| Outcome::Failed(vec!["the fixture was not run".to_string()])))
        .collect()
}

/// The edition a fixture is compiled in: 2021, or what a first line
/// `// edition: <year>` names.
fn fixture_edition(fixture: &Path) -> Result<String, String> {
    let source = std::fs::read_to_string(fixture)
        .map_err(|e| format!("cannot read {}: {e}", fixture.display()))?;
    let first = source.lines().next().unwrap_or_default();
    match first.strip_prefix("// edition:") {
        Some(edition) => Ok(edition.trim().to_string()),
        None => Ok("2021".to_string()),
    }
}

/// Compiles one fixture and compares (or blesses) its diagnostics.
fn run_fixture(fixture: &Path, artifacts: &Artifacts, scratch: &Path, bless: bool) -> Outcome {
    let name = fixture_name(fixture);
    let crate_name: String = name
        .chars()
        .map(|c| if c.is_ascii_alphanumeric() { c } else { '_' })
        .collect();
    let rustc = std::env::var("RUSTC").unwrap_or_else(|_| "rustc".to_string());
    let edition = match fixture_edition(fixture) {
        Ok(edition) => edition,
        Err(e) => return Outcome::Failed(vec![e]),
    };
    let output = Command::new(&rustc)
        .args([
            "--edition",
            &edition,
            "--crate-type",
            "lib",
            "--emit",
            "metadata",
        ])
        .args([
            "--error-format",
            "json",
            "--crate-name",
            &format!("ui_{crate_name}"),
        ])
        .arg("-L")
        .arg(format!("dependency={}", artifacts.deps_dir.display()))
        .arg("--extern")
        .arg(format!("kairon={}", artifacts.kairon_rlib.display()))
        .arg("--extern")
        .arg(format!(
            "kairon_macros={}",
            artifacts.macros_dylib.display()
        ))
        .arg(fixture)
        .arg("-o")
        .arg(scratch.join(format!("{name}.rmeta")))
        .stdin(Stdio::null())
        .output();
    let output = match output {
        Ok(o) => o,
        Err(e) => return Outcome::Failed(vec![format!("cannot run {rustc}: {e}")]),
    };
    let stderr = String::from_utf8_lossy(&output.stderr);
    let collected = collect_diagnostics(&stderr, fixture);

    // Exit code 1 is rustc's "compilation failed"; anything else (a crash, a
    // signal) fails the fixture whatever the expected file says.
    let normal_exit = matches!(output.status.code(), Some(0 | 1));
    if !normal_exit || !collected.stray_lines.is_empty() {
        let mut lines = vec![format!(
            "rustc ended abnormally ({}); its other output:",
            output.status
        )];
        lines.extend(collected.stray_lines.iter().map(|l| format!("  {l}")));
        lines.extend(
            collected
                .diagnostics
                .iter()
                .map(|d| format!("  {}", format_line(d))),
        );
        return Outcome::Failed(lines);
    }

    let base_path = fixture.with_extension("expected");
    // A variant run reads its own file where the fixture has one.
    let variant_path =
        expected_variant().map(|v| fixture.with_file_name(format!("{name}.{v}.expected")));
    let expected_path = match &variant_path {
        Some(path) if path.exists() => path.clone(),
        _ => base_path.clone(),
    };
    let actual_text = format_expected(&collected.diagnostics);
    if bless {
        return bless_fixture(&base_path, variant_path.as_deref(), &actual_text);
    }
    let expected_text = match std::fs::read_to_string(&expected_path) {
        Ok(t) => t,
        Err(e) => {
            return Outcome::Failed(vec![format!(
                "cannot read {} ({e}); bless to create it",
                expected_path.display()
            )])
        }
    };
    let expected = expected_lines(&expected_text);
    let actual = expected_lines(&actual_text);
    if expected == actual {
        return Outcome::Passed;
    }
    let mut lines = vec!["diagnostics differ (- expected, + actual):".to_string()];
    lines.extend(diff(&expected, &actual));
    Outcome::Failed(lines)
}

/// Writes `actual` as the fixture's expected file: the base one, or in a
/// variant run the variant's, which exists only where it differs from the
/// base one.
fn bless_fixture(base: &Path, variant: Option<&Path>, actual: &str) -> Outcome {
    let result = match variant {
        None => std::fs::write(base, actual),
        Some(variant) => {
            let base_text = std::fs::read_to_string(base).unwrap_or_default();
            if expected_lines(&base_text) == expected_lines(actual) {
                match std::fs::remove_file(variant) {
                    Err(e) if e.kind() != std::io::ErrorKind::NotFound => Err(e),
                    _ => Ok(()),
                }
            } else {
                std::fs::write(variant, actual)
            }
        }
    };
    match result {
        Ok(()) => Outcome::Blessed,
        Err(e) => Outcome::Failed(vec![format!("cannot bless {}: {e}", base.display())]),
    }
}
