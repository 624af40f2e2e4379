kx time '23:59:59.999_999_999'
kx offset '-5:30'
kx datetime '2024-03-15 14:30 +1'
echo '2024-075' | kx date
