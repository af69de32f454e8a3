/*
 * Takes in an .inc file as text, then spells "PopBank" again itself.
 */
#include "app/planted_bank_names.inc"
const char *const kAgain = "PopBank";
