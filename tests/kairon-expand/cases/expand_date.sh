kx date '2024-W 11-5'
