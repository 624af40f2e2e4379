kx check rendering/lexing.rs 2>&1 | grep -E "error|checked"
