kx --help
