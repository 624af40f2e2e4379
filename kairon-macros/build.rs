//! Compiles the C++ core with the system's C++ compiler and links it in.
//!
//! `CXX` names the compiler (default `c++`), `CXXFLAGS` adds flags, `AR`
//! names the archiver (default `ar`). The sources are compiled several at a
//! time (`NUM_JOBS`, which cargo sets, or the machine's parallelism).
//! `KAIRON_MACROS_CXX_STDLIB` names the C++ standard library to link
//! (default `stdc++`).

use std::env;
use std::path::{Path, PathBuf};
use std::process::{Child, Command, Stdio};

fn main() {
    let manifest_dir =
        PathBuf::from(env::var_os("CARGO_MANIFEST_DIR").expect("CARGO_MANIFEST_DIR"));
    let out_dir = PathBuf::from(env::var_os("OUT_DIR").expect("OUT_DIR"));
    let cpp = manifest_dir.join("cpp");
    let source_dirs = [cpp.join("src"), cpp.join("calendar").join("src")];

    println!("cargo:rerun-if-changed=cpp");
    for var in ["CXX", "CXXFLAGS", "AR", "KAIRON_MACROS_CXX_STDLIB"] {
        println!("cargo:rerun-if-env-changed={var}");
    }

    let mut sources = Vec::new();
    for dir in &source_dirs {
        collect_sources(dir, &mut sources);
    }
    sources.sort();

    let cxx = env::var("CXX").unwrap_or_else(|_| "c++".to_owned());
    let mut flags: Vec<String> = ["-std=c++20", "-O2", "-fPIC", "-fvisibility=hidden", "-w"]
        .iter()
        .map(|s| s.to_string())
        .collect();
    for dir in &source_dirs {
        flags.push(format!("-I{}", dir.display()));
    }
    if let Ok(extra) = env::var("CXXFLAGS") {
        flags.extend(extra.split_whitespace().map(str::to_owned));
    }

    let jobs = env::var("NUM_JOBS")
        .ok()
        .and_then(|n| n.parse::<usize>().ok())
        .or_else(|| std::thread::available_parallelism().ok().map(usize::from))
        .unwrap_or(4)
        .max(1);

    let objects: Vec<PathBuf> = sources
        .iter()
        .map(|source| object_path(&cpp, source, &out_dir))
        .collect();
    let mut pending: Vec<(&PathBuf, &PathBuf)> = sources.iter().zip(&objects).rev().collect();
    let mut running: Vec<(Child, &PathBuf)> = Vec::new();
    let mut failures = Vec::new();
    while !pending.is_empty() || !running.is_empty() {
        while running.len() < jobs {
            let Some((source, object)) = pending.pop() else {
                break;
            };
            let child = Command::new(&cxx)
                .args(&flags)
                .arg("-c")
                .arg(source)
                .arg("-o")
                .arg(object)
                .stdout(Stdio::piped())
                .stderr(Stdio::piped())
                .spawn()
                .unwrap_or_else(|error| {
                    panic!("kairon-macros needs a C++20 compiler: could not run `{cxx}` ({error}); set CXX to one")
                });
            running.push((child, source));
        }
        let (child, source) = running.remove(0);
        let output = child
            .wait_with_output()
            .expect("waiting for the C++ compiler");
        if !output.status.success() {
            failures.push(format!(
                "{}:\n{}{}",
                source.display(),
                String::from_utf8_lossy(&output.stdout),
                String::from_utf8_lossy(&output.stderr)
            ));
        }
    }
    if !failures.is_empty() {
        panic!(
            "compiling the C++ core with `{cxx}` failed:\n{}",
            failures.join("\n")
        );
    }

    let library = out_dir.join("libkairon_macros_cpp.a");
    let _ = std::fs::remove_file(&library);
    let ar = env::var("AR").unwrap_or_else(|_| "ar".to_owned());
    let status = Command::new(&ar)
        .arg("crs")
        .arg(&library)
        .args(&objects)
        .status()
        .unwrap_or_else(|error| {
            panic!("could not run the archiver `{ar}` ({error}); set AR to one")
        });
    assert!(status.success(), "`{ar}` failed to archive the C++ core");

    let stdlib = env::var("KAIRON_MACROS_CXX_STDLIB").unwrap_or_else(|_| "stdc++".to_owned());
    println!("cargo:rustc-link-search=native={}", out_dir.display());
    println!("cargo:rustc-link-lib=static=kairon_macros_cpp");
    println!("cargo:rustc-link-lib=dylib={stdlib}");
}

fn collect_sources(dir: &Path, sources: &mut Vec<PathBuf>) {
    let entries =
        std::fs::read_dir(dir).unwrap_or_else(|error| panic!("reading {}: {error}", dir.display()));
    for entry in entries {
        let path = entry.expect("reading a source directory").path();
        if path.is_dir() {
            collect_sources(&path, sources);
        } else if path.extension().is_some_and(|ext| ext == "cpp") {
            sources.push(path);
        }
    }
}

/// A unique object name per source: `src/helpers/mod.cpp` is `src_helpers_mod.o`.
fn object_path(root: &Path, source: &Path, out_dir: &Path) -> PathBuf {
    let relative = source.strip_prefix(root).unwrap_or(source);
    let name: String = relative
        .with_extension("o")
        .to_string_lossy()
        .chars()
        .map(|c| if c == '/' || c == '\\' { '_' } else { c })
        .collect();
    out_dir.join(name)
}
