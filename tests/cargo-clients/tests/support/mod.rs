//! Fixture workspaces copied out to a scratch folder, and cargo run on
//! them both as it is and through `kairon-expand cargo`.
//!
//! The tests run one at a time (`serial`): they share one build folder,
//! where the runtime and the macros are built once, and one cargo home, so
//! that nothing but what a test does shows in cargo's output (no waiting
//! for another's lock).

use std::path::{Path, PathBuf};
use std::process::Command;
use std::sync::{Mutex, MutexGuard};

/// The repository's root.
pub fn root() -> PathBuf {
    Path::new(env!("CARGO_MANIFEST_DIR")).join("../..")
}

/// The tool under test: `KAIRON_EXPAND`.
pub fn tool() -> PathBuf {
    let path = std::env::var_os("KAIRON_EXPAND")
        .expect("KAIRON_EXPAND names the kairon-expand to test (scripts/test sets it)");
    PathBuf::from(path)
}

static ONE_AT_A_TIME: Mutex<()> = Mutex::new(());

/// Holds the other tests off while a test runs cargo.
pub fn serial() -> MutexGuard<'static, ()> {
    ONE_AT_A_TIME
        .lock()
        .unwrap_or_else(|poisoned| poisoned.into_inner())
}

fn scratch_root() -> PathBuf {
    PathBuf::from(env!("CARGO_TARGET_TMPDIR")).join("kairon-cargo-clients")
}

/// What a command printed and how it ended.
#[derive(Debug, Clone)]
pub struct Output {
    pub stdout: String,
    pub stderr: String,
    pub status: Option<i32>,
}

/// What `command` printed and how it ended.
pub fn output_of(command: &mut Command) -> Output {
    Output::of(command)
}

impl Output {
    fn of(command: &mut Command) -> Output {
        let output = command
            .output()
            .unwrap_or_else(|e| panic!("cannot run {command:?}: {e}"));
        Output {
            stdout: String::from_utf8(output.stdout).expect("stdout is UTF-8"),
            stderr: String::from_utf8(output.stderr).expect("stderr is UTF-8"),
            status: output.status.code(),
        }
    }
}

/// A copy of `fixtures/NAME` with the repository's path put in for
/// `@ROOT@`, and, where the scripts hand cargo Debian's crate sources
/// (`KAIRON_CARGO_CONFIG`), that configuration as its
/// `.cargo/config.toml`, so that plain `cargo` commands work in it.
pub struct Workspace {
    pub dir: PathBuf,
}

impl Workspace {
    pub fn new(fixture: &str, copy: &str) -> Workspace {
        let dir = scratch_root().join(copy);
        let _ = std::fs::remove_dir_all(&dir);
        let root = std::fs::canonicalize(root()).expect("the repository's root");
        copy_tree(
            &Path::new(env!("CARGO_MANIFEST_DIR"))
                .join("fixtures")
                .join(fixture),
            &dir,
            &root.to_string_lossy(),
        );
        if let Some(config) = std::env::var_os("KAIRON_CARGO_CONFIG") {
            std::fs::create_dir_all(dir.join(".cargo")).unwrap();
            std::fs::copy(config, dir.join(".cargo/config.toml")).unwrap();
        }
        Workspace { dir }
    }

    pub fn path(&self, relative: &str) -> PathBuf {
        self.dir.join(relative)
    }

    pub fn read(&self, relative: &str) -> String {
        std::fs::read_to_string(self.path(relative)).unwrap()
    }

    /// A command run in the workspace with the tests' cargo home and
    /// build folder.
    pub fn command(&self, program: impl AsRef<std::ffi::OsStr>) -> Command {
        let mut command = Command::new(program);
        command
            .current_dir(&self.dir)
            .env("CARGO_HOME", scratch_root().join("cargo-home"))
            .env("CARGO_TARGET_DIR", scratch_root().join("target"))
            .env_remove("RUSTC_WRAPPER")
            .env_remove("RUSTC_WORKSPACE_WRAPPER")
            .env_remove("RUSTFLAGS");
        command
    }

    /// `cargo ARGS...` as it is.
    pub fn cargo(&self, args: &[&str]) -> Output {
        Output::of(self.command("cargo").args(args))
    }

    /// `kairon-expand cargo ARGS...`.
    pub fn ours(&self, args: &[&str]) -> Output {
        Output::of(self.command(tool()).arg("cargo").args(args))
    }

    /// `kairon-expand ARGS...`.
    pub fn tool(&self, args: &[&str]) -> Output {
        Output::of(self.command(tool()).args(args))
    }

    /// Builds what the workspace depends on, so that the runs compared
    /// start from the same state; cargo's first lines (locking, the
    /// dependencies compiled) are then behind them.
    pub fn warm_up(&self) {
        self.cargo(&["check", "--workspace", "--all-targets", "--keep-going"]);
    }
}

fn copy_tree(from: &Path, to: &Path, root: &str) {
    std::fs::create_dir_all(to).unwrap();
    for entry in std::fs::read_dir(from).unwrap() {
        let entry = entry.unwrap();
        let target = to.join(entry.file_name());
        if entry.file_type().unwrap().is_dir() {
            copy_tree(&entry.path(), &target, root);
        } else {
            let text = std::fs::read_to_string(entry.path()).unwrap();
            std::fs::write(target, text.replace("@ROOT@", root)).unwrap();
        }
    }
}

/// cargo's "Finished ... in 0.52s", whose time changes from run to run.
pub fn without_times(text: &str) -> String {
    text.lines()
        .map(|line| match line.find(" target(s) in ") {
            Some(at) if line.trim_start().starts_with("Finished") => &line[..at],
            _ => line,
        })
        .collect::<Vec<_>>()
        .join("\n")
}
