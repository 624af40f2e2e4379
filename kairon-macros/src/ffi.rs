//! The one place that crosses into the C++ core: the two functions of its
//! C ABI (`cpp/src/abi.h`), wrapped in a safe function.

use crate::abi;

#[repr(C)]
struct Buffer {
    data: *mut u8,
    len: usize,
}

extern "C" {
    fn kairon_macros_expand(
        macro_id: u32,
        input: *const u8,
        input_len: usize,
        out: *mut Buffer,
    ) -> u32;
    fn kairon_macros_free(buffer: Buffer);
}

/// An output of the core, read where the core put it and freed on drop.
pub(crate) struct Output {
    buffer: Buffer,
}

impl Output {
    pub(crate) fn bytes(&self) -> &[u8] {
        if self.buffer.data.is_null() {
            return &[];
        }
        // SAFETY: a non-null `data` points to `len` initialized bytes that
        // the core allocated for this `Output` alone; they stay valid and
        // unchanged until `drop` frees them, and the slice borrows `self`.
        unsafe { std::slice::from_raw_parts(self.buffer.data, self.buffer.len) }
    }
}

impl Drop for Output {
    fn drop(&mut self) {
        let buffer = Buffer {
            data: std::mem::replace(&mut self.buffer.data, std::ptr::null_mut()),
            len: std::mem::take(&mut self.buffer.len),
        };
        // SAFETY: the buffer came from `kairon_macros_expand` (or is null,
        // which the core ignores) and is freed exactly once: `self` keeps
        // only a null pointer afterwards.
        unsafe { kairon_macros_free(buffer) };
    }
}

/// Runs macro number `macro_id` on a serialized input stream: the serialized
/// output stream, or the message of an internal error.
pub(crate) fn expand(macro_id: u32, input: &[u8]) -> Result<Output, String> {
    let mut output = Output {
        buffer: Buffer {
            data: std::ptr::null_mut(),
            len: 0,
        },
    };
    // SAFETY: `input` is a live slice for the whole call (never null, even
    // when empty) and `output.buffer` a valid, writable `Buffer`; the core
    // reads `input_len` bytes from `input`, writes only `out`, and catches
    // every C++ exception before it returns.
    let status =
        unsafe { kairon_macros_expand(macro_id, input.as_ptr(), input.len(), &mut output.buffer) };
    match status {
        abi::OK => Ok(output),
        abi::INTERNAL_ERROR => Err(String::from_utf8_lossy(output.bytes()).into_owned()),
        abi::OUT_OF_MEMORY => Err("internal error: out of memory".to_owned()),
        other => {
            let mut message = String::from("internal error: unknown status ");
            message.push_str(&other.to_string());
            message.push_str(" from the macro core");
            Err(message)
        }
    }
}
