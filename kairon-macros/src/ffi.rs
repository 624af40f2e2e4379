//! The one place that crosses into the C++ core: the two functions of its
//! C ABI, wrapped in a safe function.

use std::os::raw::c_uint;

#[repr(C)]
struct Buffer {
    data: *mut u8,
    len: usize,
}

const OK: c_uint = 0;
const INTERNAL_ERROR: c_uint = 1;
const OUT_OF_MEMORY: c_uint = 2;

extern "C" {
    fn kairon_macros_expand(
        macro_id: u32,
        input: *const u8,
        input_len: usize,
        out: *mut Buffer,
    ) -> c_uint;
    fn kairon_macros_free(buffer: Buffer);
}

/// Runs macro number `macro_id` on a serialized input stream: the serialized
/// output stream, or the message of an internal error.
pub(crate) fn expand(macro_id: u32, input: &[u8]) -> Result<Vec<u8>, String> {
    let mut out = Buffer {
        data: std::ptr::null_mut(),
        len: 0,
    };
    // SAFETY: `input` is a live slice for the whole call and `out` a valid,
    // writable `Buffer`; the core reads `input_len` bytes from `input`, writes
    // only `out`, and catches every C++ exception before it returns.
    let status = unsafe { kairon_macros_expand(macro_id, input.as_ptr(), input.len(), &mut out) };
    let bytes = if out.data.is_null() {
        Vec::new()
    } else {
        // SAFETY: a non-null `out.data` points to `out.len` initialized bytes
        // that the core allocated for us and that nothing else refers to.
        let bytes = unsafe { std::slice::from_raw_parts(out.data, out.len) }.to_vec();
        // SAFETY: the buffer came from `kairon_macros_expand`, is freed once,
        // and is not used afterwards (its bytes were copied above).
        unsafe { kairon_macros_free(out) };
        bytes
    };
    match status {
        OK => Ok(bytes),
        INTERNAL_ERROR => Err(String::from_utf8_lossy(&bytes).into_owned()),
        OUT_OF_MEMORY => Err("internal error: out of memory".to_owned()),
        other => Err(format!(
            "internal error: unknown status {other} from the macro core"
        )),
    }
}
