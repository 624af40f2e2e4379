assert_decoded!(
    "line one
line two",
    "joined \
     after a CR LF",
    r"raw line one
raw line two",
    b"bytes one
bytes two",
    br"raw bytes one
raw bytes two",
    "\r\n written out",
)
