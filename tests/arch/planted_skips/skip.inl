// Included into a test function of planted_tests.cpp: a skip no .cpp spells.
QSKIP("planted: the radio is not there");
