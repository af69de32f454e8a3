# Decoy for tests/arch/no_skips: passes, and speaks of skipping without skipping.
echo "Ticks are skipped until the frame before has had its wait."
exit 0
