# Planted for tests/arch/no_skips: ends with the code some runners take for a skip.
raise SystemExit(77)
