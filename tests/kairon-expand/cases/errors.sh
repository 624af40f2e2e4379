kx date 2023-02-29
kx time 12
kx offset 'UTC x'
kx format_description '"[year]-[mnth]-[day]"'
kx format_description 'r#"[year] \n [hour padding:wrong]"#'
kx format_description 'version = 2, "[year]\\x"'
kx date '2024-01-01 "unterminated'
