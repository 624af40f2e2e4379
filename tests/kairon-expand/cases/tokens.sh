kx tokens 'r#version = 2, (a::b {c}) '\''a 1.5e3f64'
