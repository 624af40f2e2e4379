# Refused without being read: a device, a FIFO, a file over the limit (a
# sparse one); every failure names the reason, and the others are checked.
dir=$(mktemp -d)
mkfifo "$dir/fifo.rs"
truncate -s 1025M "$dir/big.rs"
cp sources/clean.rs "$dir/clean.rs"
kx check /dev/zero; echo "status $?"
(cd "$dir" && kx check fifo.rs big.rs missing.rs clean.rs); echo "status $?"
rm -rf "$dir"
