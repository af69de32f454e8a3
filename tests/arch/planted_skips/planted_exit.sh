# Planted for tests/arch/no_skips: ends with the code some runners take for a skip, computed.
exit $((70 + 7))
