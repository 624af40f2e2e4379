//! Compiles the C++ core through the `cc` crate and links it in.
//!
//! `cc` chooses the compiler, its flags, the archiver and the C++ standard
//! library for the platform the macros run on (the host: a proc macro is
//! loaded by the compiler), and honours `CXX_<triple>`, `HOST_CXX`, `CXX`,
//! `CXXFLAGS`, `CXXSTDLIB`, `AR` and compiler wrappers such as
//! `CXX="ccache c++"`, as every crate built on it does.
//!
//! The core is compiled as generated translation units in `OUT_DIR`, each
//! including several source files: a compiler process parses the standard
//! headers once for many files, which makes a clean build several times
//! cheaper than compiling the files one by one. There are as many units as
//! cargo grants jobs (`NUM_JOBS`), up to `MAX_UNITS`, and they are compiled
//! side by side; the sources are dealt out among them by size, so that the
//! units take about as long as each other. Compiler warnings are shown as
//! cargo warnings. Before that, one run of the preprocessor tells the
//! compiler family and checks that it speaks C++20, so an older one gives
//! one sentence rather than pages of errors.

use std::collections::BTreeSet;
use std::env;
use std::ffi::{OsStr, OsString};
use std::fs;
use std::path::{Path, PathBuf};
use std::process::{self, Command, Output};

fn main() {
    let manifest_dir =
        PathBuf::from(env::var_os("CARGO_MANIFEST_DIR").expect("CARGO_MANIFEST_DIR"));
    let out_dir = PathBuf::from(env::var_os("OUT_DIR").expect("OUT_DIR"));
    unstable_subspan_cfg(&out_dir);
    let cpp = manifest_dir.join("cpp");
    let include_dirs = [cpp.join("src"), cpp.join("calendar").join("src")];

    let mut files = Vec::new();
    for dir in &include_dirs {
        collect_files(dir, &mut files);
    }
    files.sort();
    rerun_if_changed(&files);

    let mut build = cc::Build::new();
    build
        .cpp(true)
        .opt_level(1)
        .debug(false)
        .warnings(true)
        .extra_warnings(true)
        .includes(&include_dirs);
    let msvc = build.get_compiler().is_like_msvc();
    if msvc {
        build.flag("/std:c++20").flag("/EHsc").flag("/utf-8");
    } else {
        build.flag("-std=c++20").flag("-fvisibility=hidden");
    }
    let compiler = build.get_compiler();
    let family = probe(&compiler, msvc, &out_dir);

    let sources: Vec<&PathBuf> = files
        .iter()
        .filter(|file| file.extension() == Some(OsStr::new("cpp")))
        .collect();
    let count = unit_count(env::var("NUM_JOBS").ok().as_deref(), sources.len());
    // Not a cargo instruction: shown by `cargo build -vv`.
    println!("kairon-macros: translation units of the C++ core: {count}");
    let units: Vec<(PathBuf, PathBuf)> = split(&sources, count, &include_dirs)
        .iter()
        .enumerate()
        .map(|(index, group)| {
            let unit = out_dir.join(format!("kairon_macros_core_{index}.cpp"));
            write_if_changed(&unit, &unity_source(group));
            let object = unit.with_extension(if msvc { "obj" } else { "o" });
            (unit, object)
        })
        .collect();

    // Compiled side by side; the diagnostics are printed in order afterwards.
    let outputs: Vec<Result<Output, String>> = std::thread::scope(|scope| {
        let running: Vec<_> = units
            .iter()
            .map(|(unit, object)| {
                let mut command = compile_command(&compiler, msvc, unit, object);
                if let Some(flag) = family.opt_flag() {
                    command.arg(flag);
                }
                scope.spawn(move || command.output().map_err(|error| error.to_string()))
            })
            .collect();
        running
            .into_iter()
            .map(|thread| thread.join().expect("a compiler thread"))
            .collect()
    });
    let mut failed = false;
    for ((unit, _), output) in units.iter().zip(outputs) {
        match output {
            Ok(output) => {
                for line in String::from_utf8_lossy(&output.stdout)
                    .lines()
                    .chain(String::from_utf8_lossy(&output.stderr).lines())
                    .filter(|line| !(msvc && is_msvc_file_echo(line, unit)))
                {
                    if output.status.success() {
                        println!("cargo:warning={line}");
                    } else {
                        eprintln!("{line}");
                    }
                }
                failed |= !output.status.success();
            }
            Err(error) => {
                eprintln!(
                    "error: could not run the C++ compiler `{}` ({error}); choose one with CXX (or HOST_CXX)",
                    compiler.path().display()
                );
                process::exit(1);
            }
        }
    }
    if failed {
        eprintln!("error: compiling the C++ core of kairon-macros failed");
        process::exit(1);
    }
    for (_, object) in &units {
        build.object(object);
    }
    build.compile("kairon_macros_core");
}

/// Every file of the core below `dir`.
fn collect_files(dir: &Path, files: &mut Vec<PathBuf>) {
    let entries =
        fs::read_dir(dir).unwrap_or_else(|error| panic!("reading {}: {error}", dir.display()));
    for entry in entries {
        let path = entry.expect("reading a source directory").path();
        if path.is_dir() {
            collect_files(&path, files);
        } else if matches!(
            path.extension().and_then(OsStr::to_str),
            Some("cpp" | "hpp" | "h")
        ) {
            files.push(path);
        }
    }
}

/// Only the core's own files and the compiler's settings re-run the build:
/// build files and editor droppings beside the sources do not.
fn rerun_if_changed(files: &[PathBuf]) {
    println!("cargo:rerun-if-changed=build.rs");
    for file in files {
        println!("cargo:rerun-if-changed={}", file.display());
    }
    let target = env::var("TARGET").unwrap_or_default();
    for var in ["CXX", "CXXFLAGS", "CXXSTDLIB", "AR", "ARFLAGS"] {
        println!("cargo:rerun-if-env-changed={var}");
        println!("cargo:rerun-if-env-changed=HOST_{var}");
        println!("cargo:rerun-if-env-changed=TARGET_{var}");
        println!("cargo:rerun-if-env-changed={var}_{target}");
        println!(
            "cargo:rerun-if-env-changed={var}_{}",
            target.replace('-', "_")
        );
    }
}

/// The most translation units the core is split into. Each unit parses the
/// standard headers and the core's headers again, so a unit costs CPU time
/// of its own; at eight, the dearest unit is mostly those headers, and more
/// units would only add CPU time (measured with `bench/build_cost`).
const MAX_UNITS: usize = 8;

/// How many units to compile: one per job cargo grants, at most
/// `MAX_UNITS` and at most one per source file.
fn unit_count(jobs: Option<&str>, sources: usize) -> usize {
    let jobs = jobs.and_then(|n| n.parse::<usize>().ok()).unwrap_or(1);
    jobs.min(MAX_UNITS).min(sources).max(1)
}

/// `sources` dealt out into `count` groups that cost about the same to
/// compile. What a unit costs is taken to be the bytes the compiler reads of
/// the core: its source files, and the core's headers they include, each
/// header once per unit. The dearest file first, each file goes into the
/// group that it leaves cheapest, which also keeps files that share headers
/// together. Each group keeps its files in path order, and the same files
/// always give the same groups.
fn split<'a>(
    sources: &[&'a PathBuf],
    count: usize,
    include_dirs: &[PathBuf],
) -> Vec<Vec<&'a PathBuf>> {
    let mut costed: Vec<(u64, &'a PathBuf, BTreeSet<PathBuf>)> = sources
        .iter()
        .map(|&source| {
            let mut headers = BTreeSet::new();
            includes(source, include_dirs, &mut headers);
            let cost = file_size(source) + headers.iter().map(|h| file_size(h)).sum::<u64>();
            (cost, source, headers)
        })
        .collect();
    costed.sort_by(|a, b| b.0.cmp(&a.0).then_with(|| a.1.cmp(b.1)));

    struct Group<'a> {
        cost: u64,
        headers: BTreeSet<PathBuf>,
        files: Vec<&'a PathBuf>,
    }
    let mut groups: Vec<Group<'a>> = (0..count.max(1))
        .map(|_| Group {
            cost: 0,
            headers: BTreeSet::new(),
            files: Vec::new(),
        })
        .collect();
    for (_, source, headers) in costed {
        let added = |group: &Group| {
            file_size(source)
                + headers
                    .difference(&group.headers)
                    .map(|h| file_size(h))
                    .sum::<u64>()
        };
        let group = groups
            .iter_mut()
            .min_by_key(|group| group.cost + added(group))
            .expect("at least one group");
        group.cost += added(group);
        group.headers.extend(headers);
        group.files.push(source);
    }
    groups
        .into_iter()
        .map(|mut group| {
            group.files.sort();
            group.files
        })
        .filter(|files| !files.is_empty())
        .collect()
}

/// Adds to `headers` the core's files that `file` includes with
/// `#include "..."`, directly or through one another (found beside the
/// including file or in `include_dirs`, as the compiler finds them).
fn includes(file: &Path, include_dirs: &[PathBuf], headers: &mut BTreeSet<PathBuf>) {
    let text = fs::read_to_string(file)
        .unwrap_or_else(|error| panic!("reading {}: {error}", file.display()));
    for line in text.lines() {
        let name = line
            .trim_start()
            .strip_prefix('#')
            .map(str::trim_start)
            .and_then(|rest| rest.strip_prefix("include"))
            .map(str::trim_start)
            .and_then(|rest| rest.strip_prefix('"'))
            .and_then(|rest| rest.split('"').next());
        let name = match name {
            Some(name) => name,
            None => continue,
        };
        let found = file
            .parent()
            .into_iter()
            .chain(include_dirs.iter().map(PathBuf::as_path))
            .map(|dir| dir.join(name))
            .find(|path| path.is_file())
            .and_then(|path| fs::canonicalize(path).ok());
        if let Some(header) = found {
            if headers.insert(header.clone()) {
                includes(&header, include_dirs, headers);
            }
        }
    }
}

fn file_size(file: &Path) -> u64 {
    fs::metadata(file)
        .unwrap_or_else(|error| panic!("reading {}: {error}", file.display()))
        .len()
}

/// A translation unit that includes `sources`.
fn unity_source(sources: &[&PathBuf]) -> String {
    let mut source =
        String::from("// Generated by build.rs: part of the C++ core as one translation unit.\n");
    for file in sources {
        // Forward slashes are read the same by every compiler, also on Windows.
        let path = file.display().to_string().replace('\\', "/");
        source.push_str(&format!("#include \"{path}\"\n"));
    }
    source
}

/// Writes `contents` unless the file already holds them, so that an
/// unchanged generated file keeps its time stamp.
fn write_if_changed(path: &Path, contents: &str) {
    if fs::read_to_string(path).ok().as_deref() == Some(contents) {
        return;
    }
    fs::write(path, contents).unwrap_or_else(|error| panic!("writing {}: {error}", path.display()));
}

/// The command that compiles `source` into `object`.
fn compile_command(compiler: &cc::Tool, msvc: bool, source: &Path, object: &Path) -> Command {
    let mut command = compiler.to_command();
    if msvc {
        let mut output = OsString::from("/Fo");
        output.push(object);
        command.arg("/nologo").arg("/c").arg(source).arg(output);
    } else {
        command.arg("-c").arg(source).arg("-o").arg(object);
    }
    command
}

/// MSVC names each file it compiles on a line of its own.
fn is_msvc_file_echo(line: &str, unit: &Path) -> bool {
    unit.file_name().and_then(OsStr::to_str) == Some(line.trim())
}

/// The compiler family, as its predefined macros tell.
enum Family {
    Gcc,
    Clang,
    Other,
}

impl Family {
    /// The optimisation level of the core in place of cc's -O1, chosen by
    /// measuring clean builds and the expansion benchmarks: g++'s -Og costs
    /// less to compile than its -O0 or -O1 and expands within 1.5 times the
    /// speed of -O2. Clang's -O0 would halve its compile time but make
    /// expansions 15 to 20 times slower, so clang (and MSVC) keep -O1.
    fn opt_flag(&self) -> Option<&'static str> {
        match self {
            Family::Gcc => Some("-Og"),
            Family::Clang | Family::Other => None,
        }
    }
}

/// One run of the preprocessor, with the flags of the real compilation,
/// tells the compiler family and whether the compiler and its standard
/// library speak C++20 (the language's concepts, the library's concepts and
/// `<span>`, as their feature-test macros say). Without C++20 the build stops
/// with one sentence rather than pages of errors. Preprocessing costs a few
/// hundredths of a second, where compiling a probe took several tenths on
/// the build's critical path.
fn probe(compiler: &cc::Tool, msvc: bool, out_dir: &Path) -> Family {
    let probe = out_dir.join("compiler_probe.cpp");
    write_if_changed(
        &probe,
        "#if __has_include(<version>)\n#include <version>\n#endif\n\
         #if defined(__cpp_concepts) && __cpp_concepts >= 201907L && \\\n\
         defined(__cpp_lib_concepts) && __cpp_lib_concepts >= 202002L && \\\n\
         defined(__cpp_lib_span) && __cpp_lib_span >= 202002L\n\
         kairon_probe_cxx20\n#endif\n\
         #if defined(__clang__)\nkairon_probe_clang\n#elif defined(__GNUC__)\nkairon_probe_gcc\n#endif\n",
    );
    let mut command = compiler.to_command();
    command.arg(if msvc { "/EP" } else { "-E" }).arg(&probe);
    let program = command.get_program().to_string_lossy().into_owned();
    let output = match command.output() {
        Ok(output) => output,
        Err(error) => {
            eprintln!(
                "error: kairon-macros could not run the C++ compiler `{program}` ({error}); \
                 choose one with CXX (or HOST_CXX)"
            );
            process::exit(1);
        }
    };
    let text = String::from_utf8_lossy(&output.stdout);
    let markers: Vec<&str> = text
        .split_whitespace()
        .filter(|word| word.starts_with("kairon_probe_"))
        .collect();
    if !output.status.success() || !markers.contains(&"kairon_probe_cxx20") {
        eprintln!(
            "error: kairon-macros needs a C++20 compiler (g++ 11, clang++ 13, MSVC 19.30 or \
             later), and `{}` could not compile C++20; choose another with CXX (or HOST_CXX)",
            compiler.path().display()
        );
        process::exit(1);
    }
    if markers.contains(&"kairon_probe_clang") {
        Family::Clang
    } else if markers.contains(&"kairon_probe_gcc") {
        Family::Gcc
    } else {
        Family::Other
    }
}

/// The opt-in `--cfg kairon_macros_unstable_subspan` (given in `RUSTFLAGS`)
/// places format-description errors inside the string literal, through
/// `Literal::subspan` of the unstable `proc_macro_span` feature. The cfg is
/// declared for `check-cfg` where the compiler checks cfgs (1.80 on; older
/// cargo warns about the instruction); with it set, a compiler that does
/// not have the feature stops the build with one sentence.
fn unstable_subspan_cfg(out_dir: &Path) {
    const CFG: &str = "kairon_macros_unstable_subspan";
    let rustc = env::var_os("RUSTC").unwrap_or_else(|| OsString::from("rustc"));
    let version = Command::new(&rustc)
        .arg("--version")
        .output()
        .map(|output| String::from_utf8_lossy(&output.stdout).trim().to_owned())
        .unwrap_or_default();
    let minor = version
        .strip_prefix("rustc 1.")
        .and_then(|rest| rest.split('.').next())
        .and_then(|minor| minor.parse::<u32>().ok());
    if minor.map_or(false, |minor| minor >= 80) {
        println!("cargo:rustc-check-cfg=cfg({CFG})");
    }
    if env::var_os("CARGO_CFG_KAIRON_MACROS_UNSTABLE_SUBSPAN").is_none() {
        return;
    }
    let probe = out_dir.join("subspan_probe.rs");
    write_if_changed(
        &probe,
        "#![feature(proc_macro_span)]\nextern crate proc_macro;\n\
         pub fn probe(literal: &proc_macro::Literal) -> Option<proc_macro::Span> {\n    \
         literal.subspan(1..2)\n}\n",
    );
    let compiled = Command::new(&rustc)
        .args([
            "--edition",
            "2018",
            "--crate-type",
            "lib",
            "--emit",
            "metadata",
        ])
        .args([
            "--crate-name",
            "kairon_subspan_probe",
            "--cap-lints",
            "allow",
            "-o",
        ])
        .arg(out_dir.join("subspan_probe.rmeta"))
        .arg(&probe)
        .output()
        .map_or(false, |output| output.status.success());
    if !compiled {
        eprintln!(
            "error: `--cfg {CFG}` needs a nightly Rust compiler, for the unstable \
             `proc_macro_span` feature (`Literal::subspan`), and `{version}` does not have it"
        );
        process::exit(1);
    }
}
