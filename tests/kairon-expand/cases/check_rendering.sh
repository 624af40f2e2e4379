kx check rendering/bom_first_line.rs rendering/wide.rs rendering/long_lines.rs rendering/indented.rs rendering/long_tabs.rs
