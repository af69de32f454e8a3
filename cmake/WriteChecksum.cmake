# cmake -DFILE=<file> -DSUM=<file>.sum -P WriteChecksum.cmake: writes FILE's SHA-256 to SUM,
# and nothing else, so that the same header gives the same .sum in any checkout.
file(SHA256 ${FILE} checksum)
file(WRITE ${SUM} "${checksum}\n")
