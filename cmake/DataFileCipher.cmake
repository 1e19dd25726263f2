# The data file's cipher: a one-byte mask and the text of the check entry.
# They are build settings rather than literals in the code; the shipped
# Gyre.dat is enciphered with the same values at build time. The desktop
# build and the web build (web/) both take them from here.
set(GYRE_CIPHER_MASK "0xA7" CACHE STRING "One-byte mask of the data file cipher")
set(GYRE_CHECK_TEXT "GYRANDEL/RINGS-TURN:ROWS-RETURN!!" CACHE STRING
    "Name and value of the data file's check entry (33 printable characters)")
